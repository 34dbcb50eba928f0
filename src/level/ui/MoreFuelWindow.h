#pragma once
// MoreFuelWindow: the one-time offer of more fuel when the car is stuck for good. Accepting asks for a
// rewarded video whose success refuels the car; cancelling ends the run. While it shows, the level
// controller ignores further stops of the car. Its tweens run on real time.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace game {

// MoreFuelWindow: the more-fuel offer of a level scene; its object is active exactly while it shows.
class MoreFuelWindow : public engine::Behaviour {
public:
    static constexpr float kBackdropAlpha = 0.65f;
    static constexpr float kShowSeconds = 0.3f;
    // The panel slides up from below the screen (canvas units under its centred place) as it comes in.
    static constexpr float kStartY = -1550.0f;

    // Dims the level behind the panel and takes the pointers that miss the panel.
    engine::Ref<engine::Image> backdrop;
    engine::Ref<engine::RectTransform> window;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::RichText> titleText;
    engine::Ref<engine::RichText> messageText;

    // Adds the click listeners of the two buttons; the scene builder calls it once.
    void ConnectButtons();

    void Show();
    // Hides at once, so the run can go on (or end) in the same frame.
    void Hide();
    bool IsShowing() const;

    // The buttons' actions: the click sound, then the level controller's FuelContinue or FuelCancel.
    void OnAcceptPressed();
    void OnCancelPressed();

private:
    void SetTexts();
};

}  // namespace game
