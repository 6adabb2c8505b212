// Measures the real game, headless or drawn, and prints one "name value" line for each figure. bench.sh runs each
// command in a process of its own, since a process holds one game in its life.
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <string_view>

#include "bench/game/game_run.h"
#include "engine/render/display/screen.h"
#include "game/game_manager.h"
#include "game/object_pool.h"
#include "game/voyage/raft.h"
#include "raft/tiles/tile.h"
#include "support/memory.h"

namespace {

using namespace bench;

constexpr const char* USAGE = R"(usage: driftdeck-game-bench COMMAND [--low-fidelity] [--biome N] [--screenshot FILE]

  sim       a whole raft rolling with 50 zombies about it and a horde aboard, then with 100; no drawing
  drawn     the same, drawn at 540 x 960 in memory; --screenshot saves its last frame as a PNG
  startup   from launch to the first frame drawn and to the game scene, then a level change
  home      a long-time player's home, its start and its frames drawn at 540 x 960; --survivors N sets how many
            live there (1,005 unless given)
)";

/// The spooky land: of the four, it has the most triangles to draw about a whole raft.
constexpr int BUSIEST_BIOME = 3;
/// The biggest raft, with a crew to man its stations.
constexpr test::PreparedSave WHOLE_RAFT{.raft = 5, .helpers = 4};
constexpr float SETTLE_SECONDS = 5;
/// Long enough for the horde to board and be fought off; drawn frames take far longer.
constexpr float SIMULATED_SECONDS = 30;
constexpr float DRAWN_SECONDS = 12;
/// About 150 levels in.
constexpr int LONG_TIME_SURVIVORS = 1005;
/// Long enough for the town hall to send helpers out and take them back in.
constexpr float HOME_SECONDS = 20;

void Print(std::string_view name, double value) {
    fmt::print("{} {:.3f}\n", name, value);
    std::fflush(stdout);
}

/// Seconds since the kernel started this process, to a tick of its clock.
double SecondsSinceLaunch() {
    std::ifstream stat("/proc/self/stat");
    const std::string line(std::istreambuf_iterator<char>(stat), {});
    // The fields after the parenthesised name; the start time is the 22nd of all.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22; ++i) fields >> field;
    unsigned long long startTicks = 0;
    fields >> startTicks;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
           static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// Builds the whole raft and calls a horde of each size in turn, with the zombies kept at that number, and reports
/// what the frames cost once it has settled.
void PlayHordes(GameRun& game, std::initializer_list<int> sizes, float seconds,
                const std::function<void(int, FrameTimes)>& report) {
    game.RunUntilInControl();
    BuildWholeRaft(game);
    for (const int zombies : sizes) {
        StartHorde(zombies);
        game.BeforeEachFrame([zombies] { RaiseZombiesUpTo(zombies); });
        game.Measure(SETTLE_SECONDS);
        game.TakeMostDrawCalls();
        game.TakeMostTriangles();
        report(zombies, game.Measure(seconds));
    }
}

test::PreparedSave InLand(int biome) {
    test::PreparedSave save = WHOLE_RAFT;
    save.biome = biome;
    return save;
}

void Simulate(int biome) {
    GameRun game(InLand(biome));
    std::vector<double> medians;
    PlayHordes(game, {50, 100}, SIMULATED_SECONDS, [&](int zombies, const FrameTimes& times) {
        Print(fmt::format("sim_{}_zombies_median_ms", zombies), times.Median());
        Print(fmt::format("sim_{}_zombies_p99_ms", zombies), times.Percentile(99));
        medians.push_back(times.Median());
    });
    Print("sim_twice_the_zombies_ratio", medians[1] / medians[0]);
    Print("sim_peak_rss_mb", test::PeakMegabytes());
}

void Draw(int biome, bool isLowFidelity, const std::string& screenshot) {
    engine::screen::SetSize(engine::screen::DEFAULT_SIZE);
    engine::Display display;
    GameRun game(InLand(biome), &display, isLowFidelity);
    const std::string prefix = isLowFidelity ? "drawn_low" : "drawn_high";
    PlayHordes(game, {50}, DRAWN_SECONDS, [&](int, const FrameTimes& times) {
        Print(prefix + "_median_ms", times.Median());
        Print(prefix + "_worst_ms", times.Worst());
        Print(prefix + "_draw_calls", game.TakeMostDrawCalls());
        Print(prefix + "_triangles", game.TakeMostTriangles());
    });
    if (!screenshot.empty() && !display.Capture().SavePng(screenshot)) {
        throw std::runtime_error("Cannot write " + screenshot);
    }
}

/// As the game itself runs: each frame drawn, and stepped by the real time that the last one took. The level is
/// loaded once its raft sets off, and the player is given control a few designed seconds later.
void StartUp() {
    engine::screen::SetSize(engine::screen::DEFAULT_SIZE);
    engine::Display display;
    GameRun game({}, &display);
    double frameSeconds = 0;
    const auto runUntil = [&](const std::function<bool()>& condition) {
        while (!condition()) frameSeconds = game.Step(static_cast<float>(frameSeconds)) / 1000;
    };
    const auto isLevelLoaded = [] { return GameManager::_pGameState() == GameManager::EGameState::MOVE_RAFT; };
    runUntil([&] { return game.TakeMostDrawCalls() > 0; });
    // A frame is drawn ahead and shown part way through the next.
    frameSeconds = game.Step(static_cast<float>(frameSeconds)) / 1000;
    Print("startup_first_frame_s", SecondsSinceLaunch());
    runUntil(isLevelLoaded);
    Print("startup_game_scene_s", SecondsSinceLaunch());
    runUntil(GameManager::_pIsInitialised);
    Print("startup_in_control_s", SecondsSinceLaunch());

    game.RunUntilInControl();
    const auto start = std::chrono::steady_clock::now();
    GameManager::SwitchGameState(GameManager::EGameState::LOAD_RANDOM_LEVEL);
    runUntil(isLevelLoaded);
    Print("level_change_s", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

/// From the start of the game scene to the player's control at home, then the frames while the helpers come and go.
void AtHome(int survivors, const std::string& screenshot) {
    engine::screen::SetSize(engine::screen::DEFAULT_SIZE);
    engine::Display display;
    const auto start = std::chrono::steady_clock::now();
    GameRun game({.atHome = true, .survivorsAtHome = survivors}, &display);
    game.RunUntilInControl();
    Print("home_start_s", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    game.Measure(SETTLE_SECONDS);
    const FrameTimes times = game.Measure(HOME_SECONDS);
    Print("home_drawn_median_ms", times.Median());
    Print("home_drawn_worst_ms", times.Worst());
    Print("home_peak_rss_mb", test::PeakMegabytes());
    if (!screenshot.empty() && !display.Capture().SavePng(screenshot)) {
        throw std::runtime_error("Cannot write " + screenshot);
    }
}

}  // namespace

int main(int count, char** arguments) {
    const std::vector<std::string_view> words(arguments + 1, arguments + count);
    const auto has = [&](std::string_view word) { return std::ranges::find(words, word) != words.end(); };
    const auto valueOf = [&](std::string_view option) {
        const auto at = std::ranges::find(words, option);
        return at != words.end() && at + 1 != words.end() ? std::string(at[1]) : std::string();
    };
    const std::string biomeText = valueOf("--biome");
    const int biome = biomeText.empty() ? BUSIEST_BIOME : std::stoi(biomeText);
    try {
        if (words.empty()) throw std::invalid_argument("No command");
        if (words[0] == "sim") return Simulate(biome), EXIT_SUCCESS;
        if (words[0] == "drawn") return Draw(biome, has("--low-fidelity"), valueOf("--screenshot")), EXIT_SUCCESS;
        if (words[0] == "startup") return StartUp(), EXIT_SUCCESS;
        if (words[0] == "home") {
            const std::string survivors = valueOf("--survivors");
            return AtHome(survivors.empty() ? LONG_TIME_SURVIVORS : std::stoi(survivors), valueOf("--screenshot")),
                   EXIT_SUCCESS;
        }
        throw std::invalid_argument("Unknown command");
    } catch (const std::invalid_argument& error) {
        fmt::print(stderr, "{}\n\n{}", error.what(), USAGE);
        return 2;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
