#pragma once
// Screenshot: writes the renderer's last finished frame to a PNG file (RGBA). On a window, ask the
// SdlRenderer2D to CaptureNextFrame() first; an off-screen renderer can always be read.
#include <string>

#include "engine/render/Renderer2D.h"

namespace engine {

class Screenshot {
public:
    // False (and logged) when the renderer cannot read back or the file cannot be written.
    static bool WritePng(Renderer2D& renderer, const std::string& path);
};

}  // namespace engine
