/*
 * Stands in for a real renderer by copying what it is given instead of drawing it. BeginFrame
 * empties the list of calls, so after a frame the list holds that frame alone, while textures stay
 * until they are destroyed.
 */
#pragma once
// RecordingRenderer: a Renderer2D for interface tests that keeps every draw call (texture, screen
// vertices, indices) and every texture's pixels, so a test can ask what was drawn where.
#include <map>
#include <vector>

#include "engine/render/Renderer2D.h"

namespace testing_support {

class RecordingRenderer : public engine::Renderer2D {
public:
    struct Call {
        engine::TextureId texture;
        std::vector<engine::Vertex2D> vertices;
        std::vector<int> indices;
        // The clip width in force when the call was made.
        int clipWidth;
    };
    struct Texture {
        int width, height;
        std::vector<uint32_t> pixels;
    };

    RecordingRenderer(int w = 1920, int h = 1080) : width(w), height(h) {}

    int Width() const override { return width; }
    int Height() const override { return height; }
    engine::TextureId CreateTexture(int w, int h, std::span<const uint32_t> rgba) override {
        textures[next] = {w, h, std::vector<uint32_t>(rgba.begin(), rgba.end())};
        // Ids start at 1 and are not reused after a texture is destroyed.
        return next++;
    }
    void DestroyTexture(engine::TextureId id) override { textures.erase(id); }
    void BeginFrame(engine::Color) override { calls.clear(); }
    void DrawTriangles(engine::TextureId texture, std::span<const engine::Vertex2D> v,
                       std::span<const int> i) override {
        // The spans are copied, since the caller may reuse its buffers after the call.
        calls.push_back({texture, {v.begin(), v.end()}, {i.begin(), i.end()}, clipWidth});
    }
    void SetClip(int, int, int w, int) override { clipWidth = w; }
    void EndFrame() override {}
    // There is no picture to read, so it reports failure and leaves the vector alone.
    bool ReadPixels(std::vector<uint32_t>&) override { return false; }

    int Triangles() const {
        int n = 0;
        // Three indices make a triangle: calls with 6 and 9 indices give 5.
        for (const Call& c : calls) n += static_cast<int>(c.indices.size() / 3);
        return n;
    }

    int width, height;
    int clipWidth = 0;
    std::vector<Call> calls;
    std::map<engine::TextureId, Texture> textures;
    engine::TextureId next = 1;
};

}  // namespace testing_support
