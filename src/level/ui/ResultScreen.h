#pragma once
// ResultScreen: the result screen of the level interface, shown once when a run ends. It fades the level
// out behind it, slides in, then counts up the run's distance, zombies hit and average speed, each with
// its difference to the previous best and the coins it earns, and finally the total. The coins are paid
// when the count starts; the player may skip the count. The garage button leads back to the menu, and
// beside it the double-coins offer (LevelAdController) offers the run's coins once more.
//
// Its motion runs on real time like the rest of the level interface. Timings in seconds, with
// f = run distance / section length (the count's unit):
//   fader to 0.75 after 1 s (0.4 s), slide-in 0.35 s, then the count:
//   bar 0…f; distance row from f; zombies row from 2f + 0.5; speed row from 3f + 1, each lasting f;
//   the total from 4f + 1.5, lasting 1.5 f.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {
class SceneObject;
}

namespace game {

class GameData;
class LevelAdController;
class LevelUIController;

// ResultScreen: end-of-run window with its count, its coins and the way back to the garage.
class ResultScreen : public engine::Behaviour {
public:
    static constexpr float kFaderAlpha = 0.75f;
    static constexpr float kFadeDelay = 1.0f;
    static constexpr float kSlideSeconds = 0.35f;
    // Where the window waits, below the screen, and where it shows.
    static constexpr engine::Vec2 kHiddenPosition{0.0f, -1550.0f};
    static constexpr engine::Vec2 kShownPosition{0.0f, 0.0f};
    // Seconds between the end of one row and the start of the next; the total lasts 1.5 f.
    static constexpr float kRowPause = 0.5f;
    static constexpr float kTotalDurationFactor = 1.5f;
    // Shares of the three rows' coins paid in the tutorial.
    static constexpr float kTutorialDistanceShare = 0.35f;
    static constexpr float kTutorialZombieShare = 0.3f;
    static constexpr float kTutorialSpeedShare = 0.6f;
    // Native interstitial positions: as the screen comes in, and on every second return to the garage.
    static constexpr int kShowInterstitialPosition = 4;
    static constexpr int kGarageInterstitialPosition = 3;
    // Leaving: the fader goes to black after this delay while the window slides out.
    static constexpr float kLeaveFadeDelay = 0.25f;
    static constexpr const char* kMenuScene = "menu";

    // The run's coins by row, as paid.
    struct RunCoins {
        int distance = 0;
        int zombies = 0;
        int averageSpeed = 0;
        int total = 0;
    };
    enum class Phase { Hidden, Entering, Counting, Final, Leaving };
    // What the program's exit report tells of the last level scene, which may be gone by then: the coin
    // balance when its run was set up, and the coins its result screen counted (none before the count).
    static inline std::optional<int> balanceAtLevelStart;
    static inline std::optional<RunCoins> lastCountedCoins;
    // How a figure is written: "12 m", "12", "12 km/h", "1 234 <sprite=0>".
    enum class Unit { Metres, Plain, Speed, Coins };
    static std::string FigureText(Unit unit, int value, const std::string& prefix = {});

    // --- Scene references, set by the builder ---
    engine::Ref<LevelUIController> levelUI;  // fader, fades and the section length
    engine::Ref<LevelAdController> adController;
    const GameData* gameData = nullptr;  // not owning; the state manager's record when null
    engine::Ref<engine::RectTransform> resultScreenWindow;
    engine::Ref<engine::SceneObject> resultScreenSkipGO;
    engine::Ref<engine::Button> resScrn_garageButton;
    engine::Ref<engine::RichText> resScrn_garageButtonText;
    engine::Ref<engine::RichText> resScrn_headerText;
    engine::Ref<engine::Image> resScrn_distanceBar;
    // A child of the bar anchored at its left edge: x is canvas units from it.
    engine::Ref<engine::RectTransform> resScrn_bestDistanceMarker;
    engine::Ref<engine::RichText> resScrn_distanceText, resScrn_distanceDiffText, resScrn_distanceCoinsText;
    engine::Ref<engine::RichText> resScrn_zombiesHitText, resScrn_zombiesHitDiffText,
        resScrn_zombiesHitCoinsText;
    engine::Ref<engine::RichText> resScrn_averageSpeedText, resScrn_averageSpeedDiffText,
        resScrn_averageSpeedCoinsText;
    engine::Ref<engine::RichText> resScrn_totalCoinsText;
    engine::Ref<engine::SceneObject> resScrn_adGO;  // the offer's area (the offer itself owns it)
    engine::Color neutralColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color negativeColor{1.0f, 0.3f, 0.25f, 1.0f};
    engine::Color positiveColor{0.45f, 0.9f, 0.35f, 1.0f};

    // --- The run's figures, filled by the set-up and the count ---
    float distBarfillAmount = 0.0f;  // run distance / section length; also the count's unit in seconds
    int distanceCoins = 0;
    int zombieCoins = 0;
    int averageSpeedCoins = 0;
    int totalCoins = 0;
    float distanceDiff = 0.0f;
    float zombiesHitDiff = 0.0f;
    float avgSpeedDiff = 0.0f;
    std::string distDiffPrefix, zombiesHitPrefix, avgSpeedPrefix;
    bool canSkip = false;

    // The coins of a run, each row computed in single precision and truncated toward zero.
    static RunCoins CountCoins(float distance, int runZombieCoins, float averageSpeed,
                               float distanceMultiplier, float averageSpeedMultiplier,
                               float carCoinMultiplier, int coinDoubler, bool tutorial);
    // Half the total when that beats the base reward and the run did not level up; else the base.
    static int MenuAdRewardFor(int totalCoins, bool levelUp);

    // Header "STAGE L-S", then the screen.
    void ShowGameLostRS();
    // Header "STAGE COMPLETED", then the screen; `delay` is not used.
    void ShowSectionFinishedRS(float delay);
    // Set-up, fade, slide-in and count; a second call in the same scene is ignored.
    void ShowResultScreen();
    // Jumps to the final figures, once the count has started.
    void SkipResultScreenAnimation();
    void BackToGarageFromResultScreen();
    void EnableGarageButton(bool enable);
    void SetResultScreen();

    Phase phase() const { return currentPhase; }
    // Seconds the whole count lasts for the current figures.
    float CountSeconds() const;

private:
    const GameData& Data() const;
    float SectionLength() const;
    void PlaceBestDistanceMarker();
    void StartCount();
    void FinishCount();
    void ShowFinalFigures();
    void CountUp(float startsAt, float target, float duration, const engine::Ref<engine::RichText>& label,
                 Unit unit, const std::string& prefix, bool total);
    void ColourDifference(engine::RichText* label, float diff, std::string& prefix) const;

    Phase currentPhase = Phase::Hidden;
};

}  // namespace game
