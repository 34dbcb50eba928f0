#include "engine/render/SdlRenderer2D.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

SdlRenderer2D::SdlRenderer2D(SDL_Renderer* renderer) : sdl(renderer) {
    if (sdl) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

SdlRenderer2D::SdlRenderer2D(OwnedTarget target) : sdl(target.renderer), surface(target.surface) {
    if (sdl) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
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

void SdlRenderer2D::DestroyTexture(TextureId id) {
    auto it = textures.find(id);
    if (it == textures.end()) return;
    if (batchTexture == id) Flush();
    SDL_DestroyTexture(it->second);
    textures.erase(it);
}

void SdlRenderer2D::BeginFrame(Color clear) {
    stats = {};
    batchVertices.clear();
    batchIndices.clear();
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(sdl);
}

void SdlRenderer2D::DrawTriangles(TextureId texture, std::span<const Vertex2D> vertices,
                                  std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    if (texture != 0 && !textures.contains(texture)) {
        Log::Warning("Drawing with unknown texture {}", texture);
        return;
    }
    if (!batchIndices.empty() && texture != batchTexture) Flush();
    batchTexture = texture;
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
            batchIndices.resize(batchIndices.size() - i);
            return;
        }
        batchIndices.push_back(base + index);
    }
}

void SdlRenderer2D::Flush() {
    if (batchIndices.empty()) return;
    SDL_Texture* t = nullptr;
    if (batchTexture != 0) {
        auto it = textures.find(batchTexture);
        if (it != textures.end()) t = it->second;
    }
    if (SDL_RenderGeometry(sdl, t, batchVertices.data(), static_cast<int>(batchVertices.size()),
                           batchIndices.data(), static_cast<int>(batchIndices.size())) != 0) {
        Log::Warning("SDL_RenderGeometry: {}", SDL_GetError());
    }
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(batchIndices.size() / 3);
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

void SdlRenderer2D::EndFrame() {
    Flush();
    SDL_RenderSetClipRect(sdl, nullptr);
    lastStats = stats;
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
