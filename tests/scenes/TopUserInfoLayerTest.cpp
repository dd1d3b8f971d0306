// The top status bar: its figures, refresh, buttons and the one-second regeneration timer.

#include <cmath>

#include "MainSceneFixture.h"
#include "core/VtCommonUtils.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/PageIndex.h"
#include "scenes/TopUserInfoLayer.h"
#include "ui/CommonButton.h"

namespace mainscene {
namespace {

// Opens the main view for a given player record and lets tests change that record or find children
// of the bar by position or tag. setMembers() changes only the stored document; the bar shows the
// new figures after a refresh or a tick of mainTimer().
class TopUserInfoLayerTest : public MainSceneTest {
protected:
    // The record is stored before the view is opened, so the bar is built from it. The view is
    // also kept in m_view for tests that change pages.
    TopUserInfoLayer* openBar(const std::string& info) {
        setUserInfo(info);
        m_view = openMainView(kPageIndexBank);
        app->step(2.1);  // both bars in place
        return m_view->getTopUserInfoLayer();
    }
    // Sets members of g_user_info as an answer would.
    static void setMembers(const std::string& json) {
        rapidjson::Document changed;
        changed.Parse(json.c_str());
        // A fatal assertion leaves only this helper, not the calling test. The merge below is then
        // skipped and the old record stays.
        ASSERT_TRUE(changed.IsObject()) << json;
        GameData* store = GameData::getInstance();
        // Members that are not named keep their values. The g_user_info object must already be
        // there, so call this after openBar().
        store->mergeDocument(store->m_userDoc["g_user_info"], changed, store->m_userDoc);
    }
    // The touch area (an invisible button) whose centre lies at (x, y) on the bar.
    static CommonButton* touchArea(TopUserInfoLayer* bar, float x, float y) {
        for (const auto& child : bar->getChildren()) {
            auto* button = dynamic_cast<CommonButton*>(child.get());
            // The position is compared exactly, so the callers' coordinates must be the very ones
            // the bar gives its buttons.
            if (button && button->getPosition() == engine::Vec2(x, y)) return button;
        }
        return nullptr;
    }
    static engine::MenuItem* menuItem(TopUserInfoLayer* bar, int tag) {
        for (const auto& child : bar->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child.get())) {
                // A CommonButton is a Menu too and would match the cast above, so the touch areas
                // are passed over. The first plain menu decides the result: if it has no item with
                // this tag, the result is nullptr and no other menu is searched.
                if (!dynamic_cast<CommonButton*>(menu)) {
                    return dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag));
                }
            }
        }
        return nullptr;
    }

    // Null until openBar() has run.
    MainView* m_view = nullptr;
};

std::string player(const std::string& replacements) {
    // kPlayer with some members replaced or added: replacements is a list of "key":value pairs.
    rapidjson::Document info;
    info.Parse(kPlayer);
    rapidjson::Document changed;
    // The caller leaves out the outer braces: "tutorial_step":3 becomes {"tutorial_step":3} here.
    changed.Parse(("{" + replacements + "}").c_str());
    for (auto& member : changed.GetObject()) {
        const std::string name(member.name.GetString());
        // AddMember() does not look for an existing name. Without the removal the object would
        // hold the member twice, and a lookup would find the old value first.
        if (info.HasMember(name)) info.RemoveMember(name);
        // Both parts are copied with the allocator of info. The name is a local of this loop pass,
        // so a mere reference to it would dangle by the time the text is written.
        info.AddMember(rapidjson::Value(name, info.GetAllocator()),
                       rapidjson::Value(member.value, info.GetAllocator()), info.GetAllocator());
    }
    return jsonText(info);
}

TEST_F(TopUserInfoLayerTest, ShowsThePlayersFigures) {
    TopUserInfoLayer* bar = openBar(kPlayer);
    EXPECT_EQ(bar->getContentSize(), engine::Size(640.0f, 160.0f));
    EXPECT_EQ(bar->getLevelLabel()->getString(), "Lv. 12");
    EXPECT_EQ(bar->getCoinLabel()->getString(), "$ 123,456");
    EXPECT_EQ(bar->getCashLabel()->getString(), "1,500");
    EXPECT_EQ(bar->getOilLabel()->getString(), "2,500");
    EXPECT_EQ(bar->getHealthLabel()->getString(), "90/100");
    EXPECT_EQ(bar->getNationName()->getString(), "nation_03");
    EXPECT_EQ(bar->getNationFlag()->getFile(), "image/flag/flag_s_03.png");
    EXPECT_EQ(bar->getRankIcon()->getFile(), "image/rank/rank_0.png");
    EXPECT_EQ(bar->getRankName()->getString(), "rank_0");
    EXPECT_EQ(bar->getExpLabel()->getString(), "150 / 300");
    // The bar measures progress within the level, not from zero: with a level start of 100, (150 -
    // 100) / (300 - 100) is 25 percent, while the label shows the plain figures.
    EXPECT_FLOAT_EQ(bar->getExpBar()->getPercentage(), 25.0f);
    EXPECT_FALSE(bar->getSkillPointBox()->isVisible());
}

TEST_F(TopUserInfoLayerTest, RefreshRedrawsFromTheUserDocument) {
    TopUserInfoLayer* bar = openBar(kPlayer);
    engine::Sprite* icon = bar->getRankIcon();
    setMembers(R"({"level":13,"coin":1234567,"cash":-2000,"oil":0,"health":100,"skill_point":1,)"
               R"("rank":120})");
    m_view->refresh_pTopUserInfoLayer();
    EXPECT_EQ(bar->getLevelLabel()->getString(), "Lv. 13");
    // Large sums are shortened to rounded thousands: 1,234,567 / 1000 is 1234.567, shown as
    // 1,235K. The 123,456 of the first test is still written in full.
    EXPECT_EQ(bar->getCoinLabel()->getString(), "$ 1,235K");
    EXPECT_EQ(bar->getCashLabel()->getString(), "-2,000");
    EXPECT_EQ(bar->getOilLabel()->getString(), "0");
    EXPECT_EQ(bar->getHealthLabel()->getString(), "100/100");
    EXPECT_TRUE(bar->getSkillPointBox()->isVisible());
    EXPECT_EQ(bar->getSkillPointLabel()->getString(), "1");
    const float labelWidth = bar->getSkillPointLabel()->getContentSize().width;
    // The box is sized from its text, with 10 units added to the label's width.
    EXPECT_FLOAT_EQ(bar->getSkillPointBox()->getContentSize().width, labelWidth + 10.0f);
    // The refresh has to change the picture of the existing sprite. Replacing the sprite would
    // leave the pointer taken before it out of date.
    EXPECT_EQ(bar->getRankIcon(), icon);
    EXPECT_EQ(bar->getRankIcon()->getFile(), "image/rank/rank_2.png");
    EXPECT_EQ(bar->getRankName()->getString(), "rank_2");

    setMembers(R"({"skill_point":0})");
    // A marker that no rank would produce. If it survives the refresh, the rank name was not
    // written again.
    bar->getRankName()->setString("unchanged");
    bar->refresh();
    EXPECT_FALSE(bar->getSkillPointBox()->isVisible());
    EXPECT_EQ(bar->getRankName()->getString(), "unchanged");  // the same rank: left alone
}

TEST_F(TopUserInfoLayerTest, ExperienceBarStaysWithinItsEnds) {
    struct ExpCase {
        const char* members;
        float percentage;
        const char* text;
    };
    // The share is (exp - start) / (end - start), held between 0 and 100. With 400 between 100 and
    // 300 it would be 150 percent and stops at 100; with 50 it would be -25 and stops at 0. Equal
    // ends leave nothing to divide by and give 0. The label is not limited and shows the figures
    // as they came.
    const std::vector<ExpCase> cases = {
        {R"("exp":100,"level_exp_start":100,"level_exp_end":300)", 0.0f, "100 / 300"},
        {R"("exp":300,"level_exp_start":100,"level_exp_end":300)", 100.0f, "300 / 300"},
        {R"("exp":250,"level_exp_start":200,"level_exp_end":200)", 0.0f, "250 / 200"},
        {R"("exp":400,"level_exp_start":100,"level_exp_end":300)", 100.0f, "400 / 300"},
        {R"("exp":50,"level_exp_start":100,"level_exp_end":300)", 0.0f, "50 / 300"},
        {R"("exp":7)", 0.0f, "7 / -"},  // both ends missing
    };
    for (const ExpCase& c : cases) {
        SCOPED_TRACE(c.members);
        std::string info = player(c.members);
        // player() can add or replace members but not drop them, so the case without level ends
        // removes them from the finished text.
        if (std::string(c.members) == R"("exp":7)") {
            rapidjson::Document document;
            document.Parse(info.c_str());
            document.RemoveMember("level_exp_start");
            document.RemoveMember("level_exp_end");
            info = jsonText(document);
        }
        // Each case starts from a reset store, so the device parameter is set again before the
        // view is opened.
        resetStore();
        GameData::setParamDevice(server->cipher().encipherWithBase64("main scene test device"));
        TopUserInfoLayer* bar = openBar(info);
        EXPECT_FALSE(std::isnan(bar->getExpBar()->getPercentage()));
        EXPECT_FLOAT_EQ(bar->getExpBar()->getPercentage(), c.percentage);
        EXPECT_EQ(bar->getExpLabel()->getString(), c.text);
    }
}

TEST_F(TopUserInfoLayerTest, PageButtonsOpenTheirPagesOnceTheTutorialIsOver) {
    struct AreaCase {
        float x, y;
        const char* caption;
    };
    const std::vector<AreaCase> cases = {
        {10.0f, 5.0f, "UserInfoLayer(29, 7)"}, {550.0f, -2.0f, "BankLayer(26)"},
        {93.0f, 54.0f, "HospitalLayer()"},     {245.0f, 54.0f, "ShopLayer(44)"},
        {395.0f, 54.0f, "ShopLayer(44)"},
    };
    TopUserInfoLayer* bar = openBar(kPlayer);
    setDocument(GameData::getInstance()->m_shopDoc, R"({"result_code":0,"shop_data":[]})");
    // Leaves the bank page that openBar() starts on, so that the bank case below is a real change
    // of page.
    m_view->movePage(kPageIndexHome, false, -1, -1);
    settle();
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.caption);
        CommonButton* area = touchArea(bar, c.x, c.y);
        ASSERT_NE(area, nullptr);
        // Counted before the tap: the page buttons must open their pages without playing an
        // effect, so the number has to be the same afterwards.
        const size_t effects = audio().callsOf(engine::RecordingAudioEngine::Op::PlayEffect).size();
        app->tap(area->getItem());
        settle();
        EXPECT_EQ(screenCaption(m_view), c.caption);
        EXPECT_EQ(audio().callsOf(engine::RecordingAudioEngine::Op::PlayEffect).size(), effects);
    }
    // The back button goes back through the history.
    app->tap(menuItem(bar, 0));
    settle();
    EXPECT_EQ(screenCaption(m_view), "HospitalLayer()");
}

TEST_F(TopUserInfoLayerTest, DuringTheTutorialOnlyThePictureButtonWorks) {
    TopUserInfoLayer* bar = openBar(player(R"("tutorial_step":3)"));
    // Calling movePage() directly still works during the tutorial; it is the buttons that are held
    // back. The hospital page gives the taps below a known screen to leave unchanged.
    m_view->movePage(kPageIndexHospital, false, -1, -1);
    const std::vector<int32_t> history = GameData::getInstance()->m_pageHistory;
    // Drops the requests made while opening, so any route seen later comes from the taps.
    server->clearLog();
    app->tap(menuItem(bar, 0));
    // The same five areas that open pages in the test above.
    for (auto [x, y] : {std::pair{10.0f, 5.0f},
                        {550.0f, -2.0f},
                        {93.0f, 54.0f},
                        {245.0f, 54.0f},
                        {395.0f, 54.0f}}) {
        app->tap(touchArea(bar, x, y)->getItem());
    }
    settle();
    EXPECT_EQ(GameData::getInstance()->m_pageHistory, history);
    EXPECT_EQ(screenCaption(m_view), "HospitalLayer()");
    EXPECT_TRUE(routes().empty());

    app->tap(menuItem(bar, 29));
    EXPECT_NE(m_view->getSkillPointPopup(), nullptr);
}

// --- The one-second timer ---------------------------------------------------------------------

struct TickCase {
    // Shown by SCOPED_TRACE, so a failure names its row.
    const char* name;
    const char* members;  // replaced in the player
    // How often mainTimer() is called. With coin_time 2 and net_income 500, the first tick leaves
    // 1 second and pays nothing; the second reaches 0, pays 123456 + 500 = 123956 and restarts the
    // clock at 3600, shown as 60:00.
    int ticks;
    // Expected afterwards.
    std::vector<std::pair<const char*, int64_t>> values;
    // The names are those known to labelNamed(). A regeneration clock shows the time left while
    // its figure is below the maximum, and the word for the figure once it is full: health 5 of 10
    // shows 5:00 after a step, 10 of 10 shows "Health".
    std::vector<std::pair<const char*, const char*>> texts;  // label name, text
    // Checked for every row, so rows that do not touch the income expect the orange of a positive
    // one.
    engine::Color3B incomeColour;
};

// Orange is for income that is not negative. Negative income alternates between red and light
// grey; in the rows below an odd number of seconds left is red (2999) and an even one light grey
// (2998, 3600).
constexpr engine::Color3B kOrange{255, 195, 91};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kLightGrey{220, 220, 220};

// The result is used at once without a null check, so a new name in the table needs its own line
// here.
engine::Label* labelNamed(TopUserInfoLayer* bar, const std::string& name) {
    if (name == "income") return bar->getCoinTime();
    if (name == "healthClock") return bar->getHealthTime();
    if (name == "energyClock") return bar->getEnergyTime();
    if (name == "staminaClock") return bar->getStaminaTime();
    if (name == "health") return bar->getHealthLabel();
    if (name == "energy") return bar->getEnergyLabel();
    if (name == "stamina") return bar->getStaminaLabel();
    if (name == "nation") return bar->getNationName();
    if (name == "exp") return bar->getExpLabel();
    return nullptr;
}

TEST_F(TopUserInfoLayerTest, TimerTable) {
    // A clock already at 0 is stopped: it stays there and neither pays nor regenerates. Energy
    // goes up by ten and may pass its maximum: 95 becomes 105 on the first tick and the clock
    // returns to 180, where the two further ticks leave it because the figure is full. The coin
    // row starts at 2 to the power 32, so a sum cut to 32 bits would lose the upper part.
    const std::vector<TickCase> cases = {
        {"income clock counts down",
         R"("coin_time":2,"net_income":500)",
         1,
         {{"coin_time", 1}, {"coin", 123456}},
         {{"income", "+500 in 0:01"}},
         kOrange},
        {"payout and a new hour",
         R"("coin_time":2,"net_income":500)",
         2,
         {{"coin_time", 3600}, {"coin", 123956}},
         {{"income", "+500 in 60:00"}},
         kOrange},
        {"negative income in red",
         R"("coin_time":3000,"net_income":-800)",
         1,
         {{"coin_time", 2999}},
         {{"income", "-800 in 49:59"}},
         kRed},
        {"negative income blinks",
         R"("coin_time":3000,"net_income":-800)",
         2,
         {{"coin_time", 2998}},
         {{"income", "-800 in 49:58"}},
         kLightGrey},
        {"negative payout",
         R"("coin_time":1,"net_income":-800,"coin":1000)",
         1,
         {{"coin_time", 3600}, {"coin", 200}},
         {{"income", "-800 in 60:00"}},
         kLightGrey},
        {"a stopped income clock pays nothing",
         R"("coin_time":0,"net_income":500)",
         3,
         {{"coin_time", 0}, {"coin", 123456}},
         {{"income", "+500 in 0:00"}},
         kOrange},
        {"64-bit coin",
         R"("coin_time":1,"net_income":500,"coin":4294967296)",
         1,
         {{"coin", 4294967796}},
         {},
         kOrange},
        {"health regenerates at the boundary",
         R"("health":9,"max_health":10,"health_time":1,"health_interval":300)",
         1,
         {{"health", 10}, {"health_time", 300}},
         {{"healthClock", "Health"}, {"health", "10/10"}},
         kOrange},
        {"health counts down",
         R"("health":5,"max_health":10,"health_time":31)",
         1,
         {{"health", 5}, {"health_time", 30}},
         {{"healthClock", "0:30"}, {"health", "5/10"}},
         kOrange},
        {"health step below the maximum shows the next clock",
         R"("health":5,"max_health":10,"health_time":1,"health_interval":300)",
         1,
         {{"health", 6}, {"health_time", 300}},
         {{"healthClock", "5:00"}},
         kOrange},
        {"energy steps by ten past its maximum",
         R"("energy":95,"max_energy":100,"energy_time":1,"energy_interval":180)",
         3,
         {{"energy", 105}, {"energy_time", 180}},
         {{"energyClock", "Energy"}, {"energy", "105/100"}},
         kOrange},
        {"a stopped stamina clock",
         R"("stamina":5,"max_stamina":10,"stamina_time":0)",
         2,
         {{"stamina", 5}, {"stamina_time", 0}},
         {{"stamina", "5/10"}},
         kOrange},
        {"stamina regenerates",
         R"("stamina":9,"max_stamina":10,"stamina_time":1)",
         1,
         {{"stamina", 10}, {"stamina_time", 120}},
         {{"staminaClock", "Stamina"}},
         kOrange},
        {"radar reaches 0 and stays", R"("radar_time":1)", 3, {{"radar_time", 0}}, {}, kOrange},
        {"radar counts down", R"("radar_time":10)", 3, {{"radar_time", 7}}, {}, kOrange},
        {"an answer's nation shows within a second",
         R"("nation_id":5)",
         1,
         {},
         {{"nation", "nation_05"}},
         kOrange},
        {"an answer's experience shows within a second",
         R"("exp":200)",
         1,
         {},
         {{"exp", "200 / 300"}},
         kOrange},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetStore();
        GameData::setParamDevice(server->cipher().encipherWithBase64("main scene test device"));
        // The bar opens with the plain player, and the members of the row are merged in
        // afterwards. The timer may already run while the view opens, and a clock of 1 or 2
        // seconds would then be used up before the counted ticks.
        TopUserInfoLayer* bar = openBar(kPlayer);
        // The answer arrives: the bar counts on from its figures.
        setMembers(std::string("{") + c.members + "}");
        // Called directly, with no time passing on the app's clock, so the number of ticks is
        // exact.
        for (int tick = 0; tick < c.ticks; ++tick) bar->mainTimer(1.0f);
        for (const auto& [member, value] : c.values) {
            // Read as 64-bit, since the coin row goes beyond a 32-bit integer.
            EXPECT_EQ(getInt64(GameData::getSubDictionary_json(userInfo(), member)), value)
                << member;
        }
        for (const auto& [label, text] : c.texts) {
            EXPECT_EQ(labelNamed(bar, label)->getString(), text) << label;
        }
        EXPECT_EQ(bar->getCoinTime()->getColor(), c.incomeColour);
        // A changed nation has to bring its flag along, not just the name checked through the
        // table.
        if (std::string(c.members).find("nation_id") != std::string::npos) {
            EXPECT_EQ(bar->getNationFlag()->getFile(), "image/flag/flag_s_05.png");
        }
        // The search includes the quotation marks, so longer names that merely contain exp do not
        // match. The expected share is (200 - 100) / (300 - 100), or 50 percent.
        if (std::string(c.members).find("\"exp\"") != std::string::npos) {
            EXPECT_FLOAT_EQ(bar->getExpBar()->getPercentage(), 50.0f);
        }
    }
}

TEST_F(TopUserInfoLayerTest, StoppedRegenerationClockKeepsItsLastText) {
    TopUserInfoLayer* bar = openBar(kPlayer);
    // Taken after opening, when the clock has its first text; this is what must still be there
    // after the ticks.
    const std::string shown = bar->getStaminaTime()->getString();
    EXPECT_EQ(shown, VtCommonUtils::secToTimeString(userInt("stamina_time")));
    setMembers(R"({"stamina_time":0,"health_time":-1})");  // stopped, and unreadable
    for (int tick = 0; tick < 3; ++tick) bar->mainTimer(1.0f);
    EXPECT_EQ(bar->getStaminaTime()->getString(), shown);
    // Neither figure may grow: a clock at 0 or below must not count as one that has just run out.
    EXPECT_EQ(userInt("stamina"), 5);
    EXPECT_EQ(userInt("health"), 90);
}

TEST_F(TopUserInfoLayerTest, TimerRunsEverySecondOnTheClock) {
    // Both clocks start at 100, far enough from 0 that the 2.1 s of opening and the 10 s below
    // cannot run them out and restart them.
    TopUserInfoLayer* bar = openBar(player(R"("radar_time":100,"health_time":100)"));
    // Read after opening and compared as a difference, because ticks during the opening may
    // already have lowered it.
    const int radarBefore = userInt("radar_time");
    app->step(10.0);
    EXPECT_EQ(radarBefore - userInt("radar_time"), 10);
    EXPECT_EQ(bar->getHealthTime()->getString(),
              VtCommonUtils::secToTimeString(userInt("health_time")));
}

TEST_F(TopUserInfoLayerTest, TimerWithoutAPlayerRecordWritesNothingAndShowsNoMinusOne) {
    // The record is cleared before the view is made, so the bar is built without a player as well
    // as ticked without one.
    GameData::getInstance()->m_userDoc.SetNull();
    MainView* view = openMainView(kPageIndexBank);
    TopUserInfoLayer* bar = view->getTopUserInfoLayer();
    bar->mainTimer(1.0f);
    bar->mainTimer(1.0f);
    // The ticks must not create members in the empty document, as a countdown that stores its
    // result regardless would.
    EXPECT_TRUE(GameData::getInstance()->m_userDoc.IsNull());
    EXPECT_EQ(bar->getCoinTime()->getString(), "+0 in 0:00");
    EXPECT_EQ(bar->getHealthTime()->getString(), "Health");
    EXPECT_EQ(bar->getEnergyTime()->getString(), "Energy");
    EXPECT_EQ(bar->getStaminaTime()->getString(), "Stamina");
    EXPECT_EQ(bar->getHealthLabel()->getString(), "-/-");
    EXPECT_FLOAT_EQ(bar->getExpBar()->getPercentage(), 0.0f);
    // Without a record the bar falls back to nation 0. The expected name comes from the same
    // lookup, so the test does not depend on its wording.
    EXPECT_EQ(bar->getNationName()->getString(), GameData::getNationName(0));
}

}  // namespace
}  // namespace mainscene
