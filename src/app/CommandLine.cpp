/*
 * Declares the program's options with CLI11 and turns argv into AppOptions. Define binds options
 * to fields, so parsing writes straight into them, and the callback of a subcommand merely records
 * which command was chosen; nothing is carried out here. Parse then splits the window text, which
 * needs the finished parse, and turns help, version and errors into an exit code. Validators
 * return an empty string to accept a value and the message to show otherwise.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <regex>

namespace game {
namespace {

namespace fs = std::filesystem;

// The checks below name their bounds as a player writes them: CLI11's own ranges print double bounds
// digit for digit (308 of them for the largest double).

// A whole number of at least 1.
const CLI::Validator kAtLeastOne(
    [](std::string& input) {
        long value = 0;
        if (CLI::detail::lexical_cast(input, value) && value >= 1) return std::string();
        return "Value " + input + " is not a whole number of at least 1";
    },
    "AT LEAST 1");

// A number above 0 that is not NaN or infinite: a run told to stop after NaN seconds never stops.
const CLI::Validator kFinitePositive(
    [](std::string& input) {
        double value = 0.0;
        // The cast also fails on text that is no number, so such text gets the same message.
        if (CLI::detail::lexical_cast(input, value) && std::isfinite(value) && value > 0.0)
            return std::string();
        return "Value " + input + " is not a finite number above 0";
    },
    "ABOVE 0");

// Held in 64 bits, so that a seed just above the 32-bit range can be read and compared before it
// is narrowed.
constexpr std::uint64_t kMaxSeed = std::numeric_limits<std::uint32_t>::max();

// The seed in decimal digits, 0 to 2^32 - 1; none for anything else (a sign, another base, too large).
std::optional<std::uint32_t> ReadSeed(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    // from_chars accepts no plus sign, blank or 0x prefix, and at != end turns down a tail as in
    // "12abc". "010" gives 10; "4294967296" fits 64 bits but is above kMaxSeed; a number too long
    // for 64 bits sets ec.
    if (text.empty() || ec != std::errc() || at != end || value > kMaxSeed) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

const CLI::Validator kSeed(
    [](std::string& input) {
        // The same reader that --seed's callback uses, so a text that passes here also yields a
        // seed there.
        if (ReadSeed(input)) return std::string();
        return "Value " + input + " is not a whole number from 0 to " + std::to_string(kMaxSeed);
    },
    "0 TO " + std::to_string(kMaxSeed));

const CLI::Validator kExistingFolder(
    [](std::string& input) {
        std::error_code ec;
        // The error_code overloads report a failed lookup as false instead of throwing out of the
        // validator.
        if (fs::is_directory(input, ec)) return std::string();
        if (fs::exists(input, ec)) return input + " is not a folder";
        return input + " does not exist";
    },
    "FOLDER");

const CLI::Validator kNotAFolder(
    [](std::string& input) {
        std::error_code ec;
        // A path that does not exist passes, as --json needs for a file still to be written.
        if (fs::is_directory(input, ec)) return input + " is a folder, not a file";
        return std::string();
    },
    "FILE");

// Catches an argument given but blank, such as --data-dir "", which would otherwise look the same
// as the option left out.
const CLI::Validator kNotEmpty(
    [](std::string& input) { return input.empty() ? std::string("the name is empty") : std::string(); },
    "NOT EMPTY");

}  // namespace

// Binds by reference: `o` and `window` must outlive the parsing of `app`. Returns the --window
// option, because its text is not a field of AppOptions and Parse has to ask whether it was given.
CLI::Option* CommandLine::Define(CLI::App& app, AppOptions& o, std::string& window) {
    app.set_version_flag("--version", std::string("Dustfang Rally ") + DFR_VERSION);
    app.add_option("--scene", o.scene, "Start in this scene (for example menu or lvl_3_2)");
    app.add_option("--data-dir", o.dataDir,
                   "Folder of the save store and the log (default: the user's data folder)")
        ->check(kNotEmpty);
    app.add_flag("--headless", o.headless, "Run without a window");
    // The field is optional and stays empty without the option, which keeps "no limit given" apart
    // from a number.
    app.add_option("--frames", o.frames, "Stop after this many frames")->check(kAtLeastOne);
    app.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")
        ->check(kFinitePositive);
    // Read as text: CLI11 would take "010" as octal and a sign or a larger number as a wrapped seed.
    app.add_option_function<std::string>(
           "--seed", [&o](const std::string& text) { o.seed = ReadSeed(text); },
           "Seed of the random generator")
        ->type_name("UINT")
        ->check(kSeed);
    // The upper bound, 1 << 20, is 1048576 MB.
    app.add_option("--memory-mb", o.memoryMB, "Pretend the device has this much memory (MB)")
        ->check(CLI::Range(1, 1 << 20));
    // A bare --window keeps the default size.
    CLI::Option* windowOption =
        app.add_option("--window", window,
                       "Window size as WxH (default: the size it had last time, at first 1280x720)")
            ->expected(0, 1);
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (default: as the game was left)");
    app.add_flag("--verbose", o.verbose, "Print info log lines too");
    app.add_flag("--stats", o.stats, "Print frame statistics at exit");
    app.add_flag("--mute", o.mute, "No sound");
    app.add_flag("--physics-debug", o.physicsDebug, "Draw physics shapes, joints and contacts");
    app.add_flag("--autopilot", o.autopilot,
                 "Drive the run with the autopilot (it presses the same keys a player would); from the "
                 "splash it plays the next section, and headless without a limit it stops once the run "
                 "has ended");
    app.add_option("--script", o.script,
                   "Play the timed presses of this file (one '<seconds> press gas' a line)")
        ->check(kNotAFolder);
    app.add_flag("--until-end", o.untilEnd, "Stop once the run has ended");
    app.add_option("--report", o.report, "Print the run's figures at exit")->check(CLI::IsMember({"json"}));
    // Left out, the text stays empty, which none of the four accepted words can be, so the default
    // can still be chosen later.
    app.add_option("--ads", o.adsMode, "Advertising stand-in: simulated, instant, fail or off")
        ->check(CLI::IsMember({"simulated", "instant", "fail", "off"}));
    app.add_flag("--fly", o.fly, "Free camera in a level scene (arrow keys move it)");
    // An optional, so that starting at x = 0 differs from no start given.
    app.add_option("--fly-x", o.flyX, "Free camera: start at this x (metres)");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to this file");
    CLI::Option* replay = app.add_option(
        "--replay", o.replay,
        "Play a recorded run: a file, or a stored replay's name (last, best-lvl_1_1, ...)");
    // IsMember compares numbers here, so "2" and "2.0" are both accepted. Without --replay the
    // option is an error, because it needs the option above.
    app.add_option("--replay-speed", o.replaySpeed, "Watch a replay at this speed: 0.5, 1, 2 or 4")
        ->check(CLI::IsMember({0.5, 1.0, 2.0, 4.0}))
        ->needs(replay);
    // A replay brings its scene, seed and inputs along.
    for (const char* set : {"--scene", "--seed", "--autopilot", "--script", "--fly", "--fly-x"})
        replay->excludes(app.get_option(set));
    app.add_option_function<std::string>(
        "--now",
        [&o](const std::string& text) {
            // Parse gives no value for text it cannot read. The exception thrown for that leaves
            // app.parse and reaches the ParseError handler in Parse, like a failed check.
            o.now = engine::LocalClock::Parse(text);
            if (!o.now)
                throw CLI::ValidationError("--now", "expected YYYY-MM-DDTHH:MM[:SS], got '" + text + "'");
        },
        "Testing aid: take this local time (YYYY-MM-DDTHH:MM) as now for the reminders");

    CLI::App* prefs = app.add_subcommand("prefs", "Read the save store");
    // A bare "prefs" is an error; one of its subcommands must follow. The other tool groups below
    // do the same.
    prefs->require_subcommand(1);
    prefs->add_subcommand("list", "Print every key as one JSON object per line")->callback([&o] {
        o.command = AppOptions::Command::PrefsList;
    });
    CLI::App* get = prefs->add_subcommand("get", "Print one value");
    // A positional argument, being declared without dashes: "prefs get KEY".
    get->add_option("KEY", o.prefsKey, "The key")->required();
    get->callback([&o] { o.command = AppOptions::Command::PrefsGet; });

    CLI::App* audio = app.add_subcommand("audio", "Sound tools");
    audio->require_subcommand(1);
    CLI::App* render = audio->add_subcommand("render", "Write a clip of content/audio to a WAV file");
    // Positionals fill in the order they are declared, so NAME must stay ahead of OUT.
    render->add_option("NAME", o.audioClip, "Clip name (a recipe in content/audio)")->required();
    render->add_option("OUT", o.audioOut, "WAV file to write")->required();
    render->callback([&o] { o.command = AppOptions::Command::AudioRender; });

    CLI::App* notifications = app.add_subcommand("notifications", "The desktop reminders");
    notifications->require_subcommand(1);
    notifications->add_subcommand("list", "Print every pending reminder as one JSON object per line")
        ->callback([&o] { o.command = AppOptions::Command::NotificationsList; });
    notifications
        ->add_subcommand("deliver", "Show the reminders whose time has come (the systemd timer runs this)")
        ->callback([&o] { o.command = AppOptions::Command::NotificationsDeliver; });

    CLI::App* replays = app.add_subcommand("replays", "The recorded runs");
    replays->require_subcommand(1);
    replays->add_subcommand("list", "Print every stored replay as one JSON object per line")->callback([&o] {
        o.command = AppOptions::Command::ReplaysList;
    });

    app.add_option("--content", o.contentDir,
                   "Content folder (default: the installed one, else the source tree's)")
        ->check(kExistingFolder);
    CLI::App* content = app.add_subcommand("content", "Content tools");
    content->require_subcommand(1);
    content->add_subcommand("check", "Load every content file and cross-check them")->callback([&o] {
        o.command = AppOptions::Command::ContentCheck;
    });

    CLI::App* simulate = app.add_subcommand(
        "simulate",
        "Play the whole game headless with the autopilot, shopping between runs, and print "
        "the runs each section took");
    // An alias of the nested struct: the options below write into o.simulate, and their defaults
    // are the initial values in SimulateOptions.
    SimulateOptions& sim = o.simulate;
    simulate->add_option("--policy", sim.policy, "Shopper: cheapest, balanced or none")
        ->check(CLI::IsMember({"cheapest", "balanced", "none"}));
    simulate->add_option("--videos", sim.videos, "Rewarded videos: accept or decline")
        ->check(CLI::IsMember({"accept", "decline"}));
    simulate->add_option("--seeds", sim.seeds, "Number of seeds (games) to play")->check(CLI::Range(1, 1000));
    simulate->add_option("--first-seed", sim.firstSeed, "The first seed; the others follow it");
    simulate->add_option("--jobs", sim.jobs, "Seeds played at once")->check(CLI::Range(1, 64));
    simulate->add_option("--sections", sim.sections, "Play only this many sections from the first")
        ->check(CLI::Range(1, 24));
    simulate
        ->add_option("--max-runs", sim.maxRunsPerSection, "Runs one section may take before the seed stops")
        ->check(CLI::Range(1, 10000));
    // Shares the check of --seconds, so NaN or infinity cannot remove the time limit of a run.
    simulate->add_option("--run-seconds", sim.runSeconds, "Game seconds one run may take")
        ->check(kFinitePositive);
    simulate->add_option("--json", sim.json, "Write the table as JSON to this file")->check(kNotAFolder);
    simulate->add_flag("--keep-data", sim.keepData, "Keep each seed's data folder (named in the JSON)");
    // The empty group hides the option from the help text, as simulate passes it to its own
    // workers.
    simulate->add_option("--worker", sim.workerSeed, "Play one seed and print its runs (used by simulate)")
        ->group("");
    // Unlike the tool groups, simulate has no subcommands and is itself the command.
    simulate->callback([&o] { o.command = AppOptions::Command::Simulate; });

    // The program's options may follow a subcommand too ("prefs list --data-dir DIR"): each subcommand
    // hands the options it does not know to its parent.
    simulate->fallthrough();
    // An unknown option climbs one level at a time: in "prefs list --data-dir DIR" it goes from
    // list to prefs to the program. Both levels therefore need fallthrough. A new tool group has
    // to be added to this list to get the same.
    for (CLI::App* tool : {prefs, audio, notifications, replays, content}) {
        tool->fallthrough();
        // Passing an empty filter returns every subcommand defined; the call without arguments
        // would return those parsed so far, which are none yet.
        for (CLI::App* sub : tool->get_subcommands({})) sub->fallthrough();
    }

    return windowOption;
}

// Fills the options and, on help, version or an error, the exit code, which is written only in the
// handlers below. After an error the options may be partly filled, so check the exit code before
// using them.
CommandLine::Result CommandLine::Parse(int argc, const char* const* argv, std::ostream& out,
                                       std::ostream& err) {
    Result r;
    AppOptions& o = r.options;
    CLI::App app{kDescription, kProgram};
    std::string window;
    CLI::Option* windowOption = Define(app, o, window);
    try {
        app.parse(argc, argv);
        // A bare --window counts as given but leaves the text empty: the default size stays and
        // windowSizeGiven remains false.
        if (windowOption->count() > 0 && !window.empty()) {
            // The whole text must match, so "1280x720p" fails. Five digits at most keep stoi
            // within int: "1280x720" gives 1280 and 720.
            static const std::regex size(R"((\d{2,5})x(\d{2,5}))");
            std::smatch m;
            if (!std::regex_match(window, m, size)) {
                throw CLI::ValidationError("--window",
                                           "expected WxH, for example 1280x720, got '" + window + "'");
            }
            o.windowWidth = std::stoi(m[1]);
            o.windowHeight = std::stoi(m[2]);
            o.windowSizeGiven = true;
        }
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests are ParseErrors too in CLI11, so they must be caught before
        // the general handler, which would report them as errors with code 2. Here exit prints to
        // `out` and returns 0.
        r.exitCode = app.exit(e, out, err);
    } catch (const CLI::CallForVersion& e) {
        r.exitCode = app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints to `err`; its return value, which differs by kind of
        // error, is dropped in favour of one code for every usage error.
        app.exit(e, out, err);
        r.exitCode = 2;
    }
    return r;
}

}  // namespace game
