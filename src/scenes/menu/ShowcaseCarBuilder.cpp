#include "scenes/menu/ShowcaseCarBuilder.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/kit/UiKit.h"
#include "menu/garage/CarUIObject.h"
#include "vehicle/CarDataReader.h"
#include "vehicle/CarRecord.h"

namespace game {
namespace {

using engine::Place;
using engine::UiKit;
using engine::Vec2;

// Art units are metres of the level; the pictures are drawn at this many pixels per metre.
constexpr float kArtPixelsPerMetre = 100.0f;
constexpr const char* kTurboArt = "cars/turbo_booster";
constexpr const char* kGunArt = "cars/roof_gun";
// The garage's lift platform (its deck's top at the tyres) and the car's shadow on the deck, 8 above.
constexpr const char* kPlatformArt = "menu/car_platform";
constexpr const char* kShadowArt = "menu/car_shadow";
constexpr Vec2 kShadowPosition{0.0f, 8.0f};
// The map's cover sheet of car N is "map/car_sheet" N; its lock sits on the middle of the body.
constexpr const char* kSheetArt = "map/car_sheet";
constexpr const char* kLockArt = "map/car_lock";

Vec2 ArtPixels(Vec2 metres) { return metres * kArtPixelsPerMetre; }

// A picture at its native size with its own pivot at `position` (art pixels from the body's pivot).
engine::RectTransform& AddPart(engine::Transform& parent, const std::string& name, const std::string& art,
                               Vec2 position) {
    const engine::Sprite* sprite = UiKit::SpriteNamed(art);
    engine::RectTransform& rect = UiKit::AddRect(
        parent, name, {.position = position, .pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f}});
    engine::Image& image = UiKit::AddImage(rect, art);
    if (sprite) {
        image.SetNativeSize();
    } else {
        // A missing picture (named in the log by the sprite library) leaves a gap, not a white block.
        image.SetEnabled(false);
    }
    return rect;
}

engine::Image& ImageOf(engine::RectTransform& rect) {
    return *rect.gameObject().GetComponent<engine::Image>();
}

// Art pixels from the body's pivot down to the ground line under the lowest wheel.
float GroundDepth(const CarTemplate& t) {
    float lowest = 0.0f;
    for (const CarTemplate::Wheel& w : t.wheels)
        lowest = std::min(lowest, w.position.y - w.radius * t.wheelScale);
    return -lowest * kArtPixelsPerMetre;
}

// Art pixels the car reaches above its body's pivot (the body's top or the gun's).
float TopHeight(const CarTemplate& t) {
    float top = 0.0f;
    if (const engine::Sprite* body = UiKit::SpriteNamed(t.bodyArt))
        top = static_cast<float>(body->pixelHeight) * (1.0f - body->pivot.y);
    if (const engine::Sprite* gun = UiKit::SpriteNamed(kGunArt))
        top = std::max(
            top, ArtPixels(t.gunPosition).y + static_cast<float>(gun->pixelHeight) * (1.0f - gun->pivot.y));
    return top;
}

float BodyWidth(const CarTemplate& t) {
    const engine::Sprite* body = UiKit::SpriteNamed(t.bodyArt);
    return body ? static_cast<float>(body->pixelWidth) : 0.0f;
}

}  // namespace

float ShowcaseCarBuilder::GarageScale(const CarRecord& record) {
    const CarTemplate& t = record.geometry;
    float scale = kGarageScale;
    const float width = BodyWidth(t);
    const float height = GroundDepth(t) + TopHeight(t);
    if (width > 0.0f) scale = std::min(scale, kGarageBox.x / width);
    if (height > 0.0f) scale = std::min(scale, kGarageBox.y / height);
    return scale;
}

engine::Ref<CarUIObject> ShowcaseCarBuilder::Build(engine::Transform& parent, const std::string& name,
                                                   int carId, Vec2 position, Form form, float scale) {
    const std::optional<CarRecord> record = CarDataReader::Load(CarDataReader::FileName(carId));
    if (!record) {
        engine::Log::Error("Showcase: no picture of car {}: its record does not read", carId);
        return {};
    }
    return engine::Ref<CarUIObject>(Build(parent, name, *record, position, form, scale));
}

CarUIObject& ShowcaseCarBuilder::Build(engine::Transform& parent, const std::string& name,
                                       const CarRecord& record, Vec2 position, Form form, float scale) {
    const CarTemplate& t = record.geometry;
    const bool garage = form == Form::Garage;
    if (scale <= 0.0f) scale = GarageScale(record);

    engine::RectTransform& root = UiKit::AddRect(parent, name, {.position = position});
    root.SetSizeDelta({0.0f, 0.0f});
    CarUIObject& car = root.gameObject().AddComponent<CarUIObject>();
    car.carId = record.data.carId;
    car.isOnMap = !garage;
    car.moveAnimationDistance = kGarageDip;

    // The body and all it carries: what dips (in the garage the lift with it).
    engine::RectTransform& body = UiKit::AddRect(root.transform(), "CarBody", {});
    body.SetSizeDelta({0.0f, 0.0f});
    car.carBody = body;
    if (garage) {
        AddPart(body.transform(), "Platform", kPlatformArt, {});
        AddPart(body.transform(), "Shadow", kShadowArt, kShadowPosition);
    }
    // One art pixel per unit from here on, the body's pivot at the origin.
    engine::RectTransform& art =
        UiKit::AddRect(body.transform(), "CarArt", {.position = {0.0f, GroundDepth(t) * scale}});
    art.SetSizeDelta({0.0f, 0.0f});
    art.transform().SetLocalScale({scale, scale, 1.0f});
    engine::Transform& parts = art.transform();

    // The booster and the gun stand behind the body, as on the level's car.
    car.turbo = AddPart(parts, "Turbo", kTurboArt, ArtPixels(t.turboPosition));
    car.gun = AddPart(parts, "Gun", kGunArt, ArtPixels(t.gunPosition));
    AddPart(parts, "Body", t.bodyArt, {});
    for (const std::string& tyre : t.wheelArt) car.wheelSprites.push_back(UiKit::SpriteNamed(tyre));
    for (size_t i = 0; i < t.wheels.size(); ++i) {
        engine::RectTransform& wheel =
            AddPart(parts, "Wheel" + std::to_string(i), t.wheelArt[0], ArtPixels(t.wheels[i].position));
        wheel.transform().SetLocalScale({t.wheelScale, t.wheelScale, 1.0f});
        car.wheelImgs.push_back(engine::Ref<engine::Image>(ImageOf(wheel)));
    }
    // The plates over the wheels, each drawn at the body's pivot.
    for (size_t i = 0; i < t.armorArt.size(); ++i)
        car.armors.push_back(AddPart(parts, "Armor" + std::to_string(i + 1), t.armorArt[i], {}));

    if (!garage) {
        engine::RectTransform& sheet =
            AddPart(parts, "Sheet", kSheetArt + std::to_string(record.data.carId), {});
        car.sheetImg = engine::Ref<engine::Image>(ImageOf(sheet));
        // The lock keeps its own size whatever the car's scale.
        engine::RectTransform& lock =
            AddPart(root.transform(), "Lock", kLockArt, {0.0f, GroundDepth(t) * scale});
        car.lockImg = engine::Ref<engine::Image>(ImageOf(lock));
    }
    return car;
}

}  // namespace game
