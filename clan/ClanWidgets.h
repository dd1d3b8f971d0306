#pragma once

#include <cstdint>
#include <string>

#include "core/Json.h"
#include "engine/Color3B.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/Size.h"
#include "ui/ColorRole.h"
#include "ui/ScreenParts.h"

class MainView;

namespace engine {
class EditBox;
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine

// What the clan screens build their rows from: the documents they read, the row boxes, section
// bars, labels, clan symbols and member portraits.
class ClanWidgets {
public:
    // Colours that carry meaning on the clan screens: values in list rows, summary values, cash
    // figures, countdowns and hints, clan messages and greetings.
    static constexpr engine::Color3B kValueColour = ColorRole::kName;
    static constexpr engine::Color3B kSummaryColour = ColorRole::kWin;
    static constexpr engine::Color3B kCashColour = ColorRole::kCaption;
    static constexpr engine::Color3B kHintColour = ColorRole::kHint;
    static constexpr engine::Color3B kMessageColour = ColorRole::kHighlight;
    static constexpr const char* kCashIcon = "image/common/icon_cash.png";
    static constexpr const char* kTrophyIcon = "image/common/icon_trophy.png";

    // clan_user_info of the clan document (the shared null when missing).
    static const rapidjson::Value& clanUserInfo();
    // A member of the user document's g_user_info, read with getInt.
    static int32_t userInt(const char* member);
    // A member of a record, read with getInt / as text ("" unless a string).
    static int32_t integer(const rapidjson::Value& record, const char* member);
    static std::string text(const rapidjson::Value& record, const char* member);

    // The end of a clan request: the loading overlay goes, and `closing` (a popup that closes
    // with it) when not null. The main scene, or null without one.
    static MainView* endRequest(engine::Node* closing = nullptr);
    // A stored answer that refuses (a result_code other than 0) has its result shown through the
    // main scene; true then.
    static bool refusalShown(const rapidjson::Value& document);
    // A text answer into `parsed`; false, with the transport alert shown, when it does not parse.
    static bool parseAnswer(const std::string& answer, rapidjson::Document& parsed);

    // The row box "box1" of 640 x height, anchored at its bottom left.
    static engine::Scale9Sprite* rowBox(float height);
    // The own-row box "box6" of 640 x height, anchored at its bottom left.
    static engine::Scale9Sprite* ownRowBox(float height);
    // The section bar with its title at x 50 (or centred on the bar), text font 25, outlined.
    static engine::Sprite* sectionBar(const std::string& title, bool centred = false);
    // A label anchored at its left middle, in the text font or the number font.
    static engine::Label* textLabel(const std::string& text, float fontSize);
    static engine::Label* numberLabel(const std::string& text, float fontSize);
    // Characters of a UTF-8 text: the bytes that are not continuation bytes (0 for null).
    static int characterCount(const char* text);
    // The localised text of a key followed by ": ".
    static std::string caption(const char* key);
    // On a list row: the caption of key (text font 18) at x 140 and y, and the value beside it
    // (in the text or number font) in the value colour, both at z 2.
    // Returns the value's label.
    static engine::Label* addCaptionAndValue(engine::Node* row, const char* key,
                                             const std::string& value, bool number, float y);
    // "image/symbol/symbol_%02d.png".
    static std::string symbolFile(int symbol);
    static engine::Sprite* symbol(int symbol);
    // An icon centred `gap` units right of the label's end, as the label's child.
    static engine::Sprite* addIconAfter(engine::Label* label, const char* icon, float gap,
                                        float scale);
    // The portrait "image/leader/thum_%02d.png" of a nation centred at `centre` on the row, with
    // an invisible 110 x 110 button on it that opens the player's profile with the click sound.
    static void addPortrait(engine::Node* row, int nationId, int userId, float x, float y);
    // The chat's input frame of frameSize holding a centred single-line edit box of boxSize:
    // black text of fontSize, at most maxLength characters.
    static engine::Scale9Sprite* textFrame(engine::Size frameSize, engine::Size boxSize,
                                           float fontSize, int maxLength);

    // The first child of a node that is a T (the edit box of a text frame, the title of a
    // section bar), or null.
    template <class T>
    static T* childOfType(const engine::Node* node) {
        for (const auto& child : node->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child.get())) return typed;
        }
        return nullptr;
    }
};
