#pragma once

#include "core/Json.h"
#include "engine/Vec2.h"
#include "ui/CommonLayer.h"

namespace engine {
class Label;
class Node;
class Ref;
class Scale9Sprite;
class Sprite;
}  // namespace engine

struct EventKind;

// What the three attack result screens lay out and do differently.
struct EventResultStyle {
    const EventKind* kind;
    // The rank box: the group's rank line ("TeamRank" with "team_rank"; null: none) and the
    // player's own at myRankY; every figure in the text font (else the number font), the
    // battle points' size and the point time's.
    const char* groupRankCaption;
    const char* groupRankKey;
    float myRankY;
    bool boxInTextFont;
    float pointSize;
    float pointTimeSize;
    engine::Vec2 pointTime;
    // Attack again: a widget button carrying its texts (else a CommonButton with the texts on
    // the box), and whether the handler plays the click itself.
    bool widgetAttackButton;
    bool attackClicks;
    bool titleOutlined;
    bool detailOutlined;
    // The arena's name label is its own row and its figures stand on the layer in the text font.
    bool arenaRows;
    // The cards show the clan with its symbol (the clan war), else the side and the clan name.
    bool clanCards;
    // Trace lines of the answer and of the opponent's card.
    bool traces;
};

// The attack result of a timed event (pages 24, 56, 59), drawn from the battle_proc answer in
// m_battleProcDoc:
//
//   [title bar: back button, "BattleResult"]
//   [won or lost picture with the two cards]
//   [rank box: ranks, battle points with the next point's countdown, Attack]
//   [detail heading]
//   [the player's name, attack and units]
//   [the opponent's name, defense and units]
//
// Its clock (BattleTimer, 1 s) regenerates the battle points of the answer's own record. Attack
// sends battle_proc again and shows its answer on a new screen; back asks for the event's view.
class EventResultLayer : public CommonLayer {
public:
    static constexpr float kPortraitScale = 0.93f;
    static constexpr float kPortraitStep = 106.6f;

    // One tick of the battle points; the argument is not read.
    void BattleTimer(float);
    // Attack again, and its answer.
    void clickAttackAgain(engine::Ref* sender);
    void responseBattleProc(const std::string& answer);
    // Back to the event's view, asked for again.
    void clickBack(engine::Ref* sender);

    const EventKind& getKind() const;
    engine::Scale9Sprite* getRankBox() const { return m_rankBox; }
    engine::Label* getBattlePointLabel() const { return m_battlePointLabel; }
    engine::Label* getPointTimeLabel() const { return m_pointTimeLabel; }
    int getEnemyId() const { return m_enemyId; }

protected:
    explicit EventResultLayer(const EventResultStyle& style) : m_style(style) {}

    bool initScreen();

    // The result object and the own record of the stored answer (the shared null when missing).
    static const rapidjson::Value& result(const EventKind& kind);
    static const rapidjson::Value& side(const EventKind& kind, const char* name);
    // The two cards of the result picture.
    static engine::Sprite* userCard(const EventResultStyle& style);
    static engine::Sprite* enemyCard(const EventResultStyle& style);

    const EventResultStyle& m_style;
    int m_enemyId = 0;
    // Descendants of the screen, which owns them.
    engine::Scale9Sprite* m_rankBox = nullptr;
    engine::Label* m_battlePointLabel = nullptr;
    engine::Label* m_pointTimeLabel = nullptr;

private:
    void renderInit();
    void addTitleBar();
    void addResultPicture();
    void fillRankBox();
    void addAttackButton();
    void addDetailHeading();
    void addSide(const char* sideName, const char* figureCaption, const char* figureKey,
                 float nameGap);
    void addPortraits(const rapidjson::Value& units);
    rapidjson::Value* ownRecord() const;
};
