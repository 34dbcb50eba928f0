// levelgen: writes the level files (content/levels/lvl_tutorial.json, lvl_<L>_<S>.json) from the generator
// settings in content/levelgen/ and the section lengths of content/records/game_data.json. The same
// settings always give the same bytes; commit the output.
//   levelgen [--content DIR] [--out DIR]
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/content/ContentPath.h"
#include "levelgen/LevelGenerator.h"
#include "state/GameData.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes the level files from the level generator settings"};
    std::string content;
    std::string out;
    app.add_option("--content", content, "Content folder (default: the source tree's)");
    app.add_option("--out", out, "Where to write the level files (default: CONTENT/levels)");
    CLI11_PARSE(app, argc, argv);

    if (!engine::ContentPath::Init(content)) return 1;
    std::string error;
    const std::optional<game::GameData> gameData =
        game::GameData::Parse(engine::ContentPath::ReadText(game::GameData::kFileName).value_or(""),
                              game::GameData::kFileName, error);
    if (!gameData) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    if (out.empty()) out = engine::ContentPath::Resolve("levels");
    std::vector<std::string> written;
    if (!game::LevelGenerator::GenerateAll(engine::ContentPath::Resolve("levelgen"), *gameData, out, written,
                                           error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& file : written) std::printf("%s\n", file.c_str());
    return 0;
}
