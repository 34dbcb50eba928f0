// Music and sound settings: on by default, only a stored 1 means on, each switch stored at once.
#include <gtest/gtest.h>

#include "state/SoundManager.h"
#include "state/StateTestSupport.h"

namespace game {
namespace {

// Covers both directions between the switches in memory and the integers in the preference store:
// tests write raw values and load them, or flip a switch and read back what was stored. The
// switches are class-wide and would outlast a test, so the base fixture turns both on and empties
// the store before each one.
class SoundManagerTest : public state_test::StoreTest {};

TEST_F(SoundManagerTest, EmptyStoreLeavesBothOn) {
    SoundManager::LoadSoundSettings();
    EXPECT_TRUE(SoundManager::IsMusicEnabled());
    EXPECT_TRUE(SoundManager::IsSoundEnabled());
}

TEST_F(SoundManagerTest, OnlyAStoredOneMeansOn) {
    struct Case {
        int stored;
        bool on;
    };
    const Case cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Both switches start on because an earlier case may have left them off. Switching also
        // writes a 1 to the store, so the case's own value has to be written afterwards.
        SoundManager::EnableMusic(true);
        SoundManager::EnableSound(true);
        store->SetInt("isSoundsEnabled", c.stored);
        store->SetInt("isMusicEnabled", c.stored);
        SoundManager::LoadSoundSettings();
        EXPECT_EQ(SoundManager::IsSoundEnabled(), c.on);
        EXPECT_EQ(SoundManager::IsMusicEnabled(), c.on);
    }
}

TEST_F(SoundManagerTest, EachKeyGovernsItsOwnSetting) {
    store->SetInt("isSoundsEnabled", 0);
    SoundManager::LoadSoundSettings();
    EXPECT_FALSE(SoundManager::IsSoundEnabled());
    EXPECT_TRUE(SoundManager::IsMusicEnabled()) << "absent music key: unchanged";
}

TEST_F(SoundManagerTest, SwitchesAreStoredAsFlags) {
    SoundManager::EnableMusic(false);
    SoundManager::EnableSound(false);
    EXPECT_FALSE(SoundManager::IsMusicEnabled());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store->GetInt("isMusicEnabled", -1), 0);
    EXPECT_EQ(store->GetInt("isSoundsEnabled", -1), 0);
    SoundManager::EnableSound(true);
    EXPECT_EQ(store->GetInt("isSoundsEnabled", -1), 1);

    SoundManager::EnableMusic(true);  // in memory now on; the store says off
    store->SetInt("isMusicEnabled", 0);
    SoundManager::LoadSoundSettings();
    EXPECT_FALSE(SoundManager::IsMusicEnabled());
}

}  // namespace
}  // namespace game
