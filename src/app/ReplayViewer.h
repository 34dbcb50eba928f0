#pragma once
// ReplayViewer: watching a replay in a window. The keys are the viewer's, never the run's: Space or P
// pauses and goes on, 1 to 4 choose 0.5×, 1×, 2× and 4× (← and → a step slower or faster), End or S
// skips to the end of the recorded run, Esc or Q closes the window. A small panel in the top right corner
// says that a replay is showing, how fast, and the keys. The window keeps its focus changes to itself:
// a replay does not pause when the window is left.
#include <SDL.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RichText;
class Scene;
}  // namespace engine

namespace game {

class ReplayPlayer;

class ReplayViewer : public engine::Behaviour {
public:
    static constexpr double kSpeeds[] = {0.5, 1.0, 2.0, 4.0};
    static constexpr int kOverlayOrder = 500;  // above the level's canvases

    engine::Ref<ReplayPlayer> player;
    // Index into kSpeeds.
    int speedIndex = 1;
    bool paused = false;
    bool skipping = false;

    // For the frame loop.
    bool TakeEvent(const SDL_Event& event);
    double Speed() const { return paused ? 0.0 : kSpeeds[speedIndex]; }
    bool FastForward();
    void Idle();

    // The speed index of a --replay-speed value (0.5, 1, 2 or 4); -1 for another.
    static int SpeedIndexOf(double speed);

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void BuildPanel(engine::Scene& scene);
    void ShowState();

    engine::Ref<engine::Image> stateIcon;
    engine::Ref<engine::RichText> stateText;
    engine::Ref<engine::RichText> titleText;
    int loadedListener = 0;
    bool drawnPaused = false;
};

}  // namespace game
