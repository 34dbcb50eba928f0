#pragma once
// ContentChecker: loads every content file through the game's own readers and cross-checks them
// (`dustfang-rally content check`): price tables against maxima, per-car arrays, section lengths,
// texts against keys, art, sounds, figures and configuration.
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
