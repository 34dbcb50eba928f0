// The game's figures: every file loads, skins stand in the order of the game's skin enumerations,
// the animations the zombies ask for are there with their events, and every skin looks different.
// Contact sheets of every kind in every skin are written as PNGs for people to look at (into
// $DFR_SCREENSHOT_DIR, else the temp folder).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "support/EngineTest.h"

namespace {
namespace fs = std::filesystem;
using engine::FigureLibrary;

// Used by three kinds below: small, flying and hanging zombies. The position in the list is the
// skin number that SetSkin takes, so "Scythe" is 3; a name moved here must move in the three
// figure files as well.
const std::vector<std::string> kSmallSkins = {"Default",   "Green",     "CircularSaw", "Scythe", "Shovel",
                                              "GreyPilot", "RedJacket", "Halloween",   "Indian", "Santa"};

struct Kind {
    // Serves as the library key, as part of the PNG's file name and as the suffix of the
    // parameterised test's name.
    std::string figure;
    std::vector<std::string> skins;       // in enumeration order
    // Must not be empty: the contact sheet plays the first entry, so that one decides the pose in
    // the picture.
    std::vector<std::string> animations;  // the names the game plays
};

// Needs one entry for each figure file, since EveryFigureFileLoads compares the two counts. It
// copies kSmallSkins while being initialised, so it has to stay below that list.
const std::vector<Kind> kKinds = {
    {"small_zombie", kSmallSkins, {"walk", "Run", "idle"}},
    {"big_zombie", {"Default", "Green", "TwoHeaded", "Fire", "Halloween", "Yeti"}, {"walk", "run2", "idle"}},
    {"running_zombie", {"Default", "Green", "BlueWithBarrel", "Fire"}, {"run", "Stand"}},
    {"boss_zombie", {"Default", "Brown", "Indian"}, {"idle"}},
    {"flying_zombie", kSmallSkins, {"idle"}},
    {"hanging_zombie", kSmallSkins, {"Hang", "Hang w Attack"}},
    {"zombie_balloon", {"Default"}, {"idle"}},
    {"barrel_balloon", {"Default"}, {"idle"}},
};

class FigureContentTest : public testing_support::EngineTest {};

TEST_F(FigureContentTest, EveryFigureFileLoads) {
    FigureLibrary& lib = FigureLibrary::Current();
    const std::vector<std::string> names = lib.Names();
    // Compares the counts only. A wrong name in kKinds shows up in the next test, which asks the
    // library for each figure by name.
    EXPECT_EQ(names.size(), kKinds.size());
    for (const std::string& n : names) EXPECT_NE(lib.Get(n), nullptr) << lib.LastError(n);
}

TEST_F(FigureContentTest, SkinsStandInEnumerationOrderAndAnimationsAreThere) {
    for (const Kind& k : kKinds) {
        auto d = FigureLibrary::Current().Get(k.figure);
        ASSERT_NE(d, nullptr) << FigureLibrary::Current().LastError(k.figure);
        // Stops the test on a different count, because the loop below indexes both lists with the
        // same i and would run past the end of a shorter one.
        ASSERT_EQ(d->skins.size(), k.skins.size()) << k.figure;
        for (size_t i = 0; i < k.skins.size(); ++i)
            EXPECT_EQ(d->skins[i].name, k.skins[i]) << k.figure << " " << i;
        for (const std::string& a : k.animations)
            EXPECT_NE(d->FindAnimation(a), nullptr) << k.figure << " " << a;
    }
}

TEST_F(FigureContentTest, SmallZombieWalkSteps) {
    auto d = FigureLibrary::Current().Get("small_zombie");
    ASSERT_NE(d, nullptr);
    const engine::Animation* walk = d->FindAnimation("walk");
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->events.size(), 4u);  // two foot falls, each with its lift
    // The events must alternate in list order: 0 and 2 are "nohadole", 1 and 3 are "nohahore".
    // Their times are not compared.
    for (size_t i = 0; i < walk->events.size(); ++i) {
        EXPECT_EQ(walk->events[i].name, i % 2 == 0 ? "nohadole" : "nohahore");
    }
    EXPECT_GT(walk->duration, 0.5f);
}

TEST_F(FigureContentTest, ZombiesAreAboutPersonHighAndTheBossIsBigger) {
    // Heights are gathered for all kinds first, because the last check compares two of them. A
    // name missing from the map reads as 0 and so fails the 1.6 lower bound.
    std::map<std::string, float> height;
    for (const Kind& k : kKinds) {
        auto d = FigureLibrary::Current().Get(k.figure);
        ASSERT_NE(d, nullptr);
        // No animation or skin is set before measuring, so the height is that of a freshly made
        // skeleton.
        engine::Skeleton s(d);
        engine::Rect r;
        ASSERT_TRUE(s.LocalBounds(r)) << k.figure;
        height[k.figure] = r.height;
    }
    for (const char* z :
         {"small_zombie", "big_zombie", "running_zombie", "flying_zombie", "hanging_zombie"}) {
        EXPECT_GT(height[z], 1.6f) << z;
        EXPECT_LT(height[z], 2.2f) << z;
    }
    // Relative to the big zombie: if that is 2.0 high, the boss must be higher than 2.4.
    EXPECT_GT(height["boss_zombie"], height["big_zombie"] * 1.2f);
}

TEST_F(FigureContentTest, RagdollsOfTheZombiesAreDefined) {
    for (const Kind& k : kKinds) {
        // Matches both zombie_balloon and barrel_balloon, so neither is asked for a ragdoll.
        if (k.figure.find("balloon") != std::string::npos) continue;
        auto d = FigureLibrary::Current().Get(k.figure);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->ragdoll.Defined()) << k.figure;
        EXPECT_GE(d->ragdoll.bones.size(), 10u) << k.figure;
    }
}

// Draws every skin of a kind side by side, one cell each, in the same pose.
class ContactSheetTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Kind> {
protected:
    static constexpr int kCell = 220;  // pixels per cell
    static constexpr int kHeight = 300;
    // The engine goes first: its sprite atlas lets go of the renderer's textures.
    void TearDown() override {
        EngineTest::TearDown();
        screen.reset();
    }
    // Owned here, while the engine gets only the raw pointer, so it must stay alive until the
    // engine has been torn down.
    std::unique_ptr<engine::SdlRenderer2D> screen;
};

// Draws one row of figures, saves it, then reads the same pixels back for two checks: each cell
// holds enough figure, and no two cells look alike.
TEST_P(ContactSheetTest, EverySkinLooksDifferentAtAGlance) {
    const Kind& k = GetParam();
    const int cells = static_cast<int>(k.skins.size());
    // One row of cells: ten skins give a picture of 2200 by 300 pixels.
    screen = engine::SdlRenderer2D::CreateOffscreen(kCell * cells, kHeight);
    ASSERT_NE(screen, nullptr);
    engine->SetRenderer(screen.get());
    engine->Module<engine::FrameRenderer>();
    auto d = FigureLibrary::Current().Get(k.figure);
    ASSERT_NE(d, nullptr);
    // Used for measuring only; camera and columns are laid out from its box, so it comes before
    // both.
    engine::Skeleton probe(d);
    engine::Rect box;
    ASSERT_TRUE(probe.LocalBounds(box));
    // World units per pixel, so the figure fills about 80 % of a cell's height.
    const float unit = box.height / (0.8f * kHeight);
    auto& cam = scene->CreateObject("camera");
    cam.tag = engine::Camera2D::kMainCameraTag;
    auto& camera = cam.AddComponent<engine::Camera2D>();
    // Half the view height in world units. For a box 1.8 high, unit is 1.8 / 240 = 0.0075 and this
    // is 1.125, so 2.25 units span the 300 pixels.
    camera.orthographicSize = 0.5f * kHeight * unit;
    camera.backgroundColor = engine::Color::FromHex(0xbfe3f5);
    // Centred on the row, so world x = 0 falls on the left edge of the first cell.
    cam.transform().SetPosition({0.5f * kCell * cells * unit, box.center().y, -10});
    for (int i = 0; i < cells; ++i) {
        auto& o = scene->CreateObject(k.skins[static_cast<size_t>(i)]);
        // Puts the middle of the box, not the object's origin, on the cell's centre line. With
        // unit 0.0075, cell 2 has its centre at 2.5 * 220 * 0.0075 = 4.125.
        o.transform().SetPosition({(i + 0.5f) * kCell * unit - box.center().x, 0, 0});
        auto& a = o.AddComponent<engine::SkeletonAnimation>(k.figure, k.animations.front());
        ASSERT_TRUE(a.SetSkin(i));
        a.skeleton().SetSlotsToSetupPose();
    }
    // All figures play the same animation and have started together, so they share a pose and the
    // differences measured below come from the skins.
    Frames(20);
    const fs::path dir = std::getenv("DFR_SCREENSHOT_DIR") ? fs::path(std::getenv("DFR_SCREENSHOT_DIR"))
                                                           : fs::temp_directory_path();
    EXPECT_TRUE(engine::Screenshot::WritePng(*screen, (dir / ("figures_" + k.figure + ".png")).string()));
    std::vector<uint32_t> px;
    ASSERT_TRUE(screen->ReadPixels(px));
    // Mean channel difference of each cell against the first: recolours and props all count.
    auto channel = [&](int x, int y, int c) {
        // Pixels lie row by row across the whole sheet, so x counts from the sheet's left edge,
        // not the cell's. c = 0 takes the lowest byte, which is compared below with the
        // background's red, 0xbf.
        return static_cast<int>((px[static_cast<size_t>(y * kCell * cells + x)] >> (8 * c)) & 0xFF);
    };
    // Counts the pixels of one cell that differ from the background, by the sum of the red and
    // green differences.
    auto figurePixels = [&](int cell) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = cell * kCell; x < (cell + 1) * kCell; ++x) {
                // The sum is compared with 30 before anything is added to n, so each pixel counts
                // as 1 or 0.
                n += std::abs(channel(x, y, 0) - 0xbf) + std::abs(channel(x, y, 1) - 0xe3) > 30 ? 1 : 0;
            }
        }
        return n;
    };
    // The figure must cover more than a twelfth of its cell: 220 * 300 / 12 = 5500 pixels. This
    // keeps an empty cell from passing as a different look.
    for (int i = 0; i < cells; ++i)
        EXPECT_GT(figurePixels(i), kCell * kHeight / 12) << k.skins[static_cast<size_t>(i)];
    // Compares every pair once, so two later skins that match each other are caught too. Ten skins
    // make 45 pairs; a kind with one skin makes none.
    for (int i = 1; i < cells; ++i) {
        for (int j = 0; j < i; ++j) {
            long diff = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kCell; ++x) {
                    for (int c = 0; c < 3; ++c)
                        diff += std::abs(channel(i * kCell + x, y, c) - channel(j * kCell + x, y, c));
                }
            }
            // Averages over 220 * 300 * 3 = 198000 channel values, so the differences must add up
            // to more than 396000. Background pixels count as well and pull the mean down.
            const double mean = static_cast<double>(diff) / (kCell * kHeight * 3);
            EXPECT_GT(mean, 2.0) << k.skins[static_cast<size_t>(i)] << " looks like "
                                 << k.skins[static_cast<size_t>(j)];
        }
    }
}

// The figure's name becomes the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ContactSheetTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return info.param.figure; });

}  // namespace
