#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "army/UnitFields.h"
#include "army/UnitMenuItem.h"
#include "army/UnitTabScreen.h"
#include "core/Json.h"
#include "engine/RefPtr.h"

namespace engine {
class Label;
class MenuItemImage;
class Node;
class Ref;
class ScrollView;
}  // namespace engine

class CombineConfirmPopup;
class UnitCaptions;
class CommonButton;
struct CombineKind;

// The Combine tab of the units screen: two slots above a list of the units the player holds
// (types 1 to 4 without an oil price), one section per grade from 2 to 15 with four tiles a row.
// Tapping a tile puts one unit into a slot; the second slot takes only a unit of the first one's
// grade; tapping a slot takes it out. With both slots filled the cost shows and Combine asks
// how to pay (coin or cash) before it sends unit/combine. The answer plays the chest animation;
// 3.2 s later the server's refusal shows, or the result popup with the unit that came out, which
// after a failure offers to restore both units for cash (unit/restore). Closing a popup empties
// the slots and rebuilds the list from the stored documents.
//
// The fusion screen (UnitFusionLayer) is this screen with the fusion's kind.
class UnitCombineLayer : public UnitTabScreen {
public:
    static constexpr int kSlotTag1 = 1;
    static constexpr int kSlotTag2 = 2;
    static constexpr int kSlotPictureTag = 100;
    static constexpr int kFirstGrade = 2;
    static constexpr int kLastGrade = 15;
    static constexpr int kTilesPerRow = 4;

    // The flag is not read; callback is held for the life of the screen and never called.
    static UnitCombineLayer* create(bool flag, std::function<void(engine::Ref*)> callback);

    void requestUnitList() override;
    // The list from the stored documents, with both slots emptied; false changes nothing.
    void renderList(bool ok);
    // A tile's tap: one of its units into a free slot.
    void selectUnit(engine::Ref* sender);
    // A slot's tap: its unit back to its tile.
    void unselectCombine(engine::Ref* slot);
    void renderCost();
    // The Combine button: the confirmation popup.
    void renderCombinePopup(engine::Ref* sender);
    void requestCombine();
    void responseCombine(bool ok);
    void combineAni1();
    void combineAni3();
    void resultPopup();
    void responseCombineRestore(bool ok);
    void resultRestorePopup();

    int getSelectCount() const { return m_selectCount; }
    int getSlotUnitId(int slotTag) const;
    const std::vector<engine::RefPtr<UnitMenuItem>>& getUnitItems() const { return m_unitItems; }
    engine::MenuItemImage* getSlot(int slotTag) const;
    engine::Label* getCostLabel() const { return m_costLabel; }
    CommonButton* getCombineButton() const { return m_combineButton; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }

protected:
    UnitCombineLayer() = default;
    bool initScreen(const CombineKind& kind, std::function<void(engine::Ref*)> callback);

private:
    void renderInit();
    void addSlotBox();
    void addCostLabel(engine::Node* box);
    void addSlots(engine::Node* box);
    void addScrollList();
    static constexpr size_t kGradeCount = kLastGrade - kFirstGrade + 1;
    // The records listed, read once, and the order the list shows them in: grade by grade, and
    // within a grade by type and then as the document has them.
    struct ListedUnits {
        std::vector<UnitFields> read;
        std::vector<const UnitFields*> shown;
        // shown[sectionStart[g - kFirstGrade], sectionStart[g - kFirstGrade + 1]) are grade g's.
        std::array<size_t, kGradeCount + 1> sectionStart{};
        std::span<const UnitFields* const> section(size_t gradeIndex) const;
    };
    ListedUnits listedByGrade() const;
    void addDescriptionRow();
    // Appends the grade's header and rows to rows, which the list stacks in one pass.
    void addGradeSection(int grade, std::span<const UnitFields* const> units,
                         UnitCaptions& captions, std::vector<engine::Node*>& rows);
    // A tile in its column of a row of four.
    void addTile(engine::Node* row, const UnitFields& unit, size_t column, UnitCaptions& captions);
    // The picture of a filled slot, placed in it.
    engine::Node* slotPicture(const UnitMenuItem& tile, engine::Node* slot) const;
    UnitMenuItem* tileOfUnit(int unitId) const;
    void pay(CombineConfirmPopup* popup, int payType);
    void closeResult();

    const CombineKind* m_kind = nullptr;
    int m_payType = 0;
    // Children of the screen.
    engine::ScrollView* m_scrollView = nullptr;
    int m_selectCount = 0;
    int m_selectGrade = 0;
    // The tiles in list order; children of the list.
    std::vector<engine::RefPtr<UnitMenuItem>> m_unitItems;
    int m_slot1UnitId = 0;
    int m_slot2UnitId = 0;
    engine::MenuItemImage* m_slot1 = nullptr;
    engine::MenuItemImage* m_slot2 = nullptr;
    engine::Label* m_costLabel = nullptr;
    CommonButton* m_combineButton = nullptr;
    std::function<void(engine::Ref*)> m_callback;
};
