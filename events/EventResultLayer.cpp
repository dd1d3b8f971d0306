// The attack result page: its rows, its clock and its two actions.

#include "events/EventResultLayer.h"

#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "events/EventAttack.h"
#include "events/EventClock.h"
#include "events/EventRecords.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/NamePattern.h"
#include "ui/ProfileThumb.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

// Except for the 53.3 in addPortraits and a few text offsets and row gaps, the page's places and
// sizes are gathered here. Each pair of coordinates counts from the corner of the node that
// carries it: the cards from the result picture, the rank lines and the attack button from the
// rank box.
constexpr float kTitleSize = 25.0f;
constexpr float kBackX = 90.0f;
constexpr const char* kBackImage = "image/common/btn_back";
constexpr const char* kWonPicture = "image/team_battle/team_bg1.jpg";
constexpr const char* kLostPicture = "image/team_battle/team_bg2.jpg";
// Both points are in the result picture's coordinates, because the cards are its children: the
// player's card stands to the upper left, the opponent's to the lower right.
constexpr engine::Vec2 kUserCard{155.0f, 390.0f};
constexpr engine::Vec2 kEnemyCard{485.0f, 90.0f};
constexpr engine::Size kRankBoxSize{640.0f, 155.0f};
constexpr float kRankSize = 20.0f;
constexpr float kRankX = 40.0f;
constexpr float kGroupRankY = 115.0f;
constexpr float kPointY = 35.0f;
// The widget button takes a whole file name; CommonButton takes the base name without its ending,
// as the back button does, so the same artwork is named twice.
constexpr const char* kAttackPicture = "image/team_battle/btn_team.png";
constexpr const char* kAttackImageBase = "image/team_battle/btn_team";
constexpr engine::Vec2 kWidgetAttack{515.0f, 77.0f};
// The caption and the count keep the widget button's offsets as whole positions in the box: 77 +
// 28 = 105 for the caption, and 505 + 25 = 530 with 77 - 28 = 49 for the count.
constexpr engine::Vec2 kBoxAttack{505.0f, 77.0f};
constexpr engine::Vec2 kBoxAttackCaption{505.0f, 105.0f};
constexpr engine::Vec2 kBoxAttackCount{530.0f, 49.0f};
// Passed as the child order of the attack texts so that they are drawn over the button's picture.
constexpr float kAttackZ = 100.0f;
constexpr float kRowTextSize = 25.0f;
constexpr engine::Size kNameRowSize{400.0f, 30.0f};
constexpr float kRowX = 40.0f;
constexpr float kPortraitY = 54.0f;

// The cards: the box pictures, where their lines stand and the nation picture's centre.
constexpr const char* kUserBox = "image/team_battle/tb_info_box1.png";
constexpr const char* kEnemyBox = "image/team_battle/tb_info_box2.png";
constexpr const char* kNationPicture = "image/leader/thum_%02d.png";
constexpr const char* kClanSymbol = "image/symbol/symbol_%02d.png";
constexpr float kCardTextSize = 20.0f;
constexpr float kSideLineY = 47.0f;
constexpr float kClanLineY = 77.0f;
constexpr float kNameLineY = 107.0f;
// On the player's card this is where a line begins; on the opponent's card the x below is where a
// line ends, so longer names there grow to the left.
constexpr float kUserTextX = 140.0f;
constexpr float kEnemyTextX = 170.0f;
constexpr engine::Vec2 kUserNation{70.0f, 77.0f};
constexpr engine::Vec2 kEnemyNation{240.0f, 77.0f};
constexpr float kSymbolScale = 0.3f;
constexpr float kSymbolGap = 20.0f;

const engine::Vec2 kLeftMiddle{0.0f, 0.5f};
const engine::Vec2 kRightMiddle{1.0f, 0.5f};
const engine::Vec2 kCentre{0.5f, 0.5f};

// Can be null, so each caller checks it before use.
MainView* mainView() {
    return MainView::runningMainView();
}

// Puts a colon and a space after the localized text of the key; the figure that belongs to it is a
// label of its own, placed by the caption's measured width.
std::string caption(const char* key) {
    return TextFiller::fill("%s: ", {VtLangHandler::valueForKey(key)});
}

}  // namespace

// --- Records of the stored answer ---------------------------------------------------------------

const EventKind& EventResultLayer::getKind() const {
    return *m_style.kind;
}

// Looks the result up anew on each call and keeps no reference, because a further attack's answer
// replaces the document. A missing object comes back as the shared null, whose numbers read as -1.
const rapidjson::Value& EventResultLayer::result(const EventKind& kind) {
    return jsonMember(GameData::getInstance()->m_battleProcDoc, kind.resultKey);
}

// Takes the kind as an argument so that the static card builders can use it without a screen. A
// missing result passes its null on, and the side is null as well.
const rapidjson::Value& EventResultLayer::side(const EventKind& kind, const char* name) {
    return jsonMember(result(kind), name);
}

// Gives a pointer to the record inside the stored answer, not a copy, since BattleTimer writes the
// regenerated points back into it. Null when the answer has no such record.
rapidjson::Value* EventResultLayer::ownRecord() const {
    return GameData::findMember_json(GameData::getInstance()->m_battleProcDoc,
                                     getKind().ownRecordKey);
}

// --- The build ----------------------------------------------------------------------------------

bool EventResultLayer::initScreen() {
    // The layer starts with the full design width and no height, and with alpha 0, so its own
    // colour does not show; renderInit then fills it row by row.
    if (!initWithColor(engine::Color4B(255, 255, 0, 0), static_cast<float>(Common::kDesignWidth),
                       0.0f)) {
        return false;
    }
    renderInit();
    return true;
}

// The calls follow the page from top to bottom, since each adds its rows after the earlier ones.
// The enemy id set to 0 here is the one clickAttackAgain sends.
void EventResultLayer::renderInit() {
    m_enemyId = 0;
    if (MainView* view = mainView()) view->setMainBG(2);
    addTitleBar();
    addResultPicture();
    fillRankBox();
    addChildRow(this, m_rankBox, 10.0f);
    // The first tick is made by hand so that the labels are up to date at once and not a second
    // later. It has to follow fillRankBox, which creates the two labels it writes to.
    BattleTimer(0.0f);
    schedule(&EventResultLayer::BattleTimer, 1.0f);
    addDetailHeading();
    addSide("user_battle_info", getKind().attackKey, "attack", 10.0f);
    addSide("enemy_battle_info", getKind().defenseKey, "defense",
            m_style.arenaRows ? 10.0f : 20.0f);
    // Passes no node, only a gap of 20, after the last portraits.
    addChildRow(this, nullptr, 20.0f);
}

void EventResultLayer::addTitleBar() {
    engine::Sprite* bar = ScreenBoxes::sectionBar();
    const float middle = bar->getContentSize().height / 2.0f;
    engine::Label* title =
        ScreenLabel::text(VtLangHandler::valueForKey("BattleResult"), kTitleSize, kCentre,
                          engine::Vec2(bar->getContentSize().width / 2.0f, middle), bar);
    if (m_style.titleOutlined) ScreenLabel::bold(title);
    // The bar is shown without a back button when the button cannot be created; the title does not
    // depend on it.
    if (CommonButton* back =
            CommonButton::create("", kBackImage, this, &EventResultLayer::clickBack, 25, 0)) {
        back->setPosition(kBackX, middle);
        bar->addChild(back);
    }
    addChildRow(this, bar, 0.0f);
}

void EventResultLayer::addResultPicture() {
    const rapidjson::Value& won = jsonMember(result(getKind()), "is_win");
    // Only a JSON true counts as won. A missing member, or a number such as 1, is not a boolean
    // and shows the lost picture.
    engine::Sprite* picture =
        spriteOrPlaceholder(won.IsBool() && won.GetBool() ? kWonPicture : kLostPicture);
    picture->setPosition(picture->getContentSize().width / 2.0f,
                         picture->getContentSize().height / 2.0f);
    // The cards are built from the style and the stored answer alone, and are placed here in the
    // picture's coordinates before the picture becomes a row.
    engine::Sprite* user = userCard(m_style);
    user->setPosition(kUserCard);
    picture->addChild(user);
    engine::Sprite* enemy = enemyCard(m_style);
    enemy->setPosition(kEnemyCard);
    picture->addChild(enemy);
    addChildRow(this, picture, 0.0f);
}

void EventResultLayer::fillRankBox() {
    // The box is kept in a member because addAttackButton, called at the end, hangs its button and
    // texts on it; renderInit adds it to the screen only afterwards.
    m_rankBox = ScreenBoxes::contentBox(kRankBoxSize);
    const rapidjson::Value& own =
        jsonMember(GameData::getInstance()->m_battleProcDoc, getKind().ownRecordKey);
    const std::string figureFont = m_style.boxInTextFont ? textFont() : kNumberFont;
    // Draws a caption at x 40 and its figure at the caption's width plus 50, which leaves a gap of
    // 10: a caption 100 wide ends at 140 and its figure begins at 150. A missing rank is shown as
    // -1.
    const auto rankLine = [&](const char* captionKey, const char* valueKey, float y) {
        engine::Label* left = ScreenLabel::text(caption(captionKey), kRankSize, kLeftMiddle,
                                                engine::Vec2(kRankX, y), m_rankBox);
        ScreenLabel::coloured(
            ScreenLabel::label(std::to_string(EventRecords::number(own, valueKey)), figureFont,
                               kRankSize, kLeftMiddle,
                               engine::Vec2(left->getContentSize().width + 50.0f, y), m_rankBox),
            ColorRole::kName);
    };
    // The arena has no group, so its caption is null and the line is left out; a style that sets
    // the caption must set the key as well.
    if (m_style.groupRankCaption)
        rankLine(m_style.groupRankCaption, m_style.groupRankKey, kGroupRankY);
    rankLine("MyRank", "rank", m_style.myRankY);
    engine::Label* points =
        ScreenLabel::text(VtLangHandler::valueForKey("BattlePoint"), m_style.pointSize, kLeftMiddle,
                          engine::Vec2(kRankX, kPointY), m_rankBox);
    // This label and the next are kept in members because BattleTimer rewrites their texts every
    // second. Their first texts come from a plain reading of the record, which is not changed
    // here.
    m_battlePointLabel = ScreenLabel::label(
        EventClock::pointsOf(own).pointsText(), figureFont, m_style.pointSize, kLeftMiddle,
        engine::Vec2(points->getContentSize().width + 50.0f, kPointY), m_rankBox);
    m_pointTimeLabel = ScreenLabel::coloured(
        ScreenLabel::label(EventClock::timeText(EventRecords::number(own, "point_time")),
                           figureFont, m_style.pointTimeSize, kCentre, m_style.pointTime,
                           m_rankBox),
        ColorRole::kName);
    addAttackButton();
}

void EventResultLayer::addAttackButton() {
    if (m_style.widgetAttackButton) {
        engine::Button* attack = engine::Button::create(kAttackPicture);
        // Without the button its texts are left out too, since they are its children; the
        // CommonButton branch below puts the texts on the box whether or not the button exists.
        if (!attack) return;
        attack->setZoomScale(-0.05f);
        attack->addClickEventListener([this](engine::Ref* sender) { clickAttackAgain(sender); });
        attack->setPosition(kWidgetAttack);
        // The texts are placed from the button's centre, so they stay with it if the button is
        // moved.
        const engine::Vec2 middle = Common::getCP(attack);
        attack->addChild(
            ScreenLabel::bold(ScreenLabel::text(VtLangHandler::valueForKey("Attack"), 30.0f,
                                                kCentre, middle + engine::Vec2(0.0f, 28.0f))),
            kAttackZ);
        attack->addChild(
            ScreenLabel::bold(ScreenLabel::label("1", kNumberFont, 25.0f, kCentre,
                                                 middle + engine::Vec2(25.0f, -28.0f))),
            kAttackZ);
        m_rankBox->addChild(attack);
        return;
    }
    if (CommonButton* attack = CommonButton::create(
            "", kAttackImageBase, this, &EventResultLayer::clickAttackAgain, 30, 0, true)) {
        attack->setPosition(kBoxAttack);
        m_rankBox->addChild(attack);
    }
    // These texts belong to the box and not to the button, so a change of the button's position
    // has to be repeated in their two constants.
    m_rankBox->addChild(ScreenLabel::bold(ScreenLabel::text(VtLangHandler::valueForKey("Attack"),
                                                            25.0f, kCentre, kBoxAttackCaption)),
                        kAttackZ);
    m_rankBox->addChild(ScreenLabel::bold(ScreenLabel::text("1", 25.0f, kCentre, kBoxAttackCount)),
                        kAttackZ);
}

void EventResultLayer::addDetailHeading() {
    engine::Sprite* bar = ScreenBoxes::sectionBar();
    engine::Label* heading =
        ScreenLabel::text(VtLangHandler::valueForKey(getKind().resultDetailKey), kTitleSize,
                          kCentre, Common::getCP(bar), bar);
    // Outlined for the clan war and the arena, not for the team battle.
    if (m_style.detailOutlined) ScreenLabel::bold(heading);
    addChildRow(this, bar, 10.0f);
}

// The side's name with "unit" after it, its attack or defense, and its units.
void EventResultLayer::addSide(const char* sideName, const char* figureCaption,
                               const char* figureKey, float nameGap) {
    // A side missing from the answer reads as the shared null: its figure becomes -1, and without
    // a unit array no portraits follow.
    const rapidjson::Value& fighter = side(getKind(), sideName);
    const std::string name = GameData::getString_json(fighter, "user_name");
    const std::string figure = std::to_string(EventRecords::number(fighter, figureKey));
    // The arena's name label is itself the row, so the row is as high as the text; the other two
    // events put the name into a node of fixed size.
    if (m_style.arenaRows) {
        engine::Label* nameLabel = ScreenLabel::coloured(
            ScreenLabel::text(name, kRowTextSize, kLeftMiddle, {}), ColorRole::kName);
        const engine::Size nameSize = nameLabel->getContentSize();
        nameLabel->setPosition(kRowX, nameSize.height / 2.0f);
        addChildRow(this, nameLabel, nameGap);
        // Stands directly on the layer at the height the name label was given, so it must be added
        // right after that label's row and before the next one. Its x is the name's width plus 40,
        // just behind the name.
        ScreenLabel::text(VtLangHandler::valueForKey(getKind().unitKey), kRowTextSize, kLeftMiddle,
                          engine::Vec2(nameSize.width + kRowX, nameSize.height / 2.0f), this);
        engine::Label* figureLabel =
            ScreenLabel::text(caption(figureCaption), kRowTextSize, kLeftMiddle, {});
        const engine::Size captionSize = figureLabel->getContentSize();
        figureLabel->setPosition(kRowX, captionSize.height / 2.0f);
        addChildRow(this, figureLabel, 0.0f);
        // The figure is also a child of the layer here, so its x includes the row's margin: a
        // caption 120 wide puts it at 160.
        ScreenLabel::coloured(
            ScreenLabel::text(figure, kRowTextSize, kLeftMiddle,
                              engine::Vec2(captionSize.width + kRowX, captionSize.height / 2.0f),
                              this),
            ColorRole::kHint);
    } else {
        // The row is 400 by 30 whatever the name is, and both texts stand at 15, half its height.
        // The unit text begins where the measured name ends.
        engine::Node* row = engine::Node::create();
        row->setContentSize(kNameRowSize);
        row->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        engine::Label* nameLabel = ScreenLabel::coloured(
            ScreenLabel::text(name, kRowTextSize, kLeftMiddle, engine::Vec2(kRowX, 15.0f), row),
            ColorRole::kName);
        ScreenLabel::text(VtLangHandler::valueForKey(getKind().unitKey), kRowTextSize, kLeftMiddle,
                          engine::Vec2(nameLabel->getContentSize().width + kRowX, 15.0f), row);
        addChildRow(this, row, nameGap);
        engine::Label* figureLabel =
            ScreenLabel::text(caption(figureCaption), kRowTextSize, kLeftMiddle, {});
        const engine::Size captionSize = figureLabel->getContentSize();
        figureLabel->setPosition(kRowX, captionSize.height / 2.0f);
        // The figure is a child of the caption, so its x is the caption's width without the
        // margin: 120 within a caption that itself begins at 40 comes to the same 160 as in the
        // arena.
        ScreenLabel::coloured(
            ScreenLabel::label(figure, kNumberFont, kRowTextSize, kLeftMiddle,
                               engine::Vec2(captionSize.width, captionSize.height / 2.0f),
                               figureLabel),
            ColorRole::kHint);
        addChildRow(this, figureLabel, 5.0f);
    }
    addPortraits(jsonMember(fighter, "unit"));
}

// One row of portraits in the answer's order, not wrapped: a seventh lies beyond the width.
void EventResultLayer::addPortraits(const rapidjson::Value& units) {
    // Anything but an array adds neither portraits nor a row.
    if (!units.IsArray()) return;
    rapidjson::SizeType index = 0;
    for (const auto& unit : units.GetArray()) {
        ProfileThumb* portrait = ProfileThumb::create(
            EventRecords::number(unit, "unit_id"), EventRecords::number(unit, "unit_type"),
            EventRecords::number(unit, "grade"), EventRecords::number(unit, "plus"), false);
        // A portrait that cannot be created is skipped without counting, so the next one takes its
        // place and no hole is left in the row.
        if (!portrait) continue;
        portrait->setScale(kPortraitScale);
        // The centres stand 106.6 apart: 53.3 for the first, 159.9 for the second, 586.3 for the
        // sixth and 692.9 for the seventh.
        portrait->setPosition(53.3f + kPortraitStep * static_cast<float>(index), kPortraitY);
        // Only the first portrait opens a row. The others are put on the layer at the same height
        // beside it, so no other row may be added between them.
        if (index == 0) {
            addChildRow(this, portrait, 5.0f);
        } else {
            addChild(portrait);
        }
        ++index;
    }
}

// --- The cards ----------------------------------------------------------------------------------

namespace {

// A line of a card: left-anchored from x on the player's card, right-anchored to x on the
// opponent's.
engine::Label* cardLine(engine::Sprite* box, const std::string& shown, float x, float y,
                        bool mirrored) {
    // The anchor decides which way the text grows from x, so one helper serves both cards.
    engine::Label* line = ScreenLabel::text(
        shown, kCardTextSize, mirrored ? kRightMiddle : kLeftMiddle, engine::Vec2(x, y), box);
    line->setHorizontalAlignment(mirrored ? engine::TextHAlignment::Right
                                          : engine::TextHAlignment::Left);
    return line;
}

// Builds both cards from the same steps; mirrored swaps the box, the side the lines are anchored
// to and the nation's place. The caller positions the card.
engine::Sprite* card(const EventResultStyle& style, const rapidjson::Value& fighter,
                     bool mirrored) {
    // Only the opponent's card is traced, and only for styles that ask for it, so the player's
    // card logs nothing.
    const bool traces = mirrored && style.traces;
    const auto trace = [traces](int step) {
        if (traces) engine::Log::print("createEnemyInfoNode %d", step);
    };
    engine::Sprite* box = spriteOrPlaceholder(mirrored ? kEnemyBox : kUserBox);
    trace(1);
    const float x = mirrored ? kEnemyTextX : kUserTextX;
    if (style.clanCards) {
        engine::Label* clan =
            cardLine(box, GameData::getString_json(fighter, "clan_name"), x, kClanLineY, mirrored);
        // A logo of 0 means no symbol. A missing number reads as -1 and still goes to the picture
        // lookup, where a null sprite is passed over.
        const int logo = EventRecords::number(fighter, "clan_logo");
        if (logo != 0) {
            if (engine::Sprite* symbol =
                    engine::Sprite::create(NamePattern::numbered(kClanSymbol, logo))) {
                symbol->setScale(kSymbolScale);
                const float height = clan->getContentSize().height / 2.0f;
                // In the clan label's own coordinates: a name 100 wide has its symbol at 120 on
                // the player's card, while on the opponent's it stands at -20, left of the text.
                // Both are thus on the side the text grows towards.
                symbol->setPosition(
                    mirrored ? -kSymbolGap : clan->getContentSize().width + kSymbolGap, height);
                clan->addChild(symbol);
            }
        }
    } else {
        // Without clan cards there are three lines: the side at 47, the clan at 77 and the
        // player's name at 107. The clan war leaves the lowest one out.
        ScreenLabel::coloured(
            cardLine(box, GameData::getTeamName(EventRecords::number(fighter, "team")), x,
                     kSideLineY, mirrored),
            ColorRole::kHint);
        trace(2);
        cardLine(box, GameData::getString_json(fighter, "guild_name"), x, kClanLineY, mirrored);
        trace(3);
    }
    ScreenLabel::coloured(
        cardLine(box, GameData::getString_json(fighter, "user_name"), x, kNameLineY, mirrored),
        ColorRole::kName);
    trace(4);
    // The id is set into the pattern with two digits, so nation 3 names thum_03.png. When no
    // sprite comes back the card stays without the picture.
    if (engine::Sprite* nation = engine::Sprite::create(
            NamePattern::numbered(kNationPicture, EventRecords::number(fighter, "nation_id")))) {
        nation->setPosition(mirrored ? kEnemyNation : kUserNation);
        box->addChild(nation);
    }
    trace(5);
    return box;
}

}  // namespace

// The two wrappers look up the fighter's record for card, which is a free function and cannot call
// the protected side itself.
engine::Sprite* EventResultLayer::userCard(const EventResultStyle& style) {
    return card(style, side(*style.kind, "user_battle_info"), false);
}

engine::Sprite* EventResultLayer::enemyCard(const EventResultStyle& style) {
    return card(style, side(*style.kind, "enemy_battle_info"), true);
}

// --- The clock and the actions ------------------------------------------------------------------

void EventResultLayer::BattleTimer(float) {
    // The record is looked up again on each tick. When it exists its points are regenerated in
    // place, so the next tick goes on from what this one stored; without it, pointsOf only reads
    // and nothing is written.
    rapidjson::Value* record = ownRecord();
    const EventClock::Points points =
        record ? EventClock::regenerate(*record)
               : EventClock::pointsOf(jsonMember(GameData::getInstance()->m_battleProcDoc, ""));
    // The labels are null until fillRankBox has made them, hence the checks.
    if (m_battlePointLabel) m_battlePointLabel->setString(points.pointsText());
    if (m_pointTimeLabel) m_pointTimeLabel->setString(points.pointTimeText);
}

// Used by both kinds of attack button. The click sound is played here only when the style asks for
// it, which the two widget button styles do.
void EventResultLayer::clickAttackAgain(engine::Ref*) {
    if (m_style.attackClicks) GameData::playEffect(CommonButton::kClickSound);
    if (MainView* view = mainView()) view->loadingStart(true);
    // The event id comes from the stored result object, -1 when it is missing. The answer comes
    // back to responseBattleProc through the callback bound here.
    EventAttack::send(getKind(), EventRecords::number(result(getKind()), getKind().idKey),
                      m_enemyId, bindAlive(this, &EventResultLayer::responseBattleProc));
}

void EventResultLayer::responseBattleProc(const std::string& answer) {
    // The answer replaces the document this screen ticks: the clock stops with it.
    if (!EventAttack::takeAnswer(answer, m_style.traces)) return;
    // Reached only when the answer was taken; otherwise the method has returned, and the page
    // stays with its clock running.
    unschedule(&EventResultLayer::BattleTimer);
    const int page = getKind().resultPage;
    if (MainView* view = mainView()) view->movePage(page, true, -1, -1);
}

// Asks for the event's view instead of moving to a page directly; requestView opens the view page
// itself on success. The parentheses around the member pointer expression are needed because a
// call binds tighter than the ->* operator.
void EventResultLayer::clickBack(engine::Ref*) {
    MainView* view = mainView();
    if (!view) return;
    (view->*getKind().requestView)(EventRecords::number(result(getKind()), getKind().idKey));
}
