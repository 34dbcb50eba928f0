#include "engine/render/SdlRenderer2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_BlendMode ToSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The vertex a fraction t of the way from p to q: position, colour and texture coordinates. In double:
// a clipped corner may come from ends a billion pixels away.
SDL_Vertex Lerp(const SDL_Vertex& p, const SDL_Vertex& q, double t) {
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    auto mix8 = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(mix(a, b))); };
    SDL_Vertex m;
    m.position = {static_cast<float>(mix(p.position.x, q.position.x)),
                  static_cast<float>(mix(p.position.y, q.position.y))};
    m.color = {mix8(p.color.r, q.color.r), mix8(p.color.g, q.color.g), mix8(p.color.b, q.color.b),
               mix8(p.color.a, q.color.a)};
    m.tex_coord = {static_cast<float>(mix(p.tex_coord.x, q.tex_coord.x)),
                   static_cast<float>(mix(p.tex_coord.y, q.tex_coord.y))};
    return m;
}

SDL_Vertex Midpoint(const SDL_Vertex& p, const SDL_Vertex& q) {
    auto mid = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a + b + 1) / 2); };
    SDL_Vertex m;
    m.position = {(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f};
    m.color = {mid(p.color.r, q.color.r), mid(p.color.g, q.color.g), mid(p.color.b, q.color.b),
               mid(p.color.a, q.color.a)};
    m.tex_coord = {(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f};
    return m;
}

// Cuts polygon `poly` (indices into `vertices`, in order) to the side of one line where `keep` holds;
// `at` gives where edge p→q meets the line, as a fraction from p. A crossing vertex is computed from the
// edge's ends in index order, so two triangles sharing that edge get the very same point.
template <typename Keep, typename At>
void ClipPolygon(std::vector<SDL_Vertex>& vertices, std::vector<int>& poly, Keep keep, At at) {
    std::vector<int> out;
    for (size_t n = 0; n < poly.size(); ++n) {
        const int i = poly[n], j = poly[(n + 1) % poly.size()];
        const bool ki = keep(vertices[static_cast<size_t>(i)].position);
        const bool kj = keep(vertices[static_cast<size_t>(j)].position);
        if (ki) out.push_back(i);
        if (ki != kj) {
            const int lo = std::min(i, j), hi = std::max(i, j);
            const SDL_Vertex& p = vertices[static_cast<size_t>(lo)];
            const SDL_Vertex& q = vertices[static_cast<size_t>(hi)];
            const SDL_Vertex cut = Lerp(p, q, at(p.position, q.position));
            vertices.push_back(cut);  // may reallocate: p and q are not used after this
            out.push_back(static_cast<int>(vertices.size()) - 1);
        }
    }
    poly = std::move(out);
}
}  // namespace

SdlRenderer2D::SdlRenderer2D(SDL_Renderer* renderer) : sdl(renderer), splitLarge(IsSoftware(renderer)) {
    if (sdl) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

SdlRenderer2D::SdlRenderer2D(OwnedTarget target)
    : sdl(target.renderer), surface(target.surface), splitLarge(IsSoftware(target.renderer)) {
    if (sdl) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

void SdlRenderer2D::AppendSplit(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int a, int b,
                                int c, float maxEdge, float width, float height) {
    struct Piece {
        int v[3];
        int depth;
    };
    // Corners that are not numbers: nothing sensible to draw, and SDL must never see them.
    for (int v : {a, b, c}) {
        const SDL_FPoint& p = vertices[static_cast<size_t>(v)].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    }
    // A triangle reaching more than a piece beyond the output is first clipped to the output and that
    // margin: then however far it reaches, only what lies near the output is cut up, in a bounded number
    // of pieces.
    const float left = -maxEdge, top = -maxEdge, right = width + maxEdge, bottom = height + maxEdge;
    auto near = [&](int v) {
        const SDL_FPoint& p = vertices[static_cast<size_t>(v)].position;
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    };
    // Wholly beyond one side of the output: nothing of it would show.
    auto beyond = [&](const SDL_FPoint* p) {
        return (p[0].x < 0 && p[1].x < 0 && p[2].x < 0) || (p[0].y < 0 && p[1].y < 0 && p[2].y < 0) ||
               (p[0].x > width && p[1].x > width && p[2].x > width) ||
               (p[0].y > height && p[1].y > height && p[2].y > height);
    };
    auto corners = [&](const int* v, SDL_FPoint* p) {
        for (int k = 0; k < 3; ++k) p[k] = vertices[static_cast<size_t>(v[k])].position;
    };
    std::vector<Piece> stack;
    const int whole[3] = {a, b, c};
    SDL_FPoint p[3];
    corners(whole, p);
    if (beyond(p)) return;
    if (near(a) && near(b) && near(c)) {
        stack.push_back({{a, b, c}, 0});
    } else {
        std::vector<int> poly{a, b, c};
        ClipPolygon(
            vertices, poly, [&](SDL_FPoint p) { return p.x >= left; },
            [&](SDL_FPoint p, SDL_FPoint q) { return (double{left} - p.x) / (double{q.x} - p.x); });
        ClipPolygon(
            vertices, poly, [&](SDL_FPoint p) { return p.x <= right; },
            [&](SDL_FPoint p, SDL_FPoint q) { return (double{right} - p.x) / (double{q.x} - p.x); });
        ClipPolygon(
            vertices, poly, [&](SDL_FPoint p) { return p.y >= top; },
            [&](SDL_FPoint p, SDL_FPoint q) { return (double{top} - p.y) / (double{q.y} - p.y); });
        ClipPolygon(
            vertices, poly, [&](SDL_FPoint p) { return p.y <= bottom; },
            [&](SDL_FPoint p, SDL_FPoint q) { return (double{bottom} - p.y) / (double{q.y} - p.y); });
        // A fan keeps the winding; drawn last to first so the stack hands them out in order.
        for (size_t k = poly.size(); k >= 3; --k) stack.push_back({{poly[0], poly[k - 2], poly[k - 1]}, 0});
    }
    // The clipped polygon's edges are at most the margin's diagonal: halving the longest edge this often
    // brings every piece under maxEdge. A piece still larger (impossible for numbers) is dropped: SDL's
    // software renderer draws such triangles with texels from outside their picture, or crashes.
    constexpr int kMaxDepth = 40;
    const float limit = maxEdge * maxEdge;
    while (!stack.empty()) {
        const Piece piece = stack.back();
        stack.pop_back();
        corners(piece.v, p);
        if (beyond(p)) continue;
        int longest = 0;
        float longestSq = -1.0f;
        for (int k = 0; k < 3; ++k) {
            const SDL_FPoint& s = p[k];
            const SDL_FPoint& t = p[(k + 1) % 3];
            const float sq = (t.x - s.x) * (t.x - s.x) + (t.y - s.y) * (t.y - s.y);
            if (sq > longestSq) {
                longestSq = sq;
                longest = k;
            }
        }
        if (!(longestSq > limit)) {
            indices.insert(indices.end(), {piece.v[0], piece.v[1], piece.v[2]});
            continue;
        }
        if (piece.depth >= kMaxDepth) continue;
        // Edge (i, j) is cut at m; the corner k opposite keeps both halves, winding unchanged.
        const int i = piece.v[longest], j = piece.v[(longest + 1) % 3], k = piece.v[(longest + 2) % 3];
        const int m = static_cast<int>(vertices.size());
        vertices.push_back(Midpoint(vertices[static_cast<size_t>(i)], vertices[static_cast<size_t>(j)]));
        // The second half goes on the stack first so the first half is drawn first.
        stack.push_back({{m, j, k}, piece.depth + 1});
        stack.push_back({{i, m, k}, piece.depth + 1});
    }
}

std::unique_ptr<SdlRenderer2D> SdlRenderer2D::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Off-screen renderer of {} x {} pixels", width, height);
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("Off-screen surface: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Log::Error("Software renderer: {}", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::make_unique<SdlRenderer2D>(OwnedTarget{r, s});
}

SdlRenderer2D::~SdlRenderer2D() {
    for (auto& [id, t] : textures) SDL_DestroyTexture(t);
    textures.clear();
    if (surface) {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
}

int SdlRenderer2D::Width() const {
    if (surface) return surface->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    return w;
}

int SdlRenderer2D::Height() const {
    if (surface) return surface->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    return h;
}

TextureId SdlRenderer2D::CreateTexture(int width, int height, std::span<const uint32_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height) {
        Log::Error("Texture of {} x {} pixels with {} pixels of data", width, height, rgba.size());
        return 0;
    }
    SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        Log::Error("Texture of {} x {} pixels: {}", width, height, SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(t, nullptr, rgba.data(), width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TextureId id = nextTexture++;
    textures[id] = t;
    return id;
}

bool SdlRenderer2D::UpdateTexture(TextureId id, int x, int y, int width, int height, const uint32_t* rgba,
                                  int pitch) {
    auto it = textures.find(id);
    if (it == textures.end() || width <= 0 || height <= 0 || !rgba) return false;
    if (batchTexture == id) Flush();  // what was batched drew with the old pixels
    const SDL_Rect rect{x, y, width, height};
    return SDL_UpdateTexture(it->second, &rect, rgba, pitch * 4) == 0;
}

void SdlRenderer2D::DestroyTexture(TextureId id) {
    auto it = textures.find(id);
    if (it == textures.end()) return;
    if (batchTexture == id) Flush();
    SDL_DestroyTexture(it->second);
    textures.erase(it);
}

void SdlRenderer2D::BeginFrame(Color clear) {
    stats = {};
    submitted = 0;
    batchVertices.clear();
    batchIndices.clear();
    viewport = {0, 0, 0, 0};
    SDL_RenderSetViewport(sdl, nullptr);
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(sdl);
}

void SdlRenderer2D::DrawTriangles(TextureId texture, std::span<const Vertex2D> vertices,
                                  std::span<const int> indices, BlendMode blend) {
    if (vertices.empty() || indices.size() < 3) return;
    if (texture != 0 && !textures.contains(texture)) {
        Log::Warning("Drawing with unknown texture {}", texture);
        return;
    }
    if (!batchIndices.empty() && (texture != batchTexture || blend != batchBlend)) Flush();
    batchTexture = texture;
    batchBlend = blend;
    // SDL's software geometry path reads the texel at u or v = 1 one row or column past the picture:
    // keep texture coordinates half a texel inside it.
    float uMin = 0.0f, uMax = 1.0f, vMin = 0.0f, vMax = 1.0f;
    if (texture != 0) {
        int w = 1, h = 1;
        SDL_QueryTexture(textures[texture], nullptr, nullptr, &w, &h);
        uMin = 0.5f / static_cast<float>(w);
        uMax = 1.0f - uMin;
        vMin = 0.5f / static_cast<float>(h);
        vMax = 1.0f - vMin;
    }
    const int base = static_cast<int>(batchVertices.size());
    for (const Vertex2D& v : vertices) {
        SDL_Vertex s;
        s.position = {v.position.x, v.position.y};
        s.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        s.tex_coord = {std::clamp(v.uv.x, uMin, uMax), std::clamp(v.uv.y, vMin, vMax)};
        batchVertices.push_back(s);
    }
    const size_t whole = indices.size() / 3 * 3;
    for (size_t i = 0; i < whole; ++i) {
        int index = indices[i];
        if (index < 0 || index >= static_cast<int>(vertices.size())) {
            // A bad index would read past the batch; drop the whole call instead.
            Log::Error("Triangle index {} outside {} vertices", index, vertices.size());
            batchVertices.resize(static_cast<size_t>(base));
            return;
        }
    }
    stats.triangles += static_cast<int>(whole / 3);
    if (!splitLarge || texture == 0) {
        // A corner that is not a number turns into any integer inside SDL: such triangles are dropped.
        auto finite = [&](int v) {
            const SDL_FPoint& p = batchVertices[static_cast<size_t>(base + v)].position;
            return std::isfinite(p.x) && std::isfinite(p.y);
        };
        for (size_t i = 0; i < whole; i += 3) {
            if (!finite(indices[i]) || !finite(indices[i + 1]) || !finite(indices[i + 2])) continue;
            batchIndices.insert(batchIndices.end(),
                                {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
        }
        return;
    }
    // Pieces are dropped against what they are drawn into: the viewport when one is set.
    const float w = static_cast<float>(viewport.w > 0 ? viewport.w : Width());
    const float h = static_cast<float>(viewport.w > 0 ? viewport.h : Height());
    for (size_t i = 0; i < whole; i += 3) {
        AppendSplit(batchVertices, batchIndices, base + indices[i], base + indices[i + 1],
                    base + indices[i + 2], kMaxSoftwareEdge, w, h);
    }
}

void SdlRenderer2D::Flush() {
    if (batchIndices.empty()) return;
    SDL_Texture* t = nullptr;
    if (batchTexture != 0) {
        auto it = textures.find(batchTexture);
        if (it != textures.end()) t = it->second;
    }
    // Untextured geometry takes the renderer's draw blend mode, textured the texture's.
    const SDL_BlendMode mode = ToSdl(batchBlend);
    if (t) {
        SDL_SetTextureBlendMode(t, mode);
    } else {
        SDL_SetRenderDrawBlendMode(sdl, mode);
    }
    if (SDL_RenderGeometry(sdl, t, batchVertices.data(), static_cast<int>(batchVertices.size()),
                           batchIndices.data(), static_cast<int>(batchIndices.size())) != 0) {
        Log::Warning("SDL_RenderGeometry: {}", SDL_GetError());
    }
    ++stats.drawCalls;
    submitted += static_cast<int>(batchIndices.size() / 3);
    batchVertices.clear();
    batchIndices.clear();
}

void SdlRenderer2D::SetClip(int x, int y, int width, int height) {
    Flush();
    if (width <= 0 || height <= 0) {
        SDL_RenderSetClipRect(sdl, nullptr);
    } else {
        SDL_Rect r{x, y, width, height};
        SDL_RenderSetClipRect(sdl, &r);
    }
}

void SdlRenderer2D::SetViewport(int x, int y, int width, int height) {
    Flush();
    // SDL keeps the clip inside the viewport: a clip set before would now cut the wrong place.
    SDL_RenderSetClipRect(sdl, nullptr);
    if (width <= 0 || height <= 0) {
        viewport = {0, 0, 0, 0};
        SDL_RenderSetViewport(sdl, nullptr);
    } else {
        viewport = {x, y, width, height};
        SDL_RenderSetViewport(sdl, &viewport);
    }
}

void SdlRenderer2D::EndFrame() {
    Flush();
    SDL_RenderSetClipRect(sdl, nullptr);
    // Read back and shown whole, bars and all (SDL reads only the viewport).
    viewport = {0, 0, 0, 0};
    SDL_RenderSetViewport(sdl, nullptr);
    lastStats = stats;
    lastSubmitted = submitted;
    if (captureRequested && !surface) {
        captureRequested = false;
        hasCapture = ReadRenderer(captured);
    }
    SDL_RenderPresent(sdl);
}

bool SdlRenderer2D::ReadRenderer(std::vector<uint32_t>& rgba) {
    int w = Width(), h = Height();
    if (w <= 0 || h <= 0) return false;
    rgba.assign(static_cast<size_t>(w) * h, 0u);
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        Log::Warning("Reading the frame back: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderer2D::ReadPixels(std::vector<uint32_t>& rgba) {
    if (surface) {
        rgba.assign(static_cast<size_t>(surface->w) * surface->h, 0u);
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            std::memcpy(
                rgba.data() + static_cast<size_t>(y) * surface->w,
                static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                static_cast<size_t>(surface->w) * 4);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        return true;
    }
    if (!hasCapture) return false;
    rgba = captured;
    return true;
}

}  // namespace engine
