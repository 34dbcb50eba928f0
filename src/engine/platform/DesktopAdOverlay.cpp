/*
 * Builds the desktop's placeholder advertisement once as a tree of UI objects, then shows it by
 * switching parts on and off and rewriting their texts. Create sets up the root and calls Build,
 * which fills the Refs that the Show and Hide methods use unchecked, so Build has to come first.
 * Clicks travel the other way: the buttons invoke the overlay's events and leave the reaction to
 * whoever listens. No time is counted here; the caller passes the seconds left to SetRemaining,
 * which measures them against the length ShowCover stored.
 */
#include "engine/platform/DesktopAdOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AdCountdownRing.h"
#include "engine/platform/DesktopAdCanvasSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/kit/UiKit.h"

namespace engine {
namespace {

// The game's look: dark rusted plates with amber rims and cream lettering.
constexpr Color kBackdrop = Color::FromHex(0x0d0907);
constexpr Color kAmber = Color::FromHex(0xf0a040);
constexpr Color kCream = Color::FromHex(0xf3e6cc);
constexpr Color kDimCream = Color::FromHex(0xc9a77c);
// The empty part of the countdown ring, dark but still seen on the plate.
constexpr Color kRingTrack = Color::FromHex(0x5a3422);
constexpr Color kInk = Color::FromHex(0x1c0f08);

// Canvas units (reference 1920 × 1080; the panel's children from the panel's centre, y up).
constexpr Vec2 kPanelSize{1200.0f, 720.0f};
// The close button sits in the screen's top-right corner, as on a phone's full-screen advertisement.
constexpr Vec2 kCloseSize{110.0f, 110.0f};
// An offset from the top-right corner with y up, so both parts are negative to move the button
// into the screen.
constexpr Vec2 kCloseFromCorner{-90.0f, -90.0f};
constexpr Vec2 kBadgeSize{150.0f, 76.0f};
constexpr Vec2 kBadgePosition{-405.0f, 288.0f};
constexpr Vec2 kTitlePosition{0.0f, 170.0f};
constexpr Vec2 kKindPosition{0.0f, 38.0f};
constexpr Vec2 kRingSize{190.0f, 190.0f};
// The lower boxes are stacked closely: the ring spans y -25 to -215, the caption (50 high) -223 to
// -273 and the band -282 to -310. Moving or enlarging one means checking its neighbours.
constexpr Vec2 kRingPosition{0.0f, -120.0f};
constexpr Vec2 kCaptionPosition{0.0f, -248.0f};
constexpr Vec2 kBandSize{1056.0f, 28.0f};
constexpr Vec2 kBandPosition{0.0f, -296.0f};
constexpr Vec2 kRivetSize{24.0f, 24.0f};
// The plate's corners inside its rim.
constexpr Vec2 kRivetPositions[] = {
    {-534.0f, 300.0f}, {530.0f, 300.0f}, {-534.0f, -250.0f}, {530.0f, -250.0f}};
constexpr float kBannerHeight = 120.0f;
constexpr Vec2 kBannerBadgeSize{130.0f, 66.0f};
constexpr Vec2 kToastSize{900.0f, 96.0f};
// Measured to the toast's lower edge, since its pivot is at the bottom. With the native banner 120
// units high, 70 units stay free between the two.
constexpr float kToastAboveBottom = 190.0f;

// The overlay's lettering: bold or not, centred on one line of its box, no shadow unless asked.
constexpr LabelStyle Lettering(float pointSize, Color color, bool bold = false) {
    // The effect distance is set although the effect is off, so a caller that switches on a shadow
    // need not choose one; the title overrides it with 5 for its outline.
    return LabelStyle{.pointSize = pointSize,
                      .color = color,
                      .bold = bold,
                      .fit = LabelStyle::Fit::Fixed,
                      .effect = RichText::Effect::None,
                      .effectDistance = 2.0f};
}

// A centred piece of the panel, `position` canvas units from the panel's centre.
constexpr Place OnPanel(Vec2 size, Vec2 position = {}) { return Place{size, {0.5f, 0.5f}, position}; }

}  // namespace

DesktopAdOverlay& DesktopAdOverlay::Create(Scene& persistent) {
    SceneObject& root = persistent.CreateObject(kObjectName);
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    // As the game's own screens: halfway between keeping the full width and the full height.
    root.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    // Transparent for the ordinary canvas system; the overlay system draws it opaque, on top.
    root.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    DesktopAdCanvasSystem::Of(persistent).Register(canvas);
    DesktopAdOverlay& overlay = root.AddComponent<DesktopAdOverlay>();
    // OnDestroy finds the canvas through this Ref to undo the registration above, so it has to be
    // set here.
    overlay.canvas = canvas;
    overlay.Build();
    return overlay;
}

// Looks the system up with GetSystem because Of would create one if it were absent, which is
// unwanted during teardown. The system and the canvas are each checked, so neither has to outlive
// the overlay.
void DesktopAdOverlay::OnDestroy() {
    if (auto* system = gameObject().scene().GetSystem<DesktopAdCanvasSystem>()) {
        if (Canvas* own = canvas.Get()) system->Unregister(*own);
    }
}

// The order sets the layering, as later siblings are drawn over earlier ones: the cover hides both
// banners, and a toast still shows above the cover.
void DesktopAdOverlay::Build() {
    Transform& root = transform();
    banner = BuildBanner(root, false, bannerText, bannerButton);
    nativeBanner = BuildBanner(root, true, nativeBannerText, nativeBannerButton);
    BuildCover(root);
    BuildToast(root);
}

void DesktopAdOverlay::BuildCover(Transform& root) {
    RectTransform& backdrop = UiKit::AddStretched(root, "Cover");
    // Opaque and hit by pointers: the game beneath can neither be seen nor clicked, as on a phone.
    UiKit::AddImage(backdrop, "", kBackdrop).raycastTarget = true;
    // Holding the backdrop means one SetActive switches the panel, the close button and everything
    // on them together.
    cover = backdrop.gameObject();

    Button& panelButton =
        UiKit::AddButton(backdrop.transform(), "Panel", OnPanel(kPanelSize), {.sprite = "ads/panel"}).button;
    panelButton.pressedColor = Color{0.88f, 0.88f, 0.88f, 1.0f};
    panelButton.onClick.AddListener([this] { onCoverClick.Invoke(); });
    coverButton = panelButton;
    // The pieces below are children of the panel's button, placed from its centre and drawn over
    // its plate in the order they are added.
    Transform& p = panelButton.transform();

    UiKit::AddImage(UiKit::AddRect(p, "HazardBand", OnPanel(kBandSize, kBandPosition)), "ads/hazard_band");
    for (Vec2 at : kRivetPositions)
        UiKit::AddImage(UiKit::AddRect(p, "Rivet", OnPanel(kRivetSize, at)), "ads/rivet");

    RectTransform& badge = UiKit::AddRect(p, "Badge", OnPanel(kBadgeSize, kBadgePosition));
    UiKit::AddImage(badge, "ads/badge");
    UiKit::AddLabel(UiKit::AddStretched(badge.transform(), "Text"), Lettering(46.0f, kInk, true), "AD");

    LabelStyle titleStyle = Lettering(210.0f, kAmber, true);
    titleStyle.effect = RichText::Effect::Outline;
    titleStyle.effectColor = kInk;
    titleStyle.effectDistance = 5.0f;
    UiKit::AddText(p, "Title", OnPanel({700.0f, 240.0f}, kTitlePosition), titleStyle, "AD");

    LabelStyle kindStyle = Lettering(56.0f, kCream, true);
    kindStyle.effect = RichText::Effect::Shadow;
    // Created without a text; ShowCover fills in this label and the caption each time a cover
    // comes up.
    kindText = UiKit::AddText(p, "Kind", OnPanel({1100.0f, 80.0f}, kKindPosition), kindStyle);

    RectTransform& ringRect = UiKit::AddRect(p, "Countdown", OnPanel(kRingSize, kRingPosition));
    AdCountdownRing& countdown = ringRect.gameObject().AddComponent<AdCountdownRing>();
    countdown.SetColor(kAmber);
    countdown.trackColor = kRingTrack;
    countdown.thickness = 18.0f;
    // Keeps the ring from taking pointer hits itself, so a click on it can reach the panel behind.
    countdown.raycastTarget = false;
    ring = countdown;
    // Stretched over the ring's own rectangle, so the number sits in the middle of the ring and
    // moves with it.
    secondsText =
        UiKit::AddLabel(UiKit::AddStretched(ringRect.transform(), "Seconds"), Lettering(92.0f, kCream, true));

    captionText = UiKit::AddText(p, "Caption", OnPanel({1100.0f, 50.0f}, kCaptionPosition),
                                 Lettering(32.0f, kDimCream));

    // A sibling of the panel, drawn and hit after it: closing is not a click on the advertisement.
    Button& closeClick =
        UiKit::AddButton(backdrop.transform(), "Close", {kCloseSize, {1.0f, 1.0f}, kCloseFromCorner},
                         {.sprite = "ads/close"})
            .button;
    closeClick.onClick.AddListener([this] { onCloseClick.Invoke(); });
    closeButton = closeClick;

    cover->SetActive(false);
}

// Builds either strip from the same code and returns its object, initially hidden. The label and
// button come back through the reference parameters, so the caller must pass the pair that belongs
// to the same `native` value.
Ref<SceneObject> DesktopAdOverlay::BuildBanner(Transform& root, bool native, Ref<RichText>& label,
                                               Ref<Button>& button) {
    // The banner along the top edge, the native banner along the bottom one, full width.
    Vec2 anchor = native ? Vec2{0.0f, 0.0f} : Vec2{0.0f, 1.0f};
    // The anchors run from x 0 to x 1, so a width of 0 means no more and no less than the parent's
    // width. The pivot's y equals the anchor's y (1 at the top, 0 at the bottom), which makes the
    // strip extend inwards from its edge.
    Button& click =
        UiKit::AddButton(root, native ? "NativeBanner" : "Banner",
                         {{0.0f, kBannerHeight}, anchor, {}, {0.5f, anchor.y}, Vec2{1.0f, anchor.y}},
                         {.sprite = native ? "ads/banner_bottom" : "ads/banner_top"})
            .button;
    RectTransform& strip = *RectTransform::Of(click.gameObject());
    click.pressedColor = Color{0.85f, 0.85f, 0.85f, 1.0f};
    // `native` is captured by value because the parameter is gone by the time a click picks the
    // event.
    click.onClick.AddListener([this, native] { (native ? onNativeBannerClick : onBannerClick).Invoke(); });
    button = click;
    Transform& s = strip.transform();

    RectTransform& badge = UiKit::AddRect(s, "Badge", {kBannerBadgeSize, {0.0f, 0.5f}, {110.0f, 0.0f}});
    UiKit::AddImage(badge, "ads/badge");
    UiKit::AddLabel(UiKit::AddStretched(badge.transform(), "Text"), Lettering(40.0f, kInk, true), "AD");

    LabelStyle labelStyle = Lettering(42.0f, kCream, true);
    labelStyle.effect = RichText::Effect::Shadow;
    label = UiKit::AddText(s, "Label", OnPanel({1200.0f, 70.0f}), labelStyle);

    LabelStyle noteStyle = Lettering(30.0f, kDimCream);
    noteStyle.alignX = TextAlignX::Right;
    UiKit::AddText(s, "Note", {{420.0f, 50.0f}, {1.0f, 0.5f}, {-240.0f, 0.0f}}, noteStyle,
                   "desktop stand-in");

    strip.gameObject().SetActive(false);
    return strip.gameObject();
}

void DesktopAdOverlay::BuildToast(Transform& root) {
    RectTransform& plate =
        UiKit::AddRect(root, "Toast", {kToastSize, {0.5f, 0.0f}, {0.0f, kToastAboveBottom}, {0.5f, 0.0f}});
    // Never in the way of a click.
    UiKit::AddImage(plate, "ads/toast");
    LabelStyle toastStyle = Lettering(44.0f, kCream);
    // The toast's wording comes from the caller and its length is unknown, so it may shrink from
    // 44 down to 24 points to fit the plate.
    toastStyle.fit = LabelStyle::Fit::Shrink;
    toastStyle.minPointSize = 24.0f;
    toastText = UiKit::AddLabel(UiKit::AddStretched(plate.transform(), "Text"), toastStyle);
    toast = plate.gameObject();
    toast->SetActive(false);
}

void DesktopAdOverlay::ShowCover(CoverKind kind, int position, double seconds) {
    // Stored before SetRemaining divides by it. A length of zero or less becomes 1, so a cover of
    // 0 seconds shows an empty ring and "0" instead of dividing by zero.
    coverSeconds = seconds > 0.0 ? seconds : 1.0;
    bool rewarded = kind == CoverKind::RewardedVideo;
    kindText->SetText(rewarded ? "REWARDED VIDEO" : "INTERSTITIAL");
    captionText->SetText(
        rewarded ? fmt::format("Position {}  ·  watch to the end for the reward", position)
                 : fmt::format("Position {}  ·  closes by itself  ·  click the panel to visit", position));
    // Sets ring and number before the cover is switched on, so the previous cover's last values
    // are not seen.
    SetRemaining(seconds);
    cover->SetActive(true);
}

// With 4.2 of 5 seconds left the ring gets 0.84 and the number reads 5. The tiny amount taken off
// before rounding up absorbs floating-point error: 4.0000005 reads 4, not 5.
void DesktopAdOverlay::SetRemaining(double seconds) {
    // A countdown may overshoot its end by part of a frame; clamping keeps the number from going
    // negative.
    seconds = std::max(0.0, seconds);
    ring->SetFraction(static_cast<float>(seconds / coverSeconds));
    // Whole seconds left, counting 5, 4, … 1 as a phone's video does.
    secondsText->SetText(std::to_string(static_cast<int>(std::ceil(seconds - 1e-6))));
}

// Changes visibility alone: the countdown's text and ring keep their last values, so CoverShown,
// not CountdownText, tells whether a cover is up.
void DesktopAdOverlay::HideCover() { cover->SetActive(false); }

void DesktopAdOverlay::ShowBanner(bool native, int position) {
    (native ? nativeBannerText : bannerText)
        ->SetText(fmt::format("{}  ·  position {}", native ? "Native banner" : "Banner", position));
    (native ? nativeBanner : banner)->SetActive(true);
}

// The two banners are independent, so hiding or showing one leaves the other as it is.
void DesktopAdOverlay::HideBanner(bool native) { (native ? nativeBanner : banner)->SetActive(false); }

// A second toast replaces the text of the first, and the plate stays up until HideToast is called.
void DesktopAdOverlay::ShowToast(const std::string& text) {
    toastText->SetText(text);
    toast->SetActive(true);
}

void DesktopAdOverlay::HideToast() { toast->SetActive(false); }

// The queries from here on test their Ref first, so unlike the Show and Hide methods they can be
// asked before Build has run; they then answer false, an empty text or 0.
bool DesktopAdOverlay::CoverShown() const { return cover && cover->activeSelf(); }

bool DesktopAdOverlay::BannerShown(bool native) const {
    const Ref<SceneObject>& strip = native ? nativeBanner : banner;
    return strip && strip->activeSelf();
}

bool DesktopAdOverlay::ToastShown() const { return toast && toast->activeSelf(); }

std::string DesktopAdOverlay::CountdownText() const {
    return secondsText ? secondsText->text() : std::string();
}

std::string DesktopAdOverlay::ToastText() const { return toastText ? toastText->text() : std::string(); }

float DesktopAdOverlay::RingFraction() const { return ring ? ring->fraction() : 0.0f; }

Button* DesktopAdOverlay::CloseButton() const { return closeButton.Get(); }

Button* DesktopAdOverlay::CoverButton() const { return coverButton.Get(); }

// The overlay keeps no ownership through these pointers, and they are null until Build has made
// the buttons.
Button* DesktopAdOverlay::BannerButton(bool native) const {
    return native ? nativeBannerButton.Get() : bannerButton.Get();
}

}  // namespace engine
