#pragma once

#include <cstdint>
#include <string>

#include "engine/LayerColor.h"
#include "popups/TargetCallBack.h"

namespace engine {
class EditBox;
class Ref;
}  // namespace engine

// The list of news cards of one news tab, drawn from news_data.news_list of the news document
// as the last news answer left it: tab 40 the battle reports, 41 the boss notices, 42 the
// personal messages and 43 the broadcasts (any other tab every item). Tabs 42 and 43 put a
// composer above the cards; a message goes to the target player, or with none to the player
// himself, and a broadcast to the player's alliance. A list without items shows the empty
// notice; a list whose items are all of other types shows nothing.
//
// Transparent, 640 wide, as high as its rows. It must be the bottom row of its parent: after a
// good send it rebuilds itself from the answer and resizes the parent by the difference.
class MessageLayer : public engine::LayerColor, public TargetCallBack {
public:
    static constexpr int kMaxMessageLength = 100;

    // Null when the layer cannot be set up.
    static MessageLayer* create(int tabIndex, int targetUserId);

    // Removes every child and builds the list again from the news document.
    void renderInit(int tabIndex);
    // The composer's OK: sends the trimmed text, unless nothing is left of it.
    void onSubmit(engine::Ref* sender);
    void doResponseSubmit(bool ok);

    // The news type a tab shows (1 for a tab without a type of its own).
    static int32_t newsTypeOf(int tabIndex);

    int32_t getTabIndex() const { return m_tabIndex; }
    int32_t getNewsType() const { return m_newsType; }
    // Null on the tabs without a composer.
    engine::EditBox* getEditBox() const { return m_editBox; }

protected:
    MessageLayer() = default;

private:
    bool initList(int tabIndex, int targetUserId);
    void addComposer();
    void addHintRow(const char* key, float y);
    void addCards();
    void addEmptyNotice();
    int32_t recipient() const;

    int32_t m_tabIndex = 0;
    int32_t m_newsType = 0;
    // 0: messages go to the player himself.
    int32_t m_targetUserId = 0;
    // Owned by the node tree.
    engine::EditBox* m_editBox = nullptr;
};
