#pragma once
// Renderer2D: draws textured, coloured triangles in screen pixels (origin top-left, y down),
// batching consecutive triangles of one texture into one draw call. Two implementations: SDL
// (window or off-screen software surface) and null (draws nothing, counts everything).
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using TextureId = int;  // 0 = no texture (plain colour)

struct Vertex2D {
    Vec2 position;  // screen pixels
    Color color;
    Vec2 uv;  // 0–1 in the texture
};

// How triangles meet what is already drawn: alpha blending (straight alpha, "over"), or additive
// (colour × alpha added to the destination, which keeps its alpha) for glows, flashes and flames.
enum class BlendMode { Alpha, Additive };

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
};

class Renderer2D {
public:
    virtual ~Renderer2D() = default;

    // Output size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // RGBA8 pixels, row-major, width × height; returns 0 on failure. Each uint32_t holds the bytes
    // R, G, B, A in memory order (SDL_PIXELFORMAT_RGBA32; see PixelFormat.h), straight alpha.
    virtual TextureId CreateTexture(int width, int height, std::span<const uint32_t> rgba) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    // Replaces width × height pixels of the texture from (x, y) on with `rgba`, whose rows lie `pitch`
    // pixels apart; false when this renderer does not do it (the caller makes the texture anew).
    virtual bool UpdateTexture(TextureId, int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                               const uint32_t* /*rgba*/, int /*pitch*/) {
        return false;
    }

    virtual void BeginFrame(Color clear) = 0;
    // Appends triangles (indices into vertices, three per triangle) drawn with `blend`; flushes when
    // the texture or the blend mode changes. A renderer overrides this one, or only the alpha-blended
    // one below when it does not tell blend modes apart (each calls the other by default).
    virtual void DrawTriangles(TextureId texture, std::span<const Vertex2D> vertices,
                               std::span<const int> indices, BlendMode blend) {
        (void)blend;
        DrawTriangles(texture, vertices, indices);
    }
    // The same with alpha blending.
    virtual void DrawTriangles(TextureId texture, std::span<const Vertex2D> vertices,
                               std::span<const int> indices) {
        DrawTriangles(texture, vertices, indices, BlendMode::Alpha);
    }
    // Clips following draws to a screen rectangle; width <= 0 clears the clip.
    virtual void SetClip(int x, int y, int width, int height) = 0;
    // Draws what follows into this rectangle of the output: positions and clips are relative to its
    // top-left corner and nothing lands outside it. Width <= 0 gives back the whole output; every frame
    // begins with the whole output. A renderer without pixels ignores it.
    virtual void SetViewport(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
    // Flushes the batch and shows the frame.
    virtual void EndFrame() = 0;

    // The last finished frame as RGBA8 (for screenshots); false when the renderer cannot read back.
    virtual bool ReadPixels(std::vector<uint32_t>& rgba) = 0;

    const RenderStats& LastFrameStats() const { return lastStats; }

    // Never reused within a run, unlike an address: texture caches (the sprite atlas) tell by it
    // whether their textures were made by this very renderer.
    uint64_t InstanceId() const { return instanceId; }

protected:
    RenderStats stats;      // the frame being drawn
    RenderStats lastStats;  // the frame finished last

private:
    static inline std::atomic<uint64_t> nextInstanceId{1};
    uint64_t instanceId = nextInstanceId++;
};

}  // namespace engine
