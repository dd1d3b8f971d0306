/*
 * Draws one page of friend_list and changes pages in place. The rows are rebuilt from the stored
 * document each time, so only m_pageIndex lasts from one build to the next. renderPageInit draws
 * and touches the list alone; renderPage wraps it with the height changes the parent screen needs,
 * and the Prev and Next buttons and a good answer all go through that wrapper.
 */
#include "social/AllianceListView.h"

#include <algorithm>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr float kRowGap = 10.0f;
constexpr float kTitleFontSize = 25.0f;
constexpr float kTitleX = 50.0f;
constexpr int kButtonFontSize = 25;
constexpr float kNavigationMargin = 20.0f;
constexpr const char* kRowButtonImage = "image/common/btn_04";
constexpr int kRowButtonTag = 2;
constexpr float kRowButtonX = 555.0f;
// Right edge of the waiting text, which grows leftwards from here, away from the button centred at
// 555. Both are measured inside the row's bar.
constexpr float kWaitingX = 455.0f;
constexpr float kWaitingFontSize = 18.0f;

}  // namespace

AllianceListView* AllianceListView::create() {
    auto* list = new AllianceListView;
    return engine::autoreleaseIfInitialized(list, list->initList());
}

bool AllianceListView::initList() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    // Not renderPage: the list has no parent yet whose rows could be moved.
    renderPageInit(1);
    return true;
}

const char* AllianceListView::answerLogText() const {
    return "AllianceListView::doResponseAllianceData";
}

// The received invitations stand first in friend_list and are skipped. With 45 entries, 3 of them
// received, 42 remain on 3 pages; page 3 gives m_pageIndex 2 and starts at 3 + 40 = 43, so it
// draws entries 43 and 44. If only one page is left, the same call shows page 1. With no entries,
// pages and m_pageIndex are both 0.
void AllianceListView::renderPageInit(int page) {
    removeAllChildrenWithCleanup(true);
    // The rows add their height as they are stacked, so a rebuild has to start from 0 again.
    setContentSize(engine::Size(kWidth, 0.0f));
    const rapidjson::Value* list = friendList();
    const int received = receivedCount();
    const int total = list ? static_cast<int>(list->Size()) : 0;
    const int entries = total - received;
    const int pages = entries / kPageSize + (entries % kPageSize != 0 ? 1 : 0);
    const int shown = std::min(page, pages);
    m_pageIndex = shown >= 2 ? shown - 1 : 0;

    addHeader(entries);
    addNavigation(pages);
    const int first = received + kPageSize * m_pageIndex;
    // Without a list, total is 0 and the loop does not run, so the null pointer is not
    // dereferenced.
    for (int i = first; i < std::min(total, first + kPageSize); ++i) {
        addRow((*list)[static_cast<rapidjson::SizeType>(i)]);
    }
    addNavigation(pages);
}

void AllianceListView::addHeader(int entries) {
    engine::Sprite* bar = ScreenBoxes::sectionBar();
    ScreenLabel::bold(ScreenLabel::text(
        VtLangHandler::valueForKey("My Alliances") + "(" + std::to_string(entries) + ")",
        kTitleFontSize, engine::Vec2(0.0f, 0.5f), engine::Vec2(kTitleX, Common::getCP(bar).y),
        bar));
    CommonLayer::addChildRow(this, bar, kRowGap);
}

// Prev and Next share a row when both are there; Prev is the row, Next stands beside it.
void AllianceListView::addNavigation(int pages) {
    auto button = [this](const char* key, int page) {
        return CommonButton::create(VtLangHandler::valueForKey(key),
                                    bindAlive(this,
                                              [this, page](engine::Ref*) {
                                                  GameData::playEffect(CommonButton::kClickSound);
                                                  renderPage(page);
                                              }),
                                    kButtonFontSize, 0);
    };
    // m_pageIndex counts from 0 but renderPage from 1, so the page before is number m_pageIndex
    // and the page after m_pageIndex + 2: at index 1, the second page, Prev opens 1 and Next opens
    // 3.
    CommonButton* prev = m_pageIndex >= 1 ? button("Prev", m_pageIndex) : nullptr;
    CommonButton* next = m_pageIndex + 1 < pages ? button("Next", m_pageIndex + 2) : nullptr;
    if (prev) {
        const engine::Size size = prev->getContentSize();
        prev->setPosition(size.width / 2.0f + kNavigationMargin, size.height / 2.0f);
    }
    if (next) {
        const engine::Size size = next->getContentSize();
        next->setPosition(kWidth - size.width / 2.0f - kNavigationMargin, size.height / 2.0f);
    }
    if (prev) {
        CommonLayer::addChildRow(this, prev, kRowGap);
        if (next) addChild(next);
    } else if (next) {
        CommonLayer::addChildRow(this, next, kRowGap);
    }
}

void AllianceListView::addRow(const rapidjson::Value& entry) {
    engine::Node* row = friendRow(entry);
    const float middle = Common::getCP(row).y;
    const bool waiting = getInt(jsonMember(entry, "friend_type")) != 0;
    if (waiting) {
        ScreenLabel::coloured(
            ScreenLabel::text(VtLangHandler::valueForKey("waiting"), kWaitingFontSize,
                              engine::Vec2(1.0f, 0.5f), engine::Vec2(kWaitingX, middle), row),
            ColorRole::kHint);
    }
    // The handler keeps its own copies of both strings, since entry belongs to the document that a
    // good answer replaces.
    const std::string name = GameData::getString_json(entry, "friend_name");
    const std::string id = GameData::getString_json(entry, "friend_id");
    CommonButton* button = CommonButton::create(
        VtLangHandler::valueForKey(waiting ? "Cancel" : "Delete"), kRowButtonImage,
        bindAlive(this,
                  [this, name, id](engine::Ref*) {
                      clickAlliancePopUpButton(kAlliancePopUpTypeDelete, name, id);
                  }),
        kButtonFontSize, kRowButtonTag);
    if (button) {
        button->setPosition(kRowButtonX, middle);
        row->addChild(button);
    }
    CommonLayer::addChildRow(this, row, kRowGap);
}

// The list is the last row of its screen: the rows above it move by the list's change.
void AllianceListView::renderPage(int page) {
    engine::Node* screen = getParent();
    // The old height has to be taken off before renderPageInit resets it. When the list goes from
    // 500 high to 300, the screen loses 500 and then gains 300, a net change of -200.
    CommonLayer::resizeLastChildRow(screen, -getContentSize().height);
    renderPageInit(page);
    CommonLayer::resizeLastChildRow(screen, getContentSize().height);
    setPosition(0.0f, 0.0f);
    if (MainView* view = MainView::runningMainView()) view->resizeScrollView(true, 0.0f);
}

void AllianceListView::renderAfterAction() {
    renderPage(1);
}
