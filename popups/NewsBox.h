#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Json.h"
#include "engine/Scale9Sprite.h"

namespace engine {
class Label;
class Node;
class Ref;
}  // namespace engine

class JsonRecord;

// The card that draws one news item: a personal message or a broadcast (news_type 1 and 4), a
// battle report (2) or a boss notice (3); any other type gets the portrait alone. It is built
// once from the item's record and never changes: 640 wide, as high as its rows, anchored and
// placed at (0, 0) so that lists stack it as a row.
//
//   CommonLayer::addChildRow(list, NewsBox::create(item), 10.0f);
//
// Its buttons attack or raid the sender of a battle report, or join the boss fight of a boss
// notice; the portrait opens the sender's profile. A boss card reads its boss from boss_data of
// the news document as stored when the card is built.
class NewsBox : public engine::Scale9Sprite {
public:
    // Tags of the card's buttons.
    static constexpr int kTagBattle = 3;
    static constexpr int kTagJoin = 6;
    static constexpr int kTagRaid = 7;
    // A raid spends this much stamina, and a battle report that spent it reports a raid.
    static constexpr int kRaidStamina = 50;
    // From this level on a battle report offers a raid too.
    static constexpr int kRaidLevel = 76;

    // Null when the background cannot be set up.
    static NewsBox* create(const rapidjson::Value& item);

    // The handler of the card's buttons, by the pressed item's tag; any other tag does nothing.
    void buttonCallback(engine::Ref* sender);
    // The card has no message request of its own: the first only writes the sender's id to the
    // log, the second does nothing with its outcome. Nothing calls them.
    void doRequestMsg();
    void doResponseMsg(bool ok);

    // The item's details (its news_data, parsed; null when it is no JSON object), kept for Join.
    const rapidjson::Document& getNewsData() const { return m_newsData; }

    int32_t getNewsType() const { return m_newsType; }

protected:
    NewsBox() = default;

private:
    bool initWithItem(const rapidjson::Value& item);

    // The rows of each kind, from the item's details (its news_data, parsed; null when it is no
    // JSON object).
    void addMessageRows(const JsonRecord& details);
    void addBattleRows(const JsonRecord& details);
    void addBattleWinLines(const JsonRecord& details, bool raid);
    void addBattleLossLines(const JsonRecord& details, bool raid);
    void addBattleButtons();
    void addBossRows(const JsonRecord& details);
    void addBossLines(const rapidjson::Value& boss);
    // The sender's name and, where it ends, the text of the key: the header of a message,
    // broadcast or boss notice.
    void addHeaderRow(const char* suffixKey);
    void addTimeRow(float gap, float lift);
    // An empty row that makes the card 120 high when it is lower.
    void topUpToMinimumHeight();
    // A label as a row of its own, at x 150 on the bottom of the row.
    engine::Label* addLineRow(const std::string& text, const std::string& font,
                              engine::Color3B colour, float gap);
    // A label on the row of `row`, at x.
    engine::Label* addBeside(const engine::Label* row, const std::string& text,
                             const std::string& font, engine::Color3B colour, float x);
    engine::Label* addHealthAndTrophy(const JsonRecord& details, const engine::Label* row,
                                      float healthX);
    void addPortrait(int32_t nationId);
    void openProfile();

    int32_t m_pSenderId = 0;
    int32_t m_newsType = 0;
    std::string m_senderName;
    std::string m_createDatetime;
    // The details are parsed into a pool the card carries, so that a card of the usual small
    // details allocates nothing for them though it keeps them; larger ones spill to the heap.
    static constexpr size_t kNewsDataBufferSize = 1024;
    static constexpr size_t kParseStackSize = 256;
    char m_newsDataBuffer[kNewsDataBufferSize];
    rapidjson::MemoryPoolAllocator<> m_newsDataAllocator{m_newsDataBuffer, kNewsDataBufferSize};
    rapidjson::Document m_newsData{&m_newsDataAllocator, kParseStackSize};
};
