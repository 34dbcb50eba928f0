#pragma once
// NullRenderer2D: a renderer that draws nothing but counts draw calls and triangles exactly as the SDL
// renderer batches them (one call per run of one texture and blend mode); for tests and benchmarks of
// game logic.
#include <map>

#include "engine/render/Renderer2D.h"

namespace engine {

class NullRenderer2D : public Renderer2D {
public:
    explicit NullRenderer2D(int width = 1920, int height = 1080);

    int Width() const override { return width; }
    int Height() const override { return height; }
    void SetSize(int w, int h);

    TextureId CreateTexture(int width, int height, std::span<const uint32_t> rgba) override;
    void DestroyTexture(TextureId id) override;
    void BeginFrame(Color clear) override;
    using Renderer2D::DrawTriangles;
    void DrawTriangles(TextureId texture, std::span<const Vertex2D> vertices, std::span<const int> indices,
                       BlendMode blend) override;
    void SetClip(int x, int y, int width, int height) override;
    void EndFrame() override;
    // It keeps no pixels.
    bool ReadPixels(std::vector<uint32_t>& rgba) override;

    int LiveTextures() const { return static_cast<int>(textures.size()); }
    // Triangles of the last finished frame drawn with additive blending.
    int LastFrameAdditiveTriangles() const { return lastAdditive; }

private:
    void Flush();

    int width, height;
    std::map<TextureId, int> textures;  // id -> pixel count
    TextureId nextTexture = 1;
    TextureId batchTexture = 0;
    BlendMode batchBlend = BlendMode::Alpha;
    int batchIndices = 0;
    int additive = 0;  // triangles this frame
    int lastAdditive = 0;
};

}  // namespace engine
