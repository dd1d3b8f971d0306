#include "popups/NewsBox.h"

#include <string>
#include <string_view>

#include "battle/BattleListView.h"
#include "core/AnswerParser.h"
#include "core/GameData.h"
#include "core/JsonRecord.h"
#include "core/NewsType.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "popups/LeaderPortrait.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"
#include "ui/ScreenBoxes.h"

namespace {

constexpr float kCardWidth = 640.0f;
// The names every card passes as strings, made once for the run rather than once a card.
const std::string kHeaderFont = "fonts/OrbitronNanum-Black.ttf";
const std::string kButtonImageBase = "image/common/btn_03";
const std::string kOilIcon = "image/common/icon_oil.png";
const std::string kNumbers = kNumberFont;

constexpr float kFontSize = 20.0f;
constexpr float kTextX = 150.0f;
constexpr engine::Size kHeaderSize{400.0f, 25.0f};
constexpr engine::Size kCommentSize{450.0f, 65.0f};
constexpr float kMinimumHeight = 120.0f;
constexpr float kTimeLift = 10.0f;
constexpr float kClosingGap = 10.0f;
constexpr int kButtonFontSize = 30;
constexpr float kBattleButtonX = 500.0f;
constexpr float kRaidButtonX = 290.0f;
constexpr float kJoinButtonY = 50.0f;
constexpr float kSameRowGap = 20.0f;
constexpr float kLossHealthX = 180.0f;
constexpr float kBossValueX = 160.0f;
constexpr float kPortraitLeft = 25.0f;
constexpr float kPortraitTop = 30.0f;
constexpr int kPortraitZOrder = 2;
engine::Label* cardLabel(const std::string& content, const std::string& font,
                         engine::Color3B colour) {
    engine::Label* label = engine::Label::create(content, font, kFontSize);
    label->setTextColor(engine::Color4B(colour, 255));
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    return label;
}

float width(const engine::Node* node) {
    return node->getContentSize().width;
}

float height(const engine::Node* node) {
    return node->getContentSize().height;
}

// A boss id of the news data as the key of boss_data: a text as sent, a number in decimal.
std::string bossKey(const rapidjson::Value& id) {
    if (id.IsString()) return std::string(id.GetString(), id.GetStringLength());
    if (id.IsInt64()) return std::to_string(id.GetInt64());
    return "";
}

int32_t playerLevel() {
    return getInt(
        jsonMember(jsonMember(GameData::getInstance()->m_userDoc, "g_user_info"), "level"));
}

}  // namespace

NewsBox* NewsBox::create(const rapidjson::Value& item) {
    auto* card = new NewsBox;
    return engine::autoreleaseIfInitialized(card, card->initWithItem(item));
}

bool NewsBox::initWithItem(const rapidjson::Value& item) {
    if (!initWithFile(ScreenBoxes::kContentBoxImage, ScreenBoxes::kContentBoxRect,
                      ScreenBoxes::kContentBoxCentre)) {
        return false;
    }
    setContentSize(engine::Size(kCardWidth, 0.0f));
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setPosition(0.0f, 0.0f);

    const JsonRecord fields(item);
    m_pSenderId = fields.integer("sender_id");
    m_newsType = fields.integer("news_type");
    m_createDatetime = fields.text("create_datetime");
    m_senderName = fields.text("sender_name");
    engine::Log::print("new type: %d", m_newsType);

    // Details that are not an object count as none.
    const rapidjson::Value& data = fields.member("news_data");
    const std::string_view dataText =
        data.IsString() ? std::string_view(data.GetString(), data.GetStringLength())
                        : std::string_view();
    if (!AnswerParser::parse(m_newsData, dataText) || !m_newsData.IsObject()) m_newsData.SetNull();
    // Indexed once: a battle notice reads a dozen of its members.
    const JsonRecord detailFields(m_newsData);

    switch (m_newsType) {
        case kNewsTypeMessage:
        case kNewsTypeBroadcast:
            addMessageRows(detailFields);
            break;
        case kNewsTypeBattle:
            addBattleRows(detailFields);
            break;
        case kNewsTypeBoss:
            addBossRows(detailFields);
            break;
        default:
            break;
    }
    CommonLayer::addChildRow(this, nullptr, kClosingGap);
    addPortrait(fields.integer("nation_id"));
    return true;
}

// --- Rows ------------------------------------------------------------------------------------

engine::Label* NewsBox::addLineRow(const std::string& content, const std::string& font,
                                   engine::Color3B colour, float gap) {
    engine::Label* label = cardLabel(content, font, colour);
    label->setPosition(kTextX, height(label) / 2.0f);
    CommonLayer::addChildRow(this, label, gap);
    return label;
}

engine::Label* NewsBox::addBeside(const engine::Label* row, const std::string& content,
                                  const std::string& font, engine::Color3B colour, float x) {
    engine::Label* label = cardLabel(content, font, colour);
    label->setPosition(x, row->getPositionY());
    addChild(label);
    return label;
}

void NewsBox::addHeaderRow(const char* suffixKey) {
    engine::Node* header = engine::Node::create();
    header->setContentSize(kHeaderSize);
    header->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    header->setPosition(0.0f, 0.0f);
    const float middle = kHeaderSize.height / 2.0f;
    engine::Label* name = cardLabel(m_senderName, kHeaderFont, ColorRole::kName);
    name->setPosition(kTextX, middle);
    header->addChild(name);
    engine::Label* suffix =
        cardLabel(VtLangHandler::valueForKey(suffixKey), textFont(), engine::Color3B::WHITE);
    suffix->setPosition(kTextX + width(name), middle);
    header->addChild(suffix);
    CommonLayer::addChildRow(this, header, 20.0f);
}

void NewsBox::addTimeRow(float gap, float lift) {
    engine::Label* time = cardLabel(m_createDatetime, textFont(), ColorRole::kHint);
    time->setPosition(kTextX, height(time) / 2.0f + lift);
    CommonLayer::addChildRow(this, time, gap);
}

void NewsBox::topUpToMinimumHeight() {
    const float missing = kMinimumHeight - height(this);
    if (missing > 0.0f) CommonLayer::addChildRow(this, nullptr, missing);
}

// --- Message and broadcast ---------------------------------------------------------------------

void NewsBox::addMessageRows(const JsonRecord& details) {
    addHeaderRow("'s message :");
    if (details.contains("comment")) {
        // Bounded and shrinking before the text goes in, so that it is laid out once.
        engine::Label* comment =
            engine::Label::create("", textFont(), kFontSize, kCommentSize,
                                  engine::TextHAlignment::Left, engine::TextVAlignment::Top);
        comment->setOverflow(engine::LabelOverflow::Shrink);
        comment->setString(details.text("comment"));
        comment->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        comment->setPosition(kTextX, kCommentSize.height / 2.0f);
        CommonLayer::addChildRow(this, comment, 5.0f);
    }
    addTimeRow(10.0f, kTimeLift);
}

// --- Battle report -----------------------------------------------------------------------------

void NewsBox::addBattleRows(const JsonRecord& details) {
    // Without its outcome a report shows nothing but the portrait.
    if (!details.contains("isWin")) return;
    const bool raid = getInt(details.member("use_stamina")) == kRaidStamina;
    addLineRow(
        TextFiller::fill(VtLangHandler::valueForKey(raid ? "msg_raid_attack" : "msg_battle_attack"),
                         {m_senderName}),
        textFont(), engine::Color3B::WHITE, 20.0f);
    const rapidjson::Value& won = details.member("isWin");
    if (won.IsBool() && won.GetBool()) {
        addBattleWinLines(details, raid);
    } else {
        addBattleLossLines(details, raid);
    }
    topUpToMinimumHeight();
    addTimeRow(5.0f, kTimeLift);
    addBattleButtons();
}

void NewsBox::addBattleWinLines(const JsonRecord& details, bool raid) {
    addLineRow(VtLangHandler::valueForKey(raid ? "msg_raid_win" : "msg_battle_win"), textFont(),
               ColorRole::kWin, 0.0f);
    const std::string xp = VtCommonUtils::addCommas(getInt64(details.member("xp")), false);
    engine::Label* experience =
        addLineRow(TextFiller::fill("+%s %s", {xp, VtLangHandler::valueForKey("EXP")}), textFont(),
                   ColorRole::kWin, 0.0f);
    addHealthAndTrophy(details, experience,
                       experience->getPositionX() + kSameRowGap + width(experience));
}

void NewsBox::addBattleLossLines(const JsonRecord& details, bool raid) {
    addLineRow(VtLangHandler::valueForKey(raid ? "msg_raid_lose" : "msg_battle_lose"), textFont(),
               ColorRole::kDefeat, 0.0f);
    engine::Label* coin =
        addLineRow(VtCommonUtils::addCommas(getInt64(details.member("coin")), true), kNumbers,
                   ColorRole::kDefeat, 0.0f);
    addHealthAndTrophy(details, coin, width(coin) + kLossHealthX);

    const rapidjson::Value& oil = details.member("oil");
    if (oil.IsNull() || getInt64(oil) >= 0) return;
    engine::Label* oilLabel = addLineRow(VtCommonUtils::addCommas(getInt64(oil), false), kNumbers,
                                         ColorRole::kAmount, 0.0f);
    engine::Sprite* icon = spriteOrPlaceholder(kOilIcon);
    icon->setPosition(width(oilLabel) + kSameRowGap, height(oilLabel) / 2.0f);
    oilLabel->addChild(icon);
}

engine::Label* NewsBox::addHealthAndTrophy(const JsonRecord& details, const engine::Label* row,
                                           float healthX) {
    const std::string health = std::to_string(getInt(details.member("health")));
    engine::Label* healthLabel =
        addBeside(row, TextFiller::fill("%s %s", {health, VtLangHandler::valueForKey("Health")}),
                  textFont(), ColorRole::kEmphasis, healthX);
    const int32_t change = getInt(details.member("enemy_trophy_change"));
    const std::string trophy = TextFiller::fill(
        "%s%s %s",
        {change >= 0 ? "+" : "", std::to_string(change), VtLangHandler::valueForKey("Trophy")});
    return addBeside(row, trophy, kNumbers, ColorRole::kHighlight,
                     healthLabel->getPositionX() + kSameRowGap + width(healthLabel));
}

void NewsBox::addBattleButtons() {
    CommonButton* battle =
        CommonButton::create(VtLangHandler::valueForKey("Battle"), kButtonImageBase, this,
                             &NewsBox::buttonCallback, kButtonFontSize, kTagBattle);
    if (!battle) return;
    battle->setPosition(kBattleButtonX, height(battle) / 2.0f);
    CommonLayer::addChildRow(this, battle, 10.0f);
    if (playerLevel() < kRaidLevel) return;
    CommonButton* raid =
        CommonButton::create(VtLangHandler::valueForKey("Raid"), kButtonImageBase, this,
                             &NewsBox::buttonCallback, kButtonFontSize, kTagRaid);
    if (!raid) return;
    raid->setPosition(kRaidButtonX, battle->getPositionY());
    addChild(raid);
}

// --- Boss notice -------------------------------------------------------------------------------

void NewsBox::addBossRows(const JsonRecord& details) {
    addHeaderRow("user_boss_start");
    if (details.contains("boss_id")) {
        const rapidjson::Value& bosses =
            jsonMember(GameData::getInstance()->m_newsDoc, "boss_data");
        const rapidjson::Value& boss =
            GameData::getSubDictionary_json(bosses, bossKey(details.member("boss_id")));
        // A boss the news answer does not describe gets no lines.
        if (boss.IsObject()) addBossLines(boss);
    }
    topUpToMinimumHeight();
    addTimeRow(5.0f, kTimeLift);
    CommonButton* join = CommonButton::create(VtLangHandler::valueForKey("Join"), this,
                                              &NewsBox::buttonCallback, kButtonFontSize, kTagJoin);
    if (!join) return;
    join->setPosition(width(this) - width(join), kJoinButtonY);
    CommonLayer::addChildRow(this, join, 0.0f);
}

void NewsBox::addBossLines(const rapidjson::Value& boss) {
    engine::Label* name =
        addLineRow(TextFiller::fill("%s : ", {VtLangHandler::valueForKey("Boss")}), textFont(),
                   engine::Color3B::WHITE, 0.0f);
    addBeside(name,
              TextFiller::fill("%s[%s %d]", {GameData::getString_json(boss, "boss_name"),
                                             VtLangHandler::valueForKey("Lv."),
                                             getInt(jsonMember(boss, "level"))}),
              textFont(), GameData::getGradeColor(getInt(jsonMember(boss, "grade"))),
              width(name) + kBossValueX);
    engine::Label* reward =
        addLineRow(TextFiller::fill("%s : ", {VtLangHandler::valueForKey("Reward")}), textFont(),
                   engine::Color3B::WHITE, 0.0f);
    addBeside(reward, VtCommonUtils::addCommas(getInt64(jsonMember(boss, "reward")), true),
              kNumbers, ColorRole::kWin, width(reward) + kBossValueX);
}

// --- Portrait and buttons ------------------------------------------------------------------------

void NewsBox::addPortrait(int32_t nationId) {
    const std::string file = LeaderPortrait::image(nationId);
    // Pressed, the portrait shows the same picture: its normal image serves, without a copy.
    engine::MenuItemImage* item =
        engine::MenuItemImage::create(file, "", [this](engine::Ref*) { openProfile(); });
    if (!item) return;
    item->setPosition(width(item) / 2.0f + kPortraitLeft,
                      height(this) - height(item) / 2.0f - kPortraitTop);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, kPortraitZOrder);
}

void NewsBox::openProfile() {
    MainView* view = MainView::runningMainView();
    if (!view) return;
    // A battle report opens the attacker's profile with its action buttons.
    const int32_t id = m_newsType == kNewsTypeBattle ? -m_pSenderId : m_pSenderId;
    view->movePage(kPageIndexProfile, true, id, -1);
}

void NewsBox::buttonCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    const std::string enemyId = std::to_string(m_pSenderId);
    switch (item->getTag()) {
        case kTagBattle:
            BattleListView::requestBattle(enemyId, this);
            return;
        case kTagRaid:
            BattleListView::requestBattle(enemyId, kRaidStamina, this);
            return;
        case kTagJoin:
            if (MainView* view = MainView::runningMainView()) {
                view->requestPopupBossBattle(getInt(jsonMember(m_newsData, "battle_id")));
            }
            return;
        default:
            return;
    }
}

void NewsBox::doRequestMsg() {
    engine::Log::print("m_pSenderId: %d", m_pSenderId);
}

void NewsBox::doResponseMsg(bool /*ok*/) {}
