#pragma once
// PixelFormat: packing of the RGBA8 pixels that Renderer2D textures and read-backs use: the bytes
// R, G, B, A in memory order in each uint32_t (SDL_PIXELFORMAT_RGBA32), straight alpha.
#include <cstdint>
#include <cstring>

#include "engine/core/Math.h"

namespace engine {

struct PixelFormat {
    static uint32_t Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        const uint8_t bytes[4] = {r, g, b, a};
        uint32_t v;
        std::memcpy(&v, bytes, 4);
        return v;
    }
    static uint32_t Pack(Color c) {
        // Rounded to nearest; the truncating cast of a value in [0.5, 255.5] is that, and far cheaper
        // than lround on the many pixels a rasterised picture has.
        auto to8 = [](float f) { return static_cast<uint8_t>(math::Clamp01(f) * 255.0f + 0.5f); };
        return Pack(to8(c.r), to8(c.g), to8(c.b), to8(c.a));
    }
    // Channel 0 = R … 3 = A.
    static uint8_t Channel(uint32_t pixel, int channel) {
        uint8_t bytes[4];
        std::memcpy(bytes, &pixel, 4);
        return bytes[channel & 3];
    }
    static Color Unpack(uint32_t pixel) {
        return {Channel(pixel, 0) / 255.0f, Channel(pixel, 1) / 255.0f, Channel(pixel, 2) / 255.0f,
                Channel(pixel, 3) / 255.0f};
    }
};

}  // namespace engine
