#include "engine/content/ContentCache.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef DFR_RASTERIZER_SOURCES_HASH
#define DFR_RASTERIZER_SOURCES_HASH "unknown"
#endif
#ifndef DFR_SYNTH_SOURCES_HASH
#define DFR_SYNTH_SOURCES_HASH "unknown"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'D', 'F', 'R', 'C', 'A', 'C', 'H', static_cast<char>(ContentCache::kFormat)};

// What precedes the data of an entry (the machine's own byte order: a cache never leaves it).
struct Header {
    char magic[8];
    uint64_t key;
    uint64_t count;     // 32-bit values that follow
    uint64_t checksum;  // of their bytes
};
static_assert(sizeof(Header) == 32);

constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;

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
    for (; i + 32 <= size; i += 32) {
        for (int k = 0; k < 4; ++k) {
            uint64_t w;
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

std::string& EngineFolderValue() {
    static std::string folder;
    return folder;
}

}  // namespace

ContentCache::ContentCache(std::string folder, std::string kind, std::string version)
    : folder(std::move(folder)), kind(std::move(kind)), version(std::move(version)) {}

std::string ContentCache::DefaultFolder() {
    // A relative XDG_CACHE_HOME is to be ignored (the base directory rules).
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
        return (fs::path(xdg) / "dustfang-rally").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".cache" / "dustfang-rally").string();
    }
    return {};
}

std::string ContentCache::RasterizerVersion() {
    return std::to_string(kFormat) + "-" + DFR_RASTERIZER_SOURCES_HASH + "-" + __VERSION__;
}

std::string ContentCache::SynthVersion() {
    return std::to_string(kFormat) + "-" + DFR_SYNTH_SOURCES_HASH + "-" + __VERSION__;
}

void ContentCache::SetEngineFolder(std::string value) { EngineFolderValue() = std::move(value); }

const std::string& ContentCache::EngineFolder() { return EngineFolderValue(); }

uint64_t ContentCache::Key(std::string_view source) const {
    uint64_t h = Hash(version.data(), version.size(), 1);
    h = Hash(kind.data(), kind.size(), h);
    return Hash(source.data(), source.size(), h);
}

std::string ContentCache::EntryPath(const std::string& name, std::string_view source) const {
    // Names hold lower-case letters, digits, '_', '-' and '/', never '.': the flattened name is unique.
    std::string flat = name;
    for (char& c : flat) c = c == '/' ? '.' : c;
    return (fs::path(folder) / kind / (flat + "." + Hex(Key(source)) + ".bin")).string();
}

bool ContentCache::LoadWords(const std::string& name, std::string_view source,
                             std::vector<uint32_t>& out) const {
    if (folder.empty()) return false;
    const std::string path = EntryPath(name, source);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    Header header{};
    // The entry's size is checked before anything is read into memory: a damaged count never allocates.
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    bool ok = !ec && std::fread(&header, sizeof header, 1, f) == 1 &&
              std::memcmp(header.magic, kMagic, 8) == 0 && header.key == Key(source) &&
              header.count <= (size - sizeof header) / 4 && size == sizeof header + header.count * 4;
    if (ok) {
        out.resize(static_cast<size_t>(header.count));
        ok = std::fread(out.data(), 4, out.size(), f) == out.size() &&
             Hash(out.data(), out.size() * 4, header.key) == header.checksum;
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool ContentCache::StoreWords(const std::string& name, std::string_view source, const void* data,
                              size_t count) const {
    if (folder.empty()) return false;
    const fs::path path = EntryPath(name, source);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) return false;
    // A name of its own for every writer (program and thread), renamed over the entry when complete.
    static std::atomic<uint64_t> serial{0};
    const fs::path temporary =
        path.string() + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(serial.fetch_add(1));
    Header header{};
    std::memcpy(header.magic, kMagic, 8);
    header.key = Key(source);
    header.count = count;
    header.checksum = Hash(data, count * 4, header.key);
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(&header, sizeof header, 1, f) == 1 &&
              (count == 0 || std::fwrite(data, 4, count, f) == count);
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(temporary, path, ec);
    if (!ok || ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
