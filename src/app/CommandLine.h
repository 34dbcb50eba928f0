#pragma once
// CommandLine: parses the program's options and subcommands with CLI11. The same definition of the
// options serves --help and the manual page (ManPage), so the two never disagree.
#include <CLI/CLI.hpp>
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

    // Declares every option and subcommand on `app`, writing into `options`; `window` receives the raw
    // --window text, which Parse checks after parsing. Returns the --window option.
    static CLI::Option* Define(CLI::App& app, AppOptions& options, std::string& window);
    static constexpr const char* kDescription =
        "Dustfang Rally: drive over the hills, run over the zombies, upgrade your car.";
    static constexpr const char* kProgram = "dustfang-rally";
};

}  // namespace game
