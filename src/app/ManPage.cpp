#include "app/ManPage.h"

#include <sstream>

namespace game {
namespace {

// "--scene TEXT" as the page shows it: the name bold, the value's kind in italics.
std::string OptionLine(const CLI::Option& option) {
    std::string line = "\\fB" + ManPage::Escape(option.get_name(false, true)) + "\\fR";
    if (option.get_type_size() != 0 && !option.get_type_name().empty()) {
        std::string value = ManPage::Escape(option.get_type_name());
        // An option whose value may be left out (a bare --window) shows it in brackets.
        line += option.get_expected_min() == 0 ? " [\\fI" + value + "\\fR]" : " \\fI" + value + "\\fR";
    }
    return line;
}

// A subcommand and the ones below it: "prefs get KEY" with its description, then its own options.
void Subcommands(std::ostringstream& out, const CLI::App& app, const std::string& prefix) {
    for (const CLI::App* sub : app.get_subcommands({})) {
        const std::string path = prefix.empty() ? sub->get_name() : prefix + " " + sub->get_name();
        if (sub->get_subcommands({}).empty()) {
            out << ".TP\n\\fB" << ManPage::Escape(path) << "\\fR";
            for (const CLI::Option* p :
                 sub->get_options([](const CLI::Option* o) { return o->get_positional(); }))
                out << " \\fI" << ManPage::Escape(p->get_name(true, false)) << "\\fR";
            out << "\n" << ManPage::Escape(sub->get_description()) << "\n";
        } else {
            Subcommands(out, *sub, path);
        }
    }
}

}  // namespace

std::string ManPage::Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string ManPage::Render(const CLI::App& app, const std::string& version) {
    const std::string name = app.get_name();
    std::string upper;
    for (char c : name) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    std::ostringstream out;
    // No date in the header: the page is the same bytes for the same options, build after build.
    out << ".TH " << Escape(upper) << " 6 \"\" \"" << Escape("Dustfang Rally " + version) << "\" \"Games\"\n";
    out << ".SH NAME\n" << Escape(name) << " \\- a side\\-view zombie driving game\n";
    out << ".SH SYNOPSIS\n.B " << Escape(name) << "\n[\\fIoptions\\fR]\n";
    for (const CLI::App* sub : app.get_subcommands({}))
        out << ".br\n.B " << Escape(name) << "\n" << Escape(sub->get_name()) << " \\fI...\\fR\n";
    out << ".SH DESCRIPTION\n" << Escape(app.get_description()) << "\n";
    out << ".PP\nWithout options the game opens its window and starts with the splash screen. "
           "Without a display it says so and runs a short demo drive headless.\n";
    out << ".SH OPTIONS\n";
    for (const CLI::Option* option :
         app.get_options([](const CLI::Option* o) { return !o->get_positional(); })) {
        out << ".TP\n" << OptionLine(*option) << "\n" << Escape(option->get_description()) << "\n";
    }
    out << ".SH COMMANDS\n";
    Subcommands(out, app, "");
    out << ".SH CONTROLS\n"
           "The default controls. Keyboard: gas \\(rh or D; turbo Space, \\(ua or W; tilt back \\(lh or A; "
           "tilt forward \\(da or S; "
           "pause and back Esc or P; fullscreen F11 or Alt+Enter; screenshot F12. "
           "Gamepad: gas right trigger or A; turbo X or right shoulder; tilt with the left stick; "
           "pause Start or B.\n";
    out << ".SH ENVIRONMENT\n"
           ".TP\n.B XDG_DATA_HOME\nThe save store and the log live in \\fI$XDG_DATA_HOME/"
        << Escape(name) << "\\fR (usually \\fI~/.local/share/" << Escape(name)
        << "\\fR) unless \\fB\\-\\-data\\-dir\\fR is given.\n"
           ".TP\n.B SDL_GAMECONTROLLERCONFIG\nExtra gamepad mappings, one a line, in SDL's mapping format; "
           "they win over the mapping database of the system.\n";
    out << ".SH FILES\n"
           ".TP\n.I prefs.sqlite3\nThe save store in the data folder: progress, coins, upgrades and "
           "settings. "
           "A damaged store is moved aside and a fresh one is started.\n"
           ".TP\n.I "
        << Escape(name) << ".log\nThe log of the last runs, in the same folder.\n";
    return out.str();
}

}  // namespace game
