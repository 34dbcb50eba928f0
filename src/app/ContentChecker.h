#pragma once
// ContentChecker: loads every content file through the game's own readers and cross-checks them
// (`dustfang-rally content check`): price tables against maxima, per-car arrays, section lengths against
// the level files, start and finish markers on the ground, zombie skins against the figures, texts
// against keys, every sprite a record names against the art, sounds and configuration.
#include <string>
#include <vector>

namespace game {

class ContentChecker {
public:
    // Every problem found, each naming file and field; empty when the content is sound.
    static std::vector<std::string> Check(const std::string& contentDir);
    // The subcommand: prints the problems (or "content check: N files, all good") and returns 0 or 1.
    static int Run(const std::string& contentDir);
};

}  // namespace game
