// artview: renders sprites of content/art to PNG contact sheets, assembled cars and level composites,
// and checks that every art file loads.
//
//   artview OUT.png NAME [NAME …]          the named sprites in a grid
//   artview OUT.png --folder cars          every sprite under content/art/cars
//   artview OUT.png --strip A B C          sprites edge to edge (background seams)
//   artview OUT.png --cars [--tyre N] [--equip]   every car put together
//   artview OUT.png --level N [--car K] [--hud]   level N's background, terrain, props and a car (with
//                                          --hud: one screen with the HUD over it)
//   artview OUT.png --menu SCREEN [--lang N] [--screen WxH] [--checkpoint C] [--finished] [--unlocking K]
//                                          a mock-up of a menu screen (garage, a window, the map) in the
//                                          game's texts of language N, at W × H pixels
//   artview --check [FOLDER]               every art file read, rasterised and loaded
// Options: --ppu N (pixels per world unit, default 100), --width N (sheet width), --single (repeating
// pictures once), --no-stretch, --no-labels, --content DIR.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ArtFiles.h"
#include "CarAssembly.h"
#include "ContactSheet.h"
#include "LevelComposite.h"
#include "MenuMock.h"
#include "engine/content/ContentPath.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/VectorRasterizer.h"

namespace {

struct Arguments {
    std::string out;
    std::vector<std::string> names;
    std::vector<std::string> folders;
    std::string content;
    bool check = false;
    bool cars = false;
    bool equip = false;
    bool hud = false;
    int tyre = 0;
    int level = 0;
    int car = -1;
    bool menu = false;
    artview::MenuMock::Options mock;
    artview::ContactSheet::Options sheet;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: artview OUT.png NAME [NAME ...] | --folder F | --strip NAME ... | --cars [--tyre N] "
                 "[--equip] | --level N [--car K] [--hud]\n"
                 "       artview OUT.png --menu SCREEN [--lang N] [--screen WxH] [--checkpoint C] [--finished] "
                 "[--unlocking K]\n"
                 "       artview --check [FOLDER]\n"
                 "options: --ppu N, --width N, --single, --no-stretch, --no-labels, --content DIR\n");
}

bool Parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--check") {
            a.check = true;
        } else if (arg == "--folder") {
            if (!value(v)) return false;
            a.folders.push_back(v);
        } else if (arg == "--strip") {
            a.sheet.strip = true;
        } else if (arg == "--cars") {
            a.cars = true;
        } else if (arg == "--hud") {
            a.hud = true;
        } else if (arg == "--equip") {
            a.equip = true;
        } else if (arg == "--tyre") {
            if (!value(v)) return false;
            a.tyre = std::atoi(v.c_str());
        } else if (arg == "--level") {
            if (!value(v)) return false;
            a.level = std::atoi(v.c_str());
        } else if (arg == "--car") {
            if (!value(v)) return false;
            a.car = std::atoi(v.c_str());
        } else if (arg == "--menu") {
            if (!value(a.mock.screen)) return false;
            a.menu = true;
        } else if (arg == "--lang") {
            if (!value(v)) return false;
            a.mock.language = std::atoi(v.c_str());
        } else if (arg == "--screen") {
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &a.mock.width, &a.mock.height) != 2) return false;
        } else if (arg == "--checkpoint") {
            if (!value(v)) return false;
            a.mock.checkpoint = std::atoi(v.c_str());
        } else if (arg == "--finished") {
            a.mock.gameFinished = true;
        } else if (arg == "--unlocking") {
            if (!value(v)) return false;
            a.mock.unlocking = std::atoi(v.c_str());
        } else if (arg == "--ppu") {
            if (!value(v)) return false;
            a.sheet.pixelsPerUnit = static_cast<float>(std::atof(v.c_str()));
        } else if (arg == "--width") {
            if (!value(v)) return false;
            a.sheet.maxWidth = std::atoi(v.c_str());
        } else if (arg == "--single") {
            a.sheet.tileRepeating = false;
        } else if (arg == "--no-stretch") {
            a.sheet.stretchSliced = false;
        } else if (arg == "--no-labels") {
            a.sheet.labels = false;
        } else if (arg == "--content") {
            if (!value(a.content)) return false;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "artview: unknown option %s\n", arg.c_str());
            return false;
        } else if (a.out.empty() && !a.check) {
            a.out = arg;
        } else {
            a.names.push_back(arg);
        }
    }
    return a.sheet.pixelsPerUnit > 0;
}

// Reads, rasterises and loads every file (under `folder`); returns the number of failures.
int Check(const artview::ArtFiles& files, const std::string& folder) {
    int failures = 0, count = 0;
    const int maxSide = engine::SpriteAtlas::kDefaultPageSize - 2 * engine::SpriteAtlas::kGutter;
    for (const std::string& name : files.Names(folder)) {
        ++count;
        std::string error;
        auto art = files.Read(name, error);
        if (!art) {
            std::printf("FAIL %s\n", error.c_str());
            ++failures;
            continue;
        }
        int w = 0, h = 0;
        engine::VectorRasterizer::PixelSize(*art, maxSide, w, h);
        const int wantW = static_cast<int>(art->size.x * art->pixelsPerUnit + 0.5f);
        const int wantH = static_cast<int>(art->size.y * art->pixelsPerUnit + 0.5f);
        const auto start = std::chrono::steady_clock::now();
        engine::SpriteLibrary library(files.Dir());  // one page set per file keeps memory low
        const engine::Sprite* sprite = library.Get(name);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!sprite) {
            std::printf("FAIL %s: not loaded\n", name.c_str());
            ++failures;
            continue;
        }
        const bool shrunk = w < wantW - 1 || h < wantH - 1;
        std::printf("%s %-40s %5d x %-5d %7.1f ms%s\n", shrunk ? "WARN" : "ok  ", name.c_str(), w, h, ms,
                    shrunk ? "  (larger than an atlas page: shrunk)" : "");
    }
    std::printf("%d files, %d failed\n", count, failures);
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args) || (!args.check && args.out.empty())) {
        Usage();
        return 2;
    }
    if (!engine::ContentPath::Init(args.content)) return 2;
    const std::string artDir = engine::ContentPath::Resolve("art");
    artview::ArtFiles files(artDir);
    if (args.check) {
        const std::string folder = args.names.empty() ? std::string() : args.names.front();
        return Check(files, folder) == 0 ? 0 : 1;
    }
    engine::SpriteLibrary library(artDir);
    if (args.menu) {
        artview::MenuMock mock(library);
        return mock.Render(args.mock, args.out) ? 0 : 1;
    }
    if (args.level > 0) {
        artview::LevelComposite composite(library, files);
        return composite.Render(args.level, args.car, args.hud, args.out) ? 0 : 1;
    }
    if (args.cars) {
        artview::CarAssembly assembly(library);
        return assembly.Render(args.tyre, args.equip, args.names, args.sheet.pixelsPerUnit, args.out) ? 0 : 1;
    }
    std::vector<std::string> names;
    for (const std::string& folder : args.folders) {
        for (const std::string& n : files.Names(folder)) names.push_back(n);
    }
    for (const std::string& n : args.names) names.push_back(n);
    artview::ContactSheet sheet(library, args.sheet);
    return sheet.Render(names, args.out) ? 0 : 1;
}
