#include "level/ui/LevelHud.h"

#include <cmath>
#include <span>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAction.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/kit/UiKit.h"
#include "level/LevelController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/LevelUiStyle.h"
#include "level/ui/MoreFuelWindow.h"
#include "level/ui/WarningSlot.h"

namespace game {

namespace {

using engine::Color;
using engine::Place;
using engine::UiKit;
using engine::Vec2;

// The art's world units become this many canvas units at scale 1 (its pictures are drawn at 100 pixels
// per unit, so scale 1 shows them pixel for pixel on a 1080p screen).
constexpr float kCanvasUnitsPerArtUnit = 100.0f;
// Canvas units per art pixel of each piece. The dashboard's is the largest at which it keeps clear of the
// driving buttons on the narrowest canvas it meets (16:10, 1728 units wide).
constexpr float kDashboardScale = 0.8f;
constexpr float kBarScale = 1.4f;

// Dashboard picture: 780 × 300 pixels (its art's view box, drawn in its own shape); dial centres in its
// pixels from the bottom-left corner (content/art/STYLE.md, appendix D).
constexpr Vec2 kDashboardPixels{780.0f, 300.0f};
constexpr Vec2 kFuelDialCentre{172.0f, 120.0f};
constexpr Vec2 kSpeedDialCentre{390.0f, 150.0f};
constexpr Vec2 kTurboDialCentre{608.0f, 120.0f};
// The dials' printed scales sweep from 210° (empty, lower left) over the top to −30° (full, lower
// right); a needle drawn pointing up turns by 90° − that angle.
constexpr float kNeedleAtZero = 120.0f;
constexpr float kNeedleAtFull = -120.0f;
// The speed dial's printed scale runs to 100 km/h; the needle's full deflection is the interface's top
// speed (LevelUIController::kMaxSpeed world units per second, in km/h as the run's figures count them),
// a little past the last mark.
constexpr float kSpeedScaleKmh = 100.0f;
constexpr float kNeedleAtTopSpeed = kNeedleAtZero - (kNeedleAtZero - kNeedleAtFull) *
                                                        LevelUIController::kMaxSpeed *
                                                        LevelController::kSpeedFactor / kSpeedScaleKmh;
// Scale numbers on the dials' faces, inside the marks: a share of the sweep and its text. Sizes and
// distances from the centre in the art's pixels.
struct ScaleMark {
    float share;
    const char* text;
    float scale = 1.0f;  // of the dial's size: the half sign's small figures need more to read alike
};
constexpr ScaleMark kSpeedMarks[] = {{0.0f, "0"}, {0.25f, "25"}, {0.5f, "50"}, {0.75f, "75"}, {1.0f, "100"}};
constexpr ScaleMark kTankMarks[] = {{0.0f, "0"}, {0.5f, "½", 1.5f}, {1.0f, "1"}};
// Inside the marks' inner ends (speed 73, fuel and turbo 50), clear of the hub, the km/h legend and the
// pump and flame pictures.
constexpr float kSpeedMarkRadius = 56.0f;
constexpr float kSpeedMarkPointSize = 26.0f;
constexpr float kTankMarkRadius = 35.0f;
constexpr float kTankMarkPointSize = 26.0f;
constexpr Color kMarkColour = Color::FromHex(0x1c1a24);  // the marks' ink

constexpr Vec2 kButtonSize{240.0f, 240.0f};
constexpr float kEdgeMargin = 36.0f;
constexpr float kButtonGap = 24.0f;

constexpr Vec2 kBarPixels{600.0f, 64.0f};
// Canvas units from the top edge to the bar's top; the flags standing on the bar take 110 of them.
constexpr float kBarTop = 150.0f;

constexpr Vec2 kWarningSize{500.0f, 150.0f};
constexpr float kWarningY[LevelHud::kWarningSlots] = {190.0f, 30.0f};  // at and above the screen's middle

constexpr engine::LabelStyle kWarningStyle{.pointSize = 52.0f,
                                           .color = LevelUiStyle::kTitleColour,
                                           .effect = engine::RichText::Effect::Outline,
                                           .effectColor = {0.25f, 0.02f, 0.02f, 0.9f}};

// The bullet counter in the top-right corner: its icon and count from the panel's left edge.
constexpr Vec2 kBulletPanelSize{260.0f, 110.0f};
constexpr Place kBulletIcon{{76.0f, 76.0f}, {0.0f, 0.5f}, {62.0f, 0.0f}};
constexpr Place kBulletCount{{140.0f, 90.0f}, {0.0f, 0.5f}, {172.0f, 0.0f}};

// The more-fuel window: the pause window's picture (600 × 500 pixels with a 150-pixel header) at 1.4
// canvas units per pixel; its pieces from the panel's centre, the title from its top edge and the
// accept button from its foot.
constexpr Vec2 kFuelWindowPixels{600.0f, 500.0f};
constexpr float kFuelWindowScale = 1.4f;
constexpr Place kFuelTitle{{680.0f, 120.0f}, {0.5f, 1.0f}, {0.0f, -100.0f}};
constexpr Place kFuelIcon{{170.0f, 170.0f}, {0.5f, 0.5f}, {-110.0f, 50.0f}};
constexpr Place kFuelReward{{240.0f, 120.0f}, {0.5f, 0.5f}, {100.0f, 50.0f}};
constexpr engine::LabelStyle kFuelRewardStyle{.pointSize = 80.0f, .color = Color::FromHex(0x9be36b)};
constexpr Place kFuelMessage{{700.0f, 80.0f}, {0.5f, 0.5f}, {0.0f, -85.0f}};
// Two lines where a translation is long, rather than letters too small to read.
constexpr engine::LabelStyle kFuelMessageStyle{
    .pointSize = 40.0f, .color = LevelUiStyle::kTextColour, .fit = engine::LabelStyle::Fit::Wrap};
constexpr Place kAcceptButton{Vec2{360.0f, 130.0f} * kFuelWindowScale, {0.5f, 0.0f}, {0.0f, 125.0f}};
constexpr Place kAcceptIcon{{110.0f, 110.0f}, {0.5f, 0.5f}, {0.0f, 6.0f}};
constexpr Place kCancelButton{{130.0f, 130.0f}, {1.0f, 1.0f}, {-20.0f, -20.0f}};
constexpr Place kCancelIcon{{80.0f, 80.0f}};

// A piece sized from its picture: `scale` canvas units per pixel, pivot at the picture's own pivot.
engine::RectTransform& AddScaledPicture(engine::Transform& parent, std::string name,
                                        const std::string& sprite, float scale, Vec2 anchor,
                                        Vec2 position = {}) {
    const engine::Sprite* picture = UiKit::SpriteNamed(sprite);
    const Vec2 pixels = picture ? picture->size * kCanvasUnitsPerArtUnit : Vec2{100.0f, 100.0f};
    const Vec2 pivot = picture ? picture->pivot : Vec2{0.5f, 0.5f};
    engine::RectTransform& rect =
        UiKit::AddRect(parent, std::move(name), {pixels * scale, anchor, position, pivot});
    UiKit::AddImage(rect, sprite);
    return rect;
}

// A held driving button: its picture changes while held; press and release reach the interface, and
// the keys and pad buttons of `action` press it as a finger would.
engine::Button& AddDrivingButton(engine::Transform& canvas, const char* name, const std::string& sprite,
                                 Vec2 anchor, Vec2 position, engine::InputAction action) {
    engine::Button& button =
        UiKit::AddButton(canvas, name, {kButtonSize, anchor, position},
                         {.sprite = sprite, .pressedSprite = sprite + "_pressed", .preserveAspect = true})
            .button;
    button.BindAction(action);
    return button;
}

void AddDistanceBar(engine::Transform& canvas, LevelUIController& ui) {
    const Vec2 barSize = kBarPixels * kBarScale;
    engine::RectTransform& frame =
        UiKit::AddRect(canvas, "DistanceBar", {barSize, {0.5f, 1.0f}, {0.0f, -kBarTop - barSize.y * 0.5f}});
    UiKit::AddImage(frame, "ui/distance_bar_frame");
    engine::RectTransform& fillRect = UiKit::AddStretched(frame.transform(), "Fill");
    engine::Image& fill = UiKit::AddImage(fillRect, "ui/distance_bar_fill");
    fill.type = engine::Image::Type::Filled;
    fill.fillOrigin = engine::Image::FillOrigin::Left;
    fill.SetFillAmount(0.0f);
    ui.distanceBar = engine::Ref<engine::Image>(fill);

    // Flags stand on the bar's top edge, x canvas units from its left end.
    const Vec2 top{0.0f, 1.0f};
    AddScaledPicture(frame.transform(), "StartFlag", "ui/distance_marker_start", 1.0f, top);
    for (int i = 0; i < 3; ++i) {
        const bool last = i == 2;
        engine::RectTransform& tent =
            AddScaledPicture(frame.transform(), "SectionFlag" + std::to_string(i + 1),
                             last ? "ui/distance_marker_finish" : "ui/distance_marker_section", 1.0f, top,
                             {barSize.x * static_cast<float>(i + 1) / 3.0f, 0.0f});
        ui.distanceBarTents.push_back(engine::Ref<engine::RectTransform>(tent));
    }
    engine::RectTransform& best =
        AddScaledPicture(frame.transform(), "BestDistanceMarker", "ui/distance_marker_best", 1.0f, top);
    ui.bestDistanceMarker = engine::Ref<engine::RectTransform>(best);
    // The car rides on the bar, wheels on its lower edge.
    engine::RectTransform& carMarker = AddScaledPicture(
        frame.transform(), "CarMarker", "ui/distance_marker_car", 0.9f, {0.0f, 0.0f}, {0.0f, 8.0f});
    ui.distanceBarActualDistanceMarker = engine::Ref<engine::RectTransform>(carMarker);
}

engine::SceneObject& AddNeedle(engine::RectTransform& dashboard, const char* name, const std::string& sprite,
                               Vec2 dialCentre) {
    const Vec2 anchor{dialCentre.x / kDashboardPixels.x, dialCentre.y / kDashboardPixels.y};
    return AddScaledPicture(dashboard.transform(), name, sprite, kDashboardScale, anchor).gameObject();
}

// The empty rectangle the fuel or turbo gauge's blinking hangs on, under its dial.
engine::SceneObject& AddIndicator(engine::RectTransform& dashboard, const char* name, Vec2 dialCentre) {
    return UiKit::AddRect(dashboard.transform(), name, {{}, {dialCentre.x / kDashboardPixels.x, 0.5f}})
        .gameObject();
}

// The numbers of one dial's scale, under its needle.
void AddScaleMarks(engine::RectTransform& dashboard, const char* dial, Vec2 dialCentre, float radius,
                   float pointSize, std::span<const ScaleMark> marks) {
    const Vec2 anchor{dialCentre.x / kDashboardPixels.x, dialCentre.y / kDashboardPixels.y};
    for (const ScaleMark& mark : marks) {
        const engine::LabelStyle style{.pointSize = pointSize * mark.scale * kDashboardScale,
                                       .color = kMarkColour,
                                       .fit = engine::LabelStyle::Fit::Fixed,
                                       .effect = engine::RichText::Effect::None};
        const float degrees = 210.0f - 240.0f * mark.share;
        const Vec2 at = Vec2{std::cos(degrees * engine::kDeg2Rad), std::sin(degrees * engine::kDeg2Rad)} *
                        radius * kDashboardScale;
        const Vec2 box = Vec2{pointSize * 2.0f, pointSize * 1.5f} * mark.scale * kDashboardScale;
        UiKit::AddText(dashboard.transform(), std::string(dial) + "Mark" + mark.text, {box, anchor, at},
                       style, mark.text);
    }
}

void AddDashboard(engine::Transform& canvas, LevelUIController& ui) {
    engine::RectTransform& dashboard = UiKit::AddRect(
        canvas, "Dashboard",
        {kDashboardPixels * kDashboardScale, {0.5f, 0.0f}, {0.0f, kEdgeMargin * 0.5f}, {0.5f, 0.0f}});
    UiKit::AddImage(dashboard, "ui/hud_dashboard");
    AddScaleMarks(dashboard, "Fuel", kFuelDialCentre, kTankMarkRadius, kTankMarkPointSize, kTankMarks);
    AddScaleMarks(dashboard, "Speed", kSpeedDialCentre, kSpeedMarkRadius, kSpeedMarkPointSize, kSpeedMarks);
    AddScaleMarks(dashboard, "Turbo", kTurboDialCentre, kTankMarkRadius, kTankMarkPointSize, kTankMarks);
    ui.fuelIndicator =
        engine::Ref<engine::SceneObject>(AddIndicator(dashboard, "FuelIndicator", kFuelDialCentre));
    ui.turboIndicator =
        engine::Ref<engine::SceneObject>(AddIndicator(dashboard, "TurboIndicator", kTurboDialCentre));
    ui.fuelHand = engine::Ref<engine::SceneObject>(
        AddNeedle(dashboard, "FuelHand", "ui/hud_needle_small", kFuelDialCentre));
    ui.turboHand = engine::Ref<engine::SceneObject>(
        AddNeedle(dashboard, "TurboHand", "ui/hud_needle_small", kTurboDialCentre));
    ui.speedHand = engine::Ref<engine::SceneObject>(
        AddNeedle(dashboard, "SpeedHand", "ui/hud_needle_speed", kSpeedDialCentre));
    ui.fuelHandLeftRightAngle = {kNeedleAtZero, kNeedleAtFull};
    ui.speedHandLeftRightAngle = {kNeedleAtZero, kNeedleAtTopSpeed};
    ui.turboHandLeftRightAngle = {kNeedleAtZero, kNeedleAtFull};
}

void AddBulletCounter(engine::Transform& canvas, LevelUIController& ui) {
    engine::RectTransform& panel = UiKit::AddRect(
        canvas, "BulletBar",
        {kBulletPanelSize,
         {1.0f, 1.0f},
         {-kEdgeMargin - kBulletPanelSize.x * 0.5f, -kEdgeMargin - kBulletPanelSize.y * 0.5f}});
    UiKit::AddImage(panel, "ui/bullet_panel");
    UiKit::AddImage(UiKit::AddRect(panel.transform(), "BulletIcon", kBulletIcon), "ui/icon_bullet");
    engine::RichText& count =
        UiKit::AddText(panel.transform(), "BulletCount", kBulletCount, LevelUiStyle::Caption(60.0f), "0");
    ui.bulletBar = engine::Ref<engine::SceneObject>(panel.gameObject());
    ui.bulletCounterText = engine::Ref<engine::RichText>(count);
}

void AddWarningSlots(engine::Transform& canvas, LevelUIController& ui) {
    for (int i = 0; i < LevelHud::kWarningSlots; ++i) {
        engine::RectTransform& rect = UiKit::AddRect(canvas, "Warning" + std::to_string(i + 1),
                                                     {kWarningSize, {0.5f, 0.5f}, {0.0f, kWarningY[i]}});
        // The panel first, so the text draws over it.
        engine::Image& panel = UiKit::AddImage(rect, "ui/warning_panel");
        engine::RichText& text = UiKit::AddLabel(rect, kWarningStyle);
        auto& slot = rect.gameObject().AddComponent<WarningSlot>();
        slot.label = engine::Ref<engine::RichText>(text);
        slot.panel = engine::Ref<engine::Image>(panel);
        rect.gameObject().SetActive(false);
        ui.warningTexts.push_back(engine::Ref<engine::RichText>(text));
    }
}

engine::Image& AddDimmer(engine::Transform& canvas, const char* name, float alpha, bool active) {
    engine::RectTransform& rect = UiKit::AddStretched(canvas, name);
    engine::Image& image = UiKit::AddImage(rect, "", Color{0.0f, 0.0f, 0.0f, alpha});
    // A dimmer over the interface takes the pointers that would reach what it covers.
    image.raycastTarget = true;
    rect.gameObject().SetActive(active);
    return image;
}

MoreFuelWindow& AddMoreFuelWindow(engine::Transform& canvas) {
    engine::RectTransform& root = UiKit::AddStretched(canvas, "MoreFuelWindow");
    auto& window = root.gameObject().AddComponent<MoreFuelWindow>();
    window.backdrop =
        engine::Ref<engine::Image>(UiKit::AddImage(UiKit::AddStretched(root.transform(), "Backdrop"), "",
                                                   Color{0.0f, 0.0f, 0.0f, MoreFuelWindow::kBackdropAlpha}));
    window.backdrop->raycastTarget = true;

    engine::RectTransform& panel =
        UiKit::AddRect(root.transform(), "Panel", {kFuelWindowPixels * kFuelWindowScale});
    engine::Image& panelImage = UiKit::AddImage(panel, "ui/window_pause");
    panelImage.raycastTarget = true;
    window.window = engine::Ref<engine::RectTransform>(panel);
    engine::Transform& p = panel.transform();

    window.titleText =
        engine::Ref<engine::RichText>(UiKit::AddText(p, "Title", kFuelTitle, LevelUiStyle::Caption(64.0f)));
    UiKit::AddImage(UiKit::AddRect(p, "FuelIcon", kFuelIcon), "ui/icon_fuel");
    UiKit::AddText(p, "Reward", kFuelReward, kFuelRewardStyle, "+25%");
    window.messageText =
        engine::Ref<engine::RichText>(UiKit::AddText(p, "Message", kFuelMessage, kFuelMessageStyle));

    engine::ButtonParts accept =
        UiKit::AddButton(p, "AcceptButton", kAcceptButton,
                         {.sprite = "ui/button_wide_green", .icon = "ui/icon_ad", .iconPlace = kAcceptIcon});
    window.acceptButton = engine::Ref<engine::Button>(accept.button);
    engine::ButtonParts cancel = UiKit::AddButton(
        p, "CancelButton", kCancelButton,
        {.sprite = "ui/button_round_off", .icon = "ui/icon_close", .iconPlace = kCancelIcon});
    window.cancelButton = engine::Ref<engine::Button>(cancel.button);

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
    ui.btnBgs = {UiKit::SpriteNamed("ui/button_round_on"), UiKit::SpriteNamed("ui/button_round_off")};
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
