#pragma once

#include <string>

#include "core/Json.h"
#include "popups/TargetCallBack.h"
#include "ui/CommonLayer.h"

namespace engine {
class EditBox;
class Ref;
class Scale9Sprite;
}  // namespace engine

// The world chat (page 46), drawn from the news document that user/worldmsg has just filled:
// a header with the way back home, a composer, and one card per line of the answer, newest
// first. A good send rebuilds the screen from its answer, the refreshed first page; nothing
// refreshes it otherwise. 640 wide and as high as its rows; it must be the bottom row of its
// parent.
class WorldMsgLayer : public CommonLayer, public TargetCallBack {
public:
    static constexpr int kMaxMessageLength = 100;
    // The width a line's text wraps at.
    static constexpr float kTextWidth = 400.0f;

    static WorldMsgLayer* create();

    // Removes every child and builds the screen again from the news document.
    void renderInit();
    void onSubmit(engine::Ref* sender);
    void doResponseSubmit(bool ok);

    // The lines a text of this single-line width takes at kTextWidth.
    static int lineCount(float singleLineWidth);

    engine::EditBox* getEditBox() const { return m_editBox; }

protected:
    WorldMsgLayer() = default;

private:
    bool initScreen();
    void addHeader();
    void addComposer();
    void addHintRow(const char* key, float y, bool wrapped);
    void addCards(const rapidjson::Value& lines);
    void addEmptyNotice();
    // suffixText: the localised "'s message :".
    static engine::Scale9Sprite* lineCard(const rapidjson::Value& line,
                                          const std::string& suffixText);

    // Owned by the node tree.
    engine::EditBox* m_editBox = nullptr;
};
