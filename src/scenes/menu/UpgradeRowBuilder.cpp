#include "scenes/menu/UpgradeRowBuilder.h"

#include <array>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/kit/UiKit.h"
#include "menu/UpgradeSprites.h"
#include "menu/garage/UpgradePanelController.h"
#include "menu/garage/UpgradeSpritesManager.h"
#include "menu/garage/UpgradeUIObject.h"
#include "scenes/menu/MenuUiStyle.h"
#include "scenes/menu/TutorialArrowBuilder.h"
#include "state/GameDataManager.h"

namespace game {
namespace {

using CarUpgrade = GameDataManager::CarUpgrade;
using engine::Place;
using engine::UiKit;
using engine::Vec2;

constexpr std::array<const char*, GameDataManager::kUpgradeKindCount> kItemNames = {
    "UpgradeTurbo", "UpgradeTire",   "UpgradeArmor",  "UpgradeWeapon",
    "UpgradeFuel",  "UpgradeWeight", "UpgradeEngine", "UpgradeTransmission"};

// Canvas units of the 1920 × 1080 reference. The row runs along the foot of the screen, 290 high; the
// items hang from its top edge, 18 below it, so that their middles (y = kRestingY) lie 150 above the
// screen's foot, 208 apart and centred.
constexpr float kRowHeight = 290.0f;
constexpr float kRowTopPadding = 18.0f;
constexpr Vec2 kItemSize{200.0f, 244.0f};
constexpr float kItemSpacing = 8.0f;
static_assert(kRowTopPadding + 0.5f * kItemSize.y == -UpgradeUIObject::kRestingY);

// Inside an item, from its middle (the art: icon well on top, segment slot, price strip at the foot).
constexpr Place kIcon{{128.0f, 128.0f}, {0.5f, 0.5f}, {0.0f, 38.0f}};
constexpr Vec2 kSlotCentre{0.0f, -42.0f};
constexpr float kSlotWidth = 172.0f;
constexpr float kSlotHeight = 28.0f;
constexpr float kSegmentGap = 3.0f;
constexpr Vec2 kPriceCentre{0.0f, -89.0f};
constexpr Place kPrice{{176.0f, 46.0f}, {0.5f, 0.5f}, kPriceCentre};
constexpr Place kMaxPlate{{150.0f, 40.0f}, {0.5f, 0.5f}, kPriceCentre};
constexpr Place kVideoBadge{{72.0f, 46.0f}, {0.5f, 0.5f}, kPriceCentre};
constexpr Place kGlow{{260.0f, 300.0f}};
// The tutorial's arrow stands over the item, its tip just above the item's top edge.
constexpr Place kArrow{{84.0f, 112.0f}, {0.5f, 1.0f}, {0.0f, 14.0f}, {0.5f, 0.0f}};
constexpr float kArrowSwing = 24.0f;

// Prices in cream on the dark strip; "MAX" in ink on its gold plate. The label has a soft shadow rather
// than the captions' ink outline, which would only thicken the ink letters of "MAX".
constexpr float kPricePointSize = 34.0f;
constexpr engine::Color kPriceColour = MenuUiStyle::kTextColour;
constexpr engine::Color kMaxColour = MenuUiStyle::kInk;
constexpr engine::LabelStyle PriceStyle() {
    engine::LabelStyle style = MenuUiStyle::Caption(kPricePointSize);
    style.effect = engine::RichText::Effect::Shadow;
    style.effectColor = {0.0f, 0.0f, 0.0f, 0.6f};
    return style;
}

void AddSegments(engine::Transform& item, UpgradeUIObject& ui, int count) {
    const float width =
        (kSlotWidth - kSegmentGap * static_cast<float>(count - 1)) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float x =
            kSlotCentre.x - 0.5f * kSlotWidth + 0.5f * width + static_cast<float>(i) * (width + kSegmentGap);
        engine::RectTransform& segment = UiKit::AddRect(
            item, "Segment" + std::to_string(i), {{width, kSlotHeight}, {0.5f, 0.5f}, {x, kSlotCentre.y}});
        engine::Image& image = UiKit::AddImage(segment, "menu/segment_empty");
        image.type = engine::Image::Type::Sliced;
        ui.upgradeBarImgs.emplace_back(image);
    }
}

UpgradeUIObject& AddItem(engine::Transform& row, CarUpgrade kind) {
    const int index = static_cast<int>(kind);
    engine::ButtonParts parts = UiKit::AddButton(row, kItemNames[static_cast<size_t>(index)],
                                                 {kItemSize, {0.0f, 1.0f}}, {.sprite = "menu/upgrade_item"});
    engine::Transform& item = parts.button.transform();
    UpgradeUIObject& ui = item.Owner().AddComponent<UpgradeUIObject>();
    ui.carUpgrade = kind;
    ui.button = parts.button;
    ui.backgroundImg = parts.image;
    ui.rect = engine::RectTransform::Of(item.Owner());
    ui.backgroundSprites = {UiKit::SpriteNamed("menu/upgrade_item_selected"),
                            UiKit::SpriteNamed("menu/upgrade_item")};
    ui.barSprites = {UiKit::SpriteNamed("menu/segment_filled"), UiKit::SpriteNamed("menu/segment_empty")};
    ui.basicTextColor = kPriceColour;
    ui.maxTextColor = kMaxColour;

    engine::RectTransform& icon = UiKit::AddRect(item, "Icon", kIcon);
    engine::Image& iconImage = UiKit::AddImage(icon, "");
    iconImage.preserveAspect = true;
    ui.upgradeImg = iconImage;
    AddSegments(item, ui, GameDataManager::kMaxUpdateLevels[static_cast<size_t>(index)]);

    engine::RectTransform& plate = UiKit::AddRect(item, "MaxPlate", kMaxPlate);
    UiKit::AddImage(plate, "menu/max_plate").type = engine::Image::Type::Sliced;
    plate.gameObject().SetActive(false);
    ui.maxPlate = plate.gameObject();
    ui.upgradePriceText = UiKit::AddText(item, "Price", kPrice, PriceStyle());
    engine::RectTransform& badge = UiKit::AddPicture(item, "VideoBadge", "menu/video_badge", kVideoBadge);
    badge.gameObject().SetActive(false);
    ui.videoImage = badge.gameObject();

    engine::RectTransform& glow = UiKit::AddRect(item, "Glow", kGlow);
    ui.glowImg = UiKit::AddImage(glow, "menu/upgrade_item_glow", engine::Color{1.0f, 1.0f, 1.0f, 0.0f});

    engine::Ref<UpgradeUIObject> self(ui);
    parts.button.onClick.AddListener([self] {
        if (self) self->OnClick();
    });
    return ui;
}

}  // namespace

const char* UpgradeRowBuilder::ItemName(int kind) {
    return kind >= 0 && kind < GameDataManager::kUpgradeKindCount ? kItemNames[static_cast<size_t>(kind)]
                                                                  : "";
}

UpgradeRowBuilder::Built UpgradeRowBuilder::Build(engine::Transform& layer) {
    Built built;
    engine::SceneObject& spritesObject = layer.Owner().scene().CreateObject("UpgradeSpritesManager");
    UpgradeSpritesManager& sprites = spritesObject.AddComponent<UpgradeSpritesManager>();
    // A set that does not read (logged with its file and field) leaves the items without icons.
    if (std::optional<UpgradeSprites::Set> set = UpgradeSprites::Load()) {
        sprites.upgradeSprites = std::move(set->upgradeSprites);
        sprites.defaultSprites = std::move(set->defaultSprites);
    }

    // Built inactive, so that the panel draws its free kind once its items are in place.
    engine::RectTransform& row =
        UiKit::AddRect(layer, "UpgradeRow",
                       {{0.0f, kRowHeight}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}, Vec2{1.0f, 0.0f}});
    row.gameObject().SetActive(false);
    auto& layout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = kItemSpacing;
    layout.padding.top = kRowTopPadding;
    layout.childAlignment = engine::LayoutGroup::Alignment::UpperCenter;
    UpgradePanelController& panel = row.gameObject().AddComponent<UpgradePanelController>();
    panel.upgradeUIObjectHLG = engine::Ref<engine::HorizontalLayoutGroup>(layout);
    for (int kind = 0; kind < GameDataManager::kUpgradeKindCount; ++kind) {
        UpgradeUIObject& item = AddItem(row.transform(), static_cast<CarUpgrade>(kind));
        panel.upgradeUIObjects.emplace_back(item);
        if (static_cast<CarUpgrade>(kind) == CarUpgrade::Fuel) built.fuelArrows =
                AddTutorialArrows(item.transform(), "UpgradeTutorialArrows", kArrow, kArrowSwing);
    }
    row.gameObject().SetActive(true);
    built.panel = panel;
    return built;
}

}  // namespace game
