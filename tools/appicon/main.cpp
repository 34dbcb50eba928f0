// appicon: draws the desktop icons from the game's art (art/app_icon) with the game's own rasteriser,
// one PNG per hicolor size. The build runs it, so the icons follow the art and the repository holds no
// pictures of them.
//
//   appicon CONTENT_DIR OUT_DIR NAME     writes OUT_DIR/<N>x<N>/apps/NAME.png for every size
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/render/ImageFile.h"
#include "engine/render/VectorArtReader.h"
#include "engine/render/VectorRasterizer.h"

namespace {
// The sizes desktops ask the hicolor theme for, from a panel's 16 px to a store page's 512 px.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr const char* kArt = "art/app_icon.json";
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: appicon CONTENT_DIR OUT_DIR NAME\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path content = argv[1], out = argv[2];
    const std::string name = argv[3];
    std::ifstream in(content / kArt, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "appicon: cannot read %s\n", (content / kArt).c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    engine::VectorArt art;
    try {
        art = engine::VectorArtReader::ReadText(text.str(), kArt);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "appicon: %s\n", e.what());
        return 1;
    }
    for (int size : kSizes) {
        const fs::path dir = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        fs::create_directories(dir, ec);
        // Drawn afresh at every size (not scaled down from the largest), so small icons stay crisp.
        const auto pixels = engine::VectorRasterizer::Rasterize(art, size, size);
        if (!engine::ImageFile::WritePng((dir / (name + ".png")).string(), size, size, pixels)) return 1;
    }
    return 0;
}
