// The level HUD: the distance bar (normal and tutorial), the dashboard needles, the warnings and their
// two slots, the bullet counter, the canvas rule for 4:3 screens, the driving buttons with their keys,
// the slow motion, the music and sound buttons and the fades.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ScreenSize.h"
#include "level/LevelControllerTestSupport.h"
#include "level/LevelMusicController.h"
#include "level/ui/LevelHud.h"
#include "level/ui/LevelUIController.h"
#include "localization/TextManager.h"
#include "state/PrefArrayCodec.h"
#include "state/SoundManager.h"
#include "vehicle/Gun.h"

namespace {

using game::LevelController;
using game::LevelUIController;

// Builds the level HUD beside a test car, wakes a level controller on it and reads the result back
// as canvas positions, needle angles, texts and colours. SetUp prepares level 2, section 2 and the
// hidden equipment; BeforeWake then hands the HUD to the controller inside MakeController. Saved
// state, upgrades, screen size and audio therefore have to be set before MakeController, because
// the HUD's set-up reads them. After that a test moves the car, presses buttons or calls the
// controller, and lets Frames advance the tweens by a sixtieth of a second each.
class LevelUIControllerTest : public level_test::LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        // Level 2 measures 100, 200 and 100 m.
        gameData.sectionDistances[3] = 100.0f;
        // Each level has three entries in a row, counted from zero: level 2, section 2 is (2 - 1)
        // * 3 + (2 - 1) = 4.
        gameData.sectionDistances[4] = 200.0f;
        gameData.sectionDistances[5] = 100.0f;
        state->SetActualLevelID(2);
        state->SetActualSectionID(2);
        // The warning tests compare the shown texts with exactly these strings.
        game::TextManager::outOfFuelText = "OUT OF FUEL!";
        game::TextManager::outOfTurboText = "OUT OF TURBO!";
        game::TextManager::tooSlowText = "TOO SLOW!";
        level_test::UsePlainArt();
        // The HUD must be built before a test calls MakeController, since BeforeWake passes on the
        // reference stored here.
        hud = game::LevelHud::Build(*scene);
        ui = hud.ui.Get();
        // The bar of the examples: 400 canvas units.
        Bar().SetSizeDelta({400.0f, Bar().sizeDelta().y});
        // The car's equipment objects, shown by its set-up when bought.
        turboPart = &scene->CreateObject("Booster", &car->transform());
        // The part starts hidden, so when a test finds it active after MakeController, the car's
        // set-up has shown it because of the upgrade.
        turboPart->SetActive(false);
        car->turbo = engine::Ref<engine::SceneObject>(turboPart);
        auto& gunObject = scene->CreateObject("Gun", &car->transform());
        gunObject.SetActive(false);
        car->gun = engine::Ref<game::Gun>(gunObject.AddComponent<game::Gun>());
    }
    // The reference has to be in place before the controller wakes, because the tests read the
    // finished HUD set-up straight after MakeController, without running a frame.
    void BeforeWake(LevelController& controller) override { controller.levelUIController = hud.ui; }

    // Level audio with short made-up clips (the shipped ones take seconds to synthesise).
    game::LevelMusicController& MakeAudio() {
        // Makes a clip of constant samples, as many as the seconds times the sample rate.
        auto tone = [](float seconds) {
            return std::make_shared<engine::AudioClip>(
                "tone",
                std::vector<float>(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate), 0.2f));
        };
        auto& object = scene->CreateObject("Audio");
        auto& music = scene->CreateObject("Music", &object.transform()).AddComponent<engine::AudioSource>();
        music.SetClip(tone(1.0f));
        // Looping matters for the music button test: it runs 80 frames, about 1.33 s, so a
        // one-second clip played once would have ended by itself and proved nothing about the
        // button.
        music.SetLoop(true);
        auto& sounds = scene->CreateObject("Sounds", &object.transform()).AddComponent<engine::AudioSource>();
        auto& audio = object.AddComponent<game::LevelMusicController>();
        audio.musicSource = engine::Ref<engine::AudioSource>(music);
        audio.soundSource = engine::Ref<engine::AudioSource>(sounds);
        audio.buttonClick = tone(0.05f);
        return audio;
    }

    // The frame image the fill is stretched over.
    engine::RectTransform& Bar() {
        // The fill image is a child of the frame, so the frame is reached through the fill's
        // parent; its width is the length of the bar.
        return *engine::RectTransform::Of(ui->distanceBar->transform().Parent()->Owner());
    }
    static float X(const engine::Ref<engine::RectTransform>& rect) { return rect->anchoredPosition().x; }
    static float Angle(const engine::Ref<engine::SceneObject>& hand) {
        return hand->transform().LocalRotation();
    }
    // Lists the texts of the active slots in slot order. A slot whose object is inactive counts as
    // free, whatever text it still holds.
    std::vector<std::string> ShownWarnings() const {
        std::vector<std::string> out;
        for (const auto& slot : ui->warningTexts) {
            if (slot->gameObject().activeSelf()) out.push_back(slot->text());
        }
        return out;
    }

    game::LevelHudParts hud;
    LevelUIController* ui = nullptr;           // not owning
    engine::SceneObject* turboPart = nullptr;  // not owning
};

// --- Distance bar ---

TEST_F(LevelUIControllerTest, SectionTwoOfAHundredTwoHundredAndAHundredMetres) {
    // The level is 400 m on a bar of 400 units, so one metre is one unit. The tents stand at the
    // section ends, 100, 100 + 200 = 300 and 400, and section 2 starts at 100 / 400 = 0.25 of the
    // fill.
    MakeController();
    ASSERT_FLOAT_EQ(ui->distanceBarLength, 400.0f);
    EXPECT_FLOAT_EQ(X(ui->distanceBarTents[0]), 100.0f);
    EXPECT_FLOAT_EQ(X(ui->distanceBarTents[1]), 300.0f);
    EXPECT_FLOAT_EQ(X(ui->distanceBarTents[2]), 400.0f);
    EXPECT_FLOAT_EQ(ui->startFillAmount, 0.25f);
    EXPECT_FLOAT_EQ(ui->sectionLevelBarLengthRate * ui->distanceBarLength, 200.0f);
    EXPECT_FLOAT_EQ(ui->sectionLength, 200.0f);
    EXPECT_FLOAT_EQ(ui->distanceBar->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(X(ui->distanceBarActualDistanceMarker), 100.0f);

    // Half of the section's 200 m adds half of its 0.5 share of the bar: 0.25 + 0.5 * 0.5 = 0.5.
    PlaceCarAt(kStartX + 100.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(ui->distanceBar->fillAmount(), 0.5f);
    PlaceCarAt(kStartX + 200.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(ui->distanceBar->fillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(X(ui->distanceBarActualDistanceMarker), 300.0f);
    // The distance is held to the section's length. Unlimited, 350 m would give 0.25 + 350 / 200 *
    // 0.5 = 1.125, past the end of the bar.
    PlaceCarAt(kStartX + 350.0f);  // beyond the section's end
    Frames(1);
    EXPECT_FLOAT_EQ(ui->distanceBar->fillAmount(), 0.75f);
}

TEST_F(LevelUIControllerTest, ACarBehindItsStartLeavesTheStartFill) {
    MakeController();
    // Without a lower limit, 25 m behind the start would pull the fill down to 0.25 - 25 / 200 *
    // 0.5 = 0.1875.
    PlaceCarAt(kStartX - 25.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(ui->distanceBar->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(X(ui->distanceBarActualDistanceMarker), 100.0f);
}

TEST_F(LevelUIControllerTest, TheBestDistanceMarkerStandsWhereTheBestRunEnded) {
    // Stored before MakeController, because the marker is placed during set-up; no frame runs
    // before the check.
    state->SetBestDistance(50.0f, 2, 2);
    MakeController();
    // 50 of the section's 200 m, on its 200-unit span that starts at 100.
    EXPECT_FLOAT_EQ(X(ui->bestDistanceMarker), 150.0f);
    EXPECT_TRUE(ui->bestDistanceMarker->gameObject().activeSelf());
}

// What one section should show: startFill is a fraction of the bar, spanUnits are canvas units and
// sectionLength is in metres. Section 3 starts after 300 of 400 m, so at 0.75, and spans the last
// 100 units.
struct SectionCase {
    int section;
    float startFill;
    float spanUnits;
    float sectionLength;
};

class LevelUIControllerSectionTest : public LevelUIControllerTest,
                                     public ::testing::WithParamInterface<SectionCase> {};

TEST_P(LevelUIControllerSectionTest, EachSectionHasItsSpanOfTheBar) {
    const SectionCase& c = GetParam();
    // Replaces the section 2 chosen in SetUp, and has to do so before the controller wakes.
    state->SetActualSectionID(c.section);
    MakeController();
    EXPECT_FLOAT_EQ(ui->startFillAmount, c.startFill);
    EXPECT_FLOAT_EQ(ui->sectionLevelBarLengthRate * 400.0f, c.spanUnits);
    EXPECT_FLOAT_EQ(ui->sectionLength, c.sectionLength);
    PlaceCarAt(kStartX + c.sectionLength);  // at the section's end the fill reaches its flag
    Frames(1);
    // For section 3 this is 0.75 * 400 + 100 = 400, the full bar; for section 1 it is 0 + 100.
    EXPECT_FLOAT_EQ(ui->distanceBar->fillAmount() * 400.0f, c.startFill * 400.0f + c.spanUnits);
}

INSTANTIATE_TEST_SUITE_P(Sections, LevelUIControllerSectionTest,
                         ::testing::Values(SectionCase{1, 0.0f, 100.0f, 100.0f},
                                           SectionCase{2, 0.25f, 200.0f, 200.0f},
                                           SectionCase{3, 0.75f, 100.0f, 100.0f}));

TEST_F(LevelUIControllerTest, TheTutorialBarRunsFromStartToFinishMarker) {
    state->SetTutorial(true);
    MakeController();
    // The tutorial ignores the stored section distances: its length is the distance between the
    // two markers and it takes the whole bar. Only the first and last tents remain, moved to the
    // two ends.
    EXPECT_FLOAT_EQ(ui->sectionLength, kFinishX - kStartX);
    EXPECT_FLOAT_EQ(ui->startFillAmount, 0.0f);
    EXPECT_FLOAT_EQ(ui->sectionLevelBarLengthRate, 1.0f);
    EXPECT_FALSE(ui->bestDistanceMarker->gameObject().activeSelf());
    EXPECT_TRUE(ui->distanceBarTents[0]->gameObject().activeSelf());
    EXPECT_FALSE(ui->distanceBarTents[1]->gameObject().activeSelf());
    EXPECT_TRUE(ui->distanceBarTents[2]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(X(ui->distanceBarTents[0]), 0.0f);
    EXPECT_FLOAT_EQ(X(ui->distanceBarTents[2]), 400.0f);
    PlaceCarAt(kStartX + 125.0f);
    Frames(1);
    // The markers are 500 m apart, so 125 m fill a quarter.
    EXPECT_FLOAT_EQ(ui->distanceBar->fillAmount(), 0.25f);
}

// --- Dashboard ---

TEST_F(LevelUIControllerTest, TheFuelNeedleStartsFullAndFollowsTheTank) {
    MakeController();
    EXPECT_FLOAT_EQ(Angle(ui->fuelHand), ui->fuelHandLeftRightAngle[1]);
    // The needle sweeps 240 degrees over a 10-unit tank, 24 degrees a unit. Burning 5 units turns
    // it back by 120 degrees, which brings it to rotation 0, the middle of its sweep.
    EXPECT_FLOAT_EQ(ui->fuelAngleUnit, 240.0f / 10.0f);
    Frames(1);
    // UseFuel takes a rate per second, so dividing by the frame time makes one call burn exactly 5
    // units. The frame before it makes sure there is a frame time to divide by.
    car->UseFuel(5.0f / engine::Time::deltaTime());  // half the 10-unit tank in one frame's burn
    Frames(1);
    EXPECT_NEAR(Angle(ui->fuelHand), 0.0f, 1e-3f);
}

TEST_F(LevelUIControllerTest, TheSpeedNeedleFollowsTheBodyAndStopsAtFull) {
    auto& body = car->gameObject().AddComponent<engine::Body>();
    // Without gravity the velocity set below is still the same when the HUD reads it a frame
    // later.
    body.SetGravityScale(0.0f);
    car->carBody = engine::Ref<engine::Body>(body);
    MakeController();
    EXPECT_FLOAT_EQ(Angle(ui->speedHand), ui->speedHandLeftRightAngle[0]);
    // The needle shows the length of the velocity, not its x part: the root of 12.6² + 16.8² = 441
    // is 21.
    body.SetVelocity({12.6f, 16.8f});  // 21 units/s: half of the 42 of a full needle
    Frames(1);
    EXPECT_NEAR(ui->speed, 21.0f, 1e-3f);
    EXPECT_NEAR(Angle(ui->speedHand),
                (ui->speedHandLeftRightAngle[0] + ui->speedHandLeftRightAngle[1]) * 0.5f, 1e-2f)
        << "half way through the needle's sweep";
    // 60 is beyond the 42 of a full needle, so the angle must stop at the end of the sweep.
    body.SetVelocity({60.0f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(Angle(ui->speedHand), ui->speedHandLeftRightAngle[1]);
}

// The dials' printed figures stand where their needles point at those values: 50 and 100 km/h on the
// speed dial (km/h as the run's figures count them: 2.5 per world unit a second), a half and a full tank.
TEST_F(LevelUIControllerTest, TheDialsFiguresStandWhereTheirNeedlesPointAtThoseValues) {
    auto& body = car->gameObject().AddComponent<engine::Body>();
    body.SetGravityScale(0.0f);
    car->carBody = engine::Ref<engine::Body>(body);
    MakeController();
    // The direction (degrees) of a figure from its dial's centre, and where a needle points.
    auto figure = [&](const char* name) {
        engine::SceneObject* mark = scene->Find(name);
        EXPECT_NE(mark, nullptr) << name;
        // EXPECT_NE does not end the test, so a missing mark has to return here before it is
        // dereferenced.
        if (!mark) return 0.0f;
        const engine::Vec2 at = mark->GetComponent<engine::RectTransform>()->anchoredPosition();
        return std::atan2(at.y, at.x) * engine::kRad2Deg;
    };
    auto points = [&](const engine::Ref<engine::SceneObject>& needle) {
        // A needle with rotation 0 points straight up, which is 90 degrees in atan2's terms. The
        // wrap brings the sum into the same range as atan2: a rotation of 120 gives 210, which
        // becomes -150.
        return engine::math::WrapAngle180(90.0f + Angle(needle));
    };
    for (const auto& [kmh, name] : {std::pair{50.0f, "SpeedMark50"}, std::pair{100.0f, "SpeedMark100"}}) {
        // Turns km/h back into world units a second: 50 / 2.5 = 20 and 100 / 2.5 = 40, both below
        // the 42 where the needle stops.
        body.SetVelocity({kmh / game::LevelController::kSpeedFactor, 0.0f});
        Frames(1);
        EXPECT_NEAR(points(ui->speedHand), figure(name), 0.5f) << name;
    }
    EXPECT_NEAR(points(ui->fuelHand), figure("FuelMark1"), 0.5f) << "a full tank";
    car->UseFuel(0.5f * car->MaxFuelAmount() / engine::Time::deltaTime());
    Frames(1);
    EXPECT_NEAR(points(ui->fuelHand), figure("FuelMark½"), 0.5f) << "half a tank";
}

TEST_F(LevelUIControllerTest, WithoutTheTurboPartTheTurboNeedleAndButtonStayPut) {
    MakeController();
    EXPECT_FALSE(ui->turboButton->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Angle(ui->turboHand), ui->turboHandLeftRightAngle[0]);
    // The frames show that the update leaves the needle at its empty end as well, not just the
    // set-up.
    Frames(3);
    EXPECT_FLOAT_EQ(Angle(ui->turboHand), ui->turboHandLeftRightAngle[0]);
}

TEST_F(LevelUIControllerTest, WithTheTurboPartTheTurboNeedleShowsTheTurboLeft) {
    // Bought before MakeController, as the set-up decides then whether to show the part, the
    // button and a full needle.
    state->IncreaseCarUpdateLevel(0, game::GameDataManager::CarUpgrade::Turbo, 1);
    MakeController();
    ASSERT_TRUE(turboPart->activeSelf());
    EXPECT_TRUE(ui->turboButton->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Angle(ui->turboHand), ui->turboHandLeftRightAngle[1]);
    Frames(2);
    EXPECT_FLOAT_EQ(Angle(ui->turboHand), ui->turboHandLeftRightAngle[1]);  // a full 5-unit tank
}

// --- Bullets ---

TEST_F(LevelUIControllerTest, ACarWithItsGunShowsTheBulletCount) {
    state->IncreaseCarUpdateLevel(0, game::GameDataManager::CarUpgrade::Weapon, 1);
    MakeController();
    EXPECT_TRUE(ui->bulletBar->activeSelf());
    EXPECT_EQ(ui->bulletCounterText->text(), "12");  // 12.9 bullets truncated
    // Goes through the controller's static instance, so this also checks that it passes the count
    // on to the HUD.
    LevelController::I->UpdateBulletCounter(11);
    EXPECT_EQ(ui->bulletCounterText->text(), "11");
}

TEST_F(LevelUIControllerTest, ACarWithoutAGunHidesTheBulletPanel) {
    MakeController();
    EXPECT_FALSE(ui->bulletBar->activeSelf());
}

// --- Warnings ---

TEST_F(LevelUIControllerTest, ThreeWarningsAtOnceFillTheTwoSlotsAndDropTheThird) {
    MakeController();
    // Each kind of warning has its own tween id, and a warning needs a free slot to start. With
    // both slots taken the third gets neither a slot nor a tween.
    LevelController::I->ShowNoFuelText();
    LevelController::I->ShowNoTurboText();
    LevelController::I->ShowTooSlowText();
    EXPECT_EQ(ShownWarnings(), (std::vector<std::string>{"OUT OF FUEL!", "OUT OF TURBO!"}));
    auto& tweens = engine::TweenManager::Get();
    EXPECT_TRUE(tweens.IsTweening("WARNING1"));
    EXPECT_TRUE(tweens.IsTweening("WARNING2"));
    EXPECT_FALSE(tweens.IsTweening("WARNING3"));
    // In, held, out: 2.1 s, then both slots are free again.
    Frames(60 * 2 + 12);
    // 132 frames are 2.2 s, just past the end of both warnings. No text being shown also proves
    // that the third was dropped and not kept waiting for a slot.
    EXPECT_TRUE(ShownWarnings().empty());
}

TEST_F(LevelUIControllerTest, ARepeatedWarningWhileItRunsIsIgnored) {
    MakeController();
    LevelController::I->ShowNoFuelText();
    Frames(30);
    // Half a second in, the first warning is still running and the second slot is free, so a
    // repeat that was not ignored would show up as a second entry.
    LevelController::I->ShowNoFuelText();
    EXPECT_EQ(ShownWarnings(), (std::vector<std::string>{"OUT OF FUEL!"}));
}

TEST_F(LevelUIControllerTest, AWarningFadesInHoldsAndFadesOut) {
    MakeController();
    LevelController::I->ShowTooSlowText();
    engine::RichText& slot = *ui->warningTexts[0];
    EXPECT_EQ(slot.color().a, 0.0f);
    // The checks fall at about 0.42 s, then 1.58 s after 95 frames, and 1.92 s after 115. The last
    // lies inside the fade-out from 1.8 to 2.1 s, so the text is fainter but its object is still
    // active.
    Frames(25);  // past the 0.3 s fade-in
    EXPECT_FLOAT_EQ(slot.color().a, 1.0f);
    Frames(70);  // held until 1.8 s
    EXPECT_FLOAT_EQ(slot.color().a, 1.0f);
    Frames(20);
    EXPECT_LT(slot.color().a, 1.0f);
    EXPECT_TRUE(slot.gameObject().activeSelf());
}

TEST_F(LevelUIControllerTest, HidingTheTooSlowWarningEndsItAtOnce) {
    MakeController();
    LevelController::I->ShowTooSlowText();
    Frames(10);
    // Only about 0.17 s have passed, so the fade-in is cut off: its tween has to go along with the
    // text, or it would carry on with a slot that is already free.
    LevelController::I->HideTooSlowText();
    EXPECT_TRUE(ShownWarnings().empty());
    EXPECT_FALSE(engine::TweenManager::Get().IsTweening("WARNING3"));
}

TEST_F(LevelUIControllerTest, NoWarningsOnceTheRunHasEnded) {
    LevelController& controller = MakeController();
    controller.SectionFinished();
    controller.ShowNoFuelText();
    EXPECT_TRUE(ShownWarnings().empty());
}

// --- Screen shape ---

struct ScreenCase {
    int width;
    int height;
    bool matchesWidth;
};

class LevelUIControllerScreenTest : public LevelUIControllerTest,
                                    public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LevelUIControllerScreenTest, FourByThreeScreensKeepTheFullWidth) {
    const ScreenCase& c = GetParam();
    // The size has to be set before MakeController, where the HUD chooses its scaling.
    engine->Module<engine::ScreenSize>().Set(c.width, c.height);
    MakeController();
    // A match of 0 scales the canvas by the width and 1 by the height. The change comes just above
    // 4:3: 1024 / 768 = 1.33 and 1300 / 1000 = 1.3 follow the width, while 1400 / 1000 = 1.4
    // already follows the height.
    EXPECT_FLOAT_EQ(ui->canvasScaler->matchWidthOrHeight(), c.matchesWidth ? 0.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelUIControllerScreenTest,
                         ::testing::Values(ScreenCase{1024, 768, true}, ScreenCase{1280, 960, true},
                                           ScreenCase{1920, 1080, false}, ScreenCase{1400, 1000, false},
                                           ScreenCase{2560, 1080, false},
                                           // Narrower than 4:3: laid out in a 4:3 band of the window.
                                           ScreenCase{1300, 1000, true}, ScreenCase{720, 1280, true}));

// --- Driving buttons and their keys ---

SDL_Event KeyEvent(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    // Both the key code and its scan code are filled in, so the event is complete whichever of
    // them the input code looks at.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return event;
}

TEST_F(LevelUIControllerTest, TheGasButtonStartsTheCarAndTheTimer) {
    LevelController& controller = MakeController();
    // The first press on the gas does three things: it ends the car's first-start state, sets the
    // direction and starts the run's timer. Letting go only takes the direction back to 0.
    hud.gasButton->ActionDown();
    EXPECT_FALSE(car->firstStart);
    EXPECT_EQ(car->direction, 1);
    EXPECT_TRUE(controller.TimerRunning());
    hud.gasButton->ActionUp();
    EXPECT_EQ(car->direction, 0);
}

TEST_F(LevelUIControllerTest, KeysPressTheSameButtonsAsFingers) {
    // Without the upgrade the turbo button is hidden, and the space bar part of this test needs
    // it.
    state->IncreaseCarUpdateLevel(0, game::GameDataManager::CarUpgrade::Turbo, 1);
    MakeController();
    auto& input = engine::Input::Get();
    // Sends the key event and then runs a frame, so that the button has taken up the change before
    // the car is checked.
    auto press = [&](SDL_Keycode key, bool down) {
        input.HandleEvent(KeyEvent(key, down));
        Frames(1);
    };
    press(SDLK_RIGHT, true);
    EXPECT_EQ(car->direction, 1);
    EXPECT_TRUE(hud.gasButton->IsHeld());
    press(SDLK_RIGHT, false);
    EXPECT_EQ(car->direction, 0);
    press(SDLK_SPACE, true);
    EXPECT_TRUE(car->isTurboEnabled);
    press(SDLK_SPACE, false);
    EXPECT_FALSE(car->isTurboEnabled);
    press(SDLK_LEFT, true);
    // Left and down turn the car in opposite directions, 1 and -1, and leave the driving direction
    // to the gas. Each release must bring the torque back to 0 before the next key is tried.
    EXPECT_EQ(car->torqueDirection, 1);
    press(SDLK_LEFT, false);
    EXPECT_EQ(car->torqueDirection, 0);
    press(SDLK_DOWN, true);
    EXPECT_EQ(car->torqueDirection, -1);
    press(SDLK_DOWN, false);
    EXPECT_EQ(car->torqueDirection, 0);
}

// --- Slow motion ---

TEST_F(LevelUIControllerTest, SlowMotionSlowsTimeAndAudioAndTheTurboPressEndsItInTheTutorial) {
    state->SetTutorial(true);
    auto& audio = MakeAudio();
    state->IncreaseCarUpdateLevel(0, game::GameDataManager::CarUpgrade::Turbo, 1);
    MakeController();
    ui->SlowMotionEffect();
    Frames(30);  // 0.5 s of real time whatever the time scale does meanwhile
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.15f);
    EXPECT_FLOAT_EQ(audio.musicSource->pitch(), 0.15f);
    EXPECT_FLOAT_EQ(audio.soundSource->pitch(), 0.15f);

    hud.gasButton->ActionDown();
    // In the tutorial the turbo press itself ends the slow motion. It counts as inactive at once,
    // but time and pitch need the frames below to climb back to 1.
    hud.turboButton->ActionDown();
    EXPECT_FALSE(ui->SlowMotionActive());
    // The way back has to run on real time as well: at a scale of 0.15 these 0.5 s would begin as
    // slow game time, and half a second at that scale is only 0.075 s.
    Frames(30);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(audio.musicSource->pitch(), 1.0f);
    EXPECT_FLOAT_EQ(audio.soundSource->pitch(), 1.0f);
}

TEST_F(LevelUIControllerTest, StopSlowMotionCutsAFadeInShort) {
    MakeController();
    ui->SlowMotionEffect();
    Frames(6);
    ui->StopSlowMotionEffect();
    // After 0.1 s the fade-in is still under way. Its tween must be gone, or it would go on
    // pulling the time scale down against the return to 1.
    EXPECT_FALSE(engine::TweenManager::Get().IsTweening(LevelUIController::kSlowMotionTweenId));
    Frames(30);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// --- Music and sound buttons ---

TEST_F(LevelUIControllerTest, TheMusicButtonSwitchesTheMusicAndItsLook) {
    auto& audio = MakeAudio();
    LevelController& controller = MakeController();
    // The controller is already awake here, so the audio, the icon and the background are wired by
    // hand, and SetPauseWindow is then called to bring the look in line with the saved setting.
    controller.levelMusicController = engine::Ref<game::LevelMusicController>(audio);
    auto& musicOff = scene->CreateObject("MusicOff");
    ui->musicOffIcon = engine::Ref<engine::SceneObject>(musicOff);
    auto& bg = scene->CreateObject("MusicBg").AddComponent<engine::Image>();
    ui->musicButtonBg = engine::Ref<engine::Image>(bg);
    ui->SetPauseWindow();
    EXPECT_FALSE(musicOff.activeSelf());
    EXPECT_EQ(bg.sprite(), ui->btnBgs[0]);

    audio.PlayBackgroundMusic();
    Frames(40);
    ui->MusicButtonPressed();
    EXPECT_FALSE(game::SoundManager::IsMusicEnabled());
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(store->GetInt(std::string(game::SoundManager::kMusicKey), -1), 0);
    EXPECT_TRUE(musicOff.activeSelf());
    EXPECT_EQ(bg.sprite(), ui->btnBgs[1]);
    Frames(40);
    // Checked only after 40 frames, about 0.67 s, which gives the music time to fade before it
    // stops. Switching it on again below needs no frame: it plays at once.
    EXPECT_FALSE(audio.musicSource->isPlaying());

    ui->MusicButtonPressed();
    EXPECT_TRUE(game::SoundManager::IsMusicEnabled());
    EXPECT_TRUE(audio.musicSource->isPlaying());
    EXPECT_FALSE(musicOff.activeSelf());
}

TEST_F(LevelUIControllerTest, TheSoundButtonSwitchesTheSoundAndTellsTheListeners) {
    MakeAudio();
    MakeController();
    auto& soundOff = scene->CreateObject("SoundOff");
    ui->soundOffIcon = engine::Ref<engine::SceneObject>(soundOff);
    int told = 0;
    game::LevelMusicController::OnSoundChanged.AddListener([&told] { ++told; });
    ui->SoundButtonPressed();
    // The event is static and the listener holds a reference to a local counter, so it must be
    // removed before the test ends.
    game::LevelMusicController::OnSoundChanged.RemoveAllListeners();
    EXPECT_FALSE(game::SoundManager::IsSoundEnabled());
    EXPECT_TRUE(soundOff.activeSelf());
    EXPECT_EQ(told, 1);
}

// --- Set-up fades and fades ---

TEST_F(LevelUIControllerTest, TheLevelComesOutOfBlack) {
    MakeController();
    engine::Image& fader = *ui->fader;
    EXPECT_TRUE(fader.gameObject().activeSelf());
    // 80 frames are 1.33 s, still inside the delay, so the picture is fully black. After 40 more,
    // at 2 s, the fade is over and the fader's object is switched off.
    Frames(80);  // 1.5 s delay
    EXPECT_FLOAT_EQ(fader.color().a, 1.0f);
    Frames(40);
    EXPECT_FALSE(fader.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(fader.color().a, 0.0f);
}

TEST_F(LevelUIControllerTest, TheTurboTutorialKeepsTheFaderOverTheLevelOnce) {
    // The set-up uses this stored flag up: it reads true once and writes false, so the next level
    // fades in as usual.
    game::PrefArrayCodec::SetBool(LevelUIController::kShowTurboTutorialKey, true);
    MakeController();
    EXPECT_FALSE(game::PrefArrayCodec::GetBool(LevelUIController::kShowTurboTutorialKey));
    // About 2.17 s, later than the moment when an ordinary level has already switched its fader
    // off.
    Frames(130);
    EXPECT_TRUE(ui->fader->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ui->fader->color().a, LevelUIController::kTutorialFaderAlpha);
}

TEST_F(LevelUIControllerTest, FadesShowAndHideTheirImageAroundTheirEndAction) {
    MakeController();
    auto& image = scene->CreateObject("Img").AddComponent<engine::Image>();
    image.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    image.gameObject().SetActive(false);
    bool inEnded = false;
    // The 0.5 s is a delay before the fade. The image stays inactive at 20 frames (0.33 s), is
    // shown at 35 (0.58 s) and has reached its colour, with the end action called, by 65 (1.08 s).
    ui->FadeInImage(image, {0.0f, 0.0f, 0.0f, 0.75f}, 0.5f, [&inEnded] { inEnded = true; });
    Frames(20);
    EXPECT_FALSE(image.gameObject().activeSelf());  // still in its delay
    Frames(15);
    EXPECT_TRUE(image.gameObject().activeSelf());
    Frames(30);
    EXPECT_TRUE(inEnded);
    EXPECT_FLOAT_EQ(image.color().a, 0.75f);

    bool activeAtOutEnd = false;
    // Records whether the image is still active when the end action runs: on the way out the
    // action comes first and the image is hidden after it.
    ui->FadeOutImage(image, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f,
                     [&] { activeAtOutEnd = image.gameObject().activeSelf(); });
    engine::Time::SetTimeScale(0.0f);  // interface fades go on in a paused game
    Frames(30);
    EXPECT_TRUE(activeAtOutEnd);
    EXPECT_FALSE(image.gameObject().activeSelf());
}

}  // namespace
