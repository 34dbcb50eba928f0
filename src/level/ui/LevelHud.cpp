#include "level/ui/LevelHud.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAction.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "level/ui/HudPlacement.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/MoreFuelWindow.h"
#include "level/ui/WarningSlot.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;

// The art's world units become this many canvas units at scale 1 (its pictures are drawn at 100 pixels
// per unit, so scale 1 shows them pixel for pixel on a 1080p screen).
constexpr float kCanvasUnitsPerArtUnit = 100.0f;
// Canvas units per art pixel of each piece.
constexpr float kDashboardScale = 0.9f;
constexpr float kBarScale = 1.4f;

// Dashboard picture: 700 × 300 pixels; dial centres in its pixels from the bottom-left corner.
constexpr Vec2 kDashboardPixels{700.0f, 300.0f};
constexpr Vec2 kFuelDialCentre{165.0f, 120.0f};
constexpr Vec2 kSpeedDialCentre{350.0f, 150.0f};
constexpr Vec2 kTurboDialCentre{535.0f, 120.0f};
// The dials sweep from 210° (empty, lower left) over the top to −30° (full, lower right); a needle
// drawn pointing up turns by 90° − that angle.
constexpr float kNeedleAtZero = 120.0f;
constexpr float kNeedleAtFull = -120.0f;

constexpr Vec2 kButtonSize{240.0f, 240.0f};
constexpr float kEdgeMargin = 36.0f;
constexpr float kButtonGap = 24.0f;

constexpr Vec2 kBarPixels{600.0f, 64.0f};
// Canvas units from the top edge to the bar's top; the flags standing on the bar take 110 of them.
constexpr float kBarTop = 150.0f;

constexpr Vec2 kWarningSize{500.0f, 150.0f};
constexpr float kWarningPointSize = 52.0f;
constexpr float kWarningY[LevelHud::kWarningSlots] = {190.0f, 30.0f};  // at and above the screen's middle

constexpr Color kTextColour = Color::FromHex(0xfff1d6);
constexpr Color kWarningTextColour = Color::FromHex(0xfff4c2);

engine::RectTransform& AddRect(engine::Transform& parent, std::string name, Vec2 size, Vec2 anchor,
                               Vec2 position = {}, Vec2 pivot = {0.5f, 0.5f}) {
    engine::SceneObject& object = parent.Owner().scene().CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    // Again when the piece wakes: a scene still being built loses the position above.
    if (position != Vec2{}) object.AddComponent<HudPlacement>(position);
    return rect;
}

engine::RectTransform& AddStretched(engine::Transform& parent, std::string name) {
    engine::RectTransform& rect = AddRect(parent, std::move(name), {}, {0.5f, 0.5f});
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

const engine::Sprite* Sprite(const std::string& name) { return engine::SpriteLibrary::Current().Get(name); }

engine::Image& AddImage(engine::RectTransform& rect, const std::string& sprite, Color color = {}) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    if (!sprite.empty()) image.SetSprite(Sprite(sprite));
    image.SetColor(color);
    image.raycastTarget = false;
    return image;
}

// A piece sized from its picture: `scale` canvas units per pixel, pivot at the picture's own pivot.
engine::RectTransform& AddPicture(engine::Transform& parent, std::string name, const std::string& sprite,
                                  float scale, Vec2 anchor, Vec2 position = {}) {
    const engine::Sprite* picture = Sprite(sprite);
    const Vec2 pixels = picture ? picture->size * kCanvasUnitsPerArtUnit : Vec2{100.0f, 100.0f};
    const Vec2 pivot = picture ? picture->pivot : Vec2{0.5f, 0.5f};
    engine::RectTransform& rect = AddRect(parent, std::move(name), pixels * scale, anchor, position, pivot);
    AddImage(rect, sprite);
    return rect;
}

engine::RichText& AddLabel(engine::RectTransform& rect, float pointSize, Color color,
                           engine::RichText::Effect effect = engine::RichText::Effect::Shadow) {
    auto& label = rect.gameObject().AddComponent<engine::RichText>();
    label.SetFontSize(pointSize);
    label.SetColor(color);
    label.bold = true;
    label.alignX = engine::TextAlignX::Center;
    label.alignY = engine::TextAlignY::Middle;
    label.wordWrap = false;
    label.autoSize = true;
    label.fontSizeMax = pointSize;
    label.fontSizeMin = pointSize * 0.5f;
    label.raycastTarget = false;
    label.effect = effect;
    label.effectDistance = 3.0f;
    return label;
}

// A held driving button: its picture changes while held; press and release reach the interface, and
// the keys and pad buttons of `action` press it as a finger would.
engine::Button& AddDrivingButton(engine::Transform& canvas, const char* name, const std::string& sprite,
                                 Vec2 anchor, Vec2 position, engine::InputAction action) {
    engine::RectTransform& rect = AddRect(canvas, name, kButtonSize, anchor, position);
    engine::Image& image = AddImage(rect, sprite);
    image.raycastTarget = true;
    image.preserveAspect = true;
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = engine::Ref<engine::Graphic>(image);
    button.pressedColor = Color{1.0f, 1.0f, 1.0f, 1.0f};  // the pressed picture shows the press
    button.BindAction(action);
    const engine::Sprite* normal = Sprite(sprite);
    const engine::Sprite* pressed = Sprite(sprite + "_pressed");
    engine::Ref<engine::Image> imageRef(image);
    button.onPress.AddListener([imageRef, pressed] {
        if (imageRef && pressed) imageRef->SetSprite(pressed);
    });
    button.onRelease.AddListener([imageRef, normal] {
        if (imageRef) imageRef->SetSprite(normal);
    });
    return button;
}

void AddDistanceBar(engine::Transform& canvas, LevelUIController& ui) {
    const Vec2 barSize = kBarPixels * kBarScale;
    engine::RectTransform& frame =
        AddRect(canvas, "DistanceBar", barSize, {0.5f, 1.0f}, {0.0f, -kBarTop - barSize.y * 0.5f});
    AddImage(frame, "ui/distance_bar_frame");
    engine::RectTransform& fillRect = AddStretched(frame.transform(), "Fill");
    engine::Image& fill = AddImage(fillRect, "ui/distance_bar_fill");
    fill.type = engine::Image::Type::Filled;
    fill.fillOrigin = engine::Image::FillOrigin::Left;
    fill.SetFillAmount(0.0f);
    ui.distanceBar = engine::Ref<engine::Image>(fill);

    // Flags stand on the bar's top edge, x canvas units from its left end.
    const Vec2 top{0.0f, 1.0f};
    AddPicture(frame.transform(), "StartFlag", "ui/distance_marker_start", 1.0f, top);
    for (int i = 0; i < 3; ++i) {
        const bool last = i == 2;
        engine::RectTransform& tent =
            AddPicture(frame.transform(), "SectionFlag" + std::to_string(i + 1),
                       last ? "ui/distance_marker_finish" : "ui/distance_marker_section", 1.0f, top,
                       {barSize.x * static_cast<float>(i + 1) / 3.0f, 0.0f});
        ui.distanceBarTents.push_back(engine::Ref<engine::RectTransform>(tent));
    }
    engine::RectTransform& best =
        AddPicture(frame.transform(), "BestDistanceMarker", "ui/distance_marker_best", 1.0f, top);
    ui.bestDistanceMarker = engine::Ref<engine::RectTransform>(best);
    // The car rides on the bar, wheels on its lower edge.
    engine::RectTransform& carMarker = AddPicture(frame.transform(), "CarMarker", "ui/distance_marker_car",
                                                  0.9f, {0.0f, 0.0f}, {0.0f, 8.0f});
    ui.distanceBarActualDistanceMarker = engine::Ref<engine::RectTransform>(carMarker);
}

engine::SceneObject& AddNeedle(engine::RectTransform& dashboard, const char* name, const std::string& sprite,
                               Vec2 dialCentre) {
    const Vec2 anchor{dialCentre.x / kDashboardPixels.x, dialCentre.y / kDashboardPixels.y};
    return AddPicture(dashboard.transform(), name, sprite, kDashboardScale, anchor).gameObject();
}

void AddDashboard(engine::Transform& canvas, LevelUIController& ui) {
    engine::RectTransform& dashboard = AddRect(canvas, "Dashboard", kDashboardPixels * kDashboardScale,
                                               {0.5f, 0.0f}, {0.0f, kEdgeMargin * 0.5f}, {0.5f, 0.0f});
    AddImage(dashboard, "ui/hud_dashboard");
    ui.fuelIndicator = engine::Ref<engine::SceneObject>(
        AddRect(dashboard.transform(), "FuelIndicator", {}, {kFuelDialCentre.x / kDashboardPixels.x, 0.5f})
            .gameObject());
    ui.turboIndicator = engine::Ref<engine::SceneObject>(
        AddRect(dashboard.transform(), "TurboIndicator", {}, {kTurboDialCentre.x / kDashboardPixels.x, 0.5f})
            .gameObject());
    ui.fuelHand = engine::Ref<engine::SceneObject>(
        AddNeedle(dashboard, "FuelHand", "ui/hud_needle_small", kFuelDialCentre));
    ui.turboHand = engine::Ref<engine::SceneObject>(
        AddNeedle(dashboard, "TurboHand", "ui/hud_needle_small", kTurboDialCentre));
    ui.speedHand = engine::Ref<engine::SceneObject>(
        AddNeedle(dashboard, "SpeedHand", "ui/hud_needle_speed", kSpeedDialCentre));
    ui.fuelHandLeftRightAngle = {kNeedleAtZero, kNeedleAtFull};
    ui.speedHandLeftRightAngle = {kNeedleAtZero, kNeedleAtFull};
    ui.turboHandLeftRightAngle = {kNeedleAtZero, kNeedleAtFull};
}

void AddBulletCounter(engine::Transform& canvas, LevelUIController& ui) {
    const Vec2 size{260.0f, 110.0f};
    engine::RectTransform& panel = AddRect(canvas, "BulletBar", size, {1.0f, 1.0f},
                                           {-kEdgeMargin - size.x * 0.5f, -kEdgeMargin - size.y * 0.5f});
    AddImage(panel, "ui/bullet_panel");
    AddImage(AddRect(panel.transform(), "BulletIcon", {76.0f, 76.0f}, {0.0f, 0.5f}, {62.0f, 0.0f}),
             "ui/icon_bullet");
    engine::RichText& count =
        AddLabel(AddRect(panel.transform(), "BulletCount", {140.0f, 90.0f}, {0.0f, 0.5f}, {172.0f, 0.0f}),
                 60.0f, kTextColour);
    count.SetText("0");
    ui.bulletBar = engine::Ref<engine::SceneObject>(panel.gameObject());
    ui.bulletCounterText = engine::Ref<engine::RichText>(count);
}

void AddWarningSlots(engine::Transform& canvas, LevelUIController& ui) {
    for (int i = 0; i < LevelHud::kWarningSlots; ++i) {
        engine::RectTransform& rect = AddRect(canvas, "Warning" + std::to_string(i + 1), kWarningSize,
                                              {0.5f, 0.5f}, {0.0f, kWarningY[i]});
        // The panel first, so the text draws over it.
        engine::Image& panel = AddImage(rect, "ui/warning_panel");
        engine::RichText& text =
            AddLabel(rect, kWarningPointSize, kWarningTextColour, engine::RichText::Effect::Outline);
        text.effectColor = Color{0.25f, 0.02f, 0.02f, 0.9f};
        auto& slot = rect.gameObject().AddComponent<WarningSlot>();
        slot.label = engine::Ref<engine::RichText>(text);
        slot.panel = engine::Ref<engine::Image>(panel);
        rect.gameObject().SetActive(false);
        ui.warningTexts.push_back(engine::Ref<engine::RichText>(text));
    }
}

engine::Image& AddDimmer(engine::Transform& canvas, const char* name, float alpha, bool active) {
    engine::RectTransform& rect = AddStretched(canvas, name);
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetColor(Color{0.0f, 0.0f, 0.0f, alpha});
    // A dimmer over the interface takes the pointers that would reach what it covers.
    image.raycastTarget = true;
    rect.gameObject().SetActive(active);
    return image;
}

MoreFuelWindow& AddMoreFuelWindow(engine::Transform& canvas) {
    engine::RectTransform& root = AddStretched(canvas, "MoreFuelWindow");
    auto& window = root.gameObject().AddComponent<MoreFuelWindow>();
    window.backdrop =
        engine::Ref<engine::Image>(AddImage(AddStretched(root.transform(), "Backdrop"), "",
                                            Color{0.0f, 0.0f, 0.0f, MoreFuelWindow::kBackdropAlpha}));
    window.backdrop->raycastTarget = true;

    // The window picture is 600 × 500 pixels with a 150-pixel header.
    constexpr float scale = 1.4f;
    engine::RectTransform& panel =
        AddRect(root.transform(), "Panel", Vec2{600.0f, 500.0f} * scale, {0.5f, 0.5f});
    engine::Image& panelImage = AddImage(panel, "ui/window_pause");
    panelImage.raycastTarget = true;
    window.window = engine::Ref<engine::RectTransform>(panel);

    engine::RichText& title =
        AddLabel(AddRect(panel.transform(), "Title", {680.0f, 120.0f}, {0.5f, 1.0f}, {0.0f, -100.0f}), 64.0f,
                 kTextColour);
    window.titleText = engine::Ref<engine::RichText>(title);

    AddImage(AddRect(panel.transform(), "FuelIcon", {170.0f, 170.0f}, {0.5f, 0.5f}, {-110.0f, 50.0f}),
             "ui/icon_fuel");
    engine::RichText& reward =
        AddLabel(AddRect(panel.transform(), "Reward", {240.0f, 120.0f}, {0.5f, 0.5f}, {100.0f, 50.0f}), 80.0f,
                 Color::FromHex(0x9be36b));
    reward.SetText("+25%");

    engine::RichText& message =
        AddLabel(AddRect(panel.transform(), "Message", {700.0f, 80.0f}, {0.5f, 0.5f}, {0.0f, -85.0f}), 40.0f,
                 kTextColour);
    window.messageText = engine::Ref<engine::RichText>(message);

    engine::RectTransform& accept = AddRect(panel.transform(), "AcceptButton", Vec2{360.0f, 130.0f} * scale,
                                            {0.5f, 0.0f}, {0.0f, 125.0f});
    engine::Image& acceptImage = AddImage(accept, "ui/button_wide_green");
    acceptImage.raycastTarget = true;
    AddImage(AddRect(accept.transform(), "AdIcon", {110.0f, 110.0f}, {0.5f, 0.5f}, {0.0f, 6.0f}),
             "ui/icon_ad");
    auto& acceptButton = accept.gameObject().AddComponent<engine::Button>();
    acceptButton.targetGraphic = engine::Ref<engine::Graphic>(acceptImage);
    window.acceptButton = engine::Ref<engine::Button>(acceptButton);

    engine::RectTransform& cancel =
        AddRect(panel.transform(), "CancelButton", {130.0f, 130.0f}, {1.0f, 1.0f}, {-20.0f, -20.0f});
    engine::Image& cancelImage = AddImage(cancel, "ui/button_round_off");
    cancelImage.raycastTarget = true;
    AddImage(AddRect(cancel.transform(), "CloseIcon", {80.0f, 80.0f}, {0.5f, 0.5f}), "ui/icon_close");
    auto& cancelButton = cancel.gameObject().AddComponent<engine::Button>();
    cancelButton.targetGraphic = engine::Ref<engine::Graphic>(cancelImage);
    window.cancelButton = engine::Ref<engine::Button>(cancelButton);

    window.ConnectButtons();
    root.gameObject().SetActive(false);
    return window;
}

}  // namespace

LevelHudParts LevelHud::Build(engine::Scene& scene) {
    LevelHudParts parts;
    engine::SceneObject& canvasObject = scene.CreateObject("LevelCanvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    // Wide screens keep the full height; Init switches 4:3 screens to the full width.
    scaler.SetMatchWidthOrHeight(1.0f);
    auto& ui = canvasObject.AddComponent<LevelUIController>();
    ui.canvasScaler = engine::Ref<engine::CanvasScaler>(scaler);
    ui.btnBgs = {Sprite("ui/button_round_on"), Sprite("ui/button_round_off")};
    engine::Transform& canvas = canvasObject.transform();

    AddDistanceBar(canvas, ui);
    AddDashboard(canvas, ui);
    AddBulletCounter(canvas, ui);

    // Tilt buttons on the left, gas in the right corner with the turbo beside it.
    const float firstX = kEdgeMargin + kButtonSize.x * 0.5f;
    const float secondX = firstX + kButtonSize.x + kButtonGap;
    const float y = kEdgeMargin + kButtonSize.y * 0.5f;
    engine::Button& left = AddDrivingButton(canvas, "TurnLeftButton", "ui/button_tilt_left", {0.0f, 0.0f},
                                            {firstX, y}, engine::InputAction::TiltBack);
    engine::Button& right = AddDrivingButton(canvas, "TurnRightButton", "ui/button_tilt_right", {0.0f, 0.0f},
                                             {secondX, y}, engine::InputAction::TiltForward);
    engine::Button& turbo = AddDrivingButton(canvas, "TurboButton", "ui/button_turbo", {1.0f, 0.0f},
                                             {-secondX, y}, engine::InputAction::Turbo);
    engine::Button& gas = AddDrivingButton(canvas, "GasButton", "ui/button_gas", {1.0f, 0.0f}, {-firstX, y},
                                           engine::InputAction::Gas);
    engine::Ref<LevelUIController> uiRef(ui);
    gas.onPress.AddListener([uiRef] {
        if (uiRef) uiRef->GasDown();
    });
    gas.onRelease.AddListener([uiRef] {
        if (uiRef) uiRef->GasUp();
    });
    turbo.onPress.AddListener([uiRef] {
        if (uiRef) uiRef->TurboDown();
    });
    turbo.onRelease.AddListener([uiRef] {
        if (uiRef) uiRef->TurboUp();
    });
    left.onPress.AddListener([uiRef] {
        if (uiRef) uiRef->TurnLeft();
    });
    left.onRelease.AddListener([uiRef] {
        if (uiRef) uiRef->TurnUp();
    });
    right.onPress.AddListener([uiRef] {
        if (uiRef) uiRef->TurnRight();
    });
    right.onRelease.AddListener([uiRef] {
        if (uiRef) uiRef->TurnUp();
    });
    ui.gasButton = engine::Ref<engine::RectTransform>(*engine::RectTransform::Of(gas.gameObject()));
    ui.turboButton = engine::Ref<engine::RectTransform>(*engine::RectTransform::Of(turbo.gameObject()));
    ui.turnLeftButton = engine::Ref<engine::RectTransform>(*engine::RectTransform::Of(left.gameObject()));
    ui.turnRightButton = engine::Ref<engine::RectTransform>(*engine::RectTransform::Of(right.gameObject()));

    AddWarningSlots(canvas, ui);
    // The hint dimmer lies among the buttons' siblings, so a hint can lift one button above it.
    ui.tutorialFader = engine::Ref<engine::Image>(AddDimmer(canvas, "TutorialFader", 0.0f, false));
    // The level opens from black; Init fades it out.
    ui.fader = engine::Ref<engine::Image>(AddDimmer(canvas, "Fader", 1.0f, true));
    MoreFuelWindow& window = AddMoreFuelWindow(canvas);
    ui.moreFuelWindow = engine::Ref<MoreFuelWindow>(window);

    parts.canvas = engine::Ref<engine::SceneObject>(canvasObject);
    parts.ui = uiRef;
    parts.moreFuelWindow = engine::Ref<MoreFuelWindow>(window);
    parts.gasButton = engine::Ref<engine::Button>(gas);
    parts.turboButton = engine::Ref<engine::Button>(turbo);
    parts.tiltLeftButton = engine::Ref<engine::Button>(left);
    parts.tiltRightButton = engine::Ref<engine::Button>(right);
    return parts;
}

}  // namespace game
