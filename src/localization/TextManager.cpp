/*
 * Keeps ready-to-show copies of the interface texts and the index of the chosen language.
 * InitLanguage at start-up and ChangeLanguage later take the same path: they settle on a display
 * name, have LocalizationManager build its tables for it, then let LoadTexts copy the texts into
 * the static fields. LoadTexts has to come last, because the fields are copies and don't follow a
 * language switch by themselves. SaveLanguageIdx writes languageIdx to the preferences, where
 * InitLanguage looks for it.
 */
#include "localization/TextManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "localization/LString.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"

namespace game {

int TextManager::KnownLanguageIndex(int index, std::string_view what) {
    if (index >= 0 && index < kLanguageCount) return index;
    engine::Log::Warning("{} {} is not a language index (0 to {}); using 0", what, index, kLanguageCount - 1);
    return 0;
}

void TextManager::InitLanguage() {
    const engine::Preferences& store = engine::Preferences::Current();
    if (store.HasKey(kLanguageIdxKey)) {
        // The stored choice governs the texts from the start, not only the menu's language picture.
        const bool isInt = store.TypeOf(kLanguageIdxKey) == engine::Preferences::Type::Int;
        // A stored value of another type is passed on as -1, which is out of range, so it takes
        // the same path as a bad index: a warning that shows -1, then index 0.
        languageIdx = KnownLanguageIndex(isInt ? store.GetInt(kLanguageIdxKey) : -1, "Stored languageIdx");
        LocalizationManager::i().init(languages[static_cast<std::size_t>(languageIdx)]);
    } else {
        // The name and the index must agree: entry 0 of languages is "ChineseS". Nothing is
        // written to the preferences here.
        LocalizationManager::i().init("ChineseS");
        languageIdx = 0;
    }
    LoadTexts();
}

void TextManager::ChangeLanguage(int languageId) {
    const int index = KnownLanguageIndex(languageId, "Language");
    // Uses the checked index, so 9 or -1 loads entry 0 instead of reading past the array.
    LocalizationManager::i().init(languages[static_cast<std::size_t>(index)]);
    LoadTexts();
}

// Stored as an int, the type InitLanguage checks for before it accepts the value.
void TextManager::SaveLanguageIdx() { engine::Preferences::Current().SetInt(kLanguageIdxKey, languageIdx); }

std::string TextManager::GetText(std::string_view id) {
    return TextCase::ToUpper(LocalizationManager::i().GetText(id));
}

namespace {

// A unit in the resource's own letters (a "KM/H" reads as a different unit), else the English one.
std::string Unit(std::string_view key, std::string_view english) {
    // Asks LocalizationManager directly, since TextManager::GetText would turn "km/h" into "KM/H".
    // An empty result covers both a missing key and a key without text in this language.
    std::string text = LocalizationManager::i().GetText(key);
    return text.empty() ? std::string(english) : text;
}

}  // namespace

// Assigns each text field anew, so nothing of the previous language stays; a missing key leaves
// its field empty, except for the two units, which fall back to English. A new text field needs a
// line here, or it stays as initialised.
void TextManager::LoadTexts() {
    playText = GetText(LString::PLAY);
    mapText = GetText(LString::MAP);
    stageText = GetText(LString::STAGE);
    settingsText = GetText(LString::SETTINGS);
    quitText = GetText(LString::QUIT);
    quitQuestionText = GetText(LString::AREYOUSURE);
    yesText = GetText(LString::YES);
    noText = GetText(LString::NO);
    garageText = GetText(LString::GARAGE);
    rateUsText = GetText(LString::RATEUS);
    likeItText = GetText(LString::LIKEIT);
    giveUs5Text = GetText(LString::GIVEUS5);
    introText = GetText(LString::INTRO);
    outroText = GetText(LString::OUTRO);
    nextText = GetText(LString::NEXT);
    holdText = GetText(LString::HOLD);
    endGameText = GetText(LString::ENDGAME);
    endgame2Text = GetText(LString::ENDGAME);
    endText = GetText(LString::END);
    nextinText = GetText(LString::NEXT_IN);
    dailyBonusNotificationText = GetText(LString::DAILYBONUSNOTIFICATION);
    dontMissTheChanceText = GetText(LString::DONTMISSTHECHANCE);
    dailyBonusText = GetText(LString::DAILYBONUS);
    collectText = GetText(LString::COLLECT);
    moreLevelsComingSoonText = GetText(LString::MORELEVELSCOMINGSOON);
    commingSoonText = GetText(LString::COMINGSOON);
    resetProgressText = GetText(LString::RESET_PROGRESS);
    resetConfirmText = GetText(LString::COMFIRM_RESET);
    turboWindow1Text = GetText(LString::TURBO_INSTR_1);
    turboWindow2Text = GetText(LString::TURBO_INSTR_2);
    turboWindow3Text = GetText(LString::TURBO_INSTR_3);
    stageCompletedText = GetText(LString::STAGE_COMPLETED);
    distanceText = GetText(LString::RESULT_1);
    zombiesHitsText = GetText(LString::RESULT_2);
    averageSpeedText = GetText(LString::RESULT_3);
    totalCoinsText = GetText(LString::RESULT_4);
    adText = GetText(LString::VIEWADTORECEIVEREWARD);
    pauseText = GetText(LString::PAUSE);
    restartText = GetText(LString::RESTART);
    resumeText = GetText(LString::RESUME);
    outOfFuelText = GetText(LString::FAIL_1);
    outOfTurboText = GetText(LString::FAIL_2);
    tooSlowText = GetText(LString::FAIL_3);
    metresUnitText = Unit(LString::UNIT_METRES, "m");
    speedUnitText = Unit(LString::UNIT_KMH, "km/h");
    // The field has no initial value, so it is empty until the first load.
    maxText = "MAX";
    // Kinds count from 0 and keys from 1: i = 0 reads "UPG_1" and "UPG_1_DESC".
    for (int i = 0; i < GameDataManager::kUpgradeKindCount; ++i) {
        const std::string key = "UPG_" + std::to_string(i + 1);
        upgradeNameTexts[static_cast<std::size_t>(i)] = GetText(key);
        upgradeInfoTexts[static_cast<std::size_t>(i)] = GetText(key + "_DESC");
    }
}

std::string TextManager::GetUpgradeName(GameDataManager::CarUpgrade carUpgrade) {
    const int i = static_cast<int>(carUpgrade);
    // Checked while still signed; a negative kind cast to size_t would become a huge index.
    if (i < 0 || i >= GameDataManager::kUpgradeKindCount) return {};
    return upgradeNameTexts[static_cast<std::size_t>(i)];
}

std::string TextManager::GetUpgradeInfo(GameDataManager::CarUpgrade carUpgrade) {
    const int i = static_cast<int>(carUpgrade);
    if (i < 0 || i >= GameDataManager::kUpgradeKindCount) return {};
    return upgradeInfoTexts[static_cast<std::size_t>(i)];
}

}  // namespace game
