#include "scenes/menu/MapBuilder.h"

#include <array>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScaleToFit.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLine.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/kit/UiKit.h"
#include "menu/MenuController.h"
#include "menu/MenuTextController.h"
#include "menu/map/CheckpointUIObject.h"
#include "menu/map/MapCardUIObject.h"
#include "menu/map/MapController.h"
#include "scenes/menu/MenuUiStyle.h"
#include "scenes/menu/ShowcaseCarBuilder.h"

namespace game {
namespace {

using engine::Color;
using engine::Place;
using engine::UiKit;
using engine::Vec2;

// Canvas units of the 1920 × 1080 reference. A card is 640 wide (the map makes it a third of the view)
// and 830 high: its top part (the header with the level badge, 120) over its picture, whose sky runs
// down to the bottom line (680) and whose ground shows 30 more under it.
constexpr int kCardCount = 8;
constexpr float kCardWidth = 640.0f;
constexpr float kStripWidth = 3.0f * kCardWidth;
constexpr float kHeaderHeight = 120.0f;
constexpr float kSkyHeight = 680.0f;
constexpr float kGroundHeight = 30.0f;
constexpr float kStripHeight = kHeaderHeight + kSkyHeight + kGroundHeight;
// The header's badge sits a little below the band's middle.
constexpr Place kBadge{{120.0f, 120.0f}, {0.5f, 0.5f}, {0.0f, -2.0f}};
// Checkpoint markers of sections 1, 2, 3 from the top middle of the sky: the road runs through the sky,
// dipping at each card's middle checkpoint.
constexpr Vec2 kMarkers[3] = {{-190.0f, -180.0f}, {0.0f, -240.0f}, {190.0f, -180.0f}};
// The car stands on the pictures' ground, 100 above the bottom line, at 0.6 canvas units per art pixel.
constexpr float kCarGround = 100.0f;
constexpr float kCarScale = 0.6f;
// The rails across the strip: one under the headers (near-square screens only) and one on the ground.
constexpr float kLineHeight = 30.0f;

// The map's foot. The map lets the native banner show while it is open, along the bottom edge: it keeps
// kBannerRoom free for it (the desktop stand-in's banner is 120 units of a half-matched canvas high, up to
// 139 of the map's on a 4:3 screen). Above that, a bar holding the garage button, which rises 30 above it;
// the strip takes the rest of the height, scaled down as a whole where it is short of room.
constexpr float kBannerRoom = 140.0f;
constexpr float kBottomBarHeight = 120.0f;
constexpr float kBarOverhang = 20.0f;
constexpr Place kGarageButton{{440.0f, 150.0f}, {0.5f, 0.0f}, {0.0f, kBannerRoom + 75.0f}};
constexpr float kFootHeight = kBannerRoom + kBottomBarHeight + 10.0f;
// The label right of the wrench in the button's left border (150 pixels), on the raised face.
constexpr Place kGarageLabel{{230.0f, 100.0f}, {0.5f, 0.5f}, {45.0f, 7.0f}};
constexpr float kGaragePointSize = 54.0f;
// Height the map leaves free for the menu's top bar when that bar is not there to measure.
constexpr float kTopBarHeight = 124.0f;
constexpr Color kBackdrop = Color::FromHex(0x102e34);

// The roads: an ink edge under a surface of the same points (thicknesses in canvas units).
struct RoadLook {
    Color surface;
    float thickness;
    Color edge;
    float edgeThickness;
};
constexpr Color kInk = MenuUiStyle::kInk;
constexpr RoadLook kOpenRoad{Color::FromHex(0xf2c27a), 24.0f, kInk, 38.0f};
constexpr RoadLook kClosedRoad{Color::FromHex(0x6b6878), 18.0f, kInk.WithAlpha(0.6f), 32.0f};
constexpr RoadLook kAnimationRoad{Color::FromHex(0xffd96a), 24.0f, kInk, 38.0f};

// The marker: a pin whose pivot lies below its picture, so placed at a checkpoint's centre its tip
// touches the medallion; the glow around the checkpoint under it.
constexpr Place kMarkerGlow{{220.0f, 220.0f}};
constexpr Place kMarkerPin{{120.0f, 150.0f}, {0.5f, 0.5f}, {}, {0.5f, -0.4f}};
// The wheel scrolls a quarter card per notch.
constexpr float kWheelStep = kCardWidth / 4.0f;

// Checkpoints, markers and the roads' points share one anchor: the top middle of their parent.
constexpr Vec2 kCheckpointAnchor{0.5f, 1.0f};
constexpr Vec2 kCheckpointSize{110.0f, 110.0f};

engine::LayoutElement& AddHeight(engine::RectTransform& rect, float height) {
    auto& element = rect.gameObject().AddComponent<engine::LayoutElement>();
    element.preferredHeight = height;
    return element;
}

void LeaveOutOfLayout(engine::RectTransform& rect) {
    rect.gameObject().AddComponent<engine::LayoutElement>().ignoreLayout = true;
}

engine::UiLine& AddRoad(engine::Transform& parent, const char* name, const RoadLook& look) {
    // Its points are the checkpoints' anchored positions: its own origin is their anchor.
    engine::RectTransform& rect =
        UiKit::AddRect(parent, name, {{}, {0.0f, 0.0f}, {}, kCheckpointAnchor, Vec2{1.0f, 1.0f}});
    auto& line = rect.gameObject().AddComponent<engine::UiLine>();
    line.SetColor(look.surface);
    line.thickness = look.thickness;
    line.outlineColor = look.edge;
    line.outlineThickness = look.edgeThickness;
    line.raycastTarget = false;
    return line;
}

// One level's card: header, picture with the level's car, the three checkpoint markers.
MapCardUIObject& AddCard(engine::Transform& list, int levelId) {
    const std::string n = std::to_string(levelId);
    engine::RectTransform& rect = UiKit::AddRect(list, "Card" + n, {{kCardWidth, kStripHeight}});
    auto& layout = rect.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.controlChildWidth = true;
    layout.controlChildHeight = true;
    layout.childForceExpandWidth = true;
    auto& card = rect.gameObject().AddComponent<MapCardUIObject>();
    card.levelID = levelId;
    card.carId = levelId - 1;
    card.verticalLayoutGroup = layout;

    // Children in this order: the map reads the top line's height from the second and the bottom line's
    // from the third, each placed by its top edge.
    engine::RectTransform& top = UiKit::AddRect(rect.transform(), "TopPart", {});
    engine::RectTransform& sky = UiKit::AddRect(rect.transform(), "Picture", {.pivot = {0.5f, 1.0f}});
    engine::RectTransform& foot = UiKit::AddRect(rect.transform(), "Ground", {.pivot = {0.5f, 1.0f}});
    card.layoutElements = {engine::Ref<engine::LayoutElement>(AddHeight(top, kHeaderHeight)),
                           engine::Ref<engine::LayoutElement>(AddHeight(sky, kSkyHeight)),
                           engine::Ref<engine::LayoutElement>(AddHeight(foot, kGroundHeight))};
    card.topPartRT = top;

    // The picture reaches down over the ground part too; the cards of levels 5–8 have room on each side
    // for the wider background of landscape screens.
    engine::RectTransform& background = UiKit::AddRect(
        sky.transform(), "Background",
        {{0.0f, kGroundHeight}, {0.0f, 0.0f}, {0.0f, -kGroundHeight / 2.0f}, {0.5f, 0.5f}, Vec2{1.0f, 1.0f}});
    engine::Image& picture = UiKit::AddImage(background, "map/card_level" + n);
    if (levelId > 4) picture.type = engine::Image::Type::Sliced;
    card.background = background;
    card.carUIObject =
        ShowcaseCarBuilder::Build(sky.transform(), "Car", card.carId, {0.0f, kCarGround - kSkyHeight / 2.0f},
                                  ShowcaseCarBuilder::Form::Map, kCarScale);
    for (int s = 0; s < 3; ++s) {
        engine::RectTransform& marker = UiKit::AddRect(sky.transform(), "Marker" + std::to_string(s + 1),
                                                       {kCheckpointSize, kCheckpointAnchor, kMarkers[s]});
        card.checkpointMarkers.emplace_back(marker);
    }

    UiKit::AddImage(UiKit::AddStretched(top.transform(), "Header"), "map/card_header").type =
        engine::Image::Type::Sliced;
    UiKit::AddPicture(top.transform(), "Badge", "map/level_badge" + n, kBadge);
    return card;
}

// Builds one checkpoint under the parent, locked until the map sets it.
engine::Prefab CheckpointTemplate() {
    std::array<const engine::Sprite*, 5> sprites{
        UiKit::SpriteNamed("map/checkpoint_open1"), UiKit::SpriteNamed("map/checkpoint_open2"),
        UiKit::SpriteNamed("map/checkpoint_open3"), UiKit::SpriteNamed("map/checkpoint_locked"),
        UiKit::SpriteNamed("map/checkpoint_locked_final")};
    return [sprites](engine::Scene&, engine::Transform* parent) -> engine::SceneObject& {
        engine::RectTransform& rect =
            UiKit::AddRect(*parent, "Checkpoint", {kCheckpointSize, kCheckpointAnchor});
        engine::Image& image = UiKit::AddImage(rect, "");
        image.raycastTarget = true;
        auto& button = rect.gameObject().AddComponent<engine::Button>();
        button.targetGraphic = engine::Ref<engine::Graphic>(image);
        // Most of the game no checkpoint can be picked: that is their usual look, not a greyed one.
        button.disabledColor = button.normalColor;
        auto& checkpoint = rect.gameObject().AddComponent<CheckpointUIObject>();
        checkpoint.checkpointImg = image;
        checkpoint.checkpointSprites = sprites;
        checkpoint.checkpointButton = button;
        checkpoint.rect = rect;
        checkpoint.SetLockImg();
        return rect.gameObject();
    };
}

}  // namespace

void MapBuilder::Build(MenuBuildContext& context) {
    engine::SceneObject& controllerObject = context.scene->CreateObject("MapController");
    MapController& map = controllerObject.AddComponent<MapController>();
    map.canvas = context.mapCanvas;
    map.uiCam = context.uiCam;
    map.focusNavigator = context.focus;
    context.map = map;

    // Below the menu's top bar, which shows over the map.
    const float topBar = context.menuTopBar ? context.menuTopBar->Height() : kTopBarHeight;
    engine::RectTransform& root = UiKit::AddRect(
        context.mapCanvas->transform(), "Map",
        {{0.0f, -topBar}, {0.0f, 0.0f}, {0.0f, -topBar / 2.0f}, {0.5f, 0.5f}, Vec2{1.0f, 1.0f}});
    // The backdrop takes the taps that miss the map, so nothing of the garage under it can be pressed.
    UiKit::AddImage(root, "", kBackdrop).raycastTarget = true;
    map.map = root.gameObject();

    // The strip, in the middle of the room between the top bar and the foot: laid out in the fixed units of
    // the reference screen, three cards across, and scaled as a whole to the room there is.
    engine::RectTransform& area = UiKit::AddRect(
        root.transform(), "StripArea",
        {{0.0f, -kFootHeight}, {0.0f, 0.0f}, {0.0f, kFootHeight / 2.0f}, {0.5f, 0.5f}, Vec2{1.0f, 1.0f}});
    engine::RectTransform& frame =
        UiKit::AddRect(area.transform(), "MapStrip", {{kStripWidth, kStripHeight}});
    frame.gameObject().AddComponent<engine::ScaleToFit>().size = {kStripWidth, kStripHeight};
    engine::RectTransform& view = UiKit::AddStretched(frame.transform(), "MapCardsScrollView");
    // See-through, but a drag that starts anywhere on the strip moves it; nothing shows beyond its edges.
    UiKit::AddImage(view, "", Color{0.0f, 0.0f, 0.0f, 0.0f}).raycastTarget = true;
    view.gameObject().AddComponent<engine::RectMask>();
    auto& scroll = view.gameObject().AddComponent<engine::ScrollView>();
    scroll.scrollSensitivity = kWheelStep;
    map.mapCardsScrollView = scroll;

    engine::RectTransform& list =
        UiKit::AddRect(view.transform(), "CardList", {{}, {0.0f, 0.0f}, {}, {0.0f, 1.0f}, Vec2{0.0f, 1.0f}});
    scroll.content = list;
    auto& row = list.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.controlChildWidth = true;
    row.controlChildHeight = true;
    row.childForceExpandHeight = true;
    auto& fitter = list.gameObject().AddComponent<engine::ContentSizeFitter>();
    fitter.horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    map.cardListHLG = row;
    map.cardListCSF = fitter;
    for (int level = 1; level <= kCardCount; ++level) {
        map.mapCardUIObjects.emplace_back(AddCard(list.transform(), level));
    }

    auto addLine = [&](const char* name) -> engine::RectTransform& {
        engine::RectTransform& line = UiKit::AddRect(
            list.transform(), name, {{0.0f, kLineHeight}, {0.0f, 1.0f}, {}, {0.5f, 0.5f}, Vec2{1.0f, 1.0f}});
        UiKit::AddImage(line, "map/strip_line").type = engine::Image::Type::Sliced;
        LeaveOutOfLayout(line);
        return line;
    };
    map.topLine = addLine("TopLine");
    map.bottomLine = addLine("BottomLine");

    engine::RectTransform& checkpoints = UiKit::AddStretched(list.transform(), "Checkpoints");
    LeaveOutOfLayout(checkpoints);
    map.checkpointsParent = checkpoints;
    // The closed road draws over the open one (they meet at the current checkpoint).
    map.unlockedRoadLR = AddRoad(checkpoints.transform(), "OpenRoad", kOpenRoad);
    map.closedRoadLR = AddRoad(checkpoints.transform(), "ClosedRoad", kClosedRoad);
    // Kept for the road being unlocked; nothing draws on it yet, so it has no points.
    map.roadForAnimaionLR = AddRoad(checkpoints.transform(), "AnimationRoad", kAnimationRoad);
    map.checkpointTemplate = CheckpointTemplate();

    engine::RectTransform& marker =
        UiKit::AddRect(checkpoints.transform(), "ActualCheckpointMarker", {{}, kCheckpointAnchor});
    engine::RectTransform& glow = UiKit::AddRect(marker.transform(), "Glow", kMarkerGlow);
    engine::Image& glowImage = UiKit::AddImage(glow, "map/marker_glow");
    UiKit::AddPicture(marker.transform(), "Pin", "map/marker", kMarkerPin);
    map.actualCheckpointMarker = marker;
    map.actualCheckpointGlowImg = glowImage;
    map.AnimateCurrentPositionGlow(false);

    engine::RectTransform& bar = UiKit::AddRect(root.transform(), "BottomBar",
                                                {{2.0f * kBarOverhang, kBottomBarHeight},
                                                 {0.0f, 0.0f},
                                                 {0.0f, kBannerRoom},
                                                 {0.5f, 0.0f},
                                                 Vec2{1.0f, 0.0f}});
    engine::Image& barImage = UiKit::AddImage(bar, "map/bottom_bar");
    barImage.type = engine::Image::Type::Sliced;
    barImage.raycastTarget = true;
    engine::ButtonParts garage = UiKit::AddButton(root.transform(), "MapGarageButton", kGarageButton,
                                                  {.sprite = "map/button_garage",
                                                   .pressedSprite = "map/button_garage_pressed",
                                                   .label = MenuUiStyle::Caption(kGaragePointSize),
                                                   .labelPlace = kGarageLabel});
    garage.image.type = engine::Image::Type::Sliced;
    engine::Ref<MenuController> menu(*context.controller);
    garage.button.onClick.AddListener([menu] {
        if (menu) menu->MapOut();
    });
    // Usable once the map is shown (the menu and the map's animation switch it).
    garage.button.SetInteractable(false);
    map.mapGarageBtn = garage.button;
    context.texts->mapGarageText = garage.label;

    // The arrows and the d-pad move the strip while none of its checkpoints has the focus.
    engine::Ref<MapController> self(map);
    context.focus->onMove = [self](engine::FocusNavigator::Direction direction) {
        return self && self->TakeFocusMove(direction);
    };
    // The map stays shown while it builds (its layout must run) and hides itself at the end.
}

}  // namespace game
