#include "popups/MessageLayer.h"

#include <array>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/NewsType.h"
#include "core/TypedText.h"
#include "core/VtLangHandler.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "popups/NewsBox.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"

namespace {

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

const NewsTab* tabRow(int tab) {
    for (const NewsTab& row : kTabs) {
        if (row.tab == tab) return &row;
    }
    return nullptr;
}

constexpr float kWidth = 640.0f;
constexpr const char* kTextBoxImage = "image/common/box/text_box.png";
constexpr engine::Rect kTextBoxRect{0.0f, 0.0f, 25.0f, 22.0f};
constexpr engine::Rect kTextBoxInsets{12.0f, 10.0f, 1.0f, 2.0f};
constexpr engine::Size kTextBoxSize{480.0f, 74.0f};
constexpr float kTextBoxX = 260.0f;
constexpr engine::Size kEditBoxSize{460.0f, 50.0f};
constexpr engine::Vec2 kOkPosition{550.0f, 37.0f};
constexpr int kOkFontSize = 25;
constexpr float kHintFontSize = 18.0f;
constexpr float kHintX = 20.0f;
constexpr engine::Color4B kHintColour{255, 195, 91, 255};
constexpr const char* kNoticeImage = "image/common/box/box1.png";
constexpr engine::Rect kNoticeRect{0.0f, 0.0f, 640.0f, 80.0f};
constexpr engine::Rect kNoticeInsets{36.0f, 36.0f, 568.0f, 8.0f};
constexpr engine::Size kNoticeSize{640.0f, 60.0f};
constexpr float kNoticeFontSize = 23.0f;
constexpr float kRowGap = 10.0f;

engine::Scale9Sprite* nineSlice(const char* file, const engine::Rect& rect,
                                const engine::Rect& insets, engine::Size size) {
    engine::Scale9Sprite* sprite = engine::Scale9Sprite::create(file, rect, insets);
    if (!sprite) sprite = engine::Scale9Sprite::create();
    sprite->setContentSize(size);
    return sprite;
}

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
    if (list.IsArray() && !list.Empty()) {
        addCards();
    } else {
        addEmptyNotice();
    }
}

void MessageLayer::addComposer() {
    engine::Scale9Sprite* box =
        nineSlice(kTextBoxImage, kTextBoxRect, kTextBoxInsets, kTextBoxSize);
    box->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    box->setPosition(kTextBoxX, 0.0f);

    m_editBox = engine::EditBox::create(kEditBoxSize, engine::Scale9Sprite::create());
    m_editBox->setPosition(Common::getCP(box));
    m_editBox->setFontColor(engine::Color3B(0, 0, 0));
    m_editBox->setInputMode(engine::EditBox::InputMode::SingleLine);
    m_editBox->setReturnType(engine::EditBox::KeyboardReturnType::Done);
    m_editBox->setMaxLength(kMaxMessageLength);
    box->addChild(m_editBox);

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
    hint->setTextColor(kHintColour);
    hint->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    hint->setPosition(kHintX, y < 0.0f ? hint->getContentSize().height / 2.0f : y);
    CommonLayer::addChildRow(this, hint, kRowGap);
}

void MessageLayer::addCards() {
    const rapidjson::Value& list =
        jsonMember(jsonMember(GameData::getInstance()->m_newsDoc, "news_data"), "news_list");
    const bool filtered = tabRow(m_tabIndex) != nullptr;
    for (const rapidjson::Value& item : list.GetArray()) {
        if (filtered && getInt(jsonMember(item, "news_type")) != m_newsType) continue;
        if (NewsBox* card = NewsBox::create(item)) CommonLayer::addChildRow(this, card, kRowGap);
    }
}

void MessageLayer::addEmptyNotice() {
    engine::Scale9Sprite* notice = nineSlice(kNoticeImage, kNoticeRect, kNoticeInsets, kNoticeSize);
    notice->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    notice->setPosition(kWidth / 2.0f, 0.0f);
    engine::Label* text = engine::Label::create(VtLangHandler::valueForKey("no_message"),
                                                textFont(), kNoticeFontSize);
    text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    text->setPosition(Common::getCP(notice));
    notice->addChild(text);
    CommonLayer::addChildRow(this, notice, kRowGap);
}

int32_t MessageLayer::recipient() const {
    if (m_targetUserId != 0) return m_targetUserId;
    return getInt(
        jsonMember(jsonMember(GameData::getInstance()->m_userDoc, "g_user_info"), "user_id"));
}

void MessageLayer::onSubmit(engine::Ref*) {
    if (!m_editBox) return;
    const std::string message = TypedText::trimmed(m_editBox->getText());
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
    if (view) view->loadingEnd(nullptr);
    if (!ok) return;
    // A refused send keeps the list and the typed text as they are.
    if (getInt(jsonMember(GameData::getInstance()->m_newsDoc, "result_code")) != 0) return;
    engine::Node* parent = getParent();
    CommonLayer::resizeLastChildRow(parent, -getContentSize().height);
    renderInit(m_tabIndex);
    CommonLayer::resizeLastChildRow(parent, getContentSize().height);
    setPosition(0.0f, 0.0f);
    if (view) view->resizeScrollView(true, 0.0f);
}
