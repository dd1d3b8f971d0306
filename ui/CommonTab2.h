#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/LayerColor.h"

// The tab bar most screens use: a transparent strip 640 x 80 with up to four image tabs, built
// from "#"-joined texts and "#"-joined ids (page indices), that calls back with the id of the
// tab chosen. The selected tab shows its "_on" image and a white title and takes no touches; the
// others show grey titles. It plays no sound.
//
//   CommonTab2::create("Units#Buy#Sell", "38#39#40", [this](int page) { ... }, 39);
class CommonTab2 : public engine::LayerColor {
public:
    using SelectCallback = std::function<void(int id)>;

    static constexpr int kMaxTabs = 4;
    static constexpr float kWidth = 640.0f;
    static constexpr float kHeight = 80.0f;

    // selectedId -1 selects the first tab, whatever its id. Each id is read by its leading
    // digits (text without digits gives 0). Labels beyond the fourth, and labels without an id,
    // are kept but get no tab. onSelect may be empty. Null when the layer cannot be made.
    static CommonTab2* create(const std::string& labels, const std::string& ids,
                              SelectCallback onSelect, int selectedId);

    // A screen's tab: the language key of its title and its id.
    struct Tab {
        const char* key;
        int id;
    };
    // The bar of a screen's table of tabs, in order, each titled with the text of its key.
    static CommonTab2* create(std::span<const Tab> tabs, SelectCallback onSelect, int selectedId);
    virtual bool init(const std::string& labels, const std::string& ids, SelectCallback onSelect,
                      int selectedId);
    ~CommonTab2() override;

    // Shows the tab with that id as selected and every other as normal, and lays them out from
    // x 5 again; calls nothing.
    void selectTab(int id);
    // Replaces the text of the first tab with that id; an unknown id changes nothing.
    void setTabLabel(int id, const std::string& text);

    const std::vector<engine::Button*>& getButtons() const { return m_buttons; }
    const std::vector<std::string>& getLabels() const { return m_labels; }
    const std::vector<int32_t>& getIds() const { return m_ids; }

protected:
    CommonTab2() = default;

private:
    using LayerColor::init;

    engine::Button* makeTab(size_t index, bool selected, int imageNumber);
    void styleTitle(engine::Button* button, const std::string& text, bool selected);
    void onTabTouch(engine::Button* button, engine::Button::TouchEventType type);

    SelectCallback m_onSelect;
    // Children of the bar, in order; at most four.
    std::vector<engine::Button*> m_buttons;
    std::vector<std::string> m_labels;
    std::vector<int32_t> m_ids;
};
