/*
 * Runs one simulated game per seed in child processes and gathers their results into one table.
 * The same command serves both sides: with a worker seed it plays that game itself, otherwise it
 * is the parent that starts the workers. The parent keeps a limited number of children going,
 * collects JSON lines from their pipes through poll, and marks a seed done when its pipe ends.
 * Once no child is left, the collected games go to SimulationTable, then to the output and, if
 * asked for, to a JSON file.
 */
#include "app/Simulator.h"

#include <fmt/format.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/ChildRun.h"
#include "app/SimulatedGame.h"
#include "app/SimulationTable.h"
#include "engine/content/ContentPath.h"

namespace game {
namespace {

// A seed's worker and what it has told so far.
struct Worker {
    SimulationTable::Game game;
    ChildRun::Started child;
    std::string pending;  // the start of a line not yet ended
    int section = -1;     // the furthest section it has played
    bool done = false;
};

// The child knows only what is passed here, so a new option that affects play must be added to
// this list as well. The seed range, the job count and the JSON path stay with the parent.
std::vector<std::string> WorkerArguments(const SimulateOptions& o, std::uint32_t seed) {
    std::vector<std::string> args = {ChildRun::OwnProgram(),
                                     "--content",
                                     engine::ContentPath::Root(),
                                     "simulate",
                                     "--worker",
                                     std::to_string(seed),
                                     "--policy",
                                     o.policy,
                                     "--videos",
                                     o.videos,
                                     "--sections",
                                     std::to_string(o.sections),
                                     "--max-runs",
                                     std::to_string(o.maxRunsPerSection),
                                     "--run-seconds",
                                     std::to_string(o.runSeconds)};
    if (o.keepData) args.push_back("--keep-data");
    return args;
}

// Takes in the worker's complete lines; false once its pipe has ended.
bool ReadLines(Worker& worker) {
    std::array<char, 8192> buffer;
    // Reads until the pipe is empty for now, which relies on a descriptor that does not block;
    // otherwise one quiet worker would hold up all the others.
    while (true) {
        const ssize_t n = read(worker.child.outputFd, buffer.data(), buffer.size());
        if (n == 0) return false;
        // Nothing to read yet, or an interrupted call, sends the caller back to poll; another
        // error counts as the end of the pipe.
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        worker.pending.append(buffer.data(), static_cast<size_t>(n));
        size_t at = 0;
        // A read can stop in the middle of a line. With {"run":{}} and a newline followed by {"en,
        // the first part is parsed and {"en waits in pending for the next read. A last line
        // without a newline is never parsed, so workers must end each line with one.
        for (size_t end; (end = worker.pending.find('\n', at)) != std::string::npos; at = end + 1) {
            // Parsing without exceptions lets a line that is no JSON be skipped instead of ending
            // the whole simulation.
            nlohmann::json line = nlohmann::json::parse(worker.pending.substr(at, end - at), nullptr, false);
            if (line.is_discarded()) continue;
            if (line.contains("run")) {
                // The section has to be read before the next line moves the run away.
                worker.section = std::max(worker.section, line["run"].value("section", -1));
                worker.game.runs.push_back(std::move(line["run"]));
            } else if (line.contains("end")) {
                worker.game.end = std::move(line["end"]);
            }
        }
        worker.pending.erase(0, at);
    }
}

void DrawProgress(const std::vector<Worker>& workers, int sections) {
    int done = 0, played = 0, runs = 0;
    for (const Worker& w : workers) {
        done += w.done;
        // A finished worker counts in full, even if it stopped early; a running one counts the
        // sections before its furthest. With 24 sections and four seeds, one done, one at section
        // 6 and two at the start, that is 30 / 96, or 31 % and 9 of 30 marks.
        played += w.done ? sections : std::max(w.section, 0);
        runs += static_cast<int>(w.game.runs.size());
    }
    const double share = static_cast<double>(played) / (static_cast<double>(workers.size()) * sections);
    constexpr int kWidth = 30;
    const int filled = static_cast<int>(share * kWidth);
    std::fprintf(stderr, "\r[%s%s] %3.0f%%  %d/%zu seeds done, %d runs ", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), share * 100.0, done, workers.size(), runs);
    std::fflush(stderr);
}

}  // namespace

int Simulator::Run(const SimulateOptions& o, std::ostream& out) {
    // Must come first, or a worker would go on to start workers of its own.
    if (o.workerSeed) return SimulatedGame::Play(o, *o.workerSeed, out);

    std::vector<Worker> workers(static_cast<size_t>(o.seeds));
    for (int i = 0; i < o.seeds; ++i)
        workers[static_cast<size_t>(i)].game.seed = o.firstSeed + static_cast<std::uint32_t>(i);
    const bool bar = isatty(STDERR_FILENO);
    size_t next = 0;
    int running = 0, failed = 0;
    while (true) {
        // Refilled on each pass, so a seed that ends makes room for the next one.
        while (running < o.jobs && next < workers.size()) {
            Worker& w = workers[next++];
            w.child = ChildRun::Start(WorkerArguments(o, w.game.seed));
            if (w.child.pid < 0) {
                // A child that did not start takes up no job slot; its seed stays in the table
                // with an error as its end.
                w.done = true;
                w.game.end = {{"error", "the worker could not be started"}};
                ++failed;
                continue;
            }
            ++running;
        }
        if (running == 0) break;
        // Both lists are built together, so index i means the same worker in each. The pointers
        // hold because the workers vector is never resized.
        std::vector<pollfd> fds;
        std::vector<Worker*> polled;
        for (Worker& w : workers) {
            if (w.child.outputFd < 0) continue;
            fds.push_back({w.child.outputFd, POLLIN, 0});
            polled.push_back(&w);
        }
        // The time limit of half a second keeps the progress bar being redrawn while no worker has
        // anything to tell.
        poll(fds.data(), fds.size(), 500);
        for (size_t i = 0; i < fds.size(); ++i) {
            // A closed pipe is reported here too, though only POLLIN was asked for; ReadLines then
            // finds the end.
            if (!fds[i].revents) continue;
            Worker& w = *polled[i];
            if (ReadLines(w)) continue;
            // Waiting only after the pipe has ended means the worker's output has already been
            // taken in.
            if (ChildRun::Wait(w.child) != 0) ++failed;
            if (w.game.end.is_null()) w.game.end = {{"error", "the worker ended without its last line"}};
            w.done = true;
            --running;
        }
        if (bar) DrawProgress(workers, o.sections);
    }
    if (bar) std::fprintf(stderr, "\n");

    std::vector<SimulationTable::Game> games;
    for (Worker& w : workers) games.push_back(std::move(w.game));
    const nlohmann::json settings = {{"policy", o.policy},        {"videos", o.videos},
                                     {"seeds", o.seeds},          {"firstSeed", o.firstSeed},
                                     {"sections", o.sections},    {"maxRunsPerSection", o.maxRunsPerSection},
                                     {"runSeconds", o.runSeconds}};
    nlohmann::json table = SimulationTable::Build(games, settings);
    // The raw runs are added after Build, beside the summed figures; Print does not read them.
    if (o.keepData) {
        table["runs"] = nlohmann::json::array();
        for (const SimulationTable::Game& g : games)
            table["runs"].push_back({{"seed", g.seed}, {"runs", g.runs}});
    }
    SimulationTable::Print(table, out);
    if (!o.json.empty()) {
        std::ofstream file(o.json);
        file << table.dump(2) << "\n";
        // A file that could not be opened also leaves the stream failed, so this one check covers
        // both cases.
        if (!file) {
            std::fprintf(stderr, "Could not write %s\n", o.json.c_str());
            return 1;
        }
    }
    return failed ? 1 : 0;
}

}  // namespace game
