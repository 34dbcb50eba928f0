#pragma once
// DesktopAdOverlay: what the desktop's stand-in advertisements look like. One root object in the
// persistent scene (so it survives scene changes) with its own canvas drawn over every other one:
//   - the cover: an opaque backdrop over the whole game with a framed "AD" panel, the kind and position
//     of the advertisement, a countdown ring with the seconds left and a close button;
//   - a banner strip along the top (banner) and one along the bottom (native banner);
//   - a toast above the bottom strip.
// Everything starts hidden. It only shows what it is told; the DesktopAdComponent decides, and hears
// about the player's clicks through the events.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class AdCountdownRing;
class Button;
class Canvas;
class RectTransform;
class RichText;
class Scene;
class SceneObject;
class Transform;

class DesktopAdOverlay : public Behaviour {
public:
    // Above every canvas the game makes, so pointer hits find the overlay first.
    static constexpr int kSortingOrder = 30000;
    static constexpr const char* kObjectName = "DesktopAdOverlay";

    enum class CoverKind { Interstitial, RewardedVideo };

    // Builds the overlay on a new root object of `persistent`, everything hidden.
    static DesktopAdOverlay& Create(Scene& persistent);

    void OnDestroy() override;

    void ShowCover(CoverKind kind, int position, double seconds);
    // The countdown's seconds left (the ring and the number).
    void SetRemaining(double seconds);
    void HideCover();
    void ShowBanner(bool native, int position);
    void HideBanner(bool native);
    void ShowToast(const std::string& text);
    void HideToast();

    bool CoverShown() const;
    bool BannerShown(bool native) const;
    bool ToastShown() const;
    // The texts as shown (tests and screenshots read them).
    std::string CountdownText() const;
    std::string ToastText() const;
    float RingFraction() const;
    Button* CloseButton() const;              // not owning
    Button* CoverButton() const;              // not owning
    Button* BannerButton(bool native) const;  // not owning

    // The panel was clicked (a click on the advertisement), the close button was clicked, the top or
    // the bottom banner strip was clicked.
    UiEvent onCoverClick;
    UiEvent onCloseClick;
    UiEvent onBannerClick;
    UiEvent onNativeBannerClick;

private:
    void Build();
    void BuildCover(Transform& root);
    Ref<SceneObject> BuildBanner(Transform& root, bool native, Ref<RichText>& label, Ref<Button>& button);
    void BuildToast(Transform& root);

    Ref<Canvas> canvas;
    Ref<SceneObject> cover;
    Ref<SceneObject> banner;
    Ref<SceneObject> nativeBanner;
    Ref<SceneObject> toast;
    Ref<RichText> kindText;
    Ref<RichText> captionText;
    Ref<RichText> secondsText;
    Ref<RichText> toastText;
    Ref<RichText> bannerText;
    Ref<RichText> nativeBannerText;
    Ref<AdCountdownRing> ring;
    Ref<Button> closeButton;
    Ref<Button> coverButton;
    Ref<Button> bannerButton;
    Ref<Button> nativeBannerButton;
    double coverSeconds = 1.0;
};

}  // namespace engine
