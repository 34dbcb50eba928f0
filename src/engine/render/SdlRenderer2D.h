#pragma once
// SdlRenderer2D: Renderer2D on SDL_Renderer. Either on the caller's renderer (a window, hardware when
// available) or on an off-screen software renderer drawing into its own surface (headless runs,
// screenshots, benchmarks). Consecutive triangles of one texture and blend mode go out in one
// SDL_RenderGeometry. On SDL's software renderer large textured triangles are cut into small ones first:
// its geometry path samples texels from elsewhere on the page for large triangles and some quads.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer2D.h"

namespace engine {

class SdlRenderer2D : public Renderer2D {
public:
    // Draws with `renderer` (not owned: the window's owner destroys it, after this object).
    explicit SdlRenderer2D(SDL_Renderer* renderer);
    // An off-screen software renderer of width × height pixels; null (and logged) when SDL fails.
    static std::unique_ptr<SdlRenderer2D> CreateOffscreen(int width, int height);
    ~SdlRenderer2D() override;
    SdlRenderer2D(const SdlRenderer2D&) = delete;
    SdlRenderer2D& operator=(const SdlRenderer2D&) = delete;

    int Width() const override;
    int Height() const override;

    TextureId CreateTexture(int width, int height, std::span<const uint32_t> rgba) override;
    void DestroyTexture(TextureId id) override;
    bool UpdateTexture(TextureId id, int x, int y, int width, int height, const uint32_t* rgba,
                       int pitch) override;
    void BeginFrame(Color clear) override;
    using Renderer2D::DrawTriangles;
    void DrawTriangles(TextureId texture, std::span<const Vertex2D> vertices, std::span<const int> indices,
                       BlendMode blend) override;
    void SetClip(int x, int y, int width, int height) override;
    void SetViewport(int x, int y, int width, int height) override;
    void EndFrame() override;
    // Off-screen: the surface as it stands after the last frame. On a window: the frame captured by
    // CaptureNextFrame (a window's back buffer is gone once presented); else false.
    bool ReadPixels(std::vector<uint32_t>& rgba) override;

    // Keeps a copy of the next finished frame for ReadPixels (F12, --screenshot on a window).
    void CaptureNextFrame() { captureRequested = true; }
    bool IsOffscreen() const { return surface != nullptr; }
    SDL_Renderer* Native() const { return sdl; }
    int LiveTextures() const { return static_cast<int>(textures.size()); }
    // Whether textured triangles are cut up before they reach SDL (its software renderer).
    bool SplitsLargeTriangles() const { return splitLarge; }
    // Triangles handed to SDL in the last finished frame, after any cutting up.
    int LastFrameSubmittedTriangles() const { return lastSubmitted; }

    // Longest edge, in pixels, of a textured triangle on the software renderer.
    static constexpr float kMaxSoftwareEdge = 128.0f;
    // Appends triangle (a, b, c) of `vertices` to `indices`, halved through the midpoint of its longest
    // edge until no edge is longer than `maxEdge`: new vertices (position, colour and texture coordinates
    // halfway) go to the end of `vertices`. Both sides of a shared edge are cut at the same points, so
    // neighbours stay seamless. Pieces wholly outside [0, width] × [0, height] are dropped; a triangle
    // reaching further than maxEdge beyond it is clipped to that margin first, and one with a corner that
    // is not a number is dropped whole.
    static void AppendSplit(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int a, int b, int c,
                            float maxEdge, float width, float height);

    struct OwnedTarget {
        SDL_Renderer* renderer;  // owned from here on
        SDL_Surface* surface;    // owned from here on
    };
    // Takes ownership of both (used by CreateOffscreen).
    explicit SdlRenderer2D(OwnedTarget target);

private:
    void Flush();
    bool ReadRenderer(std::vector<uint32_t>& rgba);

    SDL_Renderer* sdl;                           // owned only when surface is set
    SDL_Surface* surface = nullptr;              // owned: the off-screen target
    std::map<TextureId, SDL_Texture*> textures;  // owned
    TextureId nextTexture = 1;

    bool splitLarge = false;        // SDL's software renderer: see AppendSplit
    SDL_Rect viewport{0, 0, 0, 0};  // width 0: the whole output
    TextureId batchTexture = 0;
    BlendMode batchBlend = BlendMode::Alpha;
    std::vector<SDL_Vertex> batchVertices;
    std::vector<int> batchIndices;

    int submitted = 0;  // triangles handed to SDL this frame
    int lastSubmitted = 0;

    bool captureRequested = false;
    std::vector<uint32_t> captured;
    bool hasCapture = false;
};

}  // namespace engine
