/*
 * Static helpers that read records out of the game's JSON documents, finish requests and build the
 * nodes of list rows. They keep no state of their own: documents come from GameData and the
 * running scene from MainView, looked up on each call. An answer in text form goes through
 * parseAnswer, while refusalShown judges a document that is already parsed. The node helpers that
 * are given a row or a label add their result to it; the others leave attaching the node to the
 * caller.
 */
#include "clan/ClanWidgets.h"

#include <cstdio>

#include "core/AnswerParser.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "popups/ChatParts.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"

namespace {

constexpr const char* kOwnRowBoxImage = "image/common/box/box6.png";
constexpr engine::Rect kOwnRowBoxRect{0.0f, 0.0f, 640.0f, 66.0f};
// The stretchable middle of the 640 x 66 image: 30 + 580 + 30 = 640 across and 30 + 6 + 30 = 66
// down, so a 30 unit border keeps its shape when a row is taller.
constexpr engine::Rect kOwnRowBoxInsets{30.0f, 30.0f, 580.0f, 6.0f};
constexpr float kRowWidth = 640.0f;
constexpr float kSectionFontSize = 25.0f;
constexpr float kSectionTitleX = 50.0f;
constexpr const char* kPortraitPattern = "image/leader/thum_%02d.png";
constexpr const char* kSymbolPattern = "image/symbol/symbol_%02d.png";
constexpr engine::Size kPortraitTouchSize{110.0f, 110.0f};
constexpr int kPortraitTouchTag = 1;
constexpr float kRowFontSize = 18.0f;
constexpr float kRowTextX = 140.0f;
constexpr int kRowLabelZOrder = 2;

engine::Scale9Sprite* anchoredBox(const char* file, const engine::Rect& rect,
                                  const engine::Rect& insets, float height) {
    engine::Scale9Sprite* box =
        nineSliceOrPlaceholder(file, rect, insets, engine::Size(kRowWidth, height));
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    box->setPosition(0.0f, 0.0f);
    return box;
}

}  // namespace

// The reference points into m_clanDoc, so it must not be kept across a new parse of that document.
const rapidjson::Value& ClanWidgets::clanUserInfo() {
    return jsonMember(GameData::getInstance()->m_clanDoc, "clan_user_info");
}

int32_t ClanWidgets::userInt(const char* member) {
    const auto& info = jsonMember(GameData::getInstance()->m_userDoc, "g_user_info");
    return integer(info, member);
}

int32_t ClanWidgets::integer(const rapidjson::Value& record, const char* member) {
    return getInt(jsonMember(record, member));
}

std::string ClanWidgets::text(const rapidjson::Value& record, const char* member) {
    return GameData::getString_json(record, member);
}

// Returns the scene it used, so the caller can go on with it after a single null check. Without a
// scene, `closing` is left untouched.
MainView* ClanWidgets::endRequest(engine::Node* closing) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(closing);
    return view;
}

// True means the caller should stop, even when no main scene was there to show the message.
bool ClanWidgets::refusalShown(const rapidjson::Value& document) {
    const int code = integer(document, "result_code");
    if (code == 0) return false;
    if (MainView* view = MainView::runningMainView()) {
        view->renderCommonResult(code, text(document, "result_msg"));
    }
    return true;
}

bool ClanWidgets::parseAnswer(const std::string& answer, rapidjson::Document& parsed) {
    // Valid JSON is not enough: "[1]" parses but is no object, so it takes the same alert as
    // broken text. After false, `parsed` holds nothing to rely on.
    if (AnswerParser::parse(parsed, answer) && parsed.IsObject()) return true;
    GameData::alertFailHttpRequest();
    return false;
}

engine::Scale9Sprite* ClanWidgets::rowBox(float height) {
    return ScreenParts::contentBox(engine::Size(kRowWidth, height));
}

engine::Scale9Sprite* ClanWidgets::ownRowBox(float height) {
    return anchoredBox(kOwnRowBoxImage, kOwnRowBoxRect, kOwnRowBoxInsets, height);
}

engine::Sprite* ClanWidgets::sectionBar(const std::string& title, bool centred) {
    if (!centred) return ScreenParts::sectionBar(title, kSectionFontSize, kSectionTitleX);
    // The bar has to exist before its title here, because the title's position is worked out from
    // the bar.
    engine::Sprite* bar = ScreenParts::sectionBar();
    ScreenParts::bold(ScreenParts::text(title, kSectionFontSize, engine::Vec2(0.5f, 0.5f),
                                        Common::getCP(bar), bar));
    return bar;
}

engine::Label* ClanWidgets::textLabel(const std::string& text, float fontSize) {
    return ScreenParts::text(text, fontSize, engine::Vec2(0.0f, 0.5f), engine::Vec2());
}

engine::Label* ClanWidgets::numberLabel(const std::string& text, float fontSize) {
    return ScreenParts::label(text, kNumberFont, fontSize, engine::Vec2(0.0f, 0.5f),
                              engine::Vec2());
}

int ClanWidgets::characterCount(const char* text) {
    int count = 0;
    for (const char* at = text; at && *at; ++at) {
        // Plain char may be signed; without the cast a continuation byte such as 0xA9 would be
        // negative, pass the first test and be counted. "é" is 0xC3 0xA9: the first byte counts,
        // the second does not, giving 1.
        const auto byte = static_cast<unsigned char>(*at);
        if (byte < 0x80 || byte > 0xBF) ++count;
    }
    return count;
}

std::string ClanWidgets::caption(const char* key) {
    return VtLangHandler::valueForKey(key) + ": ";
}

engine::Label* ClanWidgets::addCaptionAndValue(engine::Node* row, const char* key,
                                               const std::string& value, bool number, float y) {
    engine::Label* label = textLabel(caption(key), kRowFontSize);
    label->setPosition(kRowTextX, y);
    row->addChild(label, kRowLabelZOrder);
    engine::Label* shown =
        number ? numberLabel(value, kRowFontSize) : textLabel(value, kRowFontSize);
    shown->setColor(kValueColour);
    // The caption already ends in ": ", so no further gap is added: a caption 60 wide puts the
    // value at 140 + 60 = 200.
    shown->setPosition(kRowTextX + label->getContentSize().width, y);
    row->addChild(shown, kRowLabelZOrder);
    return shown;
}

std::string ClanWidgets::symbolFile(int symbol) {
    return ScreenParts::numbered(kSymbolPattern, symbol);
}

engine::Sprite* ClanWidgets::symbol(int symbol) {
    return spriteOrPlaceholder(symbolFile(symbol));
}

engine::Sprite* ClanWidgets::addIconAfter(engine::Label* label, const char* icon, float gap,
                                          float scale) {
    engine::Sprite* sprite = spriteOrPlaceholder(icon);
    sprite->setScale(scale);
    // Measured in the label's own space, to the icon's centre: a label 50 wide with a gap of 20
    // puts it at x 70. The width is read once, so set the label's final text first.
    sprite->setPosition(label->getContentSize().width + gap, label->getContentSize().height / 2);
    label->addChild(sprite);
    return sprite;
}

void ClanWidgets::addPortrait(engine::Node* row, int nationId, int userId, float x, float y) {
    engine::Sprite* portrait =
        spriteOrPlaceholder(ScreenParts::numbered(kPortraitPattern, nationId));
    portrait->setPosition(x, y);
    row->addChild(portrait);
    // userId is copied into the handler and the scene is looked up at the click, so the button
    // depends on neither the record behind the row nor an earlier scene.
    CommonButton* touch = CommonButton::create(
        kPortraitTouchSize,
        [userId](engine::Ref*) {
            GameData::playEffect(CommonButton::kClickSound);
            if (MainView* view = MainView::runningMainView()) {
                view->movePage(kPageIndexProfile, false, userId, -1);
            }
        },
        kPortraitTouchTag);
    touch->setPosition(x, y);
    row->addChild(touch);
}

engine::Scale9Sprite* ClanWidgets::textFrame(engine::Size frameSize, engine::Size boxSize,
                                             float fontSize, int maxLength) {
    engine::EditBox* box = nullptr;
    // textBox hands the edit box back through `box`. Only the frame is returned, so a caller that
    // needs the input itself finds it with childOfType.
    engine::Scale9Sprite* frame = ChatParts::textBox(frameSize, boxSize, maxLength, box);
    box->setFontSize(fontSize);
    return frame;
}
