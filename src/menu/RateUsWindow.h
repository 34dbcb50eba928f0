#pragma once
// RateUsWindow: the rate-the-game window. Its button opens the game's store page (the address is a build
// setting, opened through the platform bridge) and closes the window; the menu's close action closes it
// too. Nothing in the game opens it by itself: its opening is bound in the scene. Published as I.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class RichText;
}  // namespace engine

namespace game {

// RateUsWindow: the store-page window and its texts.
class RateUsWindow : public engine::Behaviour {
public:
    static constexpr float kFaderAlpha = 0.65f;
    // The store page the phone's platform opens for the game's store application identifier.
    static constexpr const char* kStoreScheme = "market://details?id=";

    static inline engine::Ref<RateUsWindow> I;

    engine::Ref<engine::RectTransform> window;
    engine::Ref<engine::RectTransform> windowCanvasRT;
    engine::Ref<engine::Image> faderImage;
    engine::Ref<engine::RichText> rateUsHeaderText;
    engine::Ref<engine::RichText> rateUsLikeItText;
    engine::Ref<engine::RichText> rateUsGiveUs5Text;
    engine::Ref<engine::RichText> rateUsButtonText;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetText();
    void ShowRateUs(float delay);
    void HideRateUs(float delay);
    void OnRateUsButtonClick();
    // The window is shown (active) and not moving.
    bool IsOpenAndStill() const;

private:
    int languageListener = 0;
};

}  // namespace game
