#pragma once
// UiMesh: the triangles one graphic draws, in its local canvas units, split into runs by texture.
// The canvas moves them to the screen and merges runs of one texture across graphics.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiTexture.h"

namespace engine {

class UiMesh {
public:
    struct Vertex {
        Vec2 position;  // local canvas units
        Color color;
        Vec2 uv;
    };
    struct Run {
        UiTexture texture;
        int firstIndex = 0;
        int indexCount = 0;
    };

    void Clear();
    // Following triangles sample this texture.
    void SetTexture(UiTexture texture);
    int AddVertex(Vec2 position, Color color, Vec2 uv = {});
    void AddTriangle(int a, int b, int c);
    // An axis-aligned quad from bottom-left `lo` to top-right `hi`; uvLo/uvHi are the texture
    // coordinates at those corners (v down in the texture, so uvLo.y is usually the larger).
    void AddQuad(Vec2 lo, Vec2 hi, Color color, Vec2 uvLo = {0, 1}, Vec2 uvHi = {1, 0});

    const std::vector<Vertex>& Vertices() const { return vertices; }
    std::vector<Vertex>& Vertices() { return vertices; }
    const std::vector<int>& Indices() const { return indices; }
    const std::vector<Run>& Runs() const { return runs; }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

private:
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<Run> runs;
    UiTexture current;
};

}  // namespace engine
