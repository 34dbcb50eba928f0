/*
 * Composes still pictures of the menu scene out of sprites and localised labels. Render is the way
 * in: it switches the global text store to the requested language, opens a MockScreen of the
 * requested size, picks the painters by screen name and writes the picture. Most screens start
 * with Garage, and a window or upgrade panel is painted over it, so the order of calls is the
 * stacking order. The item row, the showcase car and the top bar read the same sample tables,
 * which keeps them consistent with one another.
 */
#include "MenuMock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "MapMock.h"
#include "MockScreen.h"
#include "localization/TextManager.h"
#include "state/GameDataManager.h"

namespace artview {
namespace {

using Anchor = MockScreen::Anchor;
using Kind = game::GameDataManager::CarUpgrade;

// Sample garage of the mock-ups: the Porsche (car 2) part way through the game. Levels per upgrade
// kind in CarUpgrade order (Turbo, Tire, Armor, Weapon, Fuel, Weight, Engine, Transmission), their
// maxima, and sample prices: Armor at its maximum, Fuel the free offer, Transmission too dear.
constexpr int kCar = 2;
// The kind is the index into this table and the next two, so their order has to stay in step with
// CarUpgrade and with the cases of IconFor.
constexpr std::array<int, 8> kLevels = {2, 1, 3, 1, 5, 1, 3, 0};
// Must be at least 1 for each kind, because Item divides the slot's width by it.
constexpr std::array<int, 8> kMax = {8, 3, 3, 3, 8, 3, 6, 6};
// Armor's 0 does not show in the row, since Item tests for the maximum before it looks at the
// price.
constexpr std::array<int, 8> kPrices = {1800, 2500, 0, 4200, 900, 1500, 3200, 15000};
constexpr int kFreeKind = 4;
constexpr int kCoins = 12500;

// The garage's layout, canvas units of the 1920 × 1080 reference (see content/art/menu/README.md).
constexpr float kTopY = 62.0f;
// The line the wheels stand on: MockScreen::Car puts the lowest wheel point at the y it is given,
// not the body's origin.
constexpr float kFloorY = 660.0f;
// The buttons and the item row use the Bottom anchor, so on a taller screen they move down with
// the lower edge: by 360 units at 1440 × 1080.
constexpr float kButtonsY = 700.0f;
constexpr float kItemsY = 930.0f;
// Eight items at 232 + kind × 208 run from 232 to 1688, which centres the row on 960.
constexpr float kItemStep = 208.0f;
constexpr float kCarSize = 1.5f;  // canvas units per picture pixel of the showcase car
constexpr float kButtonFaceRise = 7.0f;  // a big button's face sits this far above its centre

const engine::Color kFader{8 / 255.0f, 20 / 255.0f, 24 / 255.0f, 0.65f};

// Tire, armor and weapon have a picture per level, and levels past 3 keep the third one. With the
// sample levels, tire 1 gives ui/upgrade_tire1 and armor 3 gives ui/upgrade_armor3.
std::string IconFor(int kind, int level) {
    switch (kind) {
        case 0: return "ui/upgrade_turbo";
        case 1: return "ui/upgrade_tire" + std::to_string(std::min(level, 3));
        case 2: return "ui/upgrade_armor" + std::to_string(std::min(level, 3));
        case 3: return "ui/upgrade_weapon" + std::to_string(std::min(level, 3));
        case 4: return "ui/upgrade_fuel";
        case 5: return "ui/upgrade_weight";
        case 6: return "ui/upgrade_engine";
        default: return "ui/upgrade_transmission";
    }
}

// Language 1 takes the traditional face; the others, those in Latin or Cyrillic letters included,
// share the simplified one.
engine::FontFace FaceFor(int language) {
    return language == 1 ? engine::FontFace::TraditionalChinese : engine::FontFace::SimplifiedChinese;
}

}  // namespace

// Kept by hand: a new screen needs its name here and a branch in Render or, for a window over the
// garage, in Window.
const char* MenuMock::Screens() {
    return "garage, tutorial-garage, upgrade, settings, quit, reset, finished, rate, tutorial, map";
}

// k scales offsets and sizes together, so the enlarged item keeps its proportions. The bottom line
// shows one of three things, tested in this order: the maximum plate, the free-offer badge or a
// price.
void MenuMock::Item(MockScreen& s, int kind, float x, float y, float k, bool selected) {
    const Anchor a = Anchor::Bottom;
    s.Sprite(selected ? "menu/upgrade_item_selected" : "menu/upgrade_item", x, y, a, k);
    s.Sprite(IconFor(kind, kLevels[kind]), x, y - 38 * k, a, 0.8f * k);
    // Segments across the slot (x 14–186 of the item) with 3-unit gaps.
    const int n = kMax[kind];
    const float slot = 172.0f * k, gap = 3.0f * k;
    // The segments share the slot with n − 1 gaps. For Turbo at k = 1 that is (172 − 21) / 8 =
    // 18.875 wide, so the centres run from x − 76.56 to x + 76.56 and the outer edges meet the
    // slot's ends.
    const float w = (slot - gap * (n - 1)) / n;
    for (int i = 0; i < n; ++i) {
        const float sx = x - slot / 2 + w / 2 + i * (w + gap);
        s.Slice(i < kLevels[kind] ? "menu/segment_filled" : "menu/segment_empty", sx, y + 42 * k, w, 28 * k, a);
    }
    const float priceY = y + 89 * k;
    if (kLevels[kind] >= n) {
        s.Slice("menu/max_plate", x, priceY, 150 * k, 40 * k, a);
        s.Text(game::TextManager::maxText, x, priceY, 30 * k, a, 140 * k, true);
    } else if (kind == kFreeKind) {
        s.Sprite("menu/video_badge", x, priceY, a, 0.72f * k);
    } else {
        // A price the balance does not reach is drawn at half alpha, coin and all.
        const float alpha = kPrices[kind] > kCoins ? 0.5f : 1.0f;
        // With the sample balance of 12500 this dims Transmission's 15000 and leaves the other
        // prices at full alpha.
        s.Text(MockScreen::Grouped(kPrices[kind]), x - 14 * k, priceY, 32 * k, a, 130 * k, false, alpha);
        s.Sprite("ui/coin_icon", x + 66 * k, priceY, a, 0.34f * k, 0.0f, {1, 1, 1, alpha});
    }
}

// `selected` is an upgrade kind, or −1 for none. Painting goes from back to front: backdrop,
// lamps, car, top bar, buttons, items.
void MenuMock::Garage(MockScreen& s, bool buttons, int selected) {
    s.Picture("menu/garage_backdrop");
    // The lamp string's bulbs (README: pivots on the wire), every other one lit.
    static const struct {
        float x, y;
        const char* colour;
    } kBulbs[] = {{162, 146, "red"},    {246, 158, "yellow"}, {330, 168, "green"}, {414, 176, "blue"},
                  {498, 180, "red"},    {582, 180, "yellow"}, {666, 176, "green"}, {750, 168, "blue"},
                  {834, 158, "red"},    {918, 146, "yellow"}, {1002, 146, "green"}, {1086, 158, "blue"},
                  {1170, 168, "red"},   {1254, 176, "yellow"}, {1338, 180, "green"}, {1422, 180, "blue"},
                  {1506, 176, "red"},   {1590, 168, "yellow"}, {1674, 158, "green"}, {1758, 146, "blue"}};
    const std::array<engine::Color, 4> glow = {engine::Color::FromHex(0xff5a48), engine::Color::FromHex(0xffd048),
                                               engine::Color::FromHex(0x6aff6a), engine::Color::FromHex(0x58a8ff)};
    for (size_t i = 0; i < std::size(kBulbs); ++i) {
        const auto& b = kBulbs[i];
        s.Sprite(std::string("menu/bulb_") + b.colour, b.x, b.y, Anchor::Middle);
        if (i % 2 == 0) {
            const std::string c = b.colour;
            const engine::Color tint = c == "red" ? glow[0] : c == "yellow" ? glow[1] : c == "green" ? glow[2] : glow[3];
            s.Sprite("menu/bulb_glow", b.x, b.y + 52, Anchor::Middle, 1.0f, 0.0f, tint);
        }
    }
    s.Sprite("menu/car_shadow", 960, kFloorY - 8, Anchor::Middle);
    s.Sprite("menu/car_platform", 960, kFloorY, Anchor::Middle);
    // The sample levels decide the fittings: armor 3 gives three plates, turbo 2 and weapon 1 are
    // above 0 and so show the booster and the gun, and tire 1 picks the wheel picture.
    s.Car(kCar, 960, kFloorY, Anchor::Middle, kCarSize, kLevels[2], kLevels[0] > 0, kLevels[3] > 0, kLevels[1]);
    s.TopBar(kCoins, game::TextManager::stageText + " 2-3");
    s.Slice("menu/button_coin_offer", 710, kTopY, 320, 110);
    s.Text("+150", 748, kTopY - 5, 40, Anchor::Top, 120);
    s.Sprite("ui/coin_icon", 820, kTopY - 5, Anchor::Top, 0.44f);
    // The glare part way through its sweep, clipped to the button's face as its mask does.
    s.Clip(556, kTopY - 50, 308, 88);
    s.Sprite("menu/coin_offer_glare", 640, kTopY - 5);
    // The clip stays set on the renderer, so it has to be reset before the buttons and items,
    // which lie outside the glare's rectangle.
    s.Clip(0, 0, 0, 0);
    if (buttons) {
        // The keyboard focus on Map.
        s.Slice("menu/focus_ring", 250, kButtonsY, 480, 190, Anchor::Bottom);
        s.Slice("menu/button_map", 250, kButtonsY, 440, 150, Anchor::Bottom);
        s.Text(game::TextManager::mapText, 295, kButtonsY - kButtonFaceRise, 54, Anchor::Bottom, 220);
        s.Slice("menu/button_play", 1670, kButtonsY, 440, 150, Anchor::Bottom);
        s.Text(game::TextManager::playText, 1715, kButtonsY - kButtonFaceRise, 54, Anchor::Bottom, 220);
    }
    for (int kind = 0; kind < 8; ++kind) {
        if (kind == selected) continue;
        Item(s, kind, 232 + kind * kItemStep, kItemsY, 1.0f, false);
    }
    // The selected item rises by 60 and grows to 1.2, drawn over its neighbours.
    if (selected >= 0) Item(s, selected, 232 + selected * kItemStep, kItemsY - 60, 1.2f, true);
}

// `kind` indexes the sample prices and is cast to CarUpgrade for the texts, so it must be 0 to 7.
void MenuMock::UpgradeWindow(MockScreen& s, int kind) {
    const float w = 1100, h = 440;
    // With h = 440 this is 124 + 88 − 50 = 162, so the window spans 162 to 602 with its centre at
    // 382.
    const float top = 124 + 0.2f * h - 50;  // dropped in under the top bar
    const float cy = top + h / 2;
    s.Slice("menu/window_upgrade", 960, cy, w, h);
    s.Text(game::TextManager::GetUpgradeName(static_cast<Kind>(kind)), 960, top + 56, 52, Anchor::Top, 760);
    s.Paragraph(game::TextManager::GetUpgradeInfo(static_cast<Kind>(kind)), 780, cy + 30, 34, 560);
    s.Sprite("menu/button_close", 960 + w / 2 - 76, top + 56);
    s.Slice("menu/button_buy", 960 + w / 2 - 250, top + h - 100, 400, 120);
    // The buy button's centre is at x 1260: the price goes 30 to its left, the coin 90 to its
    // right, and both are raised 6.
    s.Text(std::to_string(kPrices[kind]), 960 + w / 2 - 280, top + h - 106, 48, Anchor::Top, 220);
    s.Sprite("ui/coin_icon", 960 + w / 2 - 160, top + h - 106, Anchor::Top, 0.48f);
}

// The fader goes down first, so the garage is dimmed and the window is not. Positions use the
// Middle anchor around (960, 540), which keeps the window centred at any screen height.
void MenuMock::Window(MockScreen& s, const std::string& name) {
    using game::TextManager;
    s.Fill(0, 0, 1920, s.Height(), kFader);
    const Anchor m = Anchor::Middle;
    // Draws the parts the windows share and returns the window's top left corner, from which the
    // branches place their contents. An 800 × 640 window gives (560, 220).
    auto header = [&](const std::string& window, const std::string& emblem, const std::string& title, float w,
                      float h) {
        const float left = 960 - w / 2, top = 540 - h / 2;
        s.Slice("menu/window_" + window, 960, 540, w, h, m);
        s.Sprite("menu/emblem_" + emblem, left + 110, top + 40, m, 0.9f);
        s.Text(title, 960 + 30, top + 56, 54, m, w - 300);
        s.Sprite("menu/button_close", left + w - 64, top + 56, m, 0.8f);
        return std::pair<float, float>(left, top);
    };
    auto wide = [&](const std::string& sprite, float x, float y, float w, float h, const std::string& label) {
        s.Slice(sprite, x, y, w, h, m);
        s.Text(label, x, y - 6, 46, m, w - 80);
    };
    if (name == "settings") {
        auto [left, top] = header("settings", "settings", TextManager::settingsText, 800, 640);
        // Music is drawn switched on and sound switched off, so one picture shows both states.
        s.Sprite("ui/button_round_on", left + 290, top + 240, m);
        s.Sprite("ui/icon_music", left + 290, top + 234, m);
        s.Sprite("ui/button_round_off", left + 510, top + 240, m);
        s.Sprite("ui/icon_sound", left + 510, top + 234, m);
        s.Sprite("ui/icon_off", left + 510, top + 234, m);
        s.Sprite("menu/button_arrow_left", left + 230, top + 390, m);
        // languageIdx picks the flag, so the names must follow the text store's language order.
        // Render has clamped the index before this runs.
        s.Sprite("menu/flag_" + std::string(
                                     std::array<const char*, 9>{"chinese_s", "chinese_t", "english", "german",
                                                                "spanish", "french", "italian", "portuguese",
                                                                "russian"}[static_cast<size_t>(TextManager::languageIdx)]),
                 left + 400, top + 390, m);
        s.Sprite("menu/button_arrow_right", left + 570, top + 390, m);
        s.Text("Dustfang Rally - 1.0.0", 960, top + 490, 30, m, 700);
        wide("menu/button_reset", left + 400, top + 570, 520, 110, TextManager::resetProgressText);
    } else if (name == "quit" || name == "reset") {
        const bool quit = name == "quit";
        // The screen's name doubles as the ending of the frame's and the emblem's sprite names.
        auto [left, top] = header(name, name, quit ? TextManager::quitText : TextManager::resetProgressText, 760, 480);
        s.Paragraph(quit ? TextManager::quitQuestionText : TextManager::resetConfirmText, 960, top + 220, 40, 620, m);
        wide("menu/button_yes", left + 220, top + 380, 300, 120, TextManager::yesText);
        wide("menu/button_no", left + 540, top + 380, 300, 120, TextManager::noText);
    } else if (name == "finished") {
        auto [left, top] = header("game_finished", "trophy", TextManager::endText, 900, 560);
        s.Paragraph(TextManager::endgame2Text, 960, top + 300, 40, 760, m);
        (void)left;
    } else if (name == "rate") {
        auto [left, top] = header("rate_us", "rate", TextManager::rateUsText, 800, 560);
        s.Paragraph(TextManager::likeItText, 960, top + 170, 40, 680, m);
        // Five stars 100 apart from left + 200 put the third on the centre line at 960.
        for (int i = 0; i < 5; ++i) s.Sprite("menu/rate_star", left + 200 + i * 100, top + 280, m, 0.9f);
        s.Paragraph(TextManager::giveUs5Text, 960, top + 370, 34, 680, m);
        wide("menu/button_rate", 960, top + 470, 400, 120, TextManager::rateUsText);
    }
}

bool MenuMock::Render(const Options& o, const std::string& outPath) {
    // The text store is global and the painters read its strings directly, so the language is set
    // before any of them runs. It stays changed after Render returns.
    game::TextManager::languageIdx = std::clamp(o.language, 0, game::TextManager::kLanguageCount - 1);
    game::TextManager::ChangeLanguage(game::TextManager::languageIdx);
    MockScreen s(library, o.width, o.height, FaceFor(o.language));
    if (!s.IsValid()) return false;
    if (o.screen == "map") {
        MapMock::Draw(s, o.checkpoint, o.gameFinished, o.unlocking);
    } else if (o.screen == "tutorial") {
        s.Picture("menu/tutorial_finished");
        s.Slice("map/button_garage", 960, 930, 440, 150, Anchor::Bottom);
        s.Text(game::TextManager::garageText, 1005, 930 - kButtonFaceRise, 54, Anchor::Bottom, 220);
    } else if (o.screen == "upgrade") {
        // Kind 6 goes to both calls, so the raised item and the window show the same upgrade.
        Garage(s, false, 6);
        UpgradeWindow(s, 6);
    } else if (o.screen == "tutorial-garage") {
        Garage(s, false, -1);
        // 232 + 4 × 208 = 1064 is the Fuel item, the free offer; a change of kFreeKind has to be
        // followed here.
        s.Sprite("ui/tutorial_arrow", 232 + 4 * kItemStep, kItemsY - 140, Anchor::Bottom);
    } else {
        Garage(s, true, -1);
        if (o.screen != "garage") Window(s, o.screen);
    }
    const bool ok = s.Ok();
    // Write stands first so that the picture is saved even when a sprite or label failed; with the
    // operands swapped, a false ok would skip it.
    return s.Write(outPath) && ok;
}

}  // namespace artview
