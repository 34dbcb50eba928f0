/*
 * Wraps the stb codecs: the pixel count is checked before writing, and reading gives four channels
 * whatever the file holds. The implementation macros above the includes may be defined in only one
 * source file, or the linker finds duplicates.
 */
#include "engine/render/ImageFile.h"

#include <cstring>

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

bool ImageFile::WritePng(const std::string& path, int width, int height, std::span<const uint32_t> rgba) {
    // The cast makes the product size_t, so large dimensions do not overflow int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height) {
        Log::Error("PNG \"{}\": {} x {} pixels with {} pixels of data", path, width, height, rgba.size());
        return false;
    }
    // The last argument is the row stride in bytes.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error("Cannot write PNG \"{}\"", path);
        return false;
    }
    return true;
}

bool ImageFile::ReadPng(const std::string& path, int& width, int& height, std::vector<uint32_t>& rgba,
                        std::string& error) {
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
        return false;
    }
    rgba.resize(static_cast<size_t>(width) * height);
    std::memcpy(rgba.data(), data, rgba.size() * 4);
    // The pixels are copied by now, so stb's buffer can go.
    stbi_image_free(data);
    return true;
}

}  // namespace engine
