// manpage: writes the game's manual page from its command line definition (the build runs it).
//
//   manpage OUT.6
#include <cstdio>
#include <fstream>
#include <string>

#include "app/AppOptions.h"
#include "app/CommandLine.h"
#include "app/ManPage.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: manpage OUT.6\n");
        return 2;
    }
    CLI::App app{game::CommandLine::kDescription, game::CommandLine::kProgram};
    game::AppOptions options;
    std::string window;
    game::CommandLine::Define(app, options, window);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << game::ManPage::Render(app, DFR_VERSION);
    if (!out.flush()) {
        std::fprintf(stderr, "manpage: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
