#pragma once
// RecordingRenderer: a null renderer (it counts draw calls and triangles as the SDL renderer batches
// them) that also keeps every draw call of the current frame (texture, screen vertices, indices, clip
// width) and every texture's pixels, so a test can ask what was drawn where and in which order.
#include <map>
#include <span>
#include <vector>

#include "engine/render/NullRenderer2D.h"

namespace testing_support {

class RecordingRenderer : public engine::NullRenderer2D {
public:
    struct Call {
        engine::TextureId texture;
        std::vector<engine::Vertex2D> vertices;
        std::vector<int> indices;
        int clipWidth;  // of the clip rectangle in force, 0 for none
    };
    struct Texture {
        int width, height;
        std::vector<uint32_t> pixels;
    };

    using NullRenderer2D::NullRenderer2D;

    engine::TextureId CreateTexture(int w, int h, std::span<const uint32_t> rgba) override {
        const engine::TextureId id = NullRenderer2D::CreateTexture(w, h, rgba);
        if (id != 0) {
            textures[id] = {w, h, std::vector<uint32_t>(rgba.begin(), rgba.end())};
            next = id + 1;
        }
        return id;
    }
    void DestroyTexture(engine::TextureId id) override {
        textures.erase(id);
        NullRenderer2D::DestroyTexture(id);
    }
    void BeginFrame(engine::Color clear) override {
        calls.clear();
        clearColor = clear;
        ++frames;
        NullRenderer2D::BeginFrame(clear);
    }
    using NullRenderer2D::DrawTriangles;
    void DrawTriangles(engine::TextureId texture, std::span<const engine::Vertex2D> vertices,
                       std::span<const int> indices) override {
        calls.push_back(
            {texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, clipWidth});
        NullRenderer2D::DrawTriangles(texture, vertices, indices);
    }
    void SetClip(int x, int y, int w, int h) override {
        clipWidth = w;
        NullRenderer2D::SetClip(x, y, w, h);
    }

    // Triangles drawn so far this frame.
    int Triangles() const {
        int n = 0;
        for (const Call& c : calls) n += static_cast<int>(c.indices.size() / 3);
        return n;
    }

    std::vector<Call> calls;
    std::map<engine::TextureId, Texture> textures;
    engine::TextureId next = 1;  // the id the next texture gets (the null renderer counts up from 1)
    engine::Color clearColor;
    int frames = 0;
    int clipWidth = 0;
};

}  // namespace testing_support
