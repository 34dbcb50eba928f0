/*
 * Restores frame rate, focus and quit flag; memory size and headless mode stay.
 */
#include "engine/core/Application.h"

namespace engine {

void Application::Reset() {
    frameRate = 60;
    focused = true;
    quitRequested = false;
}

}  // namespace engine
