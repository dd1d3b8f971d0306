#include "popups/WorldMsgLayer.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/JsonFields.h"
#include "core/JsonRecord.h"
#include "core/TypedText.h"
#include "core/VtLangHandler.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/TextMeasurer.h"
#include "popups/ChatTextBox.h"
#include "popups/EmptyNotice.h"
#include "popups/LeaderPortrait.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/ScreenBoxes.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr int kBackground = 2;
constexpr const char* kTitle = "WORLD CHAT";
constexpr float kTitleFontSize = 25.0f;
constexpr const char* kBackImageBase = "image/common/btn_back";
constexpr float kBackX = 60.0f;

constexpr engine::Size kTextBoxSize{480.0f, 74.0f};
constexpr float kTextBoxX = 20.0f;
constexpr engine::Size kEditBoxSize{460.0f, 54.0f};
constexpr float kOkX = 572.0f;
constexpr int kButtonFontSize = 25;
constexpr float kHintFontSize = 15.0f;
constexpr float kHintX = 20.0f;
constexpr int kHintWidth = 600;
constexpr float kFontSize = 20.0f;
constexpr float kTextX = 150.0f;
constexpr float kMinimumCardHeight = 120.0f;
constexpr float kTimeLift = 20.0f;
constexpr float kPortraitLeft = 25.0f;
constexpr float kPortraitTop = 30.0f;
constexpr engine::Size kPortraitTouch{110.0f, 110.0f};
constexpr int kPortraitTag = 1;
constexpr float kRowGap = 10.0f;

// The members of a line, read in one pass over its record.
enum LineField : size_t {
    kSenderId,
    kSenderName,
    kNationId,
    kNewsData,
    kCreateDatetime,
    kLineFieldCount
};
constexpr JsonFields<kLineFieldCount> kLineFields({"sender_id", "sender_name", "nation_id",
                                                   "news_data", "create_datetime"});

// The buffer a line's texts pass through before their labels copy them, kept between lines.
std::string& lineText() {
    static std::string text;
    return text;
}

// The rows of a line, kept between lines.
std::vector<CommonLayer::SpacedRow>& pendingRows() {
    static std::vector<CommonLayer::SpacedRow> rows;
    return rows;
}

const rapidjson::Value& worldLines() {
    return jsonMember(jsonMember(GameData::getInstance()->m_newsDoc, "news_data"), "news_list");
}

// A label of the card at x, anchored at its left middle, on the bottom of its row.
engine::Label* cardLabel(const std::string& text, const std::string& font, engine::Color4B colour) {
    engine::Label* label = engine::Label::create(text, font, kFontSize);
    label->setTextColor(colour);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(kTextX, label->getContentSize().height / 2.0f);
    return label;
}

void openProfile(int32_t senderId) {
    GameData::playEffect(CommonButton::kClickSound);
    // A positive id: the profile without its action buttons.
    if (MainView* view = MainView::runningMainView()) {
        view->movePage(kPageIndexProfile, false, senderId, -1);
    }
}

}  // namespace

WorldMsgLayer* WorldMsgLayer::create() {
    auto* screen = new WorldMsgLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool WorldMsgLayer::initScreen() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    renderInit();
    return true;
}

int WorldMsgLayer::lineCount(float singleLineWidth) {
    return static_cast<int>(std::ceil(singleLineWidth / kTextWidth));
}

void WorldMsgLayer::renderInit() {
    if (MainView* view = MainView::runningMainView()) view->setMainBG(kBackground);
    removeAllChildren();
    m_editBox = nullptr;
    setContentSize(engine::Size(kWidth, 0.0f));
    addHeader();
    addComposer();
    addHintRow("message_max_length", 10.0f, false);
    addHintRow("world_msg_desc", -1.0f, true);
    const rapidjson::Value& lines = worldLines();
    if (lines.IsArray() && !lines.Empty()) {
        addCards(lines);
    } else {
        addEmptyNotice();
    }
}

void WorldMsgLayer::addHeader() {
    engine::Sprite* header = ScreenBoxes::sectionBar();
    header->setPosition(0.0f, 0.0f);
    const float middle = header->getContentSize().height / 2.0f;
    // The title is this very text in every language.
    engine::Label* title = engine::Label::create(kTitle, textFont(), kTitleFontSize);
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->setPosition(kWidth / 2.0f, middle + 5.0f);
    bold(title, 0.5f);
    header->addChild(title);
    CommonButton* back = CommonButton::create(
        "", kBackImageBase,
        [](engine::Ref*) {
            if (MainView* view = MainView::runningMainView()) {
                view->movePage(kPageIndexHome, false, -1, -1);
            }
        },
        kButtonFontSize, 0);
    if (back) {
        back->setPosition(kBackX, middle);
        header->addChild(back);
    }
    addChildRow(this, header, 0.0f);
}

void WorldMsgLayer::addComposer() {
    engine::Scale9Sprite* box =
        ChatTextBox::create(kTextBoxSize, kEditBoxSize, kMaxMessageLength, m_editBox);
    box->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    box->setPosition(kTextBoxX, kTextBoxSize.height / 2.0f);
    addChildRow(this, box, 20.0f);

    // On the screen beside the box, so that the rows below move it with the box.
    CommonButton* ok = CommonButton::create(VtLangHandler::valueForKey("OK"), this,
                                            &WorldMsgLayer::onSubmit, kButtonFontSize, 0);
    if (!ok) return;
    ok->setPosition(kOkX, box->getPositionY());
    addChild(ok, 1);
}

// y < 0: the hint sits on the bottom of its row.
void WorldMsgLayer::addHintRow(const char* key, float y, bool wrapped) {
    engine::Label* hint =
        engine::Label::create(VtLangHandler::valueForKey(key), textFont(), kHintFontSize);
    hint->setTextColor(ColorRole::kHint);
    hint->setHorizontalAlignment(engine::TextHAlignment::Left);
    if (wrapped) setDimensions(hint, kHintWidth);
    hint->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    hint->setPosition(kHintX, y < 0.0f ? hint->getContentSize().height / 2.0f : y);
    addChildRow(this, hint, kRowGap);
}

void WorldMsgLayer::addCards(const rapidjson::Value& lines) {
    const std::string& suffix = VtLangHandler::valueForKey("'s message :");
    // Kept between screens, so that a chat of hundreds of lines makes no room for them each time.
    static std::vector<SpacedRow> cards;
    cards.clear();
    for (const rapidjson::Value& line : lines.GetArray()) {
        cards.push_back({lineCard(line, suffix), kRowGap});
    }
    addChildRows(this, cards);
    cards.clear();
}

engine::Scale9Sprite* WorldMsgLayer::lineCard(const rapidjson::Value& line,
                                              const std::string& suffixText) {
    const auto fields = kLineFields.read(line);
    engine::Scale9Sprite* card = ScreenBoxes::contentBox({kWidth, 0.0f});
    std::string& text = lineText();
    const std::string& font = textFont();

    JsonRecord::assignText(text, fields[kSenderName]);
    engine::Label* name = cardLabel(text, font, ColorRole::kName);
    engine::Label* suffix = cardLabel(suffixText, font, engine::Color4B::WHITE);
    suffix->setPosition(kTextX + name->getContentSize().width, name->getPositionY());

    // The text as it came, in a box 400 wide and as many lines high as its width on one line
    // needs; measured first, so that the label is laid out once.
    JsonRecord::assignText(text, fields[kNewsData]);
    const engine::TextMeasurer& measurer = engine::Label::getTextMeasurer();
    const int lines = lineCount(measurer.lineWidth(text, font, kFontSize));
    const engine::Size box(lines > 0 ? kTextWidth : 0.0f,
                           static_cast<float>(lines) * measurer.lineHeight(font, kFontSize));
    engine::Label* message = engine::Label::create(text, font, kFontSize, box);
    message->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    message->setPosition(kTextX, message->getContentSize().height / 2.0f);

    JsonRecord::assignText(text, fields[kCreateDatetime]);
    engine::Label* time = cardLabel(text, font, ColorRole::kHint);
    time->setPositionY(time->getContentSize().height / 2.0f + kTimeLift);

    // Stacked in one pass, as addChildRow would one by one: the suffix is a row that takes no
    // room, so that it stays on the name's row, and a card lower than the minimum gets the
    // missing height as space above its time.
    const float spaced =
        (name->getContentSize().height + 20.0f) + (message->getContentSize().height + 0.0f);
    const float missing = kMinimumCardHeight - spaced;
    std::vector<SpacedRow>& rows = pendingRows();
    rows.assign({{name, 20.0f},
                 {suffix, -suffix->getContentSize().height},
                 {message, 0.0f},
                 {time, 5.0f + (missing > 0.0f ? missing : 0.0f)}});
    addChildRows(card, rows);

    engine::Sprite* portrait =
        spriteOrPlaceholder(LeaderPortrait::picture(fields.integer(kNationId)));
    portrait->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    portrait->setPosition(kPortraitLeft, card->getContentSize().height - kPortraitTop);
    const int32_t senderId = fields.integer(kSenderId);
    if (CommonButton* touch = CommonButton::create(
            kPortraitTouch, [senderId](engine::Ref*) { openProfile(senderId); }, kPortraitTag)) {
        touch->setPosition(Common::getCP(portrait));
        portrait->addChild(touch);
    }
    card->addChild(portrait);
    return card;
}

void WorldMsgLayer::addEmptyNotice() {
    addChildRow(this, EmptyNotice::create(), kRowGap);
}

void WorldMsgLayer::onSubmit(engine::Ref*) {
    if (!m_editBox) return;
    const std::string message = TypedText::trimmed(m_editBox->getText());
    m_editBox->setText(message);
    if (message.empty()) return;
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getWorldMsg(bindAlive(this, &WorldMsgLayer::doResponseSubmit), 1,
                                         message);
}

void WorldMsgLayer::doResponseSubmit(bool ok) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    if (!ok) return;
    // A refused line keeps the screen and the typed text as they are.
    if (getInt(jsonMember(GameData::getInstance()->m_newsDoc, "result_code")) != 0) return;
    refitBottomRow(this, [this] { renderInit(); });
    if (view) view->resizeScrollView(true, 0.0f);
}
