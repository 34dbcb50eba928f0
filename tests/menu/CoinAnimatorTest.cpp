// The coin flight: how many coins fly, when each leaves and lands, the counts that end as the last coin
// lands, the source text counting down when asked, whole grouped numbers only, the landing sounds, and
// stopping a flight.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "level/LevelMusicController.h"
#include "menu/CoinAnimator.h"
#include "state/SoundManager.h"
#include "state/StateTestSupport.h"
#include "support/EngineTest.h"

namespace {

using game::CoinAnimator;

// Runs CoinAnimator on a small canvas in frames of 0.01 s and checks its timetable, texts and
// sounds at chosen moments. The fixture builds a source label, a target label and a holder, and
// its coin template records a reference to each coin made. Start launches a flight and notes the
// time, RunUntil steps frames to a moment counted from there, and Flying and Alive then count the
// recorded coins. The step has to stay well below the 0.1 s between departures, because several
// checks sit 0.01 s either side of an event.
constexpr double kStep = 0.01;

std::string Coins(long long n) { return CoinAnimator::CoinText(n); }

class CoinAnimatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The hook is static and the tests put lambdas in it that capture their local variables.
        // Clearing it here and in TearDown keeps one test's hook from being called after those
        // variables are gone.
        CoinAnimator::menuCoinSound = nullptr;
        game::SoundManager::EnableSound(true);
        engine::SceneObject& canvas = scene->CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        from = &AddLabel(canvas, "RewardText", {-400.0f, -200.0f});
        to = &AddLabel(canvas, "CoinText", {500.0f, 400.0f});
        from->SetText(Coins(1000));
        to->SetText(Coins(4000));
        engine::SceneObject& holder = scene->CreateObject("Coins", &canvas.transform());
        holder.AddComponent<engine::RectTransform>().Stretch();
        animator = &holder.AddComponent<CoinAnimator>();
        animator->coinsHolder = engine::Ref<engine::SceneObject>(holder);
        // The animator calls this for each coin it needs. Keeping a reference in coins lets the
        // tests follow a coin that the animator itself creates and destroys.
        animator->coinTemplate = [this](engine::Scene& s, engine::Transform* parent) -> engine::SceneObject& {
            engine::SceneObject& coin = s.CreateObject("Coin", parent);
            coin.AddComponent<engine::RectTransform>().SetSizeDelta({50.0f, 50.0f});
            coins.emplace_back(coin);
            return coin;
        };
        engine->Frame(kStep);  // laid out
    }
    void TearDown() override {
        CoinAnimator::menuCoinSound = nullptr;
        EngineTest::TearDown();
    }
    engine::RichText& AddLabel(engine::SceneObject& canvas, const char* name, engine::Vec2 position) {
        engine::SceneObject& object = scene->CreateObject(name, &canvas.transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({400.0f, 80.0f});
        rect.SetAnchoredPosition(position);
        auto& label = object.AddComponent<engine::RichText>();
        // With right alignment the last character stays at the right edge whatever the number's
        // length, which the flight's end points rely on.
        label.alignX = engine::TextAlignX::Right;
        label.wordWrap = false;
        return label;
    }
    double Now() const { return engine::Time::unscaledTimeAsDouble(); }
    // Times count from the last start, so successive calls must go upwards; a moment already
    // passed runs no frames. The 1e-9 absorbs rounding in the summed steps, which could otherwise
    // cost one extra frame.
    void RunUntil(double sinceStart) {
        while (Now() - started < sinceStart - 1e-9) Frames(1, kStep);
    }
    void Start(int coinsAdded, int finalCoins, bool animateFromText, std::function<void()> done = {}) {
        animator->AnimateCoinsFromTextToText(*from, *to, coinsAdded, finalCoins, animateFromText,
                                             std::move(done));
        started = Now();
    }
    // Counts coins that exist and are awake, while Alive also includes those still asleep before
    // their departure.
    int Flying() const {
        int n = 0;
        for (const auto& c : coins) n += c && c->activeSelf() ? 1 : 0;
        return n;
    }
    int Alive() const {
        int n = 0;
        for (const auto& c : coins) n += c ? 1 : 0;
        return n;
    }

    // Must stay declared before current, which is initialised from *store; members are built in
    // order of declaration and destroyed in reverse.
    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    state_test::CurrentStore current{*store};
    engine::RichText* from = nullptr;  // not owning
    engine::RichText* to = nullptr;    // not owning
    CoinAnimator* animator = nullptr;  // not owning
    std::vector<engine::Ref<engine::SceneObject>> coins;
    double started = 0.0;
};

TEST(CoinAnimatorFormat, GroupsOfThreeSplitBySpaces) {
    const CoinAnimator::NumberFormat nfi;
    EXPECT_EQ(CoinAnimator::FormatN0(0, nfi), "0");
    EXPECT_EQ(CoinAnimator::FormatN0(999, nfi), "999");
    EXPECT_EQ(CoinAnimator::FormatN0(1000, nfi), "1 000");
    EXPECT_EQ(CoinAnimator::FormatN0(12345, nfi), "12 345");
    EXPECT_EQ(CoinAnimator::FormatN0(1234567, nfi), "1 234 567");
    // The sign is not counted as a digit when grouping.
    EXPECT_EQ(CoinAnimator::FormatN0(-1000, nfi), "-1 000");
    EXPECT_EQ(Coins(1499), "1 499 <sprite=0>");
}

// The expected numbers fit one coin for each full 4200 of reward, held between 6 and 30: 29399
// gives 6 and 29400 gives 7, while 125999 gives 29 and 126000 reaches the upper bound.
TEST_F(CoinAnimatorTest, FlyingCoinsFollowTheRewardWithinTheirBounds) {
    const std::pair<int, int> cases[] = {{0, 6},      {1000, 6},    {29399, 6},   {29400, 7},
                                         {42000, 10}, {125999, 29}, {126000, 30}, {5000000, 30}};
    for (const auto& [reward, n] : cases) EXPECT_EQ(animator->FlyingCoinsFor(reward), n) << reward;
}

// Six coins leave 0.1 s apart, the last at 0.5 s, and a flight takes 0.65 s. The first therefore
// lands at 0.65 s and the last at 1.15 s, and the count runs between those two moments. The checks
// at 0.64, 0.7, 1.14 and 1.16 s stand just before and after them.
TEST_F(CoinAnimatorTest, AThousandFliesSixCoinsAndTheCountEndsAsTheLastLands) {
    bool done = false;
    Start(1000, 5000, false, [&] { done = true; });
    ASSERT_EQ(Alive(), 6);
    EXPECT_EQ(Flying(), 0) << "made asleep, woken as each leaves";
    for (int i = 0; i < 6; ++i) {
        // The extra 0.05 s samples halfway between two departures, away from the exact moment of
        // either.
        RunUntil(0.1 * i + 0.05);
        EXPECT_EQ(Flying(), i + 1) << "coin " << i << " leaves at " << 0.1 * i << " s";
    }
    RunUntil(0.64);
    EXPECT_EQ(to->text(), Coins(4000)) << "the count waits for the first coin";
    RunUntil(0.7);
    EXPECT_NE(to->text(), Coins(4000));
    EXPECT_EQ(Alive(), 5) << "the first coin has landed and gone";
    RunUntil(1.14);
    EXPECT_NE(to->text(), Coins(5000));
    EXPECT_EQ(Alive(), 1);
    EXPECT_FALSE(done);
    RunUntil(1.16);
    EXPECT_EQ(to->text(), Coins(5000));
    EXPECT_EQ(Alive(), 0);
    EXPECT_TRUE(done);
    EXPECT_EQ(from->text(), Coins(1000)) << "the source text is not touched";
}

TEST_F(CoinAnimatorTest, EachCoinFliesStraightFromTheSourceToTheTarget) {
    const engine::Vec3 source = CoinAnimator::GetLastCharPosition(*from);
    const engine::Vec3 target = CoinAnimator::GetLastCharPosition(*to);
    // About the centre of the coin at the end of each text.
    const engine::Rect fromRect = from->rectTransform().ScreenRect();
    EXPECT_NEAR(engine::Canvas::WorldToScreen(source.XY()).x, fromRect.xMax() - from->fontSize() * 0.5f,
                12.0f);
    Start(1000, 5000, false);
    // Linear by default: at each moment the share of the way is the share of the 0.65 s flight.
    for (double at : {0.2, 0.325, 0.6}) {
        RunUntil(at);
        ASSERT_TRUE(coins[0]);
        // Uses the time actually reached, not the requested one, so a frame that ends slightly
        // late does not shift the expected place. At 0.325 s the share is 0.325 / 0.65 = 0.5,
        // halfway along the line.
        const float share = static_cast<float>((Now() - started) / animator->coinSpeed);
        const engine::Vec3 p = coins[0]->transform().Position();
        EXPECT_NEAR(p.x, source.x + (target.x - source.x) * share, 3.0f) << at;
        EXPECT_NEAR(p.y, source.y + (target.y - source.y) * share, 3.0f) << at;
    }
}

// The last of 30 coins leaves at 29 * 0.1 = 2.9 s and lands at 3.55 s, so 3.5 s is still before
// the end and 3.56 s is after it.
TEST_F(CoinAnimatorTest, ABigRewardFliesThirtyCoinsAndCountsForTwoPointNineSeconds) {
    to->SetText(Coins(10000));
    Start(126000, 136000, false);
    EXPECT_EQ(Alive(), 30);
    RunUntil(3.5);
    EXPECT_NE(to->text(), Coins(136000));
    EXPECT_GT(Alive(), 0);
    RunUntil(3.56);
    EXPECT_EQ(to->text(), Coins(136000));
    EXPECT_EQ(Alive(), 0);
}

TEST_F(CoinAnimatorTest, TheSourceCountsDownWhileTheTargetCountsUp) {
    Start(1000, 5000, true);
    // Counting runs from 0.65 to 1.15 s, so 0.9 s is its middle and the source must show neither
    // its first nor its last value.
    RunUntil(0.9);
    const std::string midFrom = from->text();
    EXPECT_NE(midFrom, Coins(1000));
    EXPECT_NE(midFrom, Coins(0));
    RunUntil(1.16);
    EXPECT_EQ(from->text(), Coins(0));
    EXPECT_EQ(to->text(), Coins(5000));
}

TEST_F(CoinAnimatorTest, CountingShowsWholeGroupedNumbersOnly) {
    to->SetText(Coins(1000));
    animator->AnimateCoinsText(1000.0f, 2000.0f, *to, 1.0f);
    started = Now();
    // One to three digits, then groups of exactly three after single spaces, then the coin tag. "1
    // 499 <sprite=0>" matches; "1499 <sprite=0>" or a number with decimals does not.
    const std::regex shape("^[0-9]{1,3}( [0-9]{3})* <sprite=0>$");
    std::vector<long long> values;
    while (Now() - started < 1.8) {
        Frames(1, kStep);
        ASSERT_TRUE(std::regex_match(to->text(), shape)) << to->text();
        std::string digits;
        // Cutting the text at " <" keeps the 0 of the sprite tag out of the number: "1 499
        // <sprite=0>" is read as 1499.
        for (char c : to->text().substr(0, to->text().find(" <"))) {
            if (c >= '0' && c <= '9') digits += c;
        }
        values.push_back(std::stoll(digits));
    }
    EXPECT_EQ(values.back(), 2000);
    // The count may pause between frames but must not step back, start below 1000 or overshoot
    // 2000.
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_GE(values[i], values[i - 1]);
        EXPECT_GE(values[i], 1000);
        EXPECT_LE(values[i], 2000);
    }
}

TEST_F(CoinAnimatorTest, LandingCoinsPlayTheMenuSoundWhenThereIsOne) {
    int sounds = 0;
    CoinAnimator::menuCoinSound = [&] { ++sounds; };
    Start(1000, 5000, false);
    // The last coin lands at 1.15 s, so by now each of the six has made its sound.
    RunUntil(1.2);
    EXPECT_EQ(sounds, 6);
}

TEST_F(CoinAnimatorTest, InALevelLandingCoinsPlayTheLevelsCoinSound) {
    game::LevelMusicController& audio = game::LevelMusicController::AddTo(scene->CreateObject("LevelAudio"), "farmland");
    Start(1000, 5000, false);
    // The first landing is due at 0.65 s, so the level's source must be silent just before it and
    // playing just after.
    RunUntil(0.6);
    EXPECT_FALSE(audio.soundSource->isPlaying());
    RunUntil(0.7);
    EXPECT_TRUE(audio.soundSource->isPlaying()) << "the first coin has landed";
}

TEST_F(CoinAnimatorTest, StoppingLandsEveryCoinAtOnce) {
    int sounds = 0;
    CoinAnimator::menuCoinSound = [&] { ++sounds; };
    bool done = false;
    Start(1000, 5000, false, [&] { done = true; });
    // At 0.3 s no coin has landed and the last two have not even left. Stopping must still give
    // six sounds and call the completion callback.
    RunUntil(0.3);
    ASSERT_TRUE(animator->IsFlying());
    animator->StopCoinAnimation();
    EXPECT_TRUE(done);
    EXPECT_EQ(sounds, 6);
    EXPECT_FALSE(animator->IsFlying());
    // The callback and sounds are checked straight after the stop, but the coin objects are
    // counted only once another frame has run.
    Frames(1, kStep);
    EXPECT_EQ(Alive(), 0);
}

}  // namespace
