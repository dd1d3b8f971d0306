// The profile page and the alliance list, each against its baseline in the same run
// (bench/BenchGoals): the own profile with its 18 achievements and 40 units of each of the five
// types, from the stored answer to the screen fitted into the main scene's scroll view, takes
// at most half a 60 Hz frame (BM_FrameBudget); Next on an alliance list of 400 entries costs at
// most 1.5 times Next on one of 40, since a page holds 20 rows whatever the list's length.

#include <benchmark/benchmark.h>

#include <string>

#include "core/GameData.h"
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessApp.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "social/AllianceListView.h"
#include "social/UserInfoLayer.h"
#include "ui/CommonLayer.h"

namespace {

using namespace engine;

constexpr Size kWindow{640.0f, 960.0f};
// The answer's user, the stored player and the screen's target share this id, which is what makes
// the profile the player's own. Change it here only.
constexpr int kOwnId = 7;
// A tab of neither kind: the screen asks for nothing when it is made.
constexpr int kNoTab = 0;

// The set-up sits in a static's initializer: the first benchmark to call this runs it, later calls
// pass straight through.
void quietLog() {
    static const bool ready = [] {
        Log::toFile("/dev/null");
        Log::bufferOutput();
        return true;
    }();
    benchmark::DoNotOptimize(ready);
}

// Members only, keyed by id, without the enclosing braces, which ownProfileAnswer adds. Levels run
// through 0 to 3 by i % 4, so achievement 4 is at level 0 and achievement 7 at level 3, and every
// stage occurs.
std::string achievements() {
    std::string list;
    for (int i = 1; i <= 18; ++i) {
        list += (i > 1 ? "," : "") + std::string("\"") + std::to_string(i) + R"(":{"achieve_id":)" +
                std::to_string(i) + R"(,"achieve_name":"Achievement )" + std::to_string(i) +
                R"(","level":)" + std::to_string(i % 4) +
                R"(,"point":40,"level_1":10,"level_2":50,"level_3":200,"reward_skill_1":1,)"
                R"("reward_skill_2":2,"reward_skill_3":3,"reward_cash_1":10,"reward_cash_2":20,)"
                R"("reward_cash_3":40})";
    }
    return list;
}

// Units grouped by type, again without the outer braces. The id is type * 100 + i + 1, so type 1
// holds 101 to 140 and type 5 holds 501 to 540; more than 99 units a type would run into the next
// type's ids.
std::string units() {
    std::string types;
    for (int type = 1; type <= 5; ++type) {
        std::string group;
        for (int i = 0; i < 40; ++i) {
            const int id = type * 100 + i + 1;
            // The std::string in the middle is needed: the separator is a plain char pointer, and
            // two of those cannot be joined with +.
            group += (i ? "," : "") + std::string("\"") + std::to_string(id) + R"(":{"unit_id":)" +
                     std::to_string(id) + R"(,"unit_type":)" + std::to_string(type) +
                     R"(,"unit_name":"Unit )" + std::to_string(id) + R"(","grade":)" +
                     std::to_string(i % 6 + 1) + R"(,"oil":)" + std::to_string(i % 2) +
                     R"(,"unit_count":)" + std::to_string(i + 1) + "}";
        }
        types +=
            (type > 1 ? "," : "") + std::string("\"") + std::to_string(type) + "\":{" + group + "}";
    }
    return types;
}

// Pieces are joined as text, so the braces must balance across them: each helper's list is opened
// and closed here.
std::string ownProfileAnswer() {
    return R"({"result_code":0,"result_msg":"","g_target_info":{"user_info":{"user_id":)" +
           std::to_string(kOwnId) +
           R"(,"user_name":"Ada","nation_id":3,"level":12,"trophy":"1850","rank":700,)"
           R"("clan_user_info":{"clan_id":12,"clan_name":"Iron Wolves"}},"achieve":{)" +
           achievements() + R"(},"unit_list":{)" + units() +
           R"(},"building_list":{"1":{"1":{"building_id":1,"building_type":1,)"
           R"("building_name":"Market","building_count":6}}},"wonder_list":{"1":{"1":)"
           R"({"wonder_id":1,"wonder_type":1,"wonder_name":"Forge","wonder_level":2}}}}})";
}

void storeOwnPlayer() {
    // The joined text is a temporary that lives until the end of this statement, long enough for
    // Parse to read it.
    GameData::getInstance()->m_userDoc.Parse(
        (R"({"result_code":0,"g_user_info":{"user_id":)" + std::to_string(kOwnId) +
         R"(,"user_name":"Ada","level":12,"skill_point":3,"atk":46,"def":43,"max_health":160,)"
         R"("max_energy":110,"max_stamina":14,"wonder_effect":{"SKILL_ATTACK":3},)"
         R"("income":3900,"upkeep":400,"net_income":3500,"tutorial_step":5}})")
            .c_str());
}

// The player is stored before the main view is made, and the screen takes the place of the page's
// content before the loop. Every iteration then fills that same screen again, so making it is not
// part of the time.
void BM_OwnProfileFromItsAnswer(benchmark::State& state) {
    quietLog();
    storeOwnPlayer();
    const std::string answer = ownProfileAnswer();
    headless::HeadlessApp app(kWindow);
    app.runScene(MainView::scene(kPageIndexBank));
    app.stepFrames(2);
    MainView* view = MainView::runningMainView();
    UserInfoLayer* screen = UserInfoLayer::create(kNoTab, kOwnId);
    view->removeScrollView();
    view->addToScrollView(screen);
    GameData* store = GameData::getInstance();
    for (auto _ : state) {
        // Storing the answer is inside the timed part on purpose, as the goal counts from the
        // answer on.
        GameData::setMemberDocument(store->m_profileDoc, answer);
        screen->doResponseTargetInfoGet(true);
        benchmark::DoNotOptimize(screen->getContentSize());
        state.PauseTiming();
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    // GameData is one instance for the whole process, so both documents are emptied for the
    // benchmarks that follow.
    store->m_profileDoc.SetObject();
    store->m_userDoc.SetObject();
}
BENCHMARK(BM_OwnProfileFromItsAnswer)->Unit(benchmark::kMillisecond);

// Entry i gets the id 3000 + i, a nation from 1 to 8 and a level from 1 to 90, starting over at
// entry 90. Every third entry, beginning with the first, has friend_type 2, the others 0.
void storeAlliances(int entries) {
    std::string list;
    for (int i = 0; i < entries; ++i) {
        list += (i ? "," : "") + std::string(R"({"friend_id":")") + std::to_string(3000 + i) +
                R"(","friend_name":"Ally )" + std::to_string(i) + R"(","nation_id":)" +
                std::to_string(i % 8 + 1) + R"(,"level":)" + std::to_string(i % 90 + 1) +
                R"(,"friend_type":)" + std::to_string(i % 3 == 0 ? 2 : 0) + "}";
    }
    GameData::getInstance()->m_allianceDoc.Parse(
        (R"({"result_code":0,"alliance_main_data":{"accept_waiting_count":0,"friend_list":[)" +
         list + R"(],"g_user_info":{"friend_count":1}}})")
            .c_str());
}

// Next from the first page: the list rebuilt on its second page inside its screen.
void BM_AllianceListNext(benchmark::State& state) {
    quietLog();
    // Stored before the list is created, so that the list finds its entries.
    storeAlliances(static_cast<int>(state.range(0)));
    headless::HeadlessApp app(kWindow);
    Scene* scene = Scene::create();
    CommonLayer* screen = CommonLayer::create(Color4B(255, 255, 255, 0), 640.0f, 0.0f);
    AllianceListView* list = AllianceListView::create();
    CommonLayer::addChildRow(screen, list, 0.0f);
    scene->addChild(screen);
    app.runScene(scene);
    for (auto _ : state) {
        // Both lengths time the same page. At 20 rows a page, 40 entries make two pages and 400
        // make twenty, so page 2 exists in either case.
        list->renderPage(2);
        benchmark::DoNotOptimize(list->getContentSize());
        state.PauseTiming();
        // Going back is off the clock; without it, every iteration after the first would start on
        // page 2 already.
        list->renderPage(1);
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    GameData::getInstance()->m_allianceDoc.SetObject();
}
BENCHMARK(BM_AllianceListNext)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
