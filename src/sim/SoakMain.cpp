// quorvane-soak: plays the game at random on the simulator host, seed after
// seed, and writes every fault it finds as a quorvane-sim script.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "sim/Soak.h"
#include "sim/SoakCoverage.h"
#include "sim/SoakStarts.h"

namespace {

// Prints the options and their defaults; the numbers in brackets match the initial values in main.
void Usage() {
    std::cout << "usage: quorvane-soak [options]\n"
                 "  --mode click|auto|both   a player clicking at random, auto mode left alone, or both (both)\n"
                 "  --seeds A-B|table        the seeds to play (1-10); table: one for each starting point\n"
                 "  --step N                 with --minutes: every Nth seed from A on (1)\n"
                 "  --minutes M              play seeds from A on until M minutes have passed\n"
                 "  --inputs N               inputs a run of the clicking mode plays (5000)\n"
                 "  --hours H                virtual hours a run of auto mode plays (40)\n"
                 "  --budget S               with --seeds A-B|table: wall seconds all the runs may take; each\n"
                 "                           plays at most a share of what is left and stops there, short of\n"
                 "                           its bound if need be (its road is played whole), and is counted\n"
                 "  --work DIR               the games' folders (/tmp/quorvane-soak)\n"
                 "  --out DIR                where the scripts of the findings go (soak-findings)\n"
                 "  --no-shorten             write a finding's script as it was played\n"
                 "  --shorten-seconds S      wall time the shortening of one finding may take (20)\n"
                 "  --keep                   write every run's script to the out folder too\n"
                 "  --start NAME|all|title   where each run starts: a starting point, each seed the next\n"
                 "                           of the table in turn, or the title (all)\n"
                 "  --starts                 list the starting points and what each sets rather than plays\n"
                 "  --road NAME              print the road to a starting point as a quorvane-sim script\n"
                 "Exits with 1 when anything was found.\n";
}

}  // namespace

// Parses the options, then plays each seed in each chosen mode, one Play per run. It writes each
// finding's script to the out folder and prints a summary and the coverage report. Returns 2 on a
// bad argument, 1 if anything was found or a starting point was never played from, else 0.
int main(int argc, char** argv) {
    using namespace q::soak;
    std::vector<Mode> modes = {Mode::Click, Mode::Auto};
    long first = 1, last = 10, step = 1, inputs = 5000;
    double minutes = 0, hours = 40, budget = 0;
    std::string work = "/tmp/quorvane-soak", outDir = "soak-findings";
    bool shorten = true, keep = false;
    std::string startName = "all";
    double shortenSeconds = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as this option's value and advances i so the loop skips it; a
        // missing value exits with 2 at once.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "quorvane-soak: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        // std::stol and std::stod throw on text that is not a number, and unknown options throw
        // invalid_argument; each of these ends in the catch below, which returns 2.
        try {
            if (a == "-h" || a == "--help") {
                Usage();
                return 0;
            } else if (a == "--mode") {
                const std::string m = value();
                if (m == "click") modes = {Mode::Click};
                else if (m == "auto") modes = {Mode::Auto};
                else if (m == "both") modes = {Mode::Click, Mode::Auto};
                else throw std::invalid_argument(m);
            } else if (a == "--seeds") {
                const std::string s = value();
                if (s == "table") {  // one seed for each starting point, in turn
                    first = 1;
                    last = long(StartPoints().size());
                    // Skips the A-B parsing; last becomes the table size, so with --start all
                    // seeds 1 to N each start from a different point.
                    continue;
                }
                // "7" gives seeds 7 to 7; "3-8" gives 3 to 8.
                const auto dash = s.find('-');
                first = std::stol(s.substr(0, dash));
                last = dash == std::string::npos ? first : std::stol(s.substr(dash + 1));
            } else if (a == "--step") {
                // Held at 1 or more so the seed loop always moves forward.
                step = std::max(1L, std::stol(value()));
            } else if (a == "--minutes") {
                minutes = std::stod(value());
            } else if (a == "--inputs") {
                inputs = std::stol(value());
            } else if (a == "--hours") {
                hours = std::stod(value());
            } else if (a == "--budget") {
                budget = std::stod(value());
            } else if (a == "--work") {
                work = value();
            } else if (a == "--out") {
                outDir = value();
            } else if (a == "--shorten-seconds") {
                shortenSeconds = std::stod(value());
            } else if (a == "--keep") {
                keep = true;
            } else if (a == "--start") {
                startName = value();
                // Names are checked here, before any run, so a typo fails as a bad argument.
                if (startName != "all" && startName != "title" && !FindStart(startName)) throw std::invalid_argument(startName);
            } else if (a == "--starts") {
                for (const auto& st : StartPoints())
                    std::cout << st.name << (st.note.empty() ? "" : "  (set: " + st.note + ")") << "\n";
                return 0;
            } else if (a == "--road") {
                const StartPoint* st = FindStart(value());
                if (!st) throw std::invalid_argument(a);
                // The preamble makes the printed road a runnable script: a fixed seed, an emptied
                // folder, then a program start.
                std::cout << "seed 1\ndir /tmp/quorvane-road empty\nstart\n";
                for (const auto& line : st->road) std::cout << line << "\n";
                return 0;
            } else if (a == "--no-shorten") {
                shorten = false;
            } else {
                throw std::invalid_argument(a);
            }
        } catch (const std::exception&) {
            std::cerr << "quorvane-soak: bad argument " << a << " (see --help)\n";
            return 2;
        }
    }
    namespace fs = std::filesystem;
    const fs::path out = fs::absolute(outDir), base = fs::absolute(work);
    fs::create_directories(out);
    // The games' folders go as each run ends; the folder that held them, if made here, at the end.
    const bool madeBase = fs::create_directories(base);

    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - began).count(); };
    long seeds = 0, totalInputs = 0, findings = 0, sessions = 0;
    double virtualHours = 0;
    // With a time budget: the runs still to play, and those it cut short
    // with what they played.
    long runsLeft = minutes > 0 ? 0 : ((last - first) / step + 1) * long(modes.size());
    long cut = 0, cutInputs = 0;
    double cutHours = 0;
    Report report;
    // With --minutes the clock is checked only between seeds, so every mode of a started seed is
    // played.
    for (long seed = first; minutes > 0 ? elapsed() < minutes * 60 : seed <= last; seed += step) {
        for (Mode mode : modes) {
            Options o;
            o.mode = mode;
            o.seed = std::uint64_t(seed);
            // Click runs end on their input count and have no virtual-time bound. Auto runs get an
            // input count too large to reach, so they end on virtual hours.
            o.inputs = mode == Mode::Click ? inputs : 1000000000L;
            o.virtualMs = mode == Mode::Auto ? std::int64_t(hours * 3600000) : 0;
            o.folder = (base / (std::string(ModeName(mode)) + "-" + std::to_string(seed))).string();
            o.shorten = shorten;
            o.shortenSeconds = shortenSeconds;
            if (budget > 0 && runsLeft > 0) {
                // Up to three times an even share of what is left: a run
                // slower than most is not cut while the others leave it
                // time, and the runs after it share what it left.
                const double left = budget - elapsed();
                // Example: a budget of 100 s with 40 s gone and 4 runs left gives min(60, 45) = 45
                // s. For the last run, 3*left exceeds left, so it gets all that is left. The floor
                // keeps the bound above 0, since 0 would mean no bound.
                o.wallSeconds = std::max(0.001, std::min(left, 3 * left / double(runsLeft--)));
            }
            // Each seed starts from the next point of the table.
            if (startName == "all") o.start = StartPoints()[size_t(seed - 1) % StartPoints().size()].name;
            else if (startName != "title") o.start = startName;
            const std::string name = std::string(ModeName(mode)) + "-" + std::to_string(seed) + (o.start.empty() ? "" : "-" + o.start);
            // Set before each run so that a crash during it leaves this run's lines under this
            // run's name.
            SetCrashFile((out / ("crash-" + name + ".sim")).string());
            const Outcome r = Play(o);
            ++seeds;
            totalInputs += r.inputs;
            sessions += r.sessions;
            virtualHours += double(r.virtualMs) / 3600000.0;
            // Runs from the title are counted under "title" in the report.
            report.Add(o.start.empty() ? "title" : o.start, r);
            if (r.outOfTime) {
                ++cut;
                cutInputs += r.inputs;
                cutHours += double(r.virtualMs) / 3600000.0;
            }
            std::error_code ec;
            // The error_code overload keeps a failed removal from throwing and ending the loop.
            fs::remove_all(o.folder, ec);
            // Written as a finding of kind "run", so the kept script has the same form as a
            // finding's.
            if (keep) std::ofstream(out / ("run-" + name + ".sim")) << ScriptText({"run", "every line played", r.script}, o, "/tmp/quorvane-soak-repro/" + name);
            if (!r.finding) continue;
            ++findings;
            // Named kind-mode-seed[-start].sim; a later run of the same name and kind overwrites
            // it.
            const fs::path file = out / (r.finding->kind + "-" + name + ".sim");
            std::ofstream(file) << ScriptText(*r.finding, o, "/tmp/quorvane-soak-repro/" + name);
            std::cout << "FOUND " << r.finding->kind << " in " << name << " after " << r.inputs << " inputs, "
                      << r.virtualMs / 60000 << " virtual minutes: " << r.finding->detail << "\n  script: " << file.string()
                      << " (" << r.finding->script.size() << " lines)\n"
                      << std::flush;
        }
    }
    // The rates divide by at least 1e-9 s, so a run taking no measurable time prints no infinity.
    const double secs = elapsed();
    std::cout << "played " << seeds << " runs (seeds " << first << (minutes > 0 ? " on, step " + std::to_string(step) : "-" + std::to_string(last))
              << "), " << sessions << " program starts, " << totalInputs << " inputs, " << virtualHours
              << " virtual hours in " << secs << " s (" << long(double(totalInputs) / std::max(secs, 1e-9))
              << " inputs/s, " << virtualHours / std::max(secs, 1e-9) << " virtual hours/s); " << findings << " found\n";
    if (budget > 0)
        std::cout << "time budget " << budget << " s: " << cut << " of " << seeds
                  << " runs stopped at their share of it, short of their bound; they played " << cutInputs << " inputs, "
                  << cutHours << " virtual hours\n";
    report.Print(std::cout);
    if (madeBase) {
        std::error_code ec;
        // std::filesystem::remove takes only an empty folder; if runs left anything behind, it
        // stays and the error is ignored.
        fs::remove(base, ec);  // only when empty
    }
    // A starting point whose every run stopped on its road was never played from.
    const long unplayed = report.Unplayed();
    // An unplayed starting point fails the run like a finding does.
    return findings || unplayed ? 1 : 0;
}
