/*
 * Asks the renderer for its frame, checks the pixel count against the current size, then passes
 * both to ImageFile.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

namespace engine {

bool Screenshot::WritePng(Renderer2D& renderer, const std::string& path) {
    std::vector<uint32_t> pixels;
    if (!renderer.ReadPixels(pixels)) {
        Log::Error("Screenshot \"{}\": this renderer cannot read its frame back", path);
        return false;
    }
    const int w = renderer.Width(), h = renderer.Height();
    // A window's captured frame keeps its old size while Width() and Height() are live, so a
    // resize in between ends here.
    if (pixels.size() != static_cast<size_t>(w) * h) {
        Log::Error("Screenshot \"{}\": read {} pixels for a {} x {} frame", path, pixels.size(), w, h);
        return false;
    }
    if (!ImageFile::WritePng(path, w, h, pixels)) return false;
    Log::Info("Screenshot written to {} ({} x {})", path, w, h);
    return true;
}

}  // namespace engine
