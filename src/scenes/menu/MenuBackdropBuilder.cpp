#include "scenes/menu/MenuBackdropBuilder.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/kit/UiKit.h"
#include "menu/LightBulb.h"
#include "menu/LightBulbController.h"
#include "scenes/LoadingScene.h"

namespace game {
namespace {

using engine::Place;
using engine::UiKit;
using engine::Vec2;
using Color = LightBulb::LightColor;

constexpr const char* kBackdropTiles = "menu/garage_backdrop";
// The garage picture is 1920 × 1440: on 16:9 its middle 1920 × 1080 shows, on 4:3 all of it.
constexpr float kPictureWidth = 1920.0f;
constexpr float kPictureHeight = 1440.0f;
// The 1080 view starts this far below the picture's top.
constexpr float kViewTop = 180.0f;

constexpr Vec2 kBulbSize{56.0f, 88.0f};
constexpr Vec2 kBulbPivot{0.5f, 0.96f};
constexpr Vec2 kGlowSize{140.0f, 140.0f};
// The glow's centre lies on the glass, this far below the bulb's pivot.
constexpr float kGlowDrop = 52.0f;

struct Bulb {
    float x, y;  // the pivot, pixels from the top-left of the 1080 view
    Color colour;
};
// On the lamp string drawn in the backdrop, colours cycling red, yellow, green, blue.
constexpr Bulb kBulbs[] = {
    {162, 146, Color::Red},     {246, 158, Color::Yellow},  {330, 168, Color::Green},  {414, 176, Color::Blue},
    {498, 180, Color::Red},     {582, 180, Color::Yellow},  {666, 176, Color::Green},  {750, 168, Color::Blue},
    {834, 158, Color::Red},     {918, 146, Color::Yellow},  {1002, 146, Color::Green}, {1086, 158, Color::Blue},
    {1170, 168, Color::Red},    {1254, 176, Color::Yellow}, {1338, 180, Color::Green}, {1422, 180, Color::Blue},
    {1506, 176, Color::Red},    {1590, 168, Color::Yellow}, {1674, 158, Color::Green}, {1758, 146, Color::Blue}};

const char* SpriteOf(Color colour) {
    switch (colour) {
        case Color::Red:
            return "menu/bulb_red";
        case Color::Green:
            return "menu/bulb_green";
        case Color::Blue:
            return "menu/bulb_blue";
        case Color::Yellow:
            return "menu/bulb_yellow";
    }
    return "menu/bulb_red";
}

// The white glow tinted to the bulb's colour.
engine::Color GlowOf(Color colour) {
    switch (colour) {
        case Color::Red:
            return engine::Color::FromHex(0xff5a48);
        case Color::Green:
            return engine::Color::FromHex(0x6aff6a);
        case Color::Blue:
            return engine::Color::FromHex(0x58a8ff);
        case Color::Yellow:
            return engine::Color::FromHex(0xffd048);
    }
    return {};
}

}  // namespace

void MenuBackdropBuilder::Build(MenuBuildContext& context) {
    engine::RectTransform& picture = LoadingScene::AddCoverPicture(context.carCanvas->transform(), "Backdrop",
                                                                   kBackdropTiles, kPictureWidth / kPictureHeight);
    // The bulbs hang on the picture's lamp string, so they follow it wherever the cover puts it.
    engine::RectTransform& string = UiKit::AddStretched(picture.transform(), "LightBulbs");
    auto& controller = string.gameObject().AddComponent<LightBulbController>();
    for (const Bulb& b : kBulbs) {
        const Vec2 at{b.x / kPictureWidth, 1.0f - (b.y + kViewTop) / kPictureHeight};
        engine::RectTransform& bulbRect =
            UiKit::AddPicture(string.transform(), "Bulb", SpriteOf(b.colour), {kBulbSize, at, {}, kBulbPivot});
        engine::RectTransform& glowRect = UiKit::AddRect(
            bulbRect.transform(), "Glow", {kGlowSize, kBulbPivot, {0.0f, -kGlowDrop}});
        engine::Image& glow = UiKit::AddImage(glowRect, "menu/bulb_glow", GlowOf(b.colour));
        glow.preserveAspect = true;
        auto& bulb = bulbRect.gameObject().AddComponent<LightBulb>();
        bulb.shineImg = glow;
        bulb.color = b.colour;
        controller.lightBulbs.emplace_back(bulb);
    }
}

}  // namespace game
