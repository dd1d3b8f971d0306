// Runs the benchmarks, then checks the goals: exit status 1 when one that ran was missed.
// Without a filter every goal's pair runs in alternating short turns (bench/BenchGoals); with
// --goals=PART only the goals whose measured benchmark's name contains PART, in the same turns;
// with --benchmark_filter only what it names runs, as the library runs it.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench/BenchGoals.h"
#include "bench/BenchHeap.h"
#include "engine/ImageSource.h"

namespace {

// The library holds an unset filter as empty text, and "." and "all" both choose every benchmark,
// so these three count as no filter and leave the choice to --goals= or the full run. It reads the
// library's parsed flag, so it gives the command line's filter only after benchmark::Initialize.
bool filterGiven() {
    const std::string filter = benchmark::GetBenchmarkFilter();
    return !filter.empty() && filter != "." && filter != "all";
}

// The equals sign belongs to the prefix, so the part asked for starts at offset 8. A bare
// "--goals" does not match: it stays in the arguments shown to the library and ends the run as
// unrecognized.
constexpr std::string_view kGoalsOption = "--goals=";

// Matches by prefix, so "--benchmark_filter" finds "--benchmark_filter=BM_Store" whatever its
// value. The search starts at 1 because argv[0] is the program's name.
bool hasOption(int argc, char** argv, std::string_view option) {
    for (int index = 1; index < argc; ++index) {
        if (std::string_view(argv[index]).starts_with(option)) return true;
    }
    return false;
}

// The command line, with the turns' length added when the goals run in turns and no minimum
// time was given: many short turns follow the machine's swings more closely than a few long ones.
// The library is not shown --goals=, which is ours.
std::vector<char*> withTurnLength(int argc, char** argv) {
    // Static because the returned vector holds a bare pointer into this text: a local string would
    // be gone before main hands the arguments to the library. It is not const since the library
    // takes char*.
    static std::string turnLength =
        "--benchmark_min_time=" + std::to_string(BenchGoals::kTurnSeconds);
    std::vector<char*> args;
    for (int index = 0; index < argc; ++index) {
        // Only pointers are copied, so the texts stay in argv and argv itself keeps --goals= for
        // goalsAsked. The program's name at index 0 is kept, as the library expects it there.
        if (!std::string_view(argv[index]).starts_with(kGoalsOption)) args.push_back(argv[index]);
    }
    // --goals= does not stop the addition, since its goals run in turns too. With "--goals=Store"
    // alone the result is the program's name, the turn length and the closing null.
    if (!hasOption(argc, argv, "--benchmark_filter") &&
        !hasOption(argc, argv, "--benchmark_min_time")) {
        args.push_back(turnLength.data());
    }
    // Closes the list as argv[argc] does; main leaves this entry out of its count.
    args.push_back(nullptr);
    return args;
}

// The part given with --goals=, or nothing.
std::string goalsAsked(int argc, char** argv) {
    // The first --goals= wins, and withTurnLength drops any others as well. An empty part, as in
    // "--goals=", gives the same empty text as no option, so main then runs every goal.
    for (int index = 1; index < argc; ++index) {
        const std::string_view arg(argv[index]);
        if (arg.starts_with(kGoalsOption)) return std::string(arg.substr(kGoalsOption.size()));
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    BenchHeap::fix();
    const std::string goalsPart = goalsAsked(argc, argv);
    std::vector<char*> args = withTurnLength(argc, argv);
    // One less than the size, for the closing null: three entries give a count of 2.
    int count = static_cast<int>(args.size()) - 1;
    // The library takes the flags it knows out of args and lowers count to match, so whatever is
    // left after the program's name was not understood. It works on the copy, not on argv.
    benchmark::Initialize(&count, args.data());
    // Status 2 keeps a mistyped command line apart from a missed goal, which ends with 1.
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    // The screens are laid out with the game's image sizes, as the desktop host does.
    engine::ImageSource::instance().useSizeList(GAME_IMAGE_SIZE_LIST);
    // A row gives its description, the measured benchmark, the one it is held against and the
    // largest ratio allowed; a fifth value names the counter to compare, here heap_MB, which
    // BM_StoreMemory sets. Names include the arguments as registered: ArgName("list") with Arg(0)
    // makes "BM_Store/list:0", so changing a registration means changing its row. Where 200 rows
    // are held against 10, work that grows in step with the rows costs about 20 times as much; the
    // bound of 25 leaves room for noise, while quadratic work, about 400 times, would miss it.
    BenchGoals goals({
        {"a list of 1,000 rows built and laid out, against making its 8,000 nodes bare",
         "BM_ListBuild/1000", "BM_ListNodesBare/1000", 1.4},
        {"drawing a list of 1,000 rows, against drawing one of 100", "BM_ListDraw/1000",
         "BM_ListDraw/100", 1.2},
        {"a mission screen with 300 open missions built and laid out, against making its "
         "labels, sprites and nine-slices bare",
         "BM_MissionScreenBuild/300", "BM_MissionNodesBare/300", 2.0},
        {"storing a 5 KB user answer, against parsing it bare", "BM_Store/list:0",
         "BM_BareParse/list:0", 1.25},
        {"storing a 200 KB unit list, against parsing it bare", "BM_Store/list:1",
         "BM_BareParse/list:1", 1.25},
        {"the heap after storing the user answer 10,000 times, against 100",
         "BM_StoreMemory/list:0/stores:10000", "BM_StoreMemory/list:0/stores:100", 2.0, "heap_MB"},
        {"the heap after storing the unit list 10,000 times, against 100",
         "BM_StoreMemory/list:1/stores:10000", "BM_StoreMemory/list:1/stores:100", 2.0, "heap_MB"},
        {"a steady frame of the home screen (six clouds, two tickers), against a 60 Hz frame",
         "BM_HomeSteadyFrame", "BM_FrameBudget", 0.03},
        {"a countdown tick over 200 boss cards, against one over 10", "BM_BossCountdownTick/200",
         "BM_BossCountdownTick/10", 25.0},
        {"a message list of 500 mixed news cards, against making its labels and nine-slices bare",
         "BM_MessageLayer/500", "BM_MessageLayerPartsBare/500", 2.0},
        {"a world chat of 500 lines, against making its labels and nine-slices bare",
         "BM_WorldMsgLayer/500", "BM_WorldMsgLayerPartsBare/500", 2.0},
        {"the buildings list of 200 rows built, against one of 10", "BM_BuildingList/200",
         "BM_BuildingList/10", 25.0},
        {"the wonder list of 200 rows built, against one of 10", "BM_WonderList/200",
         "BM_WonderList/10", 25.0},
        {"a purchase answer's row update among 200 rows, against among 10", "BM_BuildingAnswer/200",
         "BM_BuildingAnswer/10", 2.0},
        {"a tick of the wonder list's timer over 200 wonders, against a 60 Hz frame",
         "BM_WonderTick/200", "BM_FrameBudget", 0.01},
        {"the own profile (18 achievements, 40 units of each type) from its answer to the fitted "
         "screen, against a 60 Hz frame",
         "BM_OwnProfileFromItsAnswer", "BM_FrameBudget", 0.5},
        {"Next on an alliance list of 400 entries, against one of 40", "BM_AllianceListNext/400",
         "BM_AllianceListNext/40", 1.5},
        {"the unit catalogue with 500 units of one type built and laid out, against its labels, "
         "sprites and nine-slices made bare",
         "BM_UnitCatalogueBuild/500", "BM_UnitCatalogueNodesBare/500", 1.7},
        {"the combine list with 500 tiles built and laid out, against its labels, sprites and "
         "nine-slices made bare",
         "BM_CombineListBuild/500", "BM_CombineListNodesBare/500", 1.7},
        {"a chat answer of 100 lines parsed and the event view's chat tab rebuilt, against a "
         "60 Hz frame",
         "BM_EventChatAnswer/100", "BM_FrameBudget", 0.25},
        {"a team battle's view answer with 100 players stored and its view built, against a 60 Hz "
         "frame",
         "BM_TeamBattleViewAnswer/100", "BM_FrameBudget", 0.25},
        {"the rank tab rebuilt over 100 players, against over 20", "BM_EventRankTabRebuild/100",
         "BM_EventRankTabRebuild/20", 6.0},
        {"one countdown step of 200 revenge cards, against a 60 Hz frame",
         "BM_RevengeCountdownStep/200", "BM_FrameBudget", 0.02},
        {"drawing 200 revenge cards, against drawing 10", "BM_RevengeDraw/200", "BM_RevengeDraw/10",
         25.0},
        {"the leader's hall of a 100-member clan, stored document to fitted screen, against a "
         "60 Hz frame",
         "BM_ClanHallBuild/100", "BM_FrameBudget", 0.25},
        {"a grade change redrawing one row of that hall in place, against building the hall",
         "BM_ClanGradeRedraw/100", "BM_ClanHallBuild/100", 0.05},
        {"a clan ranking answer of 200 clans stored and drawn into the fitted page, against a "
         "60 Hz frame",
         "BM_ClanRankingAnswer/200", "BM_FrameBudget", 0.5},
        {"a tick of the clan wonder timer over 20 running wonders, against drawing that page",
         "BM_ClanWonderTick/20", "BM_ClanWonderPage/20", 0.01},
        {"the window's frame of the home screen (clouds and tickers moving), against a 60 Hz "
         "frame",
         "BM_WindowFrameHome", "BM_FrameBudget", 0.125},
        {"the window's frame of a still screen of 200 labelled pictures, against a 60 Hz frame",
         "BM_WindowFrameStill", "BM_FrameBudget", 0.01},
    });
    // Must follow Initialize, which fills in the filter. A real filter goes before --goals=, whose
    // part is then ignored.
    if (filterGiven())
        goals.runFiltered();
    else if (!goalsPart.empty())
        goals.runGoals(goalsPart);
    else
        goals.run();
    benchmark::Shutdown();
    return goals.report() ? 0 : 1;
}
