#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {
class Label;
class Ref;
class Sprite;
}  // namespace engine

class UnitCaptions;
class UnitFields;

// The tile of one kind of owned unit in the combine and fusion lists, 110 x 210 from its
// bottom-left corner: the unit's portrait as a button, the count still free ("X3"), the name,
// attack and defense, and a plus badge in the top-right corner that marks the tile as one that
// may go into a slot. Name and figures come from the unit document's record of the unit.
//
// A tap on the portrait calls the callback with the portrait's menu item as sender; the tile is
// that item's grandparent (tileOf). The screens lower and raise the count with addUnitCount.
class UnitMenuItem : public engine::Node {
public:
    using Callback = std::function<void(engine::Ref* sender)>;

    static constexpr float kWidth = 110.0f;
    static constexpr float kHeight = 210.0f;

    static UnitMenuItem* create(int unitId, int unitType, int grade, int plus, int count,
                                Callback callback);
    // The tile of a record of the unit document, whose fields the screen has read already.
    static UnitMenuItem* create(const UnitFields& unit, int count, UnitCaptions& captions,
                                Callback callback);
    // The tile whose portrait is the sender, or null.
    static UnitMenuItem* tileOf(engine::Ref* sender);

    // The count changes by delta; the badge shows exactly while it is not 0.
    void addUnitCount(int delta);
    void setVisiblePlus(bool visible);

    int unitId() const { return m_unitId; }
    int unitType() const { return m_unitType; }
    int grade() const { return m_grade; }
    int plus() const { return m_plus; }
    // Units of this kind not in a slot.
    int unitCount() const { return m_unitCount; }

    engine::Label* getCountLabel() const { return m_countLabel; }
    engine::Sprite* getPlusSprite() const { return m_plusSprite; }
    // The portrait's menu item, which takes the taps.
    engine::Node* getPortraitItem() const { return m_portraitItem; }

protected:
    UnitMenuItem() = default;

private:
    // The callback is moved into the portrait's item.
    bool initTile(const UnitFields& unit, int unitId, int unitType, int grade, int plus, int count,
                  UnitCaptions& captions, Callback&& callback);
    void addPortrait(Callback&& callback);
    void addLabels(const UnitFields& unit, UnitCaptions& captions);
    // "X3".
    std::string countText() const;

    int m_unitId = 0;
    int m_unitType = 0;
    int m_grade = 0;
    int m_plus = 0;
    int m_unitCount = 0;
    // Children of the tile.
    engine::Label* m_countLabel = nullptr;
    engine::Sprite* m_plusSprite = nullptr;
    engine::Node* m_portraitItem = nullptr;
};
