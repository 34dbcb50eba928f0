#pragma once
// RecordingRenderer: a null renderer that also keeps every DrawTriangles call of the current frame,
// so tests can see what was drawn in which order.
#include <vector>

#include "engine/render/NullRenderer2D.h"

namespace render_test {

class RecordingRenderer : public engine::NullRenderer2D {
public:
    struct Call {
        engine::TextureId texture;
        std::vector<engine::Vertex2D> vertices;
        std::vector<int> indices;
    };

    using NullRenderer2D::NullRenderer2D;

    void BeginFrame(engine::Color clear) override {
        calls.clear();
        clearColor = clear;
        ++frames;
        NullRenderer2D::BeginFrame(clear);
    }
    void DrawTriangles(engine::TextureId texture, std::span<const engine::Vertex2D> vertices,
                       std::span<const int> indices) override {
        calls.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
        NullRenderer2D::DrawTriangles(texture, vertices, indices);
    }

    std::vector<Call> calls;
    engine::Color clearColor;
    int frames = 0;
};

}  // namespace render_test
