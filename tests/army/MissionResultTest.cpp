// What a run's result takes the player through: the loot capture, the reward panel and the
// popups after it, in order, from the run's answer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionTestFixture.h"
#include "engine/RefPtr.h"
#include "engine/WeakRef.h"
#include "popups/FailurePopup.h"
#include "popups/LevelUpPopup.h"

namespace {

using missions::MissionTest;

// The parts of a run's answer that the tests vary; with the defaults the run brings just its
// reward. The achievements are a count from 0 to 3, as runAnswer has three names to give out.
struct Flags {
    bool loot = false;
    bool mastered = false;
    bool allRankMaster = false;
    bool levelUp = false;
    int achievements = 0;
};

std::string achievement(int id, const char* name) {
    return R"({"achieve_id":)" + std::to_string(id) + R"(,"achieve_name":")" + name +
           R"(","level":1,"level_1":3,"reward_skill_1":1,"reward_cash_1":5})";
}

// A run's answer for mission 1 (5 runs to master) with these flags.
std::string runAnswer(const Flags& flags) {
    // walkChain looks for these same three names on screen, so a name changed here has to change
    // there too.
    const char* names[] = {"Field Operative", "Mission Master", "Sharpshooter"};
    std::string records;
    for (int i = 0; i < flags.achievements; ++i) {
        records += (i ? "," : "") + achievement(i + 1, names[i]);
    }
    const auto flag = [](bool set) { return set ? "true" : "false"; };
    // The tests look for some of these fixed figures on screen: reward_coin 150 is the panel's "+$
    // 150" and loot_success 40 the offer's "40%". Mastery is told by the progress alone, 5 of 5
    // instead of 2 of 5.
    return std::string(R"({"result_code":0,"result_msg":"","mission_info":{"mission_id":1,)") +
           R"("mission_name":"Secure the Checkpoint","mission_rank":1,"mission_type":0,)" +
           R"("progress":)" + (flags.mastered ? "5" : "2") +
           R"(,"progress_max":5,"loot_unit_type":1,"loot_unit_id":101,"loot_success":40,)"
           R"("loot_cash":10,"loot_cash_original":1500},"mission_data":{"reward_coin":150,)"
           R"("reward_exp":6,"reward_cash":10,"all_rank_master":)" +
           flag(flags.allRankMaster) + R"(,"level_up":)" + flag(flags.levelUp) +
           R"(,"loot_unit":)" + flag(flags.loot) + R"(},"achieve_level_up":[)" + records +
           R"(],"g_user_info":{"energy":45}})";
}

class MissionResultTest : public MissionTest {
protected:
    // Page 1, and a run of the first mission answered with these flags.
    void runWith(const Flags& flags, const std::string& changes = "{}") {
        openMissions(changes);
        answerWith("mission/mission_do_proc", runAnswer(flags));
        runRow(0);
    }

    // Goes through the chain as a player would, closing each popup: what it showed, in order.
    std::vector<std::string> walkChain() {
        // Each turn of the loop steps 0.9 s, names what is on screen and closes it, until the
        // level-up popup shows or the overlay is gone. If the overlay stands but no known text
        // shows, the turn just passes.
        std::vector<std::string> order;
        // A step still on screen at the next turn is noted once. Only neighbouring repeats are
        // dropped, so a popup that came back later would appear in the order again.
        const auto note = [&order](const std::string& step) {
            if (order.empty() || order.back() != step) order.push_back(step);
        };
        // The limit keeps a chain that does not end from hanging the test: after 30 turns the
        // order so far is returned for the caller to compare.
        for (int guard = 0; guard < 30; ++guard) {
            app->step(0.9);
            // The level-up popup ends the walk and stays open, so the caller has to remove it.
            if (app->findShownText("levelup_title")) {
                note("level up");
                break;
            }
            // Takes the trap, not the purchase. The 2.3 s outlast the opening of the chest, which
            // still hides the result's title 2.1 s after the answer.
            if (app->findShownText("loot_unit_find")) {
                note("loot");
                app->tapText("loot_trapping");
                settle();
                app->step(2.3);
            } else if (app->findShownText("success_title") || app->findShownText("failed_title")) {
                note("loot result");
                app->tapText("CLOSE");
            } else if (app->findShownText("quest_master")) {
                note("master");
                app->tapText("CLOSE");
            } else if (app->findShownText("quest_rank_master")) {
                note("rank master");
                app->tapText("CLOSE");
            } else if (app->findShownText("achievement_attainment")) {
                // The achievement popups share this title, so two in a row are told apart by their
                // names.
                for (const char* candidate :
                     {"Field Operative", "Mission Master", "Sharpshooter"}) {
                    if (app->findShownText(candidate)) {
                        note(std::string("achievement ") + candidate);
                        break;
                    }
                }
                app->tapText("CLOSE");
            } else if (app->findShownText("+$ 150")) {
                // The panel is not tapped: it leaves by itself after 1.3 s, and a later turn finds
                // what follows it.
                note("panel");
            } else if (!result()) {
                break;
            }
        }
        return order;
    }
};

TEST_F(MissionResultTest, TheChainShowsWhatTheRunBroughtInOrder) {
    struct Case {
        const char* name;
        Flags flags;
        std::vector<std::string> order;
    };
    // Loot comes before everything else and a level up last. A mastered mission or rank takes the
    // place of the reward panel, which shows in the cases that have neither.
    const Case cases[] = {
        {"nothing", {}, {"panel"}},
        {"a level up", {.levelUp = true}, {"panel", "level up"}},
        {"an achievement", {.achievements = 1}, {"panel", "achievement Field Operative"}},
        {"a mastery", {.mastered = true}, {"master"}},
        {"every rank", {.allRankMaster = true}, {"rank master"}},
        {"everything but loot",
         {.mastered = true, .allRankMaster = true, .levelUp = true, .achievements = 2},
         {"master", "rank master", "achievement Field Operative", "achievement Mission Master",
          "level up"}},
        {"loot", {.loot = true}, {"loot", "loot result", "panel"}},
        {"loot and a mastery", {.loot = true, .mastered = true}, {"loot", "loot result", "master"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith("mission/loot_unit_proc", R"({"result_code":0,"result_msg":""})");
        runWith(c.flags);
        ASSERT_NE(result(), nullptr);
        EXPECT_EQ(walkChain(), c.order);
        app->step(1.0);
        EXPECT_EQ(result(), nullptr);
        // walkChain leaves the level-up popup open, so it is removed here before the next case.
        for (auto* levelUp :
             engine::headless::NodeFinder::byType<LevelUpPopup>(m_view->getCanvas()))
            levelUp->removeFromParent();
        server->clearOverrides();
    }
}

TEST_F(MissionResultTest, ThePanelLeavesAt1_3SecondsAndTheOverlayGoes0_3SecondsLater) {
    runWith({});
    // A weak reference, since the overlay is destroyed while the test runs: this one then reads
    // null, where a plain pointer would dangle.
    const engine::WeakRef<MissionResult> overlay(result());
    ASSERT_NE(overlay.get(), nullptr);
    // 1.25 s is just short of the panel's 1.3 s; the checks at 1.55 and 1.65 s lie on either side
    // of the overlay's end at 1.3 + 0.3 = 1.6 s.
    app->step(1.25);
    EXPECT_NE(app->findShownText("+$ 150"), nullptr);
    app->step(0.1);  // 1.35 s: leaving, the experience line grows away
    app->step(0.2);  // 1.55 s
    EXPECT_NE(overlay.get(), nullptr);
    app->step(0.1);  // 1.65 s
    EXPECT_EQ(overlay.get(), nullptr);
}

// The tap falls at 0.5 s, well before 1.3 s, and no time is stepped after it, so the overlay's end
// and the level-up popup both have to come from the tap itself.
TEST_F(MissionResultTest, ATapEndsThePanelAtOnce) {
    for (const bool levelUp : {false, true}) {
        SCOPED_TRACE(levelUp);
        runWith({.levelUp = levelUp});
        const engine::WeakRef<MissionResult> overlay(result());
        app->step(0.5);
        ASSERT_TRUE(app->tapText("+$ 150"));
        EXPECT_EQ(overlay.get(), nullptr);
        const auto popups = engine::headless::NodeFinder::byType<LevelUpPopup>(m_view->getCanvas());
        EXPECT_EQ(popups.size(), levelUp ? 1u : 0u);
        for (auto* popup : popups) popup->removeFromParent();
    }
}

TEST_F(MissionResultTest, TheMasteryShareOfARun) {
    useLanguageTable({{"Mastery", "mastery"}});
    struct Case {
        const char* progressMax;
        const char* line;
    };
    // The share is one run of the maximum in whole percent: 100 / 3 gives 33 and 100 / 4 gives 25.
    // A maximum of 0 or null must give 0. It is kept as text so that null can go into the JSON as
    // it stands.
    for (const Case c : {Case{"3", "+33% mastery"}, Case{"4", "+25% mastery"},
                         Case{"0", "+0% mastery"}, Case{"null", "+0% mastery"}}) {
        SCOPED_TRACE(c.progressMax);
        openMissions();
        answerWith("mission/mission_do_proc",
                   std::string(R"({"result_code":0,"mission_info":{"mission_id":1,"progress":1,)") +
                       R"("progress_max":)" + c.progressMax +
                       R"(},"mission_data":{"reward_coin":1,"reward_exp":1}})");
        runRow(0);
        app->step(0.5);
        EXPECT_NE(app->findShownText(c.line), nullptr);
        app->step(2.0);
    }
}

// The loot offer: the unit found (Rifle Squad) with the trap chance, and the purchase at 10
// cash beside the struck full price of 1,500.
class LootTest : public MissionResultTest {
protected:
    // The loot answer is set before the run, so it is ready whichever button the test taps. The
    // offer then has a second to appear.
    void offerLoot(const std::string& lootAnswer, const std::string& changes = "{}") {
        answerWith("mission/loot_unit_proc", lootAnswer);
        runWith({.loot = true}, changes);
        app->step(1.0);
    }
};

TEST_F(LootTest, TrapAndBuySendTheMissionAndTheWay) {
    for (const auto& [button, type] : {std::pair{"loot_trapping", "0"}, std::pair{"BUY", "1"}}) {
        SCOPED_TRACE(button);
        offerLoot(R"({"result_code":0,"result_msg":""})");
        ASSERT_NE(app->findShownText("Rifle Squad"), nullptr);
        EXPECT_NE(app->findShownText("40%"), nullptr);
        // Drops the requests made so far, so that the count below sees only what this button
        // sends.
        server->clearLog();
        app->tapText(button);
        EXPECT_NE(m_view->getLoadingLayer(), nullptr);
        ASSERT_TRUE(settle());
        const auto sent = requestsTo("mission/loot_unit_proc");
        ASSERT_EQ(sent.size(), 1u);
        // Compared as a list, so the order of the fields counts as well as their names.
        EXPECT_EQ(sent[0].fieldNames(),
                  (std::vector<std::string>{"device", "mission_id", "type", "device_os",
                                            "device_lang", "app_version"}));
        EXPECT_EQ(sent[0].field("mission_id"), "1");
        EXPECT_EQ(sent[0].field("type"), type);
        // The first wait brings up the result popup, whose CLOSE leads on to the reward panel; the
        // second outlasts the panel and its overlay, 1.6 s in all, before the next button's turn.
        app->step(3.0);
        app->tapText("CLOSE");
        app->step(3.0);
        server->clearOverrides();
    }
}

TEST_F(LootTest, TheAnswerDecidesTheResultOrEndsTheOverlay) {
    struct Case {
        std::string answer;
        const char* title;  // of the result popup; null when the overlay ends
        bool cashShortage;
    };
    // Codes 0 and 1 lead to a result popup and then the reward panel. An unreadable answer ends
    // the overlay with the failure alert, and 9004 ends it with the cash shortage.
    const Case cases[] = {
        {R"({"result_code":0,"g_user_info":{"cash":90}})", "success_title", false},
        {R"({"result_code":1,"result_msg":"It got away"})", "failed_title", false},
        {"", nullptr, false},
        // Deeper than any parse that recursed could survive: as unreadable as the empty one.
        {std::string(200000, '[') + std::string(200000, ']'), nullptr, false},
        {R"({"result_code":9004,"g_user_info":{"cash":3}})", nullptr, true},
    };
    for (const Case& c : cases) {
        // Cut short because one of the answers is 400,000 characters long.
        SCOPED_TRACE(c.answer.substr(0, 60));
        offerLoot(c.answer);
        const engine::WeakRef<MissionResult> overlay(result());
        app->tapText("BUY");
        ASSERT_TRUE(settle());
        app->stepFrames(1);
        if (c.title) {
            app->step(2.1);
            EXPECT_EQ(app->findShownText(c.title), nullptr);  // the chest still opens
            app->step(0.2);
            EXPECT_NE(app->findShownText(c.title), nullptr);
            EXPECT_EQ(m_view->getLoadingLayer(), nullptr);
            app->step(1.0);
            app->tapText("CLOSE");
            EXPECT_NE(app->findShownText("+$ 150"), nullptr);  // on to the reward panel
        } else {
            const auto shortage =
                engine::headless::NodeFinder::byType<FailurePopup>(m_view->getCanvas());
            EXPECT_EQ(shortage.size(), c.cashShortage ? 1u : 0u);
            if (!c.cashShortage) {
                EXPECT_NE(app->findShownText("failed_title"), nullptr);
            }
            // The overlay outlives the answer for a moment: it still stands after 0.2 s and is
            // gone after 0.4 s, with no reward panel in between.
            app->step(0.2);
            EXPECT_NE(overlay.get(), nullptr);
            app->step(0.2);
            EXPECT_EQ(overlay.get(), nullptr);
            EXPECT_EQ(app->findShownText("+$ 150"), nullptr);
            for (auto* popup : shortage) popup->removeFromParent();
            // The mission screen plays on: the failure alert closed, its next run is sent and
            // answered.
            if (!c.cashShortage) app->tapText("OK");
            app->step(1.0);
            server->clearLog();
            runRow(0);
            EXPECT_EQ(requestsTo("mission/mission_do_proc").size(), 1u);
            EXPECT_NE(result(), nullptr);
        }
        // The player's figures of the answer are kept, whatever its code.
        if (c.answer.find("cash") != std::string::npos) {
            // Only the success and the shortage carry a cash figure, 90 and 3; the 3 has to be
            // stored although the purchase was refused.
            EXPECT_EQ(stored("cash"), c.cashShortage ? 3 : 90);
        }
        app->step(3.0);
        server->clearOverrides();
    }
}

TEST_F(LootTest, TheBonusShowsOnlyWhenThereIsOneAndThePriceIsStruck) {
    struct Case {
        const char* changes;
        const char* bonus;  // null: none
    };
    for (const Case c :
         {Case{R"({"rank":0,"wonder_effect":{"UNIT_LOOT_SUCCESS":0}})", nullptr},
          Case{R"({"rank":150,"wonder_effect":{"UNIT_LOOT_SUCCESS":5}})", "(x1.08)"}}) {
        SCOPED_TRACE(c.changes);
        offerLoot(R"({"result_code":0})", c.changes);
        EXPECT_EQ(app->findByText("(x1.08)").size(), c.bonus ? 2u : 0u);
        engine::Node* strike = nullptr;
        // The strike is a "-" label stretched sideways over the price; if several are found, the
        // last one is measured.
        for (engine::Node* node : app->findByText("-")) strike = node;
        ASSERT_NE(strike, nullptr);
        EXPECT_FLOAT_EQ(strike->getScaleX(), 10.0f);  // 2.5 for each of "1500"'s characters
        server->clearOverrides();
    }
}

}  // namespace
