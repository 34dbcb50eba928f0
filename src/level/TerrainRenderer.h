#pragma once
// TerrainRenderer: draws one chunk of ground: the fill below the ground line, a repeating picture cut
// into pieces that each map into one copy of it (an atlas picture cannot wrap by itself) and shaded
// darker with depth, and over it the edge strip, a ribbon of the edge picture laid along the line with
// the picture's pivot height on the line. The mesh is made once, in world units, when the ground is set.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderer2D.h"

namespace engine {
struct Sprite;
}

namespace game {

// TerrainRenderer: the filled, edged ground of one terrain chunk.
class TerrainRenderer : public engine::Renderer {
public:
    // Depth below the line over which the fill darkens, metres, and how dark it gets there.
    static constexpr float kShadeDepth = 10.0f;
    static constexpr float kDeepShade = 0.55f;

    // World points of the chunk's line (x rising), the fill's bottom, and the neighbours beyond each end
    // (the last point of the previous chunk, the first of the next) so edges of chunks meet smoothly.
    // `edgeStart` is the arc length at the first point: the edge picture runs on across chunks.
    void SetGround(std::vector<engine::Vec2> points, float bottom, const engine::Sprite* fill,
                   const engine::Sprite* edge, std::optional<engine::Vec2> previous = std::nullopt,
                   std::optional<engine::Vec2> next = std::nullopt, float edgeStart = 0.0f);

    int FillTriangles() const { return static_cast<int>(fillIndices.size() / 3); }
    int EdgeTriangles() const { return static_cast<int>(edgeIndices.size() / 3); }
    // Arc length of the line (metres).
    float LineLength() const { return lineLength; }

    bool WorldBounds(engine::Rect& out) const override;
    void Draw(engine::DrawContext& context) override;

private:
    void BuildFill(const std::vector<engine::Vec2>& line, float bottom);
    void BuildEdge(const std::vector<engine::Vec2>& line, std::optional<engine::Vec2> previous,
                   std::optional<engine::Vec2> next, float edgeStart);

    const engine::Sprite* fillSprite = nullptr;  // not owning: the sprite library keeps its sprites
    const engine::Sprite* edgeSprite = nullptr;  // not owning
    std::vector<engine::Vertex2D> fillVertices;  // world units, page uv
    std::vector<int> fillIndices;
    std::vector<engine::Vertex2D> edgeVertices;
    std::vector<int> edgeIndices;
    engine::Rect bounds;
    bool hasBounds = false;
    float lineLength = 0.0f;
};

}  // namespace game
