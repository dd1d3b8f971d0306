#include "popups/NewsBox.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleListView.h"
#include "core/AnswerParser.h"
#include "core/GameData.h"
#include "core/JsonRecord.h"
#include "core/NewsType.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/KeptPicture.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/SharedName.h"
#include "engine/Sprite.h"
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
const std::string kJoinImageBase = CommonButton::kDefaultImageBase;
engine::KeptPicture kOilIcon("image/common/icon_oil.png");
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

// The members of a news item, read in one pass over the record.
enum ItemField : size_t {
    kSenderId,
    kNewsType,
    kCreateDatetime,
    kSenderName,
    kNationId,
    kNewsData,
    kItemFieldCount
};
constexpr JsonFields<kItemFieldCount> kItemFields({"sender_id", "news_type", "create_datetime",
                                                   "sender_name", "nation_id", "news_data"});

// The figures of a battle report's details, read in one pass.
enum BattleField : size_t {
    kIsWin,
    kUseStamina,
    kXp,
    kHealth,
    kTrophyChange,
    kCoin,
    kOil,
    kBattleFieldCount
};
constexpr JsonFields<kBattleFieldCount> kBattleFields({"isWin", "use_stamina", "xp", "health",
                                                       "enemy_trophy_change", "coin", "oil"});

// The one member a message or a boss notice reads from its details.
constexpr JsonFields<1> kCommentField({"comment"});
constexpr JsonFields<1> kBossIdField({"boss_id"});

// The members of a boss of the news document's boss_data.
enum BossField : size_t { kBossName, kBossLevel, kBossGrade, kBossReward, kBossFieldCount };
constexpr JsonFields<kBossFieldCount> kBossFields({"boss_name", "level", "grade", "reward"});

// One buffer for the texts a card puts together before a label copies them, so that a card
// makes no string of its own for each.
std::string& composed() {
    static std::string text;
    text.clear();
    return text;
}

// A member's text when it is a string, else nothing, appended.
void appendText(std::string& text, const rapidjson::Value& member) {
    if (member.IsString()) text.append(member.GetString(), member.GetStringLength());
}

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

// A label as a row of its own, at x 150 on the bottom of the row.
engine::Label* lineRow(const std::string& content, const std::string& font,
                       engine::Color3B colour) {
    engine::Label* label = cardLabel(content, font, colour);
    label->setPosition(kTextX, height(label) / 2.0f);
    return label;
}

// "%s : " of a word, as a row of its own in white, for its value to stand beside it.
engine::Label* captionRow(const std::string& word, const std::string& font) {
    std::string& caption = composed();
    caption += word;
    caption += " : ";
    return lineRow(caption, font, engine::Color3B::WHITE);
}

// A label on the row of `row`, at x.
engine::Label* besideLabel(const engine::Label* row, const std::string& content,
                           const std::string& font, engine::Color3B colour, float x) {
    engine::Label* label = cardLabel(content, font, colour);
    label->setPosition(x, row->getPositionY());
    return label;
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

// The rows are stacked as CommonLayer::addChildRow stacks them, but in one pass when the card is
// complete: while a card is laid out it reads no row's place but that of the row it adds a child
// beside, which has not moved yet. The list is kept between cards.
class NewsBox::Rows {
public:
    Rows() : m_rows(pending()), m_font(textFont()) { m_rows.clear(); }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    // A row of its own with `gap` of space above it.
    void add(engine::Node* row, float gap) {
        const float spaced = gap + m_space;
        m_space = 0.0f;
        m_rows.push_back({row, spaced});
        m_height += height(row) + spaced;
    }
    // A child on the row added last, at that row's height: a row that takes no room, so that it
    // moves with the rows below as that row does.
    void beside(engine::Node* child) { m_rows.push_back({child, -height(child)}); }
    // An empty row: space above the next row, or at the bottom of the card.
    void space(float gap) {
        m_space += gap;
        m_height += gap;
    }
    // The card's height with the rows so far.
    float heightSoFar() const { return m_height; }
    // The language's text font, chosen once for the card's labels.
    const std::string& font() const { return m_font; }

    void stackInto(engine::Node* card) {
        CommonLayer::addChildRows(card, m_rows);
        if (m_space > 0.0f) CommonLayer::addChildRow(card, nullptr, m_space);
        m_rows.clear();
    }

private:
    static std::vector<CommonLayer::SpacedRow>& pending() {
        static std::vector<CommonLayer::SpacedRow> rows;
        return rows;
    }

    std::vector<CommonLayer::SpacedRow>& m_rows;
    const std::string& m_font;
    float m_height = 0.0f;
    float m_space = 0.0f;
};

const std::string& NewsBox::languageText(const char* key) {
    return VtLangHandler::valueForKey(key);
}

rapidjson::CrtAllocator* NewsBox::parseStackAllocator() {
    static rapidjson::CrtAllocator allocator;
    return &allocator;
}

NewsBox* NewsBox::create(const rapidjson::Value& item) {
    auto* card = new NewsBox;
    return engine::autoreleaseIfInitialized(card, card->initWithItem(item));
}

bool NewsBox::initWithItem(const rapidjson::Value& item) {
    if (!initWithPicture(ScreenBoxes::contentBoxPicture().picture(), ScreenBoxes::kContentBoxRect,
                         ScreenBoxes::kContentBoxCentre)) {
        return false;
    }
    setContentSize(engine::Size(kCardWidth, 0.0f));
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setPosition(0.0f, 0.0f);

    const auto fields = kItemFields.read(item);
    m_pSenderId = fields.integer(kSenderId);
    m_newsType = fields.integer(kNewsType);
    m_createDatetime = keptText(fields[kCreateDatetime]);
    m_senderName = keptText(fields[kSenderName]);
    engine::Log::print("new type: %d", m_newsType);
    parseDetails(fields[kNewsData]);

    Rows rows;
    switch (m_newsType) {
        case kNewsTypeMessage:
        case kNewsTypeBroadcast:
            addMessageRows(rows);
            break;
        case kNewsTypeBattle:
            addBattleRows(rows);
            break;
        case kNewsTypeBoss:
            addBossRows(rows);
            break;
        default:
            break;
    }
    rows.space(kClosingGap);
    rows.stackInto(this);
    addPortrait(fields.integer(kNationId));
    return true;
}

char* NewsBox::keptCopy(const rapidjson::Value& member) {
    if (!member.IsString() || member.GetStringLength() == 0) return nullptr;
    const size_t length = member.GetStringLength();
    // With a zero after it, so that the details' copy can be parsed in place.
    char* kept = static_cast<char*>(m_newsDataAllocator.Malloc(length + 1));
    if (!kept) return nullptr;
    std::memcpy(kept, member.GetString(), length);
    kept[length] = '\0';
    return kept;
}

std::string_view NewsBox::keptText(const rapidjson::Value& member) {
    const char* kept = keptCopy(member);
    return kept ? std::string_view(kept, member.GetStringLength()) : std::string_view();
}

void NewsBox::parseDetails(const rapidjson::Value& text) {
    // Parsed in place from the card's own copy, which lives as long as the details: their
    // strings stay where they are decoded. Details that are not an object count as none.
    char* details = keptCopy(text);
    if (!details || !AnswerParser::parseInPlace(m_newsData, details) || !m_newsData.IsObject())
        m_newsData.SetNull();
}

// --- Rows ------------------------------------------------------------------------------------

void NewsBox::addHeaderRow(Rows& rows, const char* suffixKey) {
    engine::Node* header = engine::Node::create();
    header->setContentSize(kHeaderSize);
    header->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    header->setPosition(0.0f, 0.0f);
    const float middle = kHeaderSize.height / 2.0f;
    engine::Label* name = cardLabel(composed().assign(m_senderName), kHeaderFont, ColorRole::kName);
    name->setPosition(kTextX, middle);
    header->addChild(name);
    engine::Label* suffix = cardLabel(languageText(suffixKey), rows.font(), engine::Color3B::WHITE);
    suffix->setPosition(kTextX + width(name), middle);
    header->addChild(suffix);
    rows.add(header, 20.0f);
}

void NewsBox::addTimeRow(Rows& rows, float gap, float lift) {
    engine::Label* time =
        cardLabel(composed().assign(m_createDatetime), rows.font(), ColorRole::kHint);
    time->setPosition(kTextX, height(time) / 2.0f + lift);
    rows.add(time, gap);
}

// --- Message and broadcast ---------------------------------------------------------------------

void NewsBox::addMessageRows(Rows& rows) {
    addHeaderRow(rows, "'s message :");
    const auto details = kCommentField.read(m_newsData);
    if (details.contains(0)) {
        // Bounded and shrinking before the text goes in, so that it is laid out once.
        engine::Label* comment =
            engine::Label::create("", rows.font(), kFontSize, kCommentSize,
                                  engine::TextHAlignment::Left, engine::TextVAlignment::Top);
        comment->setOverflow(engine::LabelOverflow::Shrink);
        std::string& text = composed();
        JsonRecord::assignText(text, details[0]);
        comment->setString(text);
        comment->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        comment->setPosition(kTextX, kCommentSize.height / 2.0f);
        rows.add(comment, 5.0f);
    }
    addTimeRow(rows, 10.0f, kTimeLift);
}

// --- Battle report -----------------------------------------------------------------------------

void NewsBox::addBattleRows(Rows& rows) {
    const BattleFigures figures = kBattleFields.read(m_newsData);
    // Without its outcome a report shows nothing but the portrait.
    if (!figures.contains(kIsWin)) return;
    const bool raid = figures.integer(kUseStamina) == kRaidStamina;
    rows.add(lineRow(TextFiller::fill(languageText(raid ? "msg_raid_attack" : "msg_battle_attack"),
                                      {m_senderName}),
                     rows.font(), engine::Color3B::WHITE),
             20.0f);
    const rapidjson::Value& won = figures[kIsWin];
    if (won.IsBool() && won.GetBool()) {
        addBattleWinLines(rows, figures, raid);
    } else {
        addBattleLossLines(rows, figures, raid);
    }
    const float missing = kMinimumHeight - rows.heightSoFar();
    if (missing > 0.0f) rows.space(missing);
    addTimeRow(rows, 5.0f, kTimeLift);
    addBattleButtons(rows);
}

void NewsBox::addBattleWinLines(Rows& rows, const BattleFigures& figures, bool raid) {
    rows.add(lineRow(languageText(raid ? "msg_raid_win" : "msg_battle_win"), rows.font(),
                     ColorRole::kWin),
             0.0f);
    // "+%s %s": the experience and its word.
    std::string& text = composed();
    text += '+';
    VtCommonUtils::appendCommas(text, figures.integer64(kXp), false);
    text += ' ';
    text += languageText("EXP");
    engine::Label* experience = lineRow(text, rows.font(), ColorRole::kWin);
    rows.add(experience, 0.0f);
    addHealthAndTrophy(rows, figures, experience,
                       experience->getPositionX() + kSameRowGap + width(experience));
}

void NewsBox::addBattleLossLines(Rows& rows, const BattleFigures& figures, bool raid) {
    rows.add(lineRow(languageText(raid ? "msg_raid_lose" : "msg_battle_lose"), rows.font(),
                     ColorRole::kDefeat),
             0.0f);
    std::string& coinFigure = composed();
    VtCommonUtils::appendCommas(coinFigure, figures.integer64(kCoin), true);
    engine::Label* coin = lineRow(coinFigure, kNumbers, ColorRole::kDefeat);
    rows.add(coin, 0.0f);
    addHealthAndTrophy(rows, figures, coin, width(coin) + kLossHealthX);

    const rapidjson::Value& oil = figures[kOil];
    if (oil.IsNull() || getInt64(oil) >= 0) return;
    std::string& oilFigure = composed();
    VtCommonUtils::appendCommas(oilFigure, getInt64(oil), false);
    engine::Label* oilLabel = lineRow(oilFigure, kNumbers, ColorRole::kAmount);
    engine::Sprite* icon = spriteOrPlaceholder(kOilIcon);
    icon->setPosition(width(oilLabel) + kSameRowGap, height(oilLabel) / 2.0f);
    oilLabel->addChild(icon);
    rows.add(oilLabel, 0.0f);
}

void NewsBox::addHealthAndTrophy(Rows& rows, const BattleFigures& figures, const engine::Label* row,
                                 float healthX) {
    // "%s %s": the health and its word.
    std::string& text = composed();
    text += std::to_string(figures.integer(kHealth));
    text += ' ';
    text += languageText("Health");
    engine::Label* health = besideLabel(row, text, rows.font(), ColorRole::kEmphasis, healthX);
    rows.beside(health);
    // "%s%s %s": the change, with a plus sign when it is no loss, and its word.
    const int32_t change = figures.integer(kTrophyChange);
    std::string& trophy = composed();
    if (change >= 0) trophy += '+';
    trophy += std::to_string(change);
    trophy += ' ';
    trophy += languageText("Trophy");
    rows.beside(besideLabel(row, trophy, kNumbers, ColorRole::kHighlight,
                            health->getPositionX() + kSameRowGap + width(health)));
}

void NewsBox::addBattleButtons(Rows& rows) {
    CommonButton* battle =
        CommonButton::create(languageText("Battle"), kButtonImageBase, this,
                             &NewsBox::buttonCallback, kButtonFontSize, kTagBattle);
    if (!battle) return;
    battle->setPosition(kBattleButtonX, height(battle) / 2.0f);
    rows.add(battle, 10.0f);
    if (playerLevel() < kRaidLevel) return;
    CommonButton* raid = CommonButton::create(languageText("Raid"), kButtonImageBase, this,
                                              &NewsBox::buttonCallback, kButtonFontSize, kTagRaid);
    if (!raid) return;
    raid->setPosition(kRaidButtonX, battle->getPositionY());
    rows.beside(raid);
}

// --- Boss notice -------------------------------------------------------------------------------

void NewsBox::addBossRows(Rows& rows) {
    addHeaderRow(rows, "user_boss_start");
    const auto details = kBossIdField.read(m_newsData);
    if (details.contains(0)) {
        const rapidjson::Value& bosses =
            jsonMember(GameData::getInstance()->m_newsDoc, "boss_data");
        const rapidjson::Value& boss = GameData::getSubDictionary_json(bosses, bossKey(details[0]));
        // A boss the news answer does not describe gets no lines.
        if (boss.IsObject()) addBossLines(rows, boss);
    }
    const float missing = kMinimumHeight - rows.heightSoFar();
    if (missing > 0.0f) rows.space(missing);
    addTimeRow(rows, 5.0f, kTimeLift);
    CommonButton* join = CommonButton::create(languageText("Join"), kJoinImageBase, this,
                                              &NewsBox::buttonCallback, kButtonFontSize, kTagJoin);
    if (!join) return;
    join->setPosition(kCardWidth - width(join), kJoinButtonY);
    rows.add(join, 0.0f);
}

void NewsBox::addBossLines(Rows& rows, const rapidjson::Value& boss) {
    const auto fields = kBossFields.read(boss);
    const std::string& font = rows.font();
    // Each word, then its value beside it.
    engine::Label* name = captionRow(languageText("Boss"), font);
    rows.add(name, 0.0f);
    // "%s[%s %d]": the boss's name, the level's word and the level.
    std::string& bossName = composed();
    appendText(bossName, fields[kBossName]);
    bossName += '[';
    bossName += languageText("Lv.");
    bossName += ' ';
    bossName += std::to_string(fields.integer(kBossLevel));
    bossName += ']';
    rows.beside(besideLabel(name, bossName, font,
                            GameData::getGradeColor(fields.integer(kBossGrade)),
                            width(name) + kBossValueX));

    engine::Label* reward = captionRow(languageText("Reward"), font);
    rows.add(reward, 0.0f);
    std::string& rewardFigure = composed();
    VtCommonUtils::appendCommas(rewardFigure, fields.integer64(kBossReward), true);
    rows.beside(
        besideLabel(reward, rewardFigure, kNumbers, ColorRole::kWin, width(reward) + kBossValueX));
}

// --- Portrait and buttons ------------------------------------------------------------------------

void NewsBox::addPortrait(int32_t nationId) {
    // Pressed, the portrait shows the same picture: its normal image serves, without a copy.
    engine::MenuItemImage* item = engine::MenuItemImage::create(
        LeaderPortrait::picture(nationId), nullptr, [this](engine::Ref*) { openProfile(); });
    if (!item) return;
    item->setPosition(width(item) / 2.0f + kPortraitLeft,
                      height(this) - height(item) / 2.0f - kPortraitTop);
    engine::Menu* menu = engine::Menu::create();
    menu->addChild(item);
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
