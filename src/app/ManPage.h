#pragma once
// ManPage: the manual page (roff, section 6) written from the command line's own definition: every
// option and subcommand with the text --help shows, so the page follows the options as they change.
#include <CLI/CLI.hpp>
#include <string>

namespace game {

class ManPage {
public:
    // The page for `app` (CommandLine::Define'd); `version` goes into the page's header.
    static std::string Render(const CLI::App& app, const std::string& version);
    // Text made safe for roff: backslashes and hyphens escaped, a leading dot or quote defused.
    static std::string Escape(const std::string& text);
};

}  // namespace game
