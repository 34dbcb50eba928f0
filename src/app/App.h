#pragma once
// App: the program. Parses the command line, takes the save's lock, opens the save store, the window
// (or runs headless) and runs the frame loop until the window closes, Ctrl+C, --frames or --seconds.
namespace game {

class App {
public:
    // Exit code of a copy started while another game runs with the same save.
    static constexpr int kAlreadyRunningExitCode = 3;

    static int Run(int argc, const char* const* argv);
};

}  // namespace game
