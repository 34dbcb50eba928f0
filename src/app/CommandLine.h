#pragma once
// CommandLine: parses the program's options and subcommands with CLI11.
#include <iostream>
#include <optional>
#include <ostream>
#include <string>

#include "app/AppOptions.h"

namespace game {

class CommandLine {
public:
    // The options, or the exit code to end with (0 after --help/--version, 2 for bad options). Help and
    // version go to `out`, what is wrong with the options to `err`.
    struct Result {
        AppOptions options;
        std::optional<int> exitCode;
    };
    static Result Parse(int argc, const char* const* argv, std::ostream& out = std::cout,
                        std::ostream& err = std::cerr);
};

}  // namespace game
