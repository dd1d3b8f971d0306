#pragma once

#include <vector>

#include "engine/LayerColor.h"

namespace engine {
class EditBox;
class Label;
class MenuItem;
class Ref;
class Scale9Sprite;
class Sprite;
}  // namespace engine

// The popup of the four items that change the account: 14 rename, 15 change of nation, 16
// skill reset, 17 account reset. It explains the item, collects what the purchase needs (a new
// name, typed and confirmed with a second OK; a nation, picked from its symbols) and buys it
// through the main scene, which reports the outcome (MainView::doResponseBuyItem). Cancel only
// closes it.
class ShopSpItemPopup : public engine::LayerColor {
public:
    static constexpr int kRenameItem = 14;
    static constexpr int kNationItem = 15;
    static constexpr int kSkillResetItem = 16;
    static constexpr int kAccountResetItem = 17;

    // Null when the layer cannot be made.
    static ShopSpItemPopup* create(int item);
    bool initWithItem(int item);
    // The box grows in, elastic, 0.8 s.
    void onEnter() override;
    // A nation symbol touched: its tag is the nation id.
    void selectNation(engine::Ref* sender);

    int getItem() const { return m_item; }
    int getRenameStep() const { return m_renameStep; }
    int getSelectedNation() const { return m_selectedNation; }
    engine::Sprite* getBox() const { return m_box; }

protected:
    ShopSpItemPopup() = default;

private:
    void addTitle(const char* key);
    void addDescription(const char* key);
    void addNameInput();
    void addNationPicker();
    void addNationDetails();
    void addNationSymbol(int nation, engine::Vec2 position, bool enabled);
    void addButtons();
    void clickOk();
    // The first OK with a name shows it for confirmation; the next one buys.
    void confirmName();
    void close();

    int m_item = 0;
    int m_renameStep = 0;
    int m_selectedNation = 0;
    // Children of the box, or null where the item has none.
    engine::Label* m_description = nullptr;
    engine::Sprite* m_box = nullptr;
    engine::Sprite* m_detailFrame = nullptr;
    engine::Sprite* m_leader = nullptr;
    engine::Label* m_nationName = nullptr;
    engine::Label* m_benefit = nullptr;
    engine::Label* m_secondBenefit = nullptr;
    engine::Scale9Sprite* m_inputFrame = nullptr;
    engine::EditBox* m_nameBox = nullptr;
    std::vector<engine::MenuItem*> m_symbols;
};
