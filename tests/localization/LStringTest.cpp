// The key table: each key equals its own name, listed in the table's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/LString.h"

namespace game {
namespace {

// Pins the table of localization keys in two ways: the value of each listed constant and its place
// in LString::All(). The macro turns one identifier into a pair, the constant's value and the
// identifier spelled as text, so DFR_KEY(MAP) becomes { LString::MAP, "MAP" } and the two halves
// cannot drift apart by a typing slip. The test then walks this list and LString::All() side by
// side, so a key added to, removed from or moved in that table needs the same change here.
#define DFR_KEY(name) \
    { LString::name, #name }

TEST(LStringTest, EachKeyEqualsItsNameInTableOrder) {
    const std::vector<std::pair<std::string, std::string>> keys = {
        DFR_KEY(INTRO),
        DFR_KEY(MAP),
        DFR_KEY(GARAGE),
        DFR_KEY(PLAY),
        DFR_KEY(PLAY2),
        DFR_KEY(SETTINGS),
        DFR_KEY(LANGUAGE),
        DFR_KEY(INSTRUCTIONS),
        DFR_KEY(DESC),
        DFR_KEY(UPG_1),
        DFR_KEY(UPG_2),
        DFR_KEY(UPG_3),
        DFR_KEY(UPG_4),
        DFR_KEY(UPG_5),
        DFR_KEY(UPG_6),
        DFR_KEY(UPG_7),
        DFR_KEY(UPG_8),
        DFR_KEY(UPG_1_DESC),
        DFR_KEY(UPG_2_DESC),
        DFR_KEY(UPG_3_DESC),
        DFR_KEY(UPG_4_DESC),
        DFR_KEY(UPG_5_DESC),
        DFR_KEY(UPG_6_DESC),
        DFR_KEY(UPG_7_DESC),
        DFR_KEY(UPG_8_DESC),
        DFR_KEY(PAUSE),
        DFR_KEY(RESUME),
        DFR_KEY(RESTART),
        DFR_KEY(FAIL_1),
        DFR_KEY(FAIL_2),
        DFR_KEY(FAIL_3),
        DFR_KEY(FAIL_4),
        DFR_KEY(STAGE),
        DFR_KEY(CHECKPOINT),
        DFR_KEY(STAGE_COMPLETED),
        DFR_KEY(LOCKED),
        DFR_KEY(TO_UNLOCK),
        DFR_KEY(UNLOCKED),
        DFR_KEY(RESULT_1),
        DFR_KEY(RESULT_2),
        DFR_KEY(RESULT_3),
        DFR_KEY(RESULT_4),
        DFR_KEY(TURBO_INSTR_1),
        DFR_KEY(TURBO_INSTR_2),
        DFR_KEY(TURBO_INSTR_3),
        DFR_KEY(OUTRO),
        DFR_KEY(ENDGAME),
        DFR_KEY(SKIP),
        DFR_KEY(DAILY_BONUS),
        DFR_KEY(QUIT),
        DFR_KEY(AREYOUSURE),
        DFR_KEY(LIKEIT),
        DFR_KEY(GIVEUS5),
        DFR_KEY(RATETHEGAME),
        DFR_KEY(RATEUS),
        DFR_KEY(END),
        DFR_KEY(NEXT_IN),
        DFR_KEY(DAILYBONUSNOTIFICATION),
        DFR_KEY(DONTMISSTHECHANCE),
        DFR_KEY(DAILYBONUS),
        DFR_KEY(COLLECT),
        DFR_KEY(VIEWADTORECEIVEREWARD),
        DFR_KEY(MORELEVELSCOMINGSOON),
        DFR_KEY(HOLD),
        DFR_KEY(ENDGAME2),
        DFR_KEY(COMFIRM_RESET),
        DFR_KEY(RESET_PROGRESS),
        DFR_KEY(YES),
        DFR_KEY(NO),
        DFR_KEY(COMINGSOON),
        DFR_KEY(NEXT),
        DFR_KEY(SPLASH_TEXT),
        DFR_KEY(PROGRESS_NOT_SAVED),
        DFR_KEY(GHOST),
        DFR_KEY(GHOST_GAP),
        DFR_KEY(REPLAY),
        DFR_KEY(ON),
        DFR_KEY(OFF),
        DFR_KEY(UNIT_METRES),
        DFR_KEY(UNIT_KMH),
    };
    // The sizes must agree before the loop, because it indexes All() with positions taken from
    // keys; a fatal assertion stops the test instead of reading past the end.
    ASSERT_EQ(LString::All().size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The first check compares the constant with its own name, the second compares the table
        // slot. For i = 1 they require LString::MAP == "MAP" and All()[1] == "MAP".
        EXPECT_EQ(keys[i].first, keys[i].second);
        EXPECT_EQ(LString::All()[i], keys[i].second) << "position " << i;
    }
}

#undef DFR_KEY

}  // namespace
}  // namespace game
