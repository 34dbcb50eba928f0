#pragma once
// TextManager: the game-wide text store. It keeps the language choice (saved under "languageIdx"), loads
// every interface text of the current language into the static fields below, in upper case, composes the
// upgrade names and descriptions, and holds the coin icon tag appended to coin amounts.
#include <array>
#include <string>
#include <string_view>

#include "state/GameDataManager.h"

namespace game {

// TextManager: static interface texts of the current language and the language choice.
class TextManager {
public:
    static constexpr const char* kLanguageIdxKey = "languageIdx";
    static constexpr int kLanguageCount = 9;

    // Filled by LoadTexts from the key beside each; empty before the first load.
    static inline std::string playText;                    // PLAY
    static inline std::string mapText;                     // MAP
    static inline std::string stageText;                   // STAGE
    static inline std::string settingsText;                // SETTINGS
    static inline std::string quitText;                    // QUIT
    static inline std::string quitQuestionText;            // AREYOUSURE
    static inline std::string yesText;                     // YES
    static inline std::string noText;                      // NO
    static inline std::string garageText;                  // GARAGE
    static inline std::string rateUsText;                  // RATEUS
    static inline std::string likeItText;                  // LIKEIT
    static inline std::string giveUs5Text;                 // GIVEUS5
    static inline std::string introText;                   // INTRO
    static inline std::string outroText;                   // OUTRO
    static inline std::string nextText;                    // NEXT
    static inline std::string holdText;                    // HOLD
    static inline std::string endGameText;                 // ENDGAME
    static inline std::string endgame2Text;                // ENDGAME
    static inline std::string endText;                     // END
    static inline std::string nextinText;                  // NEXT_IN
    static inline std::string dailyBonusNotificationText;  // DAILYBONUSNOTIFICATION
    static inline std::string dontMissTheChanceText;       // DONTMISSTHECHANCE
    static inline std::string dailyBonusText;              // DAILYBONUS
    static inline std::string collectText;                 // COLLECT
    static inline std::string moreLevelsComingSoonText;    // MORELEVELSCOMINGSOON
    static inline std::string commingSoonText;             // COMINGSOON
    static inline std::string resetProgressText;           // RESET_PROGRESS
    static inline std::string resetConfirmText;            // COMFIRM_RESET
    static inline std::string turboWindow1Text;            // TURBO_INSTR_1
    static inline std::string turboWindow2Text;            // TURBO_INSTR_2
    static inline std::string turboWindow3Text;            // TURBO_INSTR_3
    static inline std::string stageCompletedText;          // STAGE_COMPLETED
    static inline std::string distanceText;                // RESULT_1
    static inline std::string zombiesHitsText;             // RESULT_2
    static inline std::string averageSpeedText;            // RESULT_3
    static inline std::string totalCoinsText;              // RESULT_4
    static inline std::string adText;                      // VIEWADTORECEIVEREWARD
    static inline std::string pauseText;                   // PAUSE
    static inline std::string restartText;                 // RESTART
    static inline std::string resumeText;                  // RESUME
    static inline std::string outOfFuelText;               // FAIL_1
    static inline std::string outOfTurboText;              // FAIL_2
    static inline std::string tooSlowText;                 // FAIL_3

    // Units as written, not in capitals ("m", "км/ч"); the English ones where the resource has none.
    static inline std::string metresUnitText = "m";    // UNIT_METRES
    static inline std::string speedUnitText = "km/h";  // UNIT_KMH

    // Not translated: the garage tells a kind at its top level by it.
    static inline std::string maxText;
    // Indexed by CarUpgrade: names from "UPG_" + (i + 1), descriptions from "UPG_" + (i + 1) + "_DESC".
    static inline std::array<std::string, GameDataManager::kUpgradeKindCount> upgradeNameTexts;
    static inline std::array<std::string, GameDataManager::kUpgradeKindCount> upgradeInfoTexts;

    // Index into languages; 0 until InitLanguage reads a stored choice.
    static inline int languageIdx = 0;
    // Rich-text tag that draws sprite 0, the coin icon, after a space; appended to coin amounts.
    static inline const std::string coinSpriteTag = " <sprite=0>";
    // Display names, indexed by languageIdx.
    static inline const std::array<std::string, kLanguageCount> languages = {
        "ChineseS", "ChineseT", "English", "German", "Spanish", "French", "Italian", "Portuguese", "Russian"};

    // Start-up: the stored language (Simplified Chinese when none is stored), then every text.
    static void InitLanguage();
    // Loads the language of that index and every text; languageIdx itself is set by the caller.
    static void ChangeLanguage(int languageId);
    static void SaveLanguageIdx();
    // The text of a key in the current language, in upper case; empty when missing.
    static std::string GetText(std::string_view id);
    static void LoadTexts();
    // Empty for None and any value outside Turbo…Transmission.
    static std::string GetUpgradeName(GameDataManager::CarUpgrade carUpgrade);
    static std::string GetUpgradeInfo(GameDataManager::CarUpgrade carUpgrade);

private:
    // The index itself when it names a language; otherwise 0, logged with what was asked for.
    static int KnownLanguageIndex(int index, std::string_view what);
};

}  // namespace game
