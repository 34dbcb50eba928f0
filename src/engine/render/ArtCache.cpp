/*
 * Keeps each picture as a file made of a fixed header followed by raw 32-bit pixels. Key chains
 * hashes over the version, the size and the source bytes, and EntryPath puts the result into the
 * file name, so other inputs lead to another file. Load recomputes the key and accepts a file only
 * when header, length and checksum agree; Store writes the same layout. Methods leave the object's
 * strings unchanged, and the one piece of mutable state that calls share is the atomic counter in
 * Store.
 */
#include "engine/render/ArtCache.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifndef DFR_RASTERIZER_SOURCES_HASH
#define DFR_RASTERIZER_SOURCES_HASH "unknown"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

// The last byte is the format number, so an entry of another format already fails the magic
// comparison.
constexpr char kMagic[8] = {'D', 'F', 'R', 'A', 'R', 'T', '\0', static_cast<char>(ArtCache::kFormat)};

// What precedes the pixels of an entry (the machine's own byte order: a cache never leaves it).
struct Header {
    char magic[8];
    uint64_t key;
    int32_t width;
    int32_t height;
    uint64_t checksum;  // of the pixel bytes
};
// The fields add up to 8 + 8 + 4 + 4 + 8 = 32, so there is no padding and the struct can be
// written and read whole.
static_assert(sizeof(Header) == 32);

constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;

// Multiplying by an odd constant and the xor-shift are both reversible, so for a given h two
// different words never give the same result.
uint64_t Mix(uint64_t h, uint64_t word) {
    h ^= word;
    h *= kMul;
    return h ^ (h >> 29);
}

// A 64-bit hash of bytes, four words at a time in independent lanes (a few GB/s, so checking an 8 MB
// picture costs about a millisecond); any change of a byte, or of the length, changes it.
uint64_t Hash(const void* data, size_t size, uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t lane[4] = {seed, seed ^ 0x243F6A8885A308D3ull, seed ^ 0x13198A2E03707344ull,
                        seed ^ 0xA4093822299F31D0ull};
    size_t i = 0;
    // 70 bytes make two rounds of 32 through the lanes; the last 6 are mixed in one at a time
    // below.
    for (; i + 32 <= size; i += 32) {
        for (int k = 0; k < 4; ++k) {
            uint64_t w;
            // Copied rather than read through a cast pointer, since the bytes may not be aligned
            // for a 64-bit load.
            std::memcpy(&w, p + i + 8 * k, 8);
            lane[k] = Mix(lane[k], w);
        }
    }
    uint64_t h = Mix(Mix(Mix(Mix(size, lane[0]), lane[1]), lane[2]), lane[3]);
    for (; i < size; ++i) h = Mix(h, p[i]);
    return Mix(h, size);
}

std::string Hex(uint64_t v) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
    return buffer;
}

}  // namespace

ArtCache::ArtCache(std::string folder, std::string version)
    : folder(std::move(folder)), version(std::move(version)) {}

std::string ArtCache::DefaultFolder() {
    // A relative XDG_CACHE_HOME is passed over and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
        return (fs::path(xdg) / "dustfang-rally").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".cache" / "dustfang-rally").string();
    }
    return {};
}

std::string ArtCache::RasterizerVersion() {
    return std::to_string(kFormat) + "-" + DFR_RASTERIZER_SOURCES_HASH + "-" + __VERSION__;
}

uint64_t ArtCache::Key(std::string_view source, int width, int height) const {
    uint64_t h = Hash(version.data(), version.size(), 1);
    const int32_t size[2] = {width, height};
    // Each hash seeds the next, so the order version, size, source is part of the key.
    h = Hash(size, sizeof size, h);
    return Hash(source.data(), source.size(), h);
}

std::string ArtCache::EntryPath(const std::string& name, std::string_view source, int width,
                                int height) const {
    // Art names hold lower-case letters, digits, '_', '-' and '/', never '.': the flattened name is unique.
    std::string flat = name;
    // "cars/red" becomes "cars.red", which keeps all entries directly in the "art" folder.
    for (char& c : flat) c = c == '/' ? '.' : c;
    return (fs::path(folder) / "art" / (flat + "." + Hex(Key(source, width, height)) + ".px")).string();
}

bool ArtCache::Load(const std::string& name, std::string_view source, int width, int height,
                    std::vector<uint32_t>& pixels) const {
    if (folder.empty() || width <= 0 || height <= 0) return false;
    const std::string path = EntryPath(name, source, width, height);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    Header header{};
    // The header is checked before the buffer is resized, so a file that does not match costs no
    // pixel allocation.
    bool ok = std::fread(&header, sizeof header, 1, f) == 1 && std::memcmp(header.magic, kMagic, 8) == 0 &&
              header.key == Key(source, width, height) && header.width == width && header.height == height;
    if (ok) {
        pixels.resize(count);
        ok = std::fread(pixels.data(), sizeof(uint32_t), count, f) == count &&
             std::fgetc(f) == EOF &&  // nothing after the pixels either
             Hash(pixels.data(), count * sizeof(uint32_t), header.key) == header.checksum;
    }
    std::fclose(f);
    // A miss after the file was opened empties the vector, while the early returns above leave it
    // as it was.
    if (!ok) pixels.clear();
    return ok;
}

bool ArtCache::Store(const std::string& name, std::string_view source, int width, int height,
                     std::span<const uint32_t> pixels) const {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (folder.empty() || width <= 0 || height <= 0 || pixels.size() != count) return false;
    const fs::path path = EntryPath(name, source, width, height);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) return false;
    // A name of its own for every writer (program and thread), renamed over the entry when complete.
    static std::atomic<uint64_t> serial{0};
    // The process id separates programs and the counter separates calls within one, as in
    // ".tmp4242-0" and ".tmp4242-1".
    const fs::path temporary =
        path.string() + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(serial.fetch_add(1));
    Header header{};
    std::memcpy(header.magic, kMagic, 8);
    header.key = Key(source, width, height);
    header.width = width;
    header.height = height;
    header.checksum = Hash(pixels.data(), count * sizeof(uint32_t), header.key);
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(&header, sizeof header, 1, f) == 1 &&
              std::fwrite(pixels.data(), sizeof(uint32_t), count, f) == count;
    // fclose comes first so that it runs even after a failed write; it also flushes buffered
    // bytes, so a full disk may show only here.
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(temporary, path, ec);
    // ec was clear after create_directories, so an error in it here comes from the rename.
    if (!ok || ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
