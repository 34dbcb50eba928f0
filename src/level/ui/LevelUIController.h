#pragma once
// LevelUIController: the in-level interface on the screen canvas. This half is the heads-up display and
// the controls: set-up, the distance bar (normal and tutorial; DistanceBarLayout does its numbers), the
// dashboard needles for fuel, speed and turbo, the driving buttons that feed the car, the short warning
// texts (HudWarnings), the bullet counter, the slow motion of the turbo lesson (SlowMotion), the music
// and sound buttons and the image fades the whole level interface uses. Interface tweens run on real
// time, so they keep moving at time scale 0.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "level/ui/SlowMotion.h"
#include "state/GameDataManager.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class CarController;
class GameData;
class MoreFuelWindow;
class PauseMenu;
class ResultScreen;

// LevelUIController: HUD and driving controls of a level scene.
class LevelUIController : public engine::Behaviour {
public:
    static constexpr const char* kSlowMotionTweenId = SlowMotion::kTweenId;
    // Warning ids: 1 out of fuel, 2 out of turbo, 3 too slow; each runs as the tween "WARNING" + id.
    static constexpr int kNoFuelWarning = 1;
    static constexpr int kNoTurboWarning = 2;
    static constexpr int kTooSlowWarning = 3;
    static constexpr float kFadeSeconds = 0.4f;
    // The slow motion of the turbo lesson: time scale and audio pitch, reached in 0.4 s of real time.
    static constexpr float kSlowMotionScale = SlowMotion::kScale;
    // Screens wider than 1.3 and narrower than 1.4 (4:3, 1024 × 768) keep the full canvas width.
    static constexpr float kNarrowMinAspect = 1.3f;
    static constexpr float kNarrowMaxAspect = 1.4f;
    // Speed (world units per second) at a full speed needle.
    static constexpr float kMaxSpeed = 42.0f;
    // Alpha of the fader over the turbo tutorial window, and the delay before it and the window come in.
    static constexpr float kTutorialFaderAlpha = 0.75f;
    static constexpr float kStartFadeDelay = 1.5f;
    static constexpr float kTutorialWindowSlideSeconds = 0.3f;
    static constexpr const char* kShowTurboTutorialKey = GameDataManager::kShowTurboTutorialKey;

    // The live interface (for the autopilot and the program's end-of-run check); the first one to wake
    // registers itself while none is alive.
    static engine::Ref<LevelUIController> I;

    // --- Scene references, set by the scene builder ---
    engine::Ref<engine::SceneObject> intro;
    engine::Ref<engine::Image> distanceBar;
    engine::Ref<engine::RectTransform> distanceBarActualDistanceMarker;
    engine::Ref<engine::RectTransform> bestDistanceMarker;
    // Section-end markers, children of the bar anchored at its left edge: x is canvas units from it.
    std::vector<engine::Ref<engine::RectTransform>> distanceBarTents;
    // Needles turn about the view axis (local rotation, degrees).
    engine::Ref<engine::SceneObject> fuelHand, speedHand, turboHand;
    engine::Ref<engine::SceneObject> fuelIndicator, turboIndicator;
    // Needle angles in degrees: [0] at zero, [1] at full (clockwise means [1] < [0]).
    std::array<float, 2> fuelHandLeftRightAngle{90.0f, -90.0f};
    std::array<float, 2> speedHandLeftRightAngle{90.0f, -90.0f};
    std::array<float, 2> turboHandLeftRightAngle{90.0f, -90.0f};
    engine::Ref<engine::SceneObject> bulletBar;
    engine::Ref<engine::RectTransform> turboButton, gasButton, turnLeftButton, turnRightButton;
    engine::Ref<engine::RichText> bulletCounterText;
    engine::Ref<engine::Image> fader;
    engine::Ref<engine::Image> tutorialFader;
    // Slots for warnings; a warning takes the first hidden one.
    std::vector<engine::Ref<engine::RichText>> warningTexts;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::SceneObject> soundOffIcon, musicOffIcon;
    engine::Ref<engine::Image> musicButtonBg, soundButtonBg;
    // The word under each button that says whether its setting is on.
    engine::Ref<engine::RichText> musicStateText, soundStateText;
    // [0] button background when its setting is on, [1] when off.
    std::array<const engine::Sprite*, 2> btnBgs{};  // not owning: the sprite library keeps them
    // The one-time turbo lesson window of normal levels (slides in to (0, 0) at set-up).
    engine::Ref<engine::RectTransform> turboTutorialWindow;
    // The windows built over the HUD: the more-fuel offer, the run's result and the pause menu (a bare
    // HUD has none, and what they would show is skipped).
    engine::Ref<MoreFuelWindow> moreFuelWindow;
    engine::Ref<ResultScreen> resultScreen;
    engine::Ref<PauseMenu> pauseMenu;
    // The tutorial's part of the driving buttons and of the level's way out of black, set by the
    // tutorial's hints when they are connected to this HUD (unset without them): a gas or turbo press ends
    // its hint before it reaches the car, and the end of the start fade starts the intro's typing.
    struct TutorialHooks {
        std::function<void()> gasDown;
        std::function<void()> turboDown;
        std::function<void()> outOfBlack;
    };
    TutorialHooks tutorial;
    // Section lengths; the state manager's record when null.
    const GameData* gameData = nullptr;  // not owning

    // --- Dashboard and bar figures ---
    float fuelAngleUnit = 0.0f;   // degrees per unit of fuel
    float turboAngleUnit = 0.0f;  // degrees per unit of turbo
    float speedAngleUnit = 0.0f;  // degrees per world unit per second
    float maxSpeed = kMaxSpeed;
    float speed = 0.0f;  // last measured car speed, world units per second
    float startFillAmount = 0.0f;
    float sectionLevelBarLengthRate = 0.0f;
    float sectionLength = 0.0f;      // metres
    float distanceBarLength = 0.0f;  // canvas units

    void Awake() override;
    void OnDestroy() override;
    // Set-up, called by the level set-up once the car exists.
    void Init();
    void LateUpdate() override;
    bool UpdateEnabled() const { return updateEnabled; }

    // Driving buttons (and the keys and pad buttons bound to them): press and release reach the car;
    // in the tutorial a press first ends its hint. Presses are ignored while the intro panel shows.
    void GasDown();
    void GasUp();
    void TurboDown();
    void TurboUp();
    void TurnLeft();
    void TurnRight();
    void TurnUp();

    void UpdateBulletCounterText(int bullets);
    void ShowNoFuelText();
    void ShowNoTurboText();
    void ShowTooSlowText();
    void HideTooSlowTexT();
    void ShowWarningText(int warningId);

    void SlowMotionEffect();
    void StopSlowMotionEffect();
    bool SlowMotionActive() const { return slowMotion; }
    bool IntroShowing() const;

    // The end of the run: the result screen of a lost run (with the stage header) or of a won one.
    void ShowGameLostRS();
    void ShowSectionFinishedRS(float delay);

    void SetPauseWindow();
    void MusicButtonPressed();
    void SoundButtonPressed();

    // After `delay` seconds the image's colour goes to colorToFade in 0.4 s; the image is shown when the
    // tween starts; OnTweenEnd runs at its end. FadeOutImage hides the image after OnTweenEnd.
    void FadeInImage(engine::Image& image, engine::Color colorToFade, float delay,
                     std::function<void()> OnTweenEnd = {});
    void FadeOutImage(engine::Image& image, engine::Color colorToFade, float delay,
                      std::function<void()> OnTweenEnd = {});

    void SetDistanceBar();
    void SetTurorialDistanceBar();
    void SetDashboard();

    // The 4:3 rule of the set-up: true when the canvas was switched to match the width.
    static bool IsNarrowScreen(engine::Vec2 screen);

private:
    CarController* Car() const;  // not owning
    bool CarHasTurbo() const;
    bool CarHasGun() const;
    const GameData& Data() const;
    void UpdateProgress();
    void UpdateNeedles();
    void SetTurboTutorialOrFader();
    static void SetMarkerX(engine::RectTransform& marker, float x);
    static void SetNeedle(engine::Transform& hand, float angle);

    bool updateEnabled = false;
    bool slowMotion = false;
};

}  // namespace game
