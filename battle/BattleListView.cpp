/*
 * Fills the opponents tab and starts the attacks of its cards. Creation only draws: a fixed header
 * and below it a container with the trainer card or the search bar. The first onEnter sends the
 * first request, and renderList later refills the container from the list document held by
 * GameData. The flags m_loadNow, m_entered and m_listWaitsForEntry together decide what that first
 * entry asks for. Battle and Raid meet in clickStartBattle and go out through the static
 * requestBattle overloads, which need no view of their own.
 */
#include "battle/BattleListView.h"

#include <utility>

#include "battle/BattleStart.h"
#include "battle/OpponentCard.h"
#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "popups/TutorialPopup.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/NamePattern.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kHeaderFontSize = 25.0f;
constexpr float kOpponentTitleX = 50.0f;
constexpr float kTrophyTitleX = 350.0f;
constexpr int32_t kTutorialBattleStep = 2;

// The left edge of both the tutorial box and the search bar.
constexpr float kBoxX = 10.0f;

// The trainer: nation 1, level 3, one ally.
constexpr int32_t kTrainerNation = 1;
constexpr int32_t kTrainerLevel = 3;
constexpr int32_t kTrainerAllies = 1;

constexpr const char* kSearchBarImage = "image/alliance/union_bar01.png";
constexpr float kSearchTitleX = 30.0f;
constexpr float kSearchOkX = 530.0f;
constexpr int kButtonFontSize = 25;

constexpr OpponentCard::LevelLine kTrainerLevelLine{20.0f, 120.0f};
constexpr OpponentCard::LevelLine kOpponentLevelLine{20.0f, 115.0f};
constexpr const char* kClanSymbolPattern = "image/symbol/symbol_%02d.png";
constexpr engine::Vec2 kClanSymbolCentre{155.0f, 65.0f};
constexpr float kClanSymbolScale = 0.3f;
constexpr engine::Vec2 kClanNamePosition{175.0f, 65.0f};
constexpr float kClanFontSize = 20.0f;
constexpr int kClanNameZOrder = 2;
constexpr engine::Vec2 kAllianceCountPosition{340.0f, 92.5f};
constexpr float kAllianceCountFontSize = 19.0f;
constexpr engine::Vec2 kTrophyPosition{400.0f, 132.5f};
constexpr float kTrophyFontSize = 19.0f;
constexpr const char* kTrophyIcon = "image/common/icon_trophy.png";
constexpr float kTrophyIconGap = 20.0f;
constexpr float kTrophyIconScale = 0.8f;
constexpr float kRaidNoteFontSize = 13.0f;
constexpr float kRaidNoteRaise = 25.0f;

// Passing the card as the last argument of text makes it the label's parent, so no addChild
// follows; the colour and the bold style are then applied to the same label.
void addAllianceCount(engine::Node* card, int32_t count) {
    const std::string text =
        VtLangHandler::valueForKey("friend_count") + ": " + std::to_string(count);
    ScreenLabel::bold(ScreenLabel::coloured(
        ScreenLabel::text(text, kAllianceCountFontSize, engine::Vec2(0.0f, 0.5f),
                          kAllianceCountPosition, card),
        ColorRole::kAmount));
}

// A figure of the player's g_user_info.
int32_t ownFigure(const char* member) {
    // Read from the store at each call and not kept in the view, so a step or level that changed
    // since the last call is seen.
    return GameData::getInt_json(GameData::getInstance()->userInfo(), member);
}

}  // namespace

BattleListView* BattleListView::create(bool loadNow) {
    auto* view = new BattleListView;
    return engine::autoreleaseIfInitialized(view, view->initView(loadNow));
}

bool BattleListView::initView(bool loadNow) {
    if (!PlayerListView::initView()) return false;
    // Only remembered here; nothing is sent to the server until onEnter.
    m_loadNow = loadNow;
    renderInit();
    return true;
}

void BattleListView::renderInit() {
    addHeader();
    // A container apart from the header lets renderList replace the rows below while the header
    // stays. It starts with height 0 and gets its height from its rows.
    m_container = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), kWidth, 0.0f);
    if (ownFigure("tutorial_step") == kTutorialBattleStep) {
        addTrainer();
    } else {
        addSearchBar();
    }
    // Added after it has been filled, so the container already has its full height when it becomes
    // a row of the view.
    CommonLayer::addChildRow(this, m_container, kRowGap);
}

void BattleListView::addHeader() {
    engine::Sprite* bar = ScreenBoxes::sectionBar(VtLangHandler::valueForKey("Opponent"),
                                                  kHeaderFontSize, kOpponentTitleX);
    // Takes its height from the bar's centre, so the second title stays level with the bar
    // whatever the picture's height.
    ScreenLabel::bold(ScreenLabel::text(VtLangHandler::valueForKey("Trophy"), kHeaderFontSize,
                                        engine::Vec2(0.0f, 0.5f),
                                        engine::Vec2(kTrophyTitleX, Common::getCP(bar).y), bar));
    CommonLayer::addChildRow(this, bar, 0.0f);
}

void BattleListView::addTrainer() {
    addTutorialBox();
    addTrainerCard();
}

void BattleListView::addTutorialBox() {
    engine::Sprite* box = ScreenBoxes::tutorialBox(
        ownFigure("nation_id"), VtLangHandler::valueForKey("training_dragon_battle"));
    box->setPositionX(kBoxX);
    CommonLayer::addChildRow(m_container, box, 0.0f);
}

void BattleListView::addTrainerCard() {
    // The trainer has user id 0, which renderList skips in the server's rows, so no listed
    // opponent can share it.
    const OpponentCard::Player trainer{0, VtLangHandler::valueForKey("trainer"), kTrainerLevel,
                                       kTrainerNation};
    // Stamina 0 makes clickStartBattle take the plain attack, with kTrainerId as the enemy.
    OpponentCard* card = OpponentCard::create(
        trainer, kTrainerLevelLine,
        bindAlive(this, [this](engine::Ref*) { clickStartBattle(kTrainerId, 0); }));
    if (!card) return;
    CommonButton* spy = OpponentCard::spyButton(0, 0);
    // Id 0 stands for the trainer and not for a player, so the Spy button is drawn but cannot be
    // pressed.
    if (spy) spy->setEnabled(false);
    card->setLowerButton(spy);
    addAllianceCount(card, kTrainerAllies);
    CommonLayer::addChildRow(m_container, card, kRowGap);
}

void BattleListView::addSearchBar() {
    engine::Sprite* bar = spriteOrPlaceholder(kSearchBarImage);
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    bar->setPosition(kBoxX, 0.0f);
    // Half the height of the loaded picture, in the bar's own coordinates; the title and the OK
    // button both use it and so stay on one line.
    const float middle = bar->getContentSize().height / 2.0f;
    ScreenLabel::text(VtLangHandler::valueForKey("Opponent Search"), kHeaderFontSize,
                      engine::Vec2(0.0f, 0.5f), engine::Vec2(kSearchTitleX, middle), bar);
    if (CommonButton* ok = CommonButton::create(
            VtLangHandler::valueForKey("OK"),
            bindAlive(this, [this](engine::Ref*) { requestBattleList(); }), kButtonFontSize, 0)) {
        ok->setPosition(kSearchOkX, middle);
        bar->addChild(ok);
    }
    CommonLayer::addChildRow(m_container, bar, 0.0f);
}

// --- Entry and the Wanted count -----------------------------------------------------------------

void BattleListView::onEnter() {
    CommonLayer::onEnter();
    // The battle screen keeps the view while other tabs are shown: only the first entry asks.
    if (m_entered) return;
    // Must be set before the requests below: while it is false, requestBattleList only sets the
    // waiting flag and returns.
    m_entered = true;
    if (m_loadNow) {
        requestBattleList();
    } else {
        requestWantedCount();
    }
    // A list asked for before entry is sent here, after the request above. With loadNow false, the
    // count goes out first and then the list, whose answer carries a wanted_count as well.
    if (m_listWaitsForEntry) {
        m_listWaitsForEntry = false;
        requestBattleList();
    }
    if (ownFigure("tutorial_step") == kTutorialBattleStep) {
        TutorialPopup::showOnMainScene(kTutorialBattleStep);
    }
}

void BattleListView::requestWantedCount() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getBattleWantedCount(
        bindAlive(this, &BattleListView::responseWantedCount));
}

void BattleListView::responseWantedCount(const std::string& answer) {
    // Ends the overlay raised by requestWantedCount before any of the early returns below, so a
    // bad answer does not leave it up.
    if (MainView* view = MainView::runningMainView()) view->loadingEnd(nullptr);
    rapidjson::Document document;
    // An answer that cannot be parsed raises the alert, while a nonzero result_code returns
    // silently; in both cases the tab keeps the label it had.
    if (!AnswerParser::parse(document, answer)) {
        GameData::alertFailHttpRequest();
        return;
    }
    if (GameData::getInt_json(document, "result_code") != 0) return;
    showWantedCount(GameData::getInt_json(document, "wanted_count"));
}

// --- The opponent list --------------------------------------------------------------------------

void BattleListView::requestBattleList() {
    // Being a flag and not a counter, several calls before the first entry end in one request.
    if (!m_entered) {
        m_listWaitsForEntry = true;
        return;
    }
    engine::Log::print("requestBattleList");
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getBattleListInfo(bindAlive(this, &BattleListView::renderList));
}

void BattleListView::renderList(bool ok) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    // On failure nothing is cleared, so the search bar, the trainer or the earlier cards stay in
    // place.
    if (!ok) return;
    // The answer's code is not read: after a refusal the store keeps the list before it.
    const rapidjson::Value& document = GameData::getInstance()->m_battleListDoc;
    showWantedCount(GameData::getInt_json(document, "wanted_count"));
    // Called before the first card is placed, since placeCard needs the new container;
    // showContainer comes after the last card.
    renewContainer();
    const int32_t ownId = ownFigure("user_id");
    const int32_t ownLevel = ownFigure("level");
    const rapidjson::Value& rows = jsonMember(document, "battle_list");
    int drawn = 0;
    // When battle_list is not an array, no card is drawn and the container is shown empty.
    if (rows.IsArray()) {
        for (const rapidjson::Value& row : rows.GetArray()) {
            const int32_t userId = getInt(jsonMember(row, "user_id"));
            // Leaves out rows without a usable id and the player's own row, so nobody is offered a
            // battle against themselves.
            if (userId == 0 || userId == ownId) continue;
            // The index grows only when a card was really made, so skipped rows leave no gap: with
            // rows 7, the player's own and 9, the cards get the indexes 0 and 1.
            if (OpponentCard* card = opponentCard(row, ownLevel)) placeCard(card, drawn++);
        }
    }
    showContainer();
}

OpponentCard* BattleListView::opponentCard(const rapidjson::Value& row, int32_t ownLevel) {
    const int32_t userId = getInt(jsonMember(row, "user_id"));
    // The id is kept in two forms: the number for the card and the Spy button, the text for the
    // attack requests.
    const std::string enemyId = BattleStart::idText(jsonMember(row, "user_id"));
    const OpponentCard::Player player{userId, GameData::getString_json(row, "user_name"),
                                      getInt(jsonMember(row, "level")),
                                      getInt(jsonMember(row, "nation_id"))};
    OpponentCard* card = OpponentCard::create(
        player, kOpponentLevelLine,
        bindAlive(this, [this, enemyId](engine::Ref*) { clickStartBattle(enemyId, 0); }));
    if (!card) return nullptr;
    addClanLines(card, row);
    addAllianceCount(card, getInt(jsonMember(row, "friend_count")));
    addTrophy(card, getInt(jsonMember(row, "trophy")));
    // Tests the player's own level, not the opponent's, and the limit itself is excluded: at level
    // 75 the card gets Spy, at 76 Raid.
    if (ownLevel > kRaidLevel) {
        card->setLowerButton(raidButton(enemyId));
    } else {
        card->setLowerButton(OpponentCard::spyButton(userId, userId));
    }
    return card;
}

void BattleListView::addClanLines(OpponentCard* card, const rapidjson::Value& row) {
    const rapidjson::Value& clanName = jsonMember(row, "clan_name");
    // A null clan name means neither symbol nor name is drawn; the logo number is not looked at in
    // that case.
    if (clanName.IsNull()) return;
    engine::Sprite* symbol = spriteOrPlaceholder(
        NamePattern::numbered(kClanSymbolPattern, getInt(jsonMember(row, "clan_logo"))));
    symbol->setScale(kClanSymbolScale);
    symbol->setPosition(kClanSymbolCentre);
    card->addChild(symbol);
    // Made without a parent, unlike the other labels, so that addChild below can give it its own z
    // order.
    engine::Label* name = ScreenLabel::coloured(
        ScreenLabel::text(GameData::getString_json(row, "clan_name"), kClanFontSize,
                          engine::Vec2(0.0f, 0.5f), kClanNamePosition),
        ColorRole::kName);
    card->addChild(name, kClanNameZOrder);
}

void BattleListView::addTrophy(OpponentCard* card, int32_t trophy) {
    engine::Label* figure =
        ScreenLabel::bold(ScreenLabel::label(std::to_string(trophy), kNumberFont, kTrophyFontSize,
                                             engine::Vec2(0.0f, 0.5f), kTrophyPosition, card));
    engine::Sprite* icon = spriteOrPlaceholder(kTrophyIcon);
    // The anchor is the middle of the right edge, so scaling the icon leaves that edge where it
    // is.
    icon->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    // Relative to the label, which starts at x 400 on the card: the icon's right edge lies 20 to
    // the left of it, at 380. As a child of the label, the icon moves along with it.
    icon->setPosition(-kTrophyIconGap, figure->getContentSize().height / 2.0f);
    icon->setScale(kTrophyIconScale);
    figure->addChild(icon);
}

CommonButton* BattleListView::raidButton(const std::string& enemyId) {
    CommonButton* raid = OpponentCard::lowerTextButton(
        VtLangHandler::valueForKey("Raid"),
        bindAlive(this,
                  [this, enemyId](engine::Ref*) {
                      // The same constant is printed in the note and sent with the click, and it
                      // is also the value by which clickStartBattle recognises a raid.
                      clickStartBattle(enemyId, BattleStart::kRaidStamina);
                  }),
        0);
    if (!raid) return nullptr;
    engine::Node* image = raid->getItem();
    const engine::Size size = image->getContentSize();
    const std::string note =
        std::to_string(BattleStart::kRaidStamina) + " " + VtLangHandler::valueForKey("Stamina");
    // Put on the button's image, so the note moves with it. It is centred 25 above the image's
    // middle: on an image 60 high, at y 55.
    ScreenLabel::bold(ScreenLabel::text(
        note, kRaidNoteFontSize, engine::Vec2(0.5f, 0.5f),
        engine::Vec2(size.width / 2.0f, size.height / 2.0f + kRaidNoteRaise), image));
    return raid;
}

// --- Attacks ----------------------------------------------------------------------------------

void BattleListView::clickStartBattle(const std::string& enemyId, int stamina) {
    // Only the exact raid cost leads to a raid; any other value, not just 0, starts a plain battle
    // and is then dropped.
    if (stamina == BattleStart::kRaidStamina) {
        requestBattle(enemyId, BattleStart::kRaidStamina, this);
    } else {
        requestBattle(enemyId, this);
    }
}

void BattleListView::clickStartSpy(engine::Ref* sender) {
    // The tag must hold the user id. A sender that is null or not a node is ignored, because the
    // cast then gives null.
    if (auto* node = dynamic_cast<engine::Node*>(sender)) OpponentCard::openSpy(node->getTag());
}

void BattleListView::requestBattle(const std::string& enemyId, int stamina, engine::Node* owner) {
    // The handler that shows the answer is tied to owner, not to a list view, so a caller should
    // pass a node that stays alive until the answer comes, such as its screen.
    BattleStart::raid(enemyId, stamina, BattleStart::showAnswerWhileAlive(owner));
}

void BattleListView::requestBattle(const std::string& enemyId, engine::Node* owner) {
    BattleStart::attack(enemyId, BattleStart::showAnswerWhileAlive(owner));
}
