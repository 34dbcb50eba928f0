// The menu's coin offer: the reward it shows (150 on a fresh install, the stored reward after runs), the
// video paying it once with coins flying into the balance, the button left off after a failed video until
// the menu is set up again, and no offer in the tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "menu/CoinAnimator.h"
#include "menu/MenuAdController.h"
#include "menu/MenuTestSupport.h"
#include "services/AdManager.h"
#include "services/AdTestSupport.h"
#include "services/SDKManager.h"
#include "state/CoinManager.h"

namespace {

using game::MenuAdController;
using menu_test::MenuSceneTest;

// The shortcuts go through the controller's static pointer, so they are for use after the menu has
// been opened, and they follow to the new controller when the scene is loaded again.
class MenuAdControllerTest : public MenuSceneTest {
protected:
    static MenuAdController& Offer() { return *MenuAdController::I; }
    static engine::Button& Button() { return *Offer().adButton; }
};

TEST_F(MenuAdControllerTest, AFreshInstallOffersOneHundredFiftyCoins) {
    OpenMenu();
    EXPECT_EQ(Offer().adRewardText->text(), "+150 <sprite=0>");
    EXPECT_TRUE(Button().gameObject().activeSelf());
    EXPECT_TRUE(Button().interactable());
    EXPECT_TRUE(Offer().GlareMoving());
}

TEST_F(MenuAdControllerTest, TheStoredRewardIsOfferedAfterARun) {
    // The reward has to be in the store before the menu opens, since the text is checked right
    // after the opening.
    store->SetInt(game::AdManager::kMenuAdRewardKey, 420);
    OpenMenu();
    EXPECT_EQ(Offer().adRewardText->text(), "+420 <sprite=0>");
}

TEST_F(MenuAdControllerTest, AWatchedVideoPaysTheRewardOnceAndFliesItIntoTheBalance) {
    // A round balance makes the payment easy to see: 1000 and the fresh install's 150 give 1150,
    // in memory and in the store.
    store->SetInt(game::CoinManager::kCoinsKey.data(), 1000);
    OpenMenu();
    ASSERT_EQ(game::CoinManager::coins, 1000);
    // Off the platform the gateway's video succeeds at once.
    Tap(Button());
    EXPECT_EQ(game::CoinManager::coins, 1150);
    EXPECT_EQ(store->GetInt(game::CoinManager::kCoinsKey.data(), 0), 1150) << "stored at once";
    EXPECT_TRUE(Offer().coinAnimator->IsFlying());
    EXPECT_TRUE(Button().interactable()) << "set up again for the next video";
    EXPECT_TRUE(Offer().GlareMoving());
    // Half a second in, the shown balance is still on its way. The text is kept as it is and
    // compared later, so the test needs no exact number for the middle of the count.
    RunFor(0.5);
    const std::string counting = Menu().coinText->text();
    RunFor(1.0);
    EXPECT_FALSE(Offer().coinAnimator->IsFlying());
    EXPECT_EQ(Menu().coinText->text(), "1 150 <sprite=0>");
    EXPECT_NE(counting, Menu().coinText->text()) << "the balance counted up while the coins flew";
    EXPECT_EQ(game::CoinManager::coins, 1150) << "paid once";
}

TEST_F(MenuAdControllerTest, AFailedVideoLeavesTheButtonOffUntilTheMenuIsSetUpAgain) {
    auto calls = std::make_shared<std::vector<std::string>>();
    // With this activity in place a video request is recorded and does not succeed at once, so the
    // result stays open until the message below reports it.
    engine::PlatformBridge::Get().SetActivity(std::make_unique<testing_support::RecordingActivity>(calls));
    OpenMenu();
    const int before = game::CoinManager::coins;
    Tap(Button());
    EXPECT_FALSE(Button().interactable());
    EXPECT_FALSE(Offer().GlareMoving());
    // The platform reports the rewarded video as failed.
    engine::PlatformBridge::Get().SendMessage(game::SDKManager::kObjectName, "onAdFailed",
                                              R"({"type":"40","param":"2","msg":"no fill"})");
    // The second gives a delayed recovery time to show itself, so the checks below prove that the
    // button stays off.
    RunFor(1.0);
    EXPECT_FALSE(Button().interactable());
    EXPECT_FALSE(Offer().GlareMoving());
    EXPECT_EQ(game::CoinManager::coins, before);
    Tap(Button());
    // The one request is the first tap's. A second one would mean that the switched-off button
    // still reacts.
    EXPECT_EQ(std::count(calls->begin(), calls->end(), std::string("showRewardVideo(2)")), 1)
        << "a tap on the switched-off button asks for nothing";

    // Loading the scene again builds a new menu, and its setup is what brings the offer back.
    engine->LoadNow(game::MenuScene::kSceneName);
    ASSERT_TRUE(RunUntil([] { return Revealed(); }, 4.0));
    EXPECT_TRUE(Button().interactable()) << "the next menu start offers it again";
}

TEST_F(MenuAdControllerTest, TheTutorialShowsNoOffer) {
    OpenMenu(true);
    // The whole chain of parents counts here, so the check holds whether the button itself or
    // something above it is off.
    EXPECT_FALSE(Button().gameObject().activeInHierarchy());
}

TEST_F(MenuAdControllerTest, APublisherVideoRewardPaysAndItsFailuresSetTheButtonUpAgain) {
    OpenMenu();
    const int before = game::CoinManager::coins;
    // The event is called directly, with no tap and no video before it, so the payment is the
    // handler's own work.
    Offer().RewardedVideoAdRewardedEvent();
    EXPECT_EQ(game::CoinManager::coins, before + game::AdManager::menuAdReward);
    EXPECT_EQ(Menu().coinText->text(), game::CoinAnimator::CoinText(game::CoinManager::coins))
        << "without another video ready the balance is written at once";
    // The button is switched off by hand first. Otherwise the check after the failure would pass
    // even if the handler did nothing.
    Button().SetInteractable(false);
    Offer().RewardedVideoAdShowFailedEvent("no fill");
    EXPECT_TRUE(Button().interactable());
}

}  // namespace
