#pragma once
// App: the program. Parses the command line, opens the save store, the window (or runs headless)
// and runs the frame loop until the window closes, Ctrl+C, --frames or --seconds.
namespace game {

class App {
public:
    static int Run(int argc, const char* const* argv);
};

}  // namespace game
