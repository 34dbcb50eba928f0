/*
 * Collects vertices and indices, and cuts the indices into consecutive runs whenever a triangle
 * arrives under a different texture.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
    runs.clear();
    current = {};
}

void UiMesh::SetTexture(UiTexture texture) { current = texture; }

int UiMesh::AddVertex(Vec2 position, Color color, Vec2 uv) {
    vertices.push_back({position, color, uv});
    return static_cast<int>(vertices.size()) - 1;
}

void UiMesh::AddTriangle(int a, int b, int c) {
    // The run opens here, not in SetTexture, so a texture set without triangles leaves no empty
    // run.
    if (runs.empty() || !(runs.back().texture == current)) {
        runs.push_back({current, static_cast<int>(indices.size()), 0});
    }
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    runs.back().indexCount += 3;
}

// Corners go bottom-left, top-left, top-right, bottom-right; both triangles share the a-c
// diagonal.
void UiMesh::AddQuad(Vec2 lo, Vec2 hi, Color color, Vec2 uvLo, Vec2 uvHi) {
    int a = AddVertex({lo.x, lo.y}, color, {uvLo.x, uvLo.y});
    int b = AddVertex({lo.x, hi.y}, color, {uvLo.x, uvHi.y});
    int c = AddVertex({hi.x, hi.y}, color, {uvHi.x, uvHi.y});
    int d = AddVertex({hi.x, lo.y}, color, {uvHi.x, uvLo.y});
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

}  // namespace engine
