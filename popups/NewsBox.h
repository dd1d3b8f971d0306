#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Json.h"
#include "core/JsonFields.h"
#include "engine/Scale9Sprite.h"

namespace engine {
class Label;
class Node;
class Ref;
}  // namespace engine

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
    // The card's rows as they are laid out, stacked in one pass once the card is complete.
    class Rows;
    // A battle report's figures from its details, read in one pass (the shared null for each
    // one missing).
    using BattleFigures = JsonFields<7>::Values;

    bool initWithItem(const rapidjson::Value& item);
    // The item's details (news_data) parsed into m_newsData: null unless they are a JSON object.
    void parseDetails(const rapidjson::Value& text);
    // A member's text (empty unless it is a string), copied into the card's pool.
    std::string_view keptText(const rapidjson::Value& member);
    // The same copy, followed by a zero; null when the member is no text or empty.
    char* keptCopy(const rapidjson::Value& member);

    // The rows of each kind, from the item's details (m_newsData).
    void addMessageRows(Rows& rows);
    void addBattleRows(Rows& rows);
    void addBattleWinLines(Rows& rows, const BattleFigures& figures, bool raid);
    void addBattleLossLines(Rows& rows, const BattleFigures& figures, bool raid);
    void addBattleButtons(Rows& rows);
    void addBossRows(Rows& rows);
    void addBossLines(Rows& rows, const rapidjson::Value& boss);
    // The sender's name and, where it ends, the text of the key: the header of a message,
    // broadcast or boss notice.
    void addHeaderRow(Rows& rows, const char* suffixKey);
    void addTimeRow(Rows& rows, float gap, float lift);
    void addHealthAndTrophy(Rows& rows, const BattleFigures& figures, const engine::Label* row,
                            float healthX);
    void addPortrait(int32_t nationId);
    void openProfile();
    // The localised text of the key.
    static const std::string& languageText(const char* key);

    int32_t m_pSenderId = 0;
    int32_t m_newsType = 0;
    // The item's texts, kept in the card's pool (below) with its details, so that a card makes no
    // string of its own for a time line longer than a string holds in place.
    std::string_view m_senderName;
    std::string_view m_createDatetime;
    // The details are parsed into a pool the card carries, so that a card of the usual small
    // details (a battle report's figures, a message of a hundred letters) allocates nothing for
    // them though it keeps them; larger ones spill to the heap a kilobyte at a time. The pool is
    // small enough to keep the card itself among the heap's small blocks.
    static constexpr size_t kNewsDataBufferSize = 512;
    static constexpr size_t kNewsDataSpillSize = 1024;
    static constexpr size_t kParseStackSize = 256;
    // The parse stack's allocator, shared by every card: it holds no state, and a document that
    // is given none makes one of its own on the heap at each parse.
    static rapidjson::CrtAllocator* parseStackAllocator();
    char m_newsDataBuffer[kNewsDataBufferSize];
    rapidjson::MemoryPoolAllocator<> m_newsDataAllocator{m_newsDataBuffer, kNewsDataBufferSize,
                                                         kNewsDataSpillSize};
    rapidjson::Document m_newsData{&m_newsDataAllocator, kParseStackSize, parseStackAllocator()};
};
