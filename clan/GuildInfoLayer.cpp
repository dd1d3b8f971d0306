/*
 * Draws another clan's page from one answer text and lets the player apply to that clan or
 * withdraw. create parses the text into m_clanInfoDoc, and renderInit draws from it: title row,
 * symbol, summary with the status button, then the members. Most parts are stacked with
 * addChildRow, so the order of the calls is the layout. addTitleRow is also the gate: when it
 * returns false nothing more is drawn. Applying and withdrawing each open a popup, send their
 * request once it is confirmed and end in responseJoin, which visits the same clan again on
 * success.
 */
#include "clan/GuildInfoLayer.h"

#include "clan/ClanAnswers.h"
#include "clan/ClanBoxes.h"
#include "clan/ClanDocuments.h"
#include "clan/ClanIcons.h"
#include "clan/ClanLabels.h"
#include "clan/ClanSymbol.h"
#include "clan/GuildPopup.h"
#include "clan/MemberPortrait.h"
#include "clan/Utf8Characters.h"
#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/TypedText.h"
#include "core/VtLangHandler.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageSource.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr int kBackground = 2;
constexpr const char* kBackImageBase = "image/common/btn_back";
constexpr float kBackX = 60.0f;
constexpr int kButtonFontSize = 25;
constexpr float kSymbolX = 80.0f;
constexpr float kSymbolDrop = 65.0f;
constexpr float kFontSize = 20.0f;
constexpr float kCaptionX = 150.0f;
constexpr float kValueGap = 10.0f;
constexpr float kIconGap = 20.0f;
constexpr float kTrophyIconScale = 0.7f;
constexpr float kRowTrophyIconScale = 0.6f;
constexpr float kMessageX = 160.0f;
// Text from x 160 and 450 wide ends at 610, which leaves 30 of the 640 wide page free on the
// right.
constexpr float kMessageWidth = 450.0f;
constexpr const char* kWithdrawImage = "image/common/btn_04.png";
constexpr const char* kWithdrawPressedImage = "image/common/btn_04_on.png";
constexpr float kWithdrawX = 550.0f;
constexpr float kWithdrawTitleMargin = 15.0f;
constexpr float kWaitingFontSize = 18.0f;
constexpr const char* kJoinImageBase = "image/common/btn_03";
constexpr float kJoinX = 540.0f;
constexpr float kRowHeight = 150.0f;
constexpr float kRowTextX = 140.0f;
constexpr int kLabelZOrder = 2;
// The grade that gives a member's row the leader tag; a row with another grade has none.
constexpr int kLeaderGrade = 1;
// Shown for an answer of code 0 that holds no clan: the failure alert with the answer's message.
constexpr int kNoClanCode = -1;
constexpr engine::Vec2 kDescriptionPosition{30.0f, 690.0f};
constexpr engine::Size kGreetingFrameSize{400.0f, 74.0f};
constexpr engine::Vec2 kGreetingFrameCentre{320.0f, 490.0f};
// 20 less than the frame in both directions, which leaves 10 on each side when centred in it.
constexpr engine::Size kGreetingBoxSize{380.0f, 54.0f};
constexpr float kGreetingFontSize = 30.0f;

// The label is on the row when this returns, and callers read its width to place what follows on
// the same line.
engine::Label* rowLabel(engine::Node* row, const std::string& text, bool number, float x, float y) {
    engine::Label* label =
        number ? ClanLabels::numberLabel(text, kFontSize) : ClanLabels::textLabel(text, kFontSize);
    label->setPosition(x, y);
    row->addChild(label);
    return label;
}

// A caption with its figure beside it and an icon after the figure.
void addFigureLine(engine::Node* row, const char* key, int32_t figure, const char* icon,
                   float iconScale, float y) {
    // Both labels are children of the row, so the value's x has to include the row's text margin:
    // a caption 90 wide puts the figure at 90 + 140 = 230. The icon hangs on the value and so
    // follows the figure's length.
    engine::Label* caption = rowLabel(row, ClanLabels::caption(key), false, kRowTextX, y);
    engine::Label* value =
        rowLabel(row, std::to_string(figure), true, caption->getContentSize().width + kRowTextX, y);
    ClanLabels::addIconAfter(value, icon, kIconGap, iconScale);
}

}  // namespace

GuildInfoLayer* GuildInfoLayer::create(int clanId, int backPage, std::string clanInfoJson) {
    auto* screen = new GuildInfoLayer;
    // initScreen runs while the arguments are evaluated, so the page is already drawn when
    // autoreleaseIfInitialized receives the layer and the result.
    return engine::autoreleaseIfInitialized(screen,
                                            screen->initScreen(clanId, backPage, clanInfoJson));
}

bool GuildInfoLayer::initScreen(int clanId, int backPage, const std::string& clanInfoJson) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    // Text that does not parse is no reason to fail: the document becomes null, addTitleRow finds
    // no clan in it, and the page still appears with its back button.
    if (!AnswerParser::parse(m_clanInfoDoc, clanInfoJson)) m_clanInfoDoc.SetNull();
    m_backPage = backPage;
    renderInit(clanId);
    return true;
}

int GuildInfoLayer::calCharCount(const char* text) {
    return Utf8Characters::count(text);
}

// Needs m_clanInfoDoc to be filled beforehand. It removes nothing that was drawn earlier, so a
// second call on the same layer would add its rows to the first ones.
void GuildInfoLayer::renderInit(int clanId) {
    m_clanId = clanId;
    if (MainView* view = MainView::runningMainView()) view->setMainBG(kBackground);
    if (!addTitleRow()) return;
    const rapidjson::Value& info = jsonMember(m_clanInfoDoc, "clan_user_info");
    // Added with addChild rather than addChildRow: the symbol takes up no row and stands to the
    // left of the summary lines, whose captions begin at x 150.
    engine::Sprite* symbol = ClanSymbol::sprite(ClanDocuments::integer(info, "clan_logo"));
    symbol->setPosition(kSymbolX, -kSymbolDrop);
    addChild(symbol);
    addSummary(info);
    const auto& users = jsonMember(info, "clan_users");
    // Size and GetArray in addMembers require an array, so an answer without the list stops at the
    // summary. An empty array passes and gives a section bar reading "(0)" with no rows.
    if (users.IsArray()) addMembers(users);
}

bool GuildInfoLayer::addTitleRow() {
    engine::Sprite* bar = ClanBoxes::sectionBar(VtLangHandler::valueForKey("Guild Info"), true);
    // The bar is still shown if the button cannot be made. The handler reads m_backPage at the
    // click, not when the button is built.
    if (CommonButton* back = CommonButton::create(
            "", kBackImageBase,
            [this](engine::Ref*) {
                if (MainView* view = MainView::runningMainView()) view->historyBack(m_backPage);
            },
            kButtonFontSize, 0)) {
        back->setPosition(kBackX, bar->getContentSize().height / 2.0f);
        bar->addChild(back);
    }
    // The bar goes in before the answer is judged, so that a refused page still has its title and
    // a way back.
    addChildRow(this, bar, 10.0f);

    // The main scene hands over every answer that parses, a refusal included.
    const int code = ClanDocuments::integer(m_clanInfoDoc, "result_code");
    // Both conditions count: a code of 0 and a clan that is an object. renderInit goes on only
    // when this returns true.
    if (code == 0 && jsonMember(m_clanInfoDoc, "clan_user_info").IsObject()) return true;
    // An answer without a clan is no success, whatever its code says.
    if (MainView* view = MainView::runningMainView()) {
        // 0 is the code of success, so it cannot be used to report a failure: code 0 with a null
        // clan is shown as -1, while a refusal with code 7 stays 7.
        view->renderCommonResult(code == 0 ? kNoClanCode : code,
                                 ClanDocuments::text(m_clanInfoDoc, "result_msg"));
    }
    return false;
}

// The caption alone forms the row. It is returned so that addInfoRow can hang a value on it; the
// message caption is used without one.
engine::Label* GuildInfoLayer::addCaptionRow(const char* key, float gap) {
    engine::Label* caption = ClanLabels::textLabel(ClanLabels::caption(key), kFontSize);
    caption->setPosition(kCaptionX, caption->getContentSize().height / 2.0f);
    addChildRow(this, caption, gap);
    return caption;
}

engine::Label* GuildInfoLayer::addInfoRow(const char* key, const std::string& value, bool number,
                                          float gap) {
    engine::Label* caption = addCaptionRow(key, gap);
    engine::Label* shown = number ? ClanLabels::numberLabel(value, kFontSize)
                                  : ClanLabels::textLabel(value, kFontSize);
    shown->setColor(ColorRole::kWin);
    // The value is the caption's child, so x counts from the caption's left edge and kCaptionX
    // must not be added: a caption 100 wide puts the value at 110. This differs from
    // addFigureLine, where both labels belong to the row.
    shown->setPosition(caption->getContentSize().width + kValueGap,
                       shown->getContentSize().height / 2.0f);
    caption->addChild(shown);
    return shown;
}

void GuildInfoLayer::addSummary(const rapidjson::Value& info) {
    addInfoRow("Guild", ClanDocuments::text(info, "clan_name"), false, 20.0f);
    addInfoRow("Guild Leader", ClanDocuments::text(info, "master_user_name"), false, 10.0f);
    // Shown as one text in the number font, for example "12 / 30".
    addInfoRow("guild_member_count",
               std::to_string(ClanDocuments::integer(info, "member_count")) + " / " +
                   std::to_string(ClanDocuments::integer(info, "max_member_count")),
               true, 10.0f);
    engine::Label* trophy = addInfoRow(
        "guild_trophy", std::to_string(ClanDocuments::integer(info, "clan_trophy")), true, 10.0f);
    ClanLabels::addIconAfter(trophy, ClanIcons::kTrophy, kIconGap, kTrophyIconScale);
    addCaptionRow("guild_msg", 10.0f);
    // Called between the caption and the message. The button takes no row, so the message follows
    // the caption in the same way whether or not there is a button.
    addStatusButton(0.0f);

    engine::Label* message = ClanLabels::textLabel(ClanDocuments::text(info, "msg"), kFontSize);
    // A height of 0 leaves the label free to grow as the text wraps at the given width. This has
    // to come before the position, which uses the wrapped height.
    message->setDimensions(kMessageWidth, 0.0f);
    message->setColor(ColorRole::kHighlight);
    message->setPosition(kMessageX, message->getContentSize().height / 2.0f);
    addChildRow(this, message, 10.0f);
}

// The status stands at the top level of the answer, not inside clan_user_info. Only the two named
// values bring a button; a status of 1, for instance, shows none.
void GuildInfoLayer::addStatusButton(float bottom) {
    const int status = ClanDocuments::integer(m_clanInfoDoc, "clan_join_status");
    if (status == kJoinStatusApplied) {
        engine::Button* withdraw =
            engine::Button::create(kWithdrawImage, kWithdrawPressedImage, kWithdrawPressedImage);
        // Without its images the button is made empty and given the placeholder size, so the title
        // and the waiting text below still have a real size to be laid out in.
        if (!withdraw) {
            withdraw = engine::Button::create();
            withdraw->setContentSize(engine::ImageSource::kPlaceholderSize);
        }
        const engine::Size size = withdraw->getContentSize();
        withdraw->setTitleFontName(textFont());
        withdraw->setTitleFontSize(kButtonFontSize);
        withdraw->setTitleText(VtLangHandler::valueForKey("join_cancel"));
        engine::Label* title = withdraw->getTitleLabel();
        // A fixed area with Shrink makes a long translation smaller instead of letting it spill
        // over: a button 150 wide gives its title 135.
        title->setDimensions(size.width - kWithdrawTitleMargin, size.height);
        title->setOverflow(engine::LabelOverflow::Shrink);
        engine::Label* waiting = engine::Label::create(VtLangHandler::valueForKey("waiting"),
                                                       textFont(), kWaitingFontSize);
        waiting->setColor(ColorRole::kHighlight);
        // Half its height below 0 puts the label just under the button: 24 high, it sits at y -12
        // and covers -24 to 0.
        waiting->setPosition(size.width / 2.0f, -waiting->getContentSize().height / 2.0f);
        withdraw->addChild(waiting);
        withdraw->addClickEventListener(bindAlive(this, &GuildInfoLayer::clickJoinCancel));
        // `bottom` is the y of the button's lower edge, so half the height is added to reach its
        // centre: 60 high with bottom 0 gives y 30.
        withdraw->setPosition(kWithdrawX, bottom + size.height / 2.0f);
        addChild(withdraw);
    } else if (status == kJoinStatusMayApply) {
        if (CommonButton* join =
                CommonButton::create(VtLangHandler::valueForKey("guild_join"), kJoinImageBase, this,
                                     &GuildInfoLayer::clickJoin, kButtonFontSize, 0)) {
            join->setPosition(kJoinX, bottom + join->getContentSize().height / 2.0f);
            addChild(join);
        }
    }
}

// The figure in the bar is the length of the list, so it matches the rows drawn. The summary's
// count comes from member_count and is read separately.
void GuildInfoLayer::addMembers(const rapidjson::Value& users) {
    addChildRow(this,
                ClanBoxes::sectionBar(VtLangHandler::valueForKey("guild_member") + " (" +
                                      std::to_string(users.Size()) + ")"),
                20.0f);
    for (const rapidjson::Value& member : users.GetArray()) addMemberRow(member);
}

void GuildInfoLayer::addMemberRow(const rapidjson::Value& member) {
    // The four text lines stand at y 115, 87, 59 and 31, 28 apart, counted from the bottom of the
    // 150 high row. Changing the height or adding a line means moving these figures together.
    engine::Scale9Sprite* row = ClanBoxes::rowBox(kRowHeight);
    MemberPortrait::add(row, ClanDocuments::integer(member, "nation_id"),
                        ClanDocuments::integer(member, "user_id"), 75.0f, 85.0f);
    engine::Label* name =
        rowLabel(row, ClanDocuments::text(member, "user_name"), false, kRowTextX, 115.0f);
    name->setColor(ColorRole::kName);
    name->setLocalZOrder(kLabelZOrder);
    CommonLayer::bold(name, 0.5f);
    if (ClanDocuments::integer(member, "grade") == kLeaderGrade) {
        // Starts 10 past the end of the name: a name 80 wide puts the tag at 80 + 140 + 10 = 230.
        engine::Label* grade =
            rowLabel(row, "[" + VtLangHandler::valueForKey("Leader") + "]", false,
                     name->getContentSize().width + kRowTextX + 10.0f, 115.0f);
        grade->setLocalZOrder(kLabelZOrder);
    }
    engine::Label* level =
        rowLabel(row,
                 VtLangHandler::valueForKey("Lv.") + " " +
                     std::to_string(ClanDocuments::integer(member, "level")) + " " +
                     GameData::getNationName(ClanDocuments::integer(member, "nation_id")),
                 false, kRowTextX, 87.0f);
    CommonLayer::bold(level, 0.5f);
    addFigureLine(row, "Donation", ClanDocuments::integer(member, "donation_cash"),
                  ClanIcons::kCash, 1.0f, 59.0f);
    addFigureLine(row, "Trophy", ClanDocuments::integer(member, "trophy"), ClanIcons::kTrophy,
                  kRowTrophyIconScale, 31.0f);
    addChildRow(this, row, 10.0f);
}

void GuildInfoLayer::clickJoin(engine::Ref* /*sender*/) {
    // Confirming does not close the popup by itself here: sendGreeting removes it, and only once
    // there is a greeting to send.
    GuildPopup* popup = GuildPopup::create(
        VtLangHandler::valueForKey("guild_join"),
        bindAlive(this, [this](GuildPopup* confirmed) { sendGreeting(confirmed); }));
    if (!popup) return;
    popup->addDescription(VtLangHandler::valueForKey("sign_greetings"), kDescriptionPosition, 0.0f);
    // Kept because the confirmation handler receives only the popup and needs the typed text from
    // this box.
    m_greetingEditBox = popup->addTextBox(kGreetingFrameSize, kGreetingFrameCentre,
                                          kGreetingBoxSize, kGreetingFontSize, kMaxGreetingLength);
    m_greetingEditBox->setInputMode(engine::EditBox::InputMode::Any);
    m_greetingEditBox->setReturnType(engine::EditBox::KeyboardReturnType::Default);
    popup->show();
}

void GuildInfoLayer::sendGreeting(engine::Node* popup) {
    if (!m_greetingEditBox) return;
    // The greeting is free text: only trimmed.
    const std::string greeting = TypedText::trimmed(m_greetingEditBox->getText());
    // The trimmed text is written back so the player sees what counts. A greeting of blanks
    // becomes empty, nothing is sent, and the popup stays open for another try.
    m_greetingEditBox->setText(greeting);
    if (greeting.empty()) return;
    // The popup owns the edit box, so the pointer is dropped before the popup goes, and a repeated
    // confirmation ends at the first check. The greeting was copied out above and outlives both.
    m_greetingEditBox = nullptr;
    popup->removeFromParent();
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->requestJoin(bindAlive(this, &GuildInfoLayer::responseJoin), m_clanId,
                                         greeting);
}

void GuildInfoLayer::clickJoinCancel(engine::Ref* /*sender*/) {
    // Withdrawing needs no input, so the confirmation closes the popup and sends at once. The
    // answer goes to responseJoin, just as for an application.
    GuildPopup* popup = GuildPopup::createJoinCancel(bindAlive(this, [this](GuildPopup* confirmed) {
        confirmed->close();
        if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
        GameData::getInstance()->requestJoinCancel(bindAlive(this, &GuildInfoLayer::responseJoin),
                                                   m_clanId);
    }));
    if (!popup) return;
    setUserObject(popup);
    popup->show();
}

void GuildInfoLayer::responseJoin(const std::string& answer) {
    MainView* view = ClanAnswers::endRequest();
    rapidjson::Document parsed;
    // The answer is parsed before the scene is tested, so the handling of an unreadable answer
    // runs even when there is no main scene.
    if (!ClanAnswers::parseAnswer(answer, parsed) || !view) return;
    const int code = ClanDocuments::integer(parsed, "result_code");
    // On success the clan is visited again, so the page and its button come from a new answer
    // instead of m_clanInfoDoc being patched. The result is shown for success and refusal alike,
    // and from here on only local variables are used.
    if (code == 0) view->visitGuild(m_clanId, m_backPage);
    view->renderCommonResult(code, ClanDocuments::text(parsed, "result_msg"));
}
