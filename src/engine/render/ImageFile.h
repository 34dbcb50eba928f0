#pragma once
// ImageFile: reads and writes PNG files as RGBA8 pixels (see PixelFormat.h); the one place that
// compiles the image codecs.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ImageFile {
public:
    // False (and logged) when the file cannot be written.
    static bool WritePng(const std::string& path, int width, int height, std::span<const uint32_t> rgba);
    // False when the file is missing or not an image; `error` says why.
    static bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint32_t>& rgba,
                        std::string& error);
};

}  // namespace engine
