#pragma once

#include "engine/MenuItem.h"

namespace engine {

// A menu item drawn by nodes: a normal one, and optionally one for the pressed (selected) look
// and one for the disabled look. The nodes are the item's children, placed by their bottom-left
// corner at the item's origin; the item is as large as its normal node. A state without its own
// node shows the normal one.
class MenuItemSprite : public MenuItem {
public:
    // Null when normal is null.
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  Callback callback = nullptr);
    virtual bool initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback);

    // Replacing a node takes the old one off the item. Null clears the selected or disabled
    // node; a null normal node is refused.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal.get(); }
    Node* getSelectedImage() const { return m_selectedImage.get(); }
    Node* getDisabledImage() const { return m_disabled.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    NodeDescription describe() const override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImagesVisibility();

    RefPtr<Node> m_normal;
    RefPtr<Node> m_selectedImage;
    RefPtr<Node> m_disabled;
};

}  // namespace engine
