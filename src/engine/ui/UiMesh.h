#pragma once
// UiMesh: the triangles one graphic draws, in its local canvas units, split into runs by texture.
// The canvas moves them to the screen and merges runs of one texture across graphics.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// Which texture a run samples: none (plain colour), a sprite's page, or a page of the glyph atlas.
struct UiTexture {
    enum class Kind { None, Sprite, GlyphPage };
    Kind kind = Kind::None;
    const Sprite* sprite = nullptr;  // not owning
    int page = 0;

    static UiTexture Plain() { return {}; }
    static UiTexture OfSprite(const Sprite* s) { return s ? UiTexture{Kind::Sprite, s, 0} : UiTexture{}; }
    static UiTexture GlyphAtlasPage(int p) { return {Kind::GlyphPage, nullptr, p}; }
    bool operator==(const UiTexture& o) const {
        if (kind != o.kind) return false;
        if (kind == Kind::Sprite) return sprite->atlas == o.sprite->atlas && sprite->page == o.sprite->page;
        return kind == Kind::None || page == o.page;
    }
};

struct UiVertex {
    Vec2 position;  // local canvas units
    Color color;
    Vec2 uv;
};

class UiMesh {
public:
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

    const std::vector<UiVertex>& Vertices() const { return vertices; }
    std::vector<UiVertex>& Vertices() { return vertices; }
    const std::vector<int>& Indices() const { return indices; }
    const std::vector<Run>& Runs() const { return runs; }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

private:
    std::vector<UiVertex> vertices;
    std::vector<int> indices;
    std::vector<Run> runs;
    UiTexture current;
};

}  // namespace engine
