// The replay file: what is written reads back (inputs exactly, poses to a centimetre and a tenth of a
// degree, the end pose exactly); a minute of driving takes a few kilobytes; and whatever else is handed
// to the reader (nothing, another file, a cut-off or bit-flipped replay, a whole file whose fields are out
// of bounds) is an error that names the file and what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Fnv1a.h"
#include "state/ReplayCodec.h"
#include "support/TempDir.h"

namespace {

using game::Replay;
using game::ReplayCodec;
using Kind = Replay::EventKind;

// A minute of a run at 60 frames a second: the car climbing and jumping along, inputs every quarter
// second, as the autopilot presses them.
Replay Minute() {
    Replay r;
    r.gameVersion = "0.1.0";
    r.contentHash = "00112233aabbccdd";
    r.scene = "lvl_4_2";
    // The top bit is set and the value needs all 64 bits, so a seed that passed through a signed
    // integer or a double on its way would not compare equal afterwards.
    r.seed = 0xfedcba9876543210ULL;
    r.carId = 3;
    r.upgrades = {1, 2, 0, 3, 8, 1, 6, 2};
    // One sixtieth has no exact binary value, so a step written with too few digits comes back
    // different and fails the exact comparison.
    r.physicsStep = 1.0f / 60.0f;
    r.frameRate = 60;
    r.ads = "instant";
    r.prefs = {
        {"actualStageId", 4}, {"coins", 1234}, {"prevDistance", 463.5f}, {"car3", std::string("AQID")}};
    r.buttons = {"level:LevelCanvas/GasButton", "level:LevelCanvas/TurboButton",
                 "persistent:Overlay/Close#1"};
    r.frames = 3600;
    // A pose every 6 frames over 3600 frames makes the 600 poses the loop below pushes; change one
    // of these numbers and the others have to follow.
    r.poseEvery = 6;
    // The index f / 15 runs from 2 to 239, giving 238 inputs that cycle through kinds 0 to 4 and
    // buttons 0 to 2. The first, at frame 30, has index 2 and so gets kind 2, button 2 and the
    // large pointer id. The bad-file cases rely on these positions.
    for (int64_t f = 30; f < r.frames; f += 15) {
        Replay::Event e;
        e.frame = f;
        e.kind = static_cast<Kind>((f / 15) % 5);
        e.button = static_cast<int>((f / 15) % 3);
        // The ids alternate between a negative one and one too large for 32 bits, so both sign and
        // width have to survive the encoding.
        e.pointer = (f / 15) % 2 ? -1 : 12345678901LL;
        e.over = (f / 15) % 2 == 0;
        r.events.push_back(e);
    }
    r.events.push_back({1800, Kind::Away});
    Replay::Event screen;
    screen.frame = 2000;
    screen.kind = Kind::Screen;
    screen.width = 1920;
    screen.height = 1080;
    r.events.push_back(screen);
    // The two events above were appended behind later frames, so the list is put back in frame
    // order. Frame 1800 also holds an input from the loop (1800 / 15 = 120); which of the two
    // comes first is left open, and the round trip compares against this same sorted list.
    std::sort(r.events.begin(), r.events.end(),
              [](const auto& a, const auto& b) { return a.frame < b.frame; });
    r.steps = 3600;
    r.firstGasStep = 31;
    for (int i = 0; i < 600; ++i) {
        const float t = static_cast<float>(i) * 0.1f;
        // After index 300 the angle jumps by 340 degrees, so the poses include large angle steps
        // and values beyond half a turn.
        r.poses.push_back({-125.0f + 14.0f * t, 3.0f * std::sin(t * 0.7f),
                           25.0f * std::sin(t) + (i > 300 ? 340.0f : 0.0f)});
    }
    r.result.outcome = "won";
    r.result.distance = 790.0f;
    r.result.averageSpeed = 47.123f;
    r.result.time = 42.0f;
    r.result.zombiesHit = {12, 3, 1, 0};
    r.result.zombieCoins = 33;
    r.result.fuelLeft = 1.2345678f;
    r.result.turboLeft = 0.0f;
    r.result.finishSeconds = 59.48333;
    // An angle just short of a full turn shows that the end pose is not wrapped or rounded the way
    // the listed poses are.
    r.result.endPose = {665.123456f, -2.5f, 359.99f};
    return r;
}

std::string Encoded(const Replay& r) { return ReplayCodec::Encode(r); }

// Replaces the checksum at the end so that a deliberately changed body still passes it.
std::string Resealed(std::string bytes) {
    // The last eight bytes are the checksum and are not part of what it covers. The input must
    // hold at least eight bytes, or the subtraction wraps round to a huge size.
    bytes.resize(bytes.size() - 8);
    const uint64_t hash = engine::Fnv1a::Hash(bytes);
    // The hash is appended lowest byte first, the order in which the reader expects it.
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((hash >> (8 * i)) & 0xFF));
    return bytes;
}

TEST(ReplayCodecTest, WhatIsWrittenReadsBack) {
    const Replay r = Minute();
    std::string error;
    const std::optional<Replay> back = ReplayCodec::Decode(Encoded(r), "minute.replay", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->gameVersion, r.gameVersion);
    EXPECT_EQ(back->contentHash, r.contentHash);
    EXPECT_EQ(back->scene, r.scene);
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->carId, r.carId);
    EXPECT_EQ(back->upgrades, r.upgrades);
    EXPECT_EQ(back->physicsStep, r.physicsStep) << "the step must come back to the bit";
    EXPECT_EQ(back->frameRate, r.frameRate);
    EXPECT_EQ(back->ads, r.ads);
    // The sizes are asserted, not just expected, because the loop indexes both lists and would
    // read past the end of a shorter one.
    ASSERT_EQ(back->prefs.size(), r.prefs.size());
    for (size_t i = 0; i < r.prefs.size(); ++i) {
        EXPECT_EQ(back->prefs[i].key, r.prefs[i].key);
        EXPECT_EQ(back->prefs[i].value, r.prefs[i].value) << r.prefs[i].key;
    }
    EXPECT_EQ(back->buttons, r.buttons);
    ASSERT_EQ(back->events.size(), r.events.size());
    for (size_t i = 0; i < r.events.size(); ++i) {
        const Replay::Event &a = r.events[i], &b = back->events[i];
        EXPECT_EQ(b.frame, a.frame);
        EXPECT_EQ(b.kind, a.kind);
        // Minute fills button, pointer and over for each input in its loop, whatever the kind. The
        // comparisons here and below cover only the fields that matter for that kind, so a
        // difference in the others is no failure.
        if (static_cast<int>(a.kind) <= 4) {
            EXPECT_EQ(b.button, a.button);
        }
        if (static_cast<int>(a.kind) <= 2) {
            EXPECT_EQ(b.pointer, a.pointer);
        }
        if (a.kind == Kind::PointerUp) {
            EXPECT_EQ(b.over, a.over);
        }
        if (a.kind == Kind::Screen) {
            EXPECT_EQ(std::make_pair(b.width, b.height), std::make_pair(a.width, a.height));
        }
    }
    EXPECT_EQ(back->frames, r.frames);
    EXPECT_EQ(back->steps, r.steps);
    EXPECT_EQ(back->firstGasStep, r.firstGasStep);
    EXPECT_EQ(back->poseEvery, r.poseEvery);
    ASSERT_EQ(back->poses.size(), r.poses.size());
    for (size_t i = 0; i < r.poses.size(); ++i) {
        // Half a centimetre is the most that rounding to the nearest centimetre can lose; cutting
        // the digits off instead could lose nearly a whole one and would fail here.
        EXPECT_NEAR(back->poses[i].x, r.poses[i].x, 0.005f);
        EXPECT_NEAR(back->poses[i].y, r.poses[i].y, 0.005f);
        // Angles come back wrapped into a half turn either side.
        EXPECT_NEAR(std::remainder(back->poses[i].angle - r.poses[i].angle, 360.0f), 0.0f, 0.051f) << i;
    }
    EXPECT_EQ(back->result.outcome, "won");
    EXPECT_EQ(back->result.zombiesHit, r.result.zombiesHit);
    EXPECT_EQ(back->result.fuelLeft, r.result.fuelLeft);
    EXPECT_EQ(back->result.averageSpeed, r.result.averageSpeed);
    EXPECT_EQ(back->result.finishSeconds, r.result.finishSeconds);
    EXPECT_EQ(back->result.endPose.x, r.result.endPose.x) << "the end pose is kept exactly";
    EXPECT_EQ(back->result.endPose.angle, r.result.endPose.angle);
}

TEST(ReplayCodecTest, AMinuteOfDrivingTakesAFewKilobytes) {
    const size_t bytes = Encoded(Minute()).size();
    // Stored as three raw floats, the 600 poses alone would take 7200 of these 8192 bytes, with
    // 240 events and the set-up still to fit, so the limit holds the encoding to something more
    // compact.
    EXPECT_LT(bytes, 8u * 1024u) << bytes;
}

TEST(ReplayCodecTest, LoadNamesAMissingFile) {
    testing_support::TempDir dir("dfr-replay");
    std::string error;
    EXPECT_FALSE(ReplayCodec::Load(dir.File("gone.replay"), error));
    EXPECT_EQ(error, dir.File("gone.replay") + ": cannot be read");
}

TEST(ReplayCodecTest, EveryCutOfAReplayIsAnErrorNotACrash) {
    const std::string whole = Encoded(Minute());
    // Each length up to 64 is tried, then every 37th. The full length is never reached, so each
    // piece really is incomplete and must be refused.
    for (size_t n = 0; n < whole.size(); n += (n < 64 ? 1 : 37)) {
        std::string error;
        EXPECT_FALSE(ReplayCodec::Decode(std::string_view(whole).substr(0, n), "cut.replay", error)) << n;
        EXPECT_TRUE(error.starts_with("cut.replay: ")) << error;
    }
}

TEST(ReplayCodecTest, AFlippedBitFailsTheCheckSum) {
    std::string bytes = Encoded(Minute());
    // The middle byte lies well past the magic at the front and before the checksum at the end, so
    // the damage is in the body and only the checksum can give it away.
    bytes[bytes.size() / 2] ^= 0x10;
    std::string error;
    EXPECT_FALSE(ReplayCodec::Decode(bytes, "flipped.replay", error));
    EXPECT_EQ(error, "flipped.replay: damaged (its check sum does not match)");
}

// The bytes are a function so that a case is encoded when its test runs, not when the suite is set
// up.
struct BadCase {
    std::string name;
    std::function<std::string()> bytes;
    std::string error;  // after "bad.replay: "
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of BadCase. Without
// it a failing case would be printed as a dump of the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class ReplayCodecBadFileTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(ReplayCodecBadFileTest, IsAnErrorNamingFileAndProblem) {
    std::string error;
    EXPECT_FALSE(ReplayCodec::Decode(GetParam().bytes(), "bad.replay", error));
    // The whole message is compared, so a file refused for a different reason than the intended
    // one fails too.
    EXPECT_EQ(error, "bad.replay: " + GetParam().error);
}

// Each case starts from a fresh Minute and changes one thing before encoding. The encoder writes
// the bad value as it stands, which leaves it to the reader to refuse it.
Replay With(const std::function<void(Replay&)>& change) {
    Replay r = Minute();
    change(r);
    return r;
}

// The header JSON of an encoded replay swapped for `header` (the lengths and check sum made right), so
// the reader gets a whole, sealed file that only lies in its fields.
std::string WithHeader(const std::string& header) {
    const std::string whole = Encoded(Minute());
    // The header's length follows the magic and the four bytes of the format number.
    size_t at = ReplayCodec::kMagic.size() + 4;
    uint64_t length = 0;
    // The length comes in groups of seven bits, lowest first, and a set high bit means another
    // byte follows. A length of 300 is stored as 0xAC 0x02: 0x2C plus 2 shifted left by 7.
    for (int shift = 0;; shift += 7) {
        const auto b = static_cast<uint8_t>(whole[at++]);
        length |= static_cast<uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    std::string out = whole.substr(0, ReplayCodec::kMagic.size() + 4);
    uint64_t n = header.size();
    while (n >= 0x80) {
        out.push_back(static_cast<char>((n & 0x7F) | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<char>(n));
    out += header;
    // Skips the old header by its own length and keeps the rest of Minute's body unchanged behind
    // the new one.
    out += whole.substr(at + length);
    return Resealed(out);
}

// A set-up as far as its stored preferences, which hold just `pref`.
std::string WithPref(const std::string& pref) {
    // Nothing follows the preferences in this header, so these cases depend on the reader
    // reporting the bad preference before it asks for later fields.
    return WithHeader(R"({"game":"0.1.0","content":"x","scene":"lvl_1_1","seed":1,)"
                      R"("car":{"id":0,"tutorial":false,"upgrades":[0,0,0,0,0,0,0,0]},"physicsStep":0.0166,)"
                      R"("frameRate":60,"screen":[1280,720],"ads":"instant","prefs":[)" +
                      pref + "]}");
}

// Names become part of the test names, so they must be unique and use only letters, digits and
// underscores. The input numbers in the errors come from Minute: input 0 uses button 2, which is
// gone once one name is left, and inputs fall on frames 30, 45, 60, 75, 90 and 105, so input 5 is
// the first past frame 100.
INSTANTIATE_TEST_SUITE_P(
    Files, ReplayCodecBadFileTest,
    ::testing::Values(
        BadCase{"Empty", [] { return std::string(); }, "not a replay file"},
        BadCase{"AnotherFile", [] { return std::string("\x89PNG\r\n\x1a\n and so on, an image"); },
                "not a replay file"},
        BadCase{"AnotherFormat",
                [] {
                    std::string b = Encoded(Minute());
                    // The byte right after the magic is the lowest of the format number, so
                    // setting it to 9 turns format 1 into format 9.
                    b[ReplayCodec::kMagic.size()] = 9;
                    return Resealed(b);
                },
                "replay format 9, this game reads format 1"},
        BadCase{"HeaderNotJson", [] { return WithHeader("{\"scene\": "); },
                "the set-up is not a JSON object"},
        BadCase{"HeaderAList", [] { return WithHeader("[1, 2]"); }, "the set-up is not a JSON object"},
        BadCase{"NoScene", [] { return WithHeader("{\"game\": \"0.1.0\", \"content\": \"x\"}"); },
                "scene: missing"},
        BadCase{"SceneOutsideTheLevels",
                [] { return Encoded(With([](Replay& r) { r.scene = "../../menu"; })); },
                "scene: \"../../menu\" is no level scene"},
        BadCase{"UpgradeBeyondItsMaximum", [] { return Encoded(With([](Replay& r) { r.upgrades[1] = 9; })); },
                "car.upgrades[1]: not a level 0..3"},
        BadCase{"NoPhysicsStep", [] { return Encoded(With([](Replay& r) { r.physicsStep = 0.0f; })); },
                "physicsStep: outside 0.001..0.5"},
        BadCase{"HugeScreen", [] { return Encoded(With([](Replay& r) { r.screenWidth = 1 << 20; })); },
                "screen: 1048576 × 720 pixels is no screen"},
        BadCase{"UnknownAdvertising", [] { return Encoded(With([](Replay& r) { r.ads = "popups"; })); },
                "ads: \"popups\" is no advertising mode"},
        BadCase{"PrefOfNoType", [] { return WithPref(R"({"key":"coins","type":"blob","value":1})"); },
                "prefs[0].type: \"blob\" is not int, float or string"},
        BadCase{"IntPrefBeyondThirtyTwoBits",
                [] { return WithPref(R"({"key":"coins","type":"int","value":4294967296})"); },
                "value: outside -2147483648..2147483647"},
        BadCase{"InputForANameThatIsNotThere",
                [] { return Encoded(With([](Replay& r) { r.buttons.resize(1); })); }, "input 0: no button 2"},
        BadCase{"InputAfterTheRunsEnd", [] { return Encoded(With([](Replay& r) { r.frames = 100; })); },
                "input 5: after the run's last frame"},
        BadCase{"FirstGasAfterTheLastStep",
                [] { return Encoded(With([](Replay& r) { r.firstGasStep = 4000; })); },
                "firstGasStep: after the last step"},
        BadCase{"UnknownOutcome", [] { return Encoded(With([](Replay& r) { r.result.outcome = "draw"; })); },
                "result.outcome: \"draw\" is not won, lost or unfinished"},
        BadCase{"BytesAfterThePoses",
                [] {
                    std::string b = Encoded(Minute());
                    // Inserted ahead of the eight checksum bytes, the extra text becomes part of
                    // the sealed body and follows the last pose.
                    b.insert(b.size() - 8, "extra");
                    return Resealed(b);
                },
                "bytes after the poses"},
        BadCase{"PoseCountBeyondTheFile",
                [] {
                    // No poses, then a count of 65535 claimed for them.
                    std::string b = Encoded(With([](Replay& r) { r.poses.clear(); }));
                    // With no poses the body ends in a single zero byte, their count, just before
                    // the checksum. The three bytes replacing it decode to 127 + 127 * 128 + 3 *
                    // 16384 = 65535, with no pose data behind them.
                    b.replace(b.size() - 9, 1, "\xff\xff\x03");
                    return Resealed(b);
                },
                "the pose list is cut short"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

}  // namespace
