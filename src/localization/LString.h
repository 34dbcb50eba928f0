#pragma once
// LString: the text keys of the text resource. Each key is a static string equal to its own name; the
// upgrade keys are composed at run time by the text store rather than read from these fields.
#include <string>
#include <vector>

namespace game {

// LString: the table of text keys.
class LString {
public:
    static inline const std::string INTRO = "INTRO";
    static inline const std::string MAP = "MAP";
    static inline const std::string GARAGE = "GARAGE";
    static inline const std::string PLAY = "PLAY";
    static inline const std::string PLAY2 = "PLAY2";
    static inline const std::string SETTINGS = "SETTINGS";
    static inline const std::string LANGUAGE = "LANGUAGE";
    static inline const std::string INSTRUCTIONS = "INSTRUCTIONS";
    static inline const std::string DESC = "DESC";
    static inline const std::string UPG_1 = "UPG_1";
    static inline const std::string UPG_2 = "UPG_2";
    static inline const std::string UPG_3 = "UPG_3";
    static inline const std::string UPG_4 = "UPG_4";
    static inline const std::string UPG_5 = "UPG_5";
    static inline const std::string UPG_6 = "UPG_6";
    static inline const std::string UPG_7 = "UPG_7";
    static inline const std::string UPG_8 = "UPG_8";
    static inline const std::string UPG_1_DESC = "UPG_1_DESC";
    static inline const std::string UPG_2_DESC = "UPG_2_DESC";
    static inline const std::string UPG_3_DESC = "UPG_3_DESC";
    static inline const std::string UPG_4_DESC = "UPG_4_DESC";
    static inline const std::string UPG_5_DESC = "UPG_5_DESC";
    static inline const std::string UPG_6_DESC = "UPG_6_DESC";
    static inline const std::string UPG_7_DESC = "UPG_7_DESC";
    static inline const std::string UPG_8_DESC = "UPG_8_DESC";
    static inline const std::string PAUSE = "PAUSE";
    static inline const std::string RESUME = "RESUME";
    static inline const std::string RESTART = "RESTART";
    static inline const std::string FAIL_1 = "FAIL_1";
    static inline const std::string FAIL_2 = "FAIL_2";
    static inline const std::string FAIL_3 = "FAIL_3";
    static inline const std::string FAIL_4 = "FAIL_4";
    static inline const std::string STAGE = "STAGE";
    static inline const std::string CHECKPOINT = "CHECKPOINT";
    static inline const std::string STAGE_COMPLETED = "STAGE_COMPLETED";
    static inline const std::string LOCKED = "LOCKED";
    static inline const std::string TO_UNLOCK = "TO_UNLOCK";
    static inline const std::string UNLOCKED = "UNLOCKED";
    static inline const std::string RESULT_1 = "RESULT_1";
    static inline const std::string RESULT_2 = "RESULT_2";
    static inline const std::string RESULT_3 = "RESULT_3";
    static inline const std::string RESULT_4 = "RESULT_4";
    static inline const std::string TURBO_INSTR_1 = "TURBO_INSTR_1";
    static inline const std::string TURBO_INSTR_2 = "TURBO_INSTR_2";
    static inline const std::string TURBO_INSTR_3 = "TURBO_INSTR_3";
    static inline const std::string OUTRO = "OUTRO";
    static inline const std::string ENDGAME = "ENDGAME";
    static inline const std::string SKIP = "SKIP";
    static inline const std::string DAILY_BONUS = "DAILY_BONUS";
    static inline const std::string QUIT = "QUIT";
    static inline const std::string AREYOUSURE = "AREYOUSURE";
    static inline const std::string LIKEIT = "LIKEIT";
    static inline const std::string GIVEUS5 = "GIVEUS5";
    static inline const std::string RATETHEGAME = "RATETHEGAME";
    static inline const std::string RATEUS = "RATEUS";
    static inline const std::string END = "END";
    static inline const std::string NEXT_IN = "NEXT_IN";
    static inline const std::string DAILYBONUSNOTIFICATION = "DAILYBONUSNOTIFICATION";
    static inline const std::string DONTMISSTHECHANCE = "DONTMISSTHECHANCE";
    static inline const std::string DAILYBONUS = "DAILYBONUS";
    static inline const std::string COLLECT = "COLLECT";
    static inline const std::string VIEWADTORECEIVEREWARD = "VIEWADTORECEIVEREWARD";
    static inline const std::string MORELEVELSCOMINGSOON = "MORELEVELSCOMINGSOON";
    static inline const std::string HOLD = "HOLD";
    static inline const std::string ENDGAME2 = "ENDGAME2";
    static inline const std::string COMFIRM_RESET = "COMFIRM_RESET";
    static inline const std::string RESET_PROGRESS = "RESET_PROGRESS";
    static inline const std::string YES = "YES";
    static inline const std::string NO = "NO";
    static inline const std::string COMINGSOON = "COMINGSOON";
    static inline const std::string NEXT = "NEXT";
    // The splash's tagline.
    static inline const std::string SPLASH_TEXT = "SPLASH_TEXT";
    static inline const std::string PROGRESS_NOT_SAVED = "PROGRESS_NOT_SAVED";
    // The ghost of a section's best run: the settings switch's label, and the gap beside the distance
    // bar ("{0}" is the signed number of seconds).
    static inline const std::string GHOST = "GHOST";
    static inline const std::string GHOST_GAP = "GHOST_GAP";
    // The panel of a replay being watched.
    static inline const std::string REPLAY = "REPLAY";
    // The state under the pause menu's music and sound buttons.
    static inline const std::string ON = "ON";
    static inline const std::string OFF = "OFF";
    // Units after the result screen's figures, written as they are (not in capitals).
    static inline const std::string UNIT_METRES = "UNIT_METRES";
    static inline const std::string UNIT_KMH = "UNIT_KMH";

    // Every key above, in the order above (for content checks).
    static const std::vector<std::string>& All();
};

}  // namespace game
