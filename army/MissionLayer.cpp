/*
 * Builds a scrolling page of missions and keeps it in step with the server's answers. Building
 * runs from top to bottom; after that an arrow changes which tabs show, a tab changes the mission
 * type, and the answer to a run or a purchase redraws the list. The screen keeps the type, the
 * page and pointers to its nodes, while the records live in GameData's shared documents. An answer
 * is therefore stored there first, and the tabs and the list are then redrawn from what was
 * stored.
 */
#include "army/MissionLayer.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "army/MissionResult.h"
#include "army/MissionRow.h"
#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/JsonFields.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/WeakRef.h"
#include "popups/TutorialPopup.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonLayer.h"

namespace {

constexpr int kMissionBackground = 2;
// Filled in two stages: snprintf puts in the page and turns %%d into %d, which stays for the frame
// number. Page 1 gives "image/top/top_mission1%d.jpg".
constexpr const char* kHeaderPattern = "image/top/top_mission%d%%d.jpg";
constexpr int kHeaderFrames = 2;
constexpr float kScreenX = 320.0f;

constexpr const char* kTabBarImage = "image/common/tap_bg.png";
constexpr const char* kTabImage = "image/common/tap4.png";
constexpr const char* kTabOnImage = "image/common/tap4_on.png";
// With kTabX as the start, the three slots of a page lie at x 68, 236 and 404.
constexpr float kTabStep = 168.0f;
constexpr float kTabX = 68.0f;
constexpr float kTabFontSize = 25.0f;
constexpr float kTabTitleHeightShare = 0.6f;
constexpr const char* kLockImage = "image/mission/quest_lock.png";
constexpr float kTabLockY = 25.0f;
constexpr float kTabLockScale = 0.8f;
constexpr int kTabLockZOrder = 10;

// One arrow of the tab bar: delta is the number of pages a tap moves, negative to the left, and
// disabledImage shows at the first or last page.
struct Arrow {
    const char* image;
    const char* disabledImage;
    engine::Vec2 position;
    int delta;
};
constexpr Arrow kPrevArrow{
    "image/mission/tap_left.png", "image/mission/tap_left_on.png", {32.0f, 43.0f}, -1};
constexpr Arrow kNextArrow{
    "image/mission/tap_right.png", "image/mission/tap_right_on.png", {608.0f, 43.0f}, 1};

constexpr const char* kSeparatorImage = "image/common/back_bg_line1.png";
constexpr int kHintLastLevel = 2;
constexpr const char* kHintImage = "image/tutorial/tutorial_box2.png";
constexpr float kHintPortraitX = 50.0f;
constexpr float kHintPortraitScale = 0.5f;
constexpr float kHintTextX = 140.0f;
constexpr float kHintTextWidth = 460.0f;
constexpr float kSmallFontSize = 20.0f;

constexpr const char* kLimitBoxImage = "image/common/box/box1.png";
constexpr engine::Rect kLimitBoxSource{0.0f, 0.0f, 640.0f, 80.0f};
// The stretchable middle: 36 + 568 + 36 fills the source's width of 640, and 36 + 8 + 36 its
// height of 80. A changed image needs both rectangles changed together.
constexpr engine::Rect kLimitBoxInsets{36.0f, 36.0f, 568.0f, 8.0f};
constexpr engine::Size kLimitBoxSize{640.0f, 75.0f};
constexpr float kLimitLockX = 55.0f;
constexpr float kLimitTextX = 80.0f;

constexpr const char* kRunSound = "sound/effect/hint.mp3";

// The two members of a mission the list is chosen by.
enum ListField : size_t { kListMissionType, kListMinLevel, kListFieldCount };
// The names must stand in the order of ListField, because the values read are fetched by its
// constants.
constexpr JsonFields<kListFieldCount> kListFields({"mission_type", "min_level"});

int playerLevel() {
    return GameData::getInt_json(GameData::getInstance()->userInfo(), "level");
}

const rapidjson::Value& missionTypes() {
    return GameData::getSubDictionary_json(GameData::getInstance()->m_missionDoc, "mission_type");
}

// The stored mission list, to change in place; null when the document has none.
rapidjson::Value* storedMissionList() {
    // The pointer leads into the live mission document, so a change made through it is what the
    // next fillMissionList draws.
    rapidjson::Document& document = GameData::getInstance()->m_missionDoc;
    rapidjson::Value* data = GameData::findMember_json(document, "mission_main_data");
    return data ? GameData::findMember_json(*data, "mission_list") : nullptr;
}

engine::Label* textLabel(const std::string& text, float fontSize) {
    return engine::Label::create(text, textFont(), fontSize);
}

// The tab page of a type, and its slot on the page.
int pageOf(int type) {
    // The type's number decides, not its place in the list: types 0 to 2 are on page 0, types 3 to
    // 5 on page 1. The slot is the remainder, so type 4 takes slot 1.
    return type / MissionLayer::kTypesPerPage;
}

void mergeInto(rapidjson::Value* target, const rapidjson::Value& source,
               rapidjson::Document& document) {
    // A null target or a source that is no object leaves the document as it was, so callers can
    // pass the result of a failed lookup straight in.
    if (target && source.IsObject())
        GameData::getInstance()->mergeDocument(*target, source, document);
}

}  // namespace

// The entry returned is part of the mission document, not a copy; use it at once rather than
// keeping it across an answer that changes that document.
const rapidjson::Value* MissionLayer::findTypeEntry(int missionType) {
    const rapidjson::Value& types = missionTypes();
    if (!types.IsArray()) return nullptr;
    for (const rapidjson::Value& entry : types.GetArray()) {
        if (GameData::getInt_json(entry, "mission_type") == missionType) return &entry;
    }
    return nullptr;
}

MissionLayer* MissionLayer::create(int missionType) {
    auto* screen = new MissionLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(missionType));
}

bool MissionLayer::initScreen(int missionType) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    // The type has to be set before renderInit, which takes the first page, the highlighted tab
    // and the rows from it.
    m_missionType = missionType;
    renderInit();
    return true;
}

void MissionLayer::renderInit() {
    // The page comes first, since the header's picture, the visibility of the tabs and the state
    // of the arrows are all chosen by it. Deriving it from the type makes the chosen tab visible
    // from the start.
    m_nPage = pageOf(m_missionType);
    if (MainView* view = MainView::runningMainView()) view->setMainBG(kMissionBackground);
    addHeader();
    addTabBar();
    addSeparator();
    if (playerLevel() <= kHintLastLevel) addHint();
    renderMissionList();
}

void MissionLayer::addHeader() {
    char pattern[64];
    std::snprintf(pattern, sizeof pattern, kHeaderPattern, m_nPage);
    m_header = MainView::getTopAniSprite(pattern, kHeaderFrames);
    m_header->setPosition(kScreenX, m_header->getContentSize().height / 2.0f);
    CommonLayer::addChildRow(this, m_header, 0.0f);
}

void MissionLayer::addTabBar() {
    engine::Sprite* bar = spriteOrPlaceholder(kTabBarImage);
    bar->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    bar->setPosition(kScreenX, 0.0f);
    CommonLayer::addChildRow(this, bar, 0.0f);

    const rapidjson::Value& types = missionTypes();
    const int count = types.IsArray() ? static_cast<int>(types.Size()) : 0;
    // Rounds the number of pages up and takes the last index: 7 types give (7 + 2) / 3 - 1 = 2,
    // and 3 types give 0. No types would give -1, which the maximum lifts to 0. addArrows and
    // changePage rely on this value, so it is set before the arrows are made.
    m_maxPage = std::max((count + kTypesPerPage - 1) / kTypesPerPage - 1, 0);
    const int level = playerLevel();
    if (types.IsArray()) {
        for (const rapidjson::Value& entry : types.GetArray()) addTab(bar, entry, level);
    }
    addArrows(bar);
}

void MissionLayer::addTab(engine::Node* bar, const rapidjson::Value& entry, int level) {
    const int type = GameData::getInt_json(entry, "mission_type");
    engine::Button* tab = engine::Button::create(kTabImage, kTabOnImage, kTabOnImage);
    if (!tab) return;
    tab->setZoomScale(0.0f);
    tab->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    tab->setPosition(kTabStep * static_cast<float>(type % kTypesPerPage) + kTabX, 0.0f);
    // The tag carries the mission type; showPageOfTabs, chooseType and unlockTabs recognise a tab
    // by it.
    tab->setTag(type);
    // Tabs of every page are created now and merely hidden, so turning a page creates no buttons.
    tab->setVisible(pageOf(type) == m_nPage);

    const engine::Size size = tab->getContentSize();
    engine::Label* title = tab->getTitleLabel();
    title->setString(GameData::getString_json(entry, "type_name"));
    title->setFontFile(textFont());
    title->setFontSize(kTabFontSize);
    title->setDimensions(size.width, size.height * kTabTitleHeightShare);
    title->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Bottom);
    tab->setTitleColor(type == m_missionType ? engine::Color3B::WHITE : ColorRole::kDim);

    // Two separate switches are in use: the touch flag marks a tab as locked, and unlockTabs looks
    // for it later, while the enabled state marks the chosen type.
    if (GameData::getInt_json(entry, "min_level") > level) {
        tab->setTouchEnabled(false);
        engine::Sprite* lock = spriteOrPlaceholder(kLockImage);
        lock->setPosition(size.width / 2.0f, kTabLockY);
        lock->setScale(kTabLockScale);
        tab->addChild(lock, kTabLockZOrder, kLockTag);
    } else {
        // The chosen tab is disabled, which shows its "on" picture and keeps a second tap from
        // rebuilding the same list.
        tab->setEnabled(type != m_missionType);
    }
    tab->addClickEventListener(bindAlive(this, [this, type](engine::Ref*) { chooseType(type); }));
    bar->addChild(tab);
    m_tabButtons.push_back(tab);
}

void MissionLayer::addArrows(engine::Node* bar) {
    for (const Arrow* arrow : {&kPrevArrow, &kNextArrow}) {
        engine::Button* button =
            engine::Button::create(arrow->image, arrow->image, arrow->disabledImage);
        // A button that could not be made leaves its member null, hence the null checks wherever
        // the arrows are used.
        if (!button) continue;
        button->setPosition(arrow->position);
        const int delta = arrow->delta;
        button->addClickEventListener(
            bindAlive(this, [this, delta](engine::Ref*) { changePage(delta); }));
        bar->addChild(button);
        (arrow == &kPrevArrow ? m_prevButton : m_nextButton) = button;
    }
    // An arrow is disabled where no page lies beyond it: on page 0 of 0 to 2 only the right one
    // works, and with a single page neither does.
    if (m_prevButton) m_prevButton->setEnabled(m_nPage > 0);
    if (m_nextButton) m_nextButton->setEnabled(m_nPage < m_maxPage);
}

void MissionLayer::addSeparator() {
    engine::Sprite* line = spriteOrPlaceholder(kSeparatorImage);
    line->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    line->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, line, 0.0f);
}

void MissionLayer::addHint() {
    engine::Sprite* box = spriteOrPlaceholder(kHintImage);
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    box->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, box, 0.0f);
    const float middle = box->getContentSize().height / 2.0f;

    char portrait[64];
    // The nation's number is padded to two digits: 3 gives "image/leader/leader_03.png".
    std::snprintf(portrait, sizeof portrait, "image/leader/leader_%02d.png",
                  GameData::getInt_json(GameData::getInstance()->userInfo(), "nation_id"));
    engine::Sprite* leader = spriteOrPlaceholder(portrait);
    leader->setScale(kHintPortraitScale);
    leader->setPosition(kHintPortraitX, middle);
    box->addChild(leader);

    engine::Label* text =
        engine::Label::create(VtLangHandler::valueForKey("quest_desc4"), textFont(), kSmallFontSize,
                              engine::Size(kHintTextWidth, 0.0f), engine::TextHAlignment::Left);
    text->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    text->setPosition(kHintTextX, middle);
    box->addChild(text);
}

// Replaces the whole list node instead of updating rows, so whatever changed in the stored records
// or in the player's level shows. On the first call there is no old list and the position stays 0.
void MissionLayer::renderMissionList() {
    float position = 0.0f;
    MainView* view = MainView::runningMainView();
    if (m_missionList) {
        // Read before the old list is taken out, because the removal changes the content that the
        // position refers to.
        if (view) position = view->getScrollViewPositionTop();
        // The gap must be the one the list was added with below, or the rows of the screen would
        // drift with each redraw.
        CommonLayer::removeChildRow(this, m_missionList, kListGap);
    }
    m_missionList = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 640.0f, 0.0f);
    m_missionList->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    m_missionList->setPosition(0.0f, 0.0f);
    // Filled before it is added to the screen, so the list has its rows by the time it is stacked
    // as one row itself.
    fillMissionList();
    CommonLayer::addChildRow(this, m_missionList, kListGap);
    if (view) view->resizeScrollView(false, position);
}

void MissionLayer::fillMissionList() {
    const rapidjson::Value* missions = storedMissionList();
    // Without a list the node stays empty but is still added by the caller, so the next redraw
    // finds something to replace.
    if (!missions || !missions->IsArray()) {
        engine::Log::print("mission array empty");
        return;
    }
    const int level = playerLevel();
    // One walk over the list: the missions of the type are in ascending level, so the first one
    // above the player's level ends the rows and names the level of the limit boxes.
    std::vector<engine::Node*> rows;
    int limitLevel = 0;
    bool limited = false;
    // One callback object is shared by all the rows instead of a copy for each.
    const MissionRow::SharedRunCallback runCallback =
        std::make_shared<const MissionRow::RunCallback>(
            bindAlive(this, &MissionLayer::responseMissionProc));
    JsonFields<kListFieldCount>::Order order;
    for (rapidjson::SizeType index = 0; index < missions->Size(); ++index) {
        const auto mission = kListFields.read((*missions)[index], order);
        // The type is tested before the level, so a high mission of another type cannot end the
        // walk; ascending levels are needed just within one type.
        if (mission.integer(kListMissionType) != m_missionType) continue;
        const int minLevel = mission.integer(kListMinLevel);
        // For a player of level 7 and missions of this type at levels 1, 5, 8 and 12, the rows are
        // those of 1 and 5, the boxes name level 8, and the mission at 12 is not reached.
        if (level < minLevel) {
            limitLevel = minLevel;
            limited = true;
            break;
        }
        // The index counts the whole stored list, other types included; it is not the number of
        // the row on the screen.
        MissionRow* row = MissionRow::createSharing(this, static_cast<int>(index), runCallback);
        if (!row) continue;
        row->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        row->setPosition(0.0f, 0.0f);
        rows.push_back(row);
    }
    // Stacked in one go: a list of hundreds of missions moves each row once. The limit shows
    // above the rows, and again below them when there are any.
    std::vector<engine::Node*> stack;
    // Room for the rows and the two possible limit boxes.
    stack.reserve(rows.size() + 2);
    if (limited) stack.push_back(levelLimitBox(limitLevel));
    stack.insert(stack.end(), rows.begin(), rows.end());
    // A second box is built rather than the first one reused, since a node can have one parent and
    // one place. With no rows a single box is enough.
    if (limited && !rows.empty()) stack.push_back(levelLimitBox(limitLevel));
    CommonLayer::addChildRows(m_missionList, stack, kListGap);
}

engine::Node* MissionLayer::levelLimitBox(int level) const {
    engine::Scale9Sprite* box =
        nineSliceOrPlaceholder(kLimitBoxImage, kLimitBoxSource, kLimitBoxInsets, kLimitBoxSize);
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    box->setPosition(0.0f, 0.0f);
    const float middle = kLimitBoxSize.height / 2.0f;
    engine::Sprite* lock = spriteOrPlaceholder(kLockImage);
    lock->setPosition(kLimitLockX, middle);
    box->addChild(lock);
    engine::Label* text =
        textLabel(TextFiller::fill(VtLangHandler::valueForKey("mission_level_limit"), {level}),
                  kSmallFontSize);
    text->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    text->setPosition(kLimitTextX, lock->getPositionY());
    box->addChild(text);
    return box;
}

// Turns the tab bar by delta pages. The chosen type stays, so its tab may be out of sight while
// its missions are still listed.
void MissionLayer::changePage(int delta) {
    // std::clamp needs a lower bound no greater than the upper one; addTabBar guarantees it by
    // never setting m_maxPage below 0.
    m_nPage = std::clamp(m_nPage + delta, 0, m_maxPage);
    engine::Log::print("m_nPage:%d", m_nPage);
    showPageOfTabs();
    char pattern[64];
    std::snprintf(pattern, sizeof pattern, kHeaderPattern, m_nPage);
    // The pictures of the existing header are exchanged, so the rows of the screen need no new
    // layout.
    MainView::changeTopAniSprite(m_header, pattern, kHeaderFrames);
}

void MissionLayer::showPageOfTabs() {
    for (engine::Button* tab : m_tabButtons) tab->setVisible(pageOf(tab->getTag()) == m_nPage);
    if (m_prevButton) m_prevButton->setEnabled(m_nPage > 0);
    if (m_nextButton) m_nextButton->setEnabled(m_nPage < m_maxPage);
}

// Clears the mark from all tabs, redraws the list for the new type, then marks the tab chosen. The
// mark is moved by tag, so the method works whether or not that tab is on the page shown.
void MissionLayer::chooseType(int missionType) {
    for (engine::Button* tab : m_tabButtons) {
        tab->setTitleColor(ColorRole::kDim);
        tab->setEnabled(true);
    }
    // Set before the redraw, because fillMissionList filters by this member.
    m_missionType = missionType;
    GameData::setMissionType(missionType);
    renderMissionList();
    for (engine::Button* tab : m_tabButtons) {
        if (tab->getTag() != missionType) continue;
        tab->setTitleColor(engine::Color3B::WHITE);
        tab->setEnabled(false);
    }
}

// Reads the level afresh from the user record, so it has to run after the answer has been merged
// there. A tab whose type is no longer found stays locked.
void MissionLayer::unlockTabs() {
    const int level = playerLevel();
    for (engine::Button* tab : m_tabButtons) {
        // A tab that takes touches has no lock to remove.
        if (tab->isTouchEnabled()) continue;
        const rapidjson::Value* entry = findTypeEntry(tab->getTag());
        if (!entry || GameData::getInt_json(*entry, "min_level") > level) continue;
        tab->setTouchEnabled(true);
        tab->removeChildByTag(kLockTag);
    }
}

void MissionLayer::onEnter() {
    engine::LayerColor::onEnter();
    const int step = GameData::getInt_json(GameData::getInstance()->userInfo(), "tutorial_step");
    // The last step itself still opens its page; a greater number means there is nothing to show.
    if (step <= TutorialPopup::kLastStep) TutorialPopup::showOnMainScene(step);
}

// Three outcomes: a failed request just ends the loading state, a refusal shows the server's code
// and message, and a success shows the rewards and updates the screen. The loading state is ended
// on every one of these paths.
void MissionLayer::responseMissionProc(bool ok) {
    GameData::playEffect(kRunSound);
    GameData* store = GameData::getInstance();
    MainView* view = MainView::runningMainView();
    if (ok && store->getResultCode() != 0) {
        if (view) {
            view->renderCommonResult(store->getResultCode(),
                                     GameData::getString_json(store->m_commonDoc, "result_msg"));
        }
    } else if (ok) {
        const rapidjson::Value& answer = store->m_commonDoc;
        const rapidjson::Value& info = GameData::getSubDictionary_json(answer, "mission_info");
        const rapidjson::Value& data = GameData::getSubDictionary_json(answer, "mission_data");
        // A maximum of 3 makes a run worth 33 percent and one of 8 worth 12, the fraction being
        // cut off; testing for at least 1 keeps the division from meeting zero.
        const int progressMax = GameData::getInt_json(info, "progress_max");
        // The share of the mastery one run brings; no share for a mission without a maximum.
        const int percent = progressMax >= 1 ? static_cast<int>(100.0 * (1.0 / progressMax)) : 0;
        const rapidjson::Value& achievements =
            GameData::getSubDictionary_json(answer, "achieve_level_up");
        MissionResult* result = MissionResult::create(
            GameData::getInt_json(data, "reward_coin"), GameData::getInt_json(data, "reward_exp"),
            percent, GameData::getInt_json(info, "progress") == progressMax,
            GameData::isTrue_json(data, "all_rank_master"), GameData::isTrue_json(data, "level_up"),
            achievements.IsArray() && !achievements.Empty());
        // Without a running main view the reward panel is not shown, but the answer is still
        // stored below.
        if (result && view) {
            result->setPosition(0.0f, 0.0f);
            view->getCanvas()->addChild(result, MainView::kOverlayZOrder);
        }
        // Storing comes first: the top bar, the locks and the rows are all drawn from the stored
        // documents and would otherwise show the state before the run.
        storeRunAnswer();
        if (view) view->refresh_pTopUserInfoLayer();
        unlockTabs();
        renderMissionList();
    }
    if (view) view->loadingEnd(nullptr);
}

// The answer brings either a whole mission_list, which replaces the stored one, or just the
// mission that was run, which is merged into its record. The player's record is merged in both
// cases, even when no list is stored.
void MissionLayer::storeRunAnswer() {
    GameData* store = GameData::getInstance();
    const rapidjson::Value& answer = store->m_commonDoc;
    GameData::getInstance()->mergeUserInfo(answer);

    rapidjson::Value* stored = storedMissionList();
    if (!stored) return;
    const rapidjson::Value& newList = GameData::getSubDictionary_json(answer, "mission_list");
    if (newList.IsArray()) {
        engine::Log::print("mission_list");
        // A deep copy made with the mission document's allocator, because the values must belong
        // to that document and outlast the answer.
        stored->CopyFrom(newList, store->m_missionDoc.GetAllocator());
        return;
    }
    engine::Log::print("mission_info");
    const rapidjson::Value& info = GameData::getSubDictionary_json(answer, "mission_info");
    if (!stored->IsArray()) return;
    const int missionId = GameData::getInt_json(info, "mission_id");
    for (rapidjson::Value& mission : stored->GetArray()) {
        // The first record with the same id takes the changes; if none has it, the list stays as
        // it is.
        if (GameData::getInt_json(mission, "mission_id") != missionId) continue;
        mergeInto(&mission, info, store->m_missionDoc);
        return;
    }
}

GameData::DataCallback MissionLayer::unitBuyCallback() {
    // Holds a weak reference instead of this, so a pending purchase neither keeps the screen alive
    // nor calls into a destroyed one. A screen that exists but is not running is treated like one
    // that is gone.
    return [screen = engine::WeakRef<MissionLayer>(this)](const std::string& answer) {
        MissionLayer* shown = screen.get();
        if (shown && shown->isRunning()) {
            shown->responseUnitBuy(answer);
        } else {
            storeUnitBuy(answer);
        }
    };
}

void MissionLayer::responseUnitBuy(const std::string& answer) {
    // After a refusal or an unreadable answer nothing was stored, so there is nothing to redraw.
    if (!storeUnitBuy(answer)) return;
    renderMissionList();
    if (MainView* view = MainView::runningMainView()) view->refresh_pTopUserInfoLayer();
}

// Static, so that it works without a screen. It parses into a document of its own and leaves the
// common document alone.
bool MissionLayer::storeUnitBuy(const std::string& answer) {
    rapidjson::Document parsed;
    if (!AnswerParser::parse(parsed, answer) || !parsed.IsObject()) {
        GameData::alertFailHttpRequest();
        return false;
    }
    MainView* view = MainView::runningMainView();
    const int code = GameData::getInt_json(parsed, "result_code");
    // Checked before anything is merged, so a refusal changes neither the player nor the units.
    if (code != 0) {
        if (view) view->renderCommonResult(code, "");
        return false;
    }
    GameData::getInstance()->mergeUserInfo(parsed);
    if (view) view->refresh_pTopUserInfoLayer();
    GameData* store = GameData::getInstance();

    rapidjson::Value* units = GameData::findMember_json(store->m_unitDoc, "unit_list");
    const rapidjson::Value& changed = GameData::getSubDictionary_json(parsed, "unit_info");
    // Still counts as stored: the player's record has been merged by now, and the screen should
    // show it.
    if (!units || !changed.IsArray()) return true;
    for (const rapidjson::Value& unit : changed.GetArray()) {
        // Units are nested by type and then by id, with the numbers as text keys: type 2 and id 15
        // lead to unit_list, "2", "15". A unit not found on this path is passed over, so records
        // are updated but none is added.
        rapidjson::Value* group =
            GameData::findMember_json(*units, itoa(GameData::getInt_json(unit, "unit_type")));
        rapidjson::Value* record =
            group ? GameData::findMember_json(*group, itoa(GameData::getInt_json(unit, "unit_id")))
                  : nullptr;
        mergeInto(record, unit, store->m_unitDoc);
    }
    return true;
}
