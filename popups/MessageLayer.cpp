/*
 * Draws a news tab as stacked rows and sends what the player types above the cards. create() runs
 * initList(), which hands over to renderInit(); that clears the layer, then adds the composer and
 * hints where the tab has them, then the cards or the empty notice. OK leads to onSubmit(), and
 * the outcome of the request comes back to doResponseSubmit(), which runs renderInit() again for
 * the same tab. Drawing and the result check both read the news document held by GameData, so a
 * rebuild shows whatever that document holds at the time.
 */
#include "popups/MessageLayer.h"

#include <array>
#include <vector>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/NewsType.h"
#include "core/TypedText.h"
#include "core/VtLangHandler.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "popups/ChatTextBox.h"
#include "popups/EmptyNotice.h"
#include "popups/NewsBox.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"

namespace {

// Decides only whether a composer is drawn and with which hints; onSubmit() picks the request by
// news type, so a new value needs a branch there too.
enum class Composer { kNone, kMessage, kBroadcast };

// The news tabs: the news type each shows and what its composer sends.
struct NewsTab {
    int tab;
    int32_t newsType;
    Composer composer;
};
constexpr std::array<NewsTab, 4> kTabs = {{
    {kPageIndexNewsBattle, kNewsTypeBattle, Composer::kNone},
    {kPageIndexNewsBoss, kNewsTypeBoss, Composer::kNone},
    {kPageIndexNewsMsg, kNewsTypeMessage, Composer::kMessage},
    {kPageIndexNewsBroadcast, kNewsTypeBroadcast, Composer::kBroadcast},
}};

// Null means a tab without a row, and callers rely on it: no composer, the message type, and no
// filter on the cards.
const NewsTab* tabRow(int tab) {
    for (const NewsTab& row : kTabs) {
        if (row.tab == tab) return &row;
    }
    return nullptr;
}

constexpr float kWidth = 640.0f;
constexpr engine::Size kTextBoxSize{480.0f, 74.0f};
// The box is anchored at its middle: 480 wide at 260, it spans 20 to 500, so its left edge lines
// up with kHintX.
constexpr float kTextBoxX = 260.0f;
constexpr engine::Size kEditBoxSize{460.0f, 50.0f};
// Counted from the text box, the button's parent: 550 lies 70 past its width of 480, and 37 is
// half its height of 74.
constexpr engine::Vec2 kOkPosition{550.0f, 37.0f};
constexpr int kOkFontSize = 25;
constexpr float kHintFontSize = 18.0f;
constexpr float kHintX = 20.0f;
constexpr float kRowGap = 10.0f;

}  // namespace

MessageLayer* MessageLayer::create(int tabIndex, int targetUserId) {
    auto* layer = new MessageLayer;
    return engine::autoreleaseIfInitialized(layer, layer->initList(tabIndex, targetUserId));
}

bool MessageLayer::initList(int tabIndex, int targetUserId) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    m_targetUserId = targetUserId;
    renderInit(tabIndex);
    return true;
}

int32_t MessageLayer::newsTypeOf(int tabIndex) {
    const NewsTab* row = tabRow(tabIndex);
    return row ? row->newsType : kNewsTypeMessage;
}

void MessageLayer::renderInit(int tabIndex) {
    removeAllChildren();
    // The edit box went with the children, and a tab without a composer sets no new one, so the
    // old pointer must not survive.
    m_editBox = nullptr;
    setContentSize(engine::Size(kWidth, 0.0f));
    m_tabIndex = tabIndex;
    m_newsType = newsTypeOf(tabIndex);

    const NewsTab* row = tabRow(tabIndex);
    if (row && row->composer != Composer::kNone) {
        addComposer();
        addHintRow("message_max_length", 10.0f);
        if (row->composer == Composer::kBroadcast) addHintRow("broadcast_desc", -1.0f);
    }
    const rapidjson::Value& list =
        jsonMember(jsonMember(GameData::getInstance()->m_newsDoc, "news_data"), "news_list");
    // Tested before any filtering; addCards() depends on it, as GetArray() needs an array.
    if (list.IsArray() && !list.Empty()) {
        addCards();
    } else {
        addEmptyNotice();
    }
}

void MessageLayer::addComposer() {
    engine::Scale9Sprite* box =
        ChatTextBox::create(kTextBoxSize, kEditBoxSize, kMaxMessageLength, m_editBox);
    box->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    box->setPosition(kTextBoxX, 0.0f);

    if (CommonButton* ok = CommonButton::create(VtLangHandler::valueForKey("OK"), this,
                                                &MessageLayer::onSubmit, kOkFontSize, 0)) {
        ok->setPosition(kOkPosition);
        box->addChild(ok, 1);
    }
    CommonLayer::addChildRow(this, box, 20.0f);
}

// y < 0: the hint sits on the bottom of its row.
void MessageLayer::addHintRow(const char* key, float y) {
    engine::Label* hint =
        engine::Label::create(VtLangHandler::valueForKey(key), textFont(), kHintFontSize);
    hint->setTextColor(ColorRole::kHint);
    hint->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // The anchor is at half height, so a label 24 high is placed at 12 and spans 0 to 24.
    hint->setPosition(kHintX, y < 0.0f ? hint->getContentSize().height / 2.0f : y);
    CommonLayer::addChildRow(this, hint, kRowGap);
}

void MessageLayer::addCards() {
    const rapidjson::Value& list =
        jsonMember(jsonMember(GameData::getInstance()->m_newsDoc, "news_data"), "news_list");
    // m_newsType alone can't tell: a tab without a row also carries the message type, yet must
    // show every item.
    const bool filtered = tabRow(m_tabIndex) != nullptr;
    // Kept between lists, so that a list of hundreds of cards makes no room for them each time.
    static std::vector<CommonLayer::SpacedRow> cards;
    cards.clear();
    for (const rapidjson::Value& item : list.GetArray()) {
        if (filtered && getInt(jsonMember(item, "news_type")) != m_newsType) continue;
        cards.push_back({NewsBox::create(item), kRowGap});
    }
    CommonLayer::addChildRows(this, cards);
    // The list is static and outlives the layer, so it must not hold on to pointers to cards;
    // clearing keeps its capacity.
    cards.clear();
}

void MessageLayer::addEmptyNotice() {
    CommonLayer::addChildRow(this, EmptyNotice::create(), kRowGap);
}

int32_t MessageLayer::recipient() const {
    if (m_targetUserId != 0) return m_targetUserId;
    return getInt(
        jsonMember(jsonMember(GameData::getInstance()->m_userDoc, "g_user_info"), "user_id"));
}

void MessageLayer::onSubmit(engine::Ref*) {
    if (!m_editBox) return;
    const std::string message = TypedText::trimmed(m_editBox->getText());
    // Written back before the empty test, so a text of blanks alone also clears the field.
    m_editBox->setText(message);
    if (message.empty()) return;
    MainView* view = MainView::runningMainView();
    if (view) view->loadingStart(true);
    GameData* store = GameData::getInstance();
    if (m_newsType == kNewsTypeBroadcast) {
        store->getAllianceBroadcast(bindAlive(this, &MessageLayer::doResponseSubmit), message);
    } else {
        store->getNewsSend(bindAlive(this, &MessageLayer::doResponseSubmit), recipient(),
                           kNewsTypeMessage, message);
    }
}

void MessageLayer::doResponseSubmit(bool ok) {
    MainView* view = MainView::runningMainView();
    // Ends the loading started in onSubmit() ahead of the checks, so a failed or refused send ends
    // it too.
    if (view) view->loadingEnd(nullptr);
    if (!ok) return;
    // A refused send keeps the list and the typed text as they are.
    if (getInt(jsonMember(GameData::getInstance()->m_newsDoc, "result_code")) != 0) return;
    CommonLayer::refitBottomRow(this, [this] { renderInit(m_tabIndex); });
    if (view) view->resizeScrollView(true, 0.0f);
}
