/*
 * Imitates batching without drawing: DrawTriangles adds to a pending run of indices, Flush turns
 * the run into one draw call, and EndFrame publishes the totals. BeginFrame resets the counts, so
 * draws belong between the two.
 */
#include "engine/render/NullRenderer2D.h"

#include "engine/core/Log.h"

namespace engine {

NullRenderer2D::NullRenderer2D(int w, int h) : width(w), height(h) {}

void NullRenderer2D::SetSize(int w, int h) {
    width = w;
    height = h;
}

TextureId NullRenderer2D::CreateTexture(int w, int h, std::span<const uint32_t> rgba) {
    // Failure returns 0, the id for no texture, which is why real ids start at 1.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h) return 0;
    TextureId id = nextTexture++;
    textures[id] = w * h;
    return id;
}

void NullRenderer2D::DestroyTexture(TextureId id) { textures.erase(id); }

void NullRenderer2D::BeginFrame(Color) {
    stats = {};
    batchTexture = 0;
    batchBlend = BlendMode::Alpha;
    batchIndices = 0;
    additive = 0;
}

void NullRenderer2D::Flush() {
    // An empty run costs no draw call, so repeated clip changes add nothing.
    if (batchIndices == 0) return;
    ++stats.drawCalls;
    stats.triangles += batchIndices / 3;
    batchIndices = 0;
}

void NullRenderer2D::DrawTriangles(TextureId texture, std::span<const Vertex2D> vertices,
                                   std::span<const int> indices, BlendMode blend) {
    if (indices.empty() || vertices.empty()) return;
    if (texture != 0 && !textures.contains(texture)) {
        Log::Warning("Drawing with unknown texture {}", texture);
        return;
    }
    // The old run must close before its state is overwritten: textures 1, 1, 2, 1 make three
    // calls.
    if (batchIndices > 0 && (texture != batchTexture || blend != batchBlend)) Flush();
    batchTexture = texture;
    batchBlend = blend;
    // Leftover indices are dropped: 8 count as 6, two triangles.
    const int whole = static_cast<int>(indices.size() / 3 * 3);
    batchIndices += whole;
    if (blend == BlendMode::Additive) additive += whole / 3;
}

void NullRenderer2D::SetClip(int, int, int, int) { Flush(); }

void NullRenderer2D::EndFrame() {
    Flush();
    lastStats = stats;
    lastAdditive = additive;
}

bool NullRenderer2D::ReadPixels(std::vector<uint32_t>&) { return false; }

}  // namespace engine
