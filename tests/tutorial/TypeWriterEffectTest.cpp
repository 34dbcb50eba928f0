// The typewriter of the intro: one character more per step after a second's wait, a text of n characters
// in n + 1 steps, skipping at any time, the next button a second later (once), and the hand-over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "tutorial/TypeWriterEffect.h"

namespace {

using game::TypeWriterEffect;

constexpr double kStep = 0.005;  // shorter than the shortest typing step, so every step is seen

// A 40-character label, a skip button and a hidden next button, wired to the effect by hand; each
// test starts the typing itself and steps frames.
class TypeWriterEffectTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The waits between characters are random; a fixed seed makes them the same on every run.
        engine::Random::Seed(7);
        engine::SceneObject& canvas = scene->CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& panel = scene->CreateObject("Intro", &canvas.transform());
        panel.AddComponent<engine::RectTransform>().SetSizeDelta({1200.0f, 600.0f});
        label = &panel.AddComponent<engine::RichText>();
        // Each replace swaps one character for one space, so the text stays 40 characters long.
        label->SetText(std::string(40, 'A').replace(10, 1, " ").replace(25, 1, " "));
        engine::SceneObject& skipObject = scene->CreateObject("Skip", &canvas.transform());
        skipObject.AddComponent<engine::RectTransform>();
        skip = &skipObject.AddComponent<engine::Button>();
        engine::SceneObject& nextObject = scene->CreateObject("Next", &canvas.transform());
        nextObject.AddComponent<engine::RectTransform>();
        next = &nextObject.AddComponent<engine::Button>();
        nextObject.SetActive(false);
        typewriter = &panel.AddComponent<TypeWriterEffect>();
        typewriter->text = engine::Ref<engine::RichText>(label);
        typewriter->skipButton = engine::Ref<engine::Button>(skip);
        typewriter->nextButton = engine::Ref<engine::Button>(next);
        typewriter->introOut = [this] { ++introOuts; };
    }
    double Now() const { return engine::Time::unscaledTimeAsDouble(); }
    void RunFor(double seconds) {
        const double start = Now();
        while (Now() - start < seconds - 1e-9) Frames(1, kStep);
    }

    engine::RichText* label = nullptr;       // not owning
    engine::Button* skip = nullptr;          // not owning
    engine::Button* next = nullptr;          // not owning
    TypeWriterEffect* typewriter = nullptr;  // not owning
    int introOuts = 0;
};

TEST_F(TypeWriterEffectTest, FortyCharactersTypeInFortyOneStepsAfterASecond) {
    ASSERT_EQ(label->characterCount(), 40);
    int callbacks = 0;
    typewriter->StartTyping([&] { ++callbacks; });
    const double started = Now();
    EXPECT_EQ(label->maxVisibleCharacters, 0);
    RunFor(0.99);
    EXPECT_EQ(typewriter->StepsTaken(), 0) << "a second before the first step";

    // Only changes are recorded, starting from 0, so a frame that jumped by two characters would
    // leave a gap in the list.
    std::vector<int> shown{label->maxVisibleCharacters};
    double doneAt = 0.0;
    // The longest typing possible is about 1 + 40 × 0.07 = 3.8 s, so the 6 s limit only ends the
    // loop when the callback fails to come.
    while (Now() - started < 6.0 && callbacks == 0) {
        Frames(1, kStep);
        if (label->maxVisibleCharacters != shown.back()) shown.push_back(label->maxVisibleCharacters);
        if (!typewriter->typing && doneAt == 0.0) doneAt = Now() - started;
    }
    ASSERT_EQ(callbacks, 1);
    std::vector<int> expected;
    for (int i = 0; i <= 40; ++i) expected.push_back(i);
    EXPECT_EQ(shown, expected) << "every count from 0 to 40, one at a time";
    // One step more than there are characters, because the first step shows none: step 1 shows 0
    // and step 41 shows 40.
    EXPECT_EQ(typewriter->StepsTaken(), 41);
    // 1 s, then 40 waits of 0.02–0.07 s before the step that shows the last character.
    EXPECT_GE(doneAt, 1.0 + 40 * 0.02);
    // The waits are random, so the end is checked against a range, here 1.8 s to 3.82 s; the last
    // 0.02 is four frames of slack.
    EXPECT_LE(doneAt, 1.0 + 40 * 0.07 + 0.02);
    EXPECT_FALSE(skip->interactable());
    EXPECT_EQ(skip->onClick.ListenerCount(), 0);

    // The callback comes as typing ends; the next button is still a second away.
    EXPECT_FALSE(next->gameObject().activeSelf());
    RunFor(1.1);
    EXPECT_TRUE(next->gameObject().activeSelf());
    EXPECT_EQ(next->onClick.ListenerCount(), 1);
}

TEST_F(TypeWriterEffectTest, SkippingInTheFirstSecondShowsAllAndTheNextButtonASecondLater) {
    int callbacks = 0;
    typewriter->StartTyping([&] { ++callbacks; });
    // Still inside the first second, so the typing routine is waiting and will wake after the skip
    // with nothing left to do.
    RunFor(0.5);
    ASSERT_EQ(skip->onClick.ListenerCount(), 1);
    skip->onClick.Invoke();
    const double skipped = Now();
    EXPECT_EQ(label->maxVisibleCharacters, engine::RichText::kAllCharacters);
    EXPECT_FALSE(typewriter->typing);
    EXPECT_FALSE(skip->interactable());
    EXPECT_EQ(skip->onClick.ListenerCount(), 0);

    while (Now() - skipped < 0.98) Frames(1, kStep);
    // 0.98 s and 1.02 s bracket the one-second delay, counted from the skip and not from the
    // start.
    EXPECT_FALSE(next->gameObject().activeSelf());
    while (Now() - skipped < 1.02) Frames(1, kStep);
    EXPECT_TRUE(next->gameObject().activeSelf());
    RunFor(2.0);
    EXPECT_EQ(typewriter->StepsTaken(), 0) << "the routine found typing over and typed nothing";
    EXPECT_EQ(label->maxVisibleCharacters, engine::RichText::kAllCharacters);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(next->onClick.ListenerCount(), 1) << "armed once, not once per way of ending";
}

TEST_F(TypeWriterEffectTest, SkippingMidwayStopsTheTyping) {
    typewriter->StartTyping();
    // Half a second of typing: at 0.02–0.07 s a wait that is about 7 to 25 characters, so both
    // asserts below hold whatever the seed.
    RunFor(1.5);
    const int steps = typewriter->StepsTaken();
    ASSERT_GT(steps, 3);
    ASSERT_LT(label->maxVisibleCharacters, 40);
    typewriter->SkipWriting();
    RunFor(1.0);
    EXPECT_EQ(typewriter->StepsTaken(), steps);
    EXPECT_EQ(label->maxVisibleCharacters, engine::RichText::kAllCharacters);
}

TEST_F(TypeWriterEffectTest, NextHandsOverOnceAndStopsItsPulse) {
    typewriter->StartTyping();
    typewriter->SkipWriting();
    // The button appears after a second, which leaves 0.2 s of pulsing to read a scale between 1
    // and the peak.
    RunFor(1.2);
    const engine::Vec3 pulsing = next->transform().LocalScale();
    ASSERT_GT(pulsing.x, 1.0f);
    ASSERT_LE(pulsing.x, TypeWriterEffect::kNextButtonPulseScale + 1e-4f);

    next->onClick.Invoke();
    EXPECT_EQ(introOuts, 1);
    EXPECT_FALSE(next->interactable());
    EXPECT_EQ(next->onClick.ListenerCount(), 0);
    // Read before another frame runs, so the click itself has to restore the scale; the later
    // check shows that no pulse carries on.
    EXPECT_FLOAT_EQ(next->transform().LocalScale().x, 1.0f) << "the pulse completes back at its size";
    RunFor(0.5);
    EXPECT_FLOAT_EQ(next->transform().LocalScale().x, 1.0f);
    // The first click removed the listener, so this one reaches nothing and the count stays at 1.
    next->onClick.Invoke();
    EXPECT_EQ(introOuts, 1);
}

}  // namespace
