/*
 * Builds a bar of toggles from "#"-joined labels and ids and switches their states when a tab is
 * tapped or chosen from code. The bar keeps no list of its toggles: they are found again among the
 * menu's children and told apart by their tag, the tab's id. A tap reaches toggleMenuCallback,
 * which sets the states, packs the tabs and then runs the handler, while selectTab does the same
 * without the handler. The first layout gives the tabs equal shares of the bar; later ones go by
 * the toggles' own widths.
 */
#include "ui/CommonTab.h"

#include <algorithm>
#include <vector>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemToggle.h"
#include "ui/Common.h"
#include "ui/CommonLayer.h"

namespace {

constexpr int kMenuZ = 4;
constexpr int kLabelZ = 1;
// The text sits a little below the image's middle.
constexpr float kLabelHeightDivisor = 2.3f;
// The text keeps this much of the image's width free.
constexpr float kLabelMargin = 20.0f;
constexpr float kOutlineWidth = 1.0f;
// The two states are places in the item list that createToggle passes to MenuItemToggle, so the
// order there and these numbers must change together.
constexpr size_t kNormalState = 0;
constexpr size_t kSelectedState = 1;

// The tab images: one width for three tabs, one for two, one for any other number.
std::string imageBaseFor(size_t tabs) {
    if (tabs == 3) return "image/common/tap1";
    if (tabs == 2) return "image/common/tap2";
    return "image/common/tap3";
}

// The JSON value only points at the characters of text and copies nothing, so it must not outlive
// text; here it ends with the call.
int32_t leadingInt(const std::string& text) {
    return getInt(rapidjson::Value(rapidjson::StringRef(text.c_str(), text.size())));
}

VtCommonUtils& utils() {
    if (!VtCommonUtils::m_instance) VtCommonUtils::m_instance = new VtCommonUtils;
    return *VtCommonUtils::m_instance;
}

engine::Label* addStateLabel(engine::Node* item, const std::string& text, int fontSize,
                             engine::Color3B colour) {
    // The label becomes a child of the image, so its position is in the image's own coordinates:
    // on an image 80 high it is centred at 80 / 2.3, about 34.8, instead of 40.
    engine::Label* label = engine::Label::create(text, textFont(), static_cast<float>(fontSize));
    const engine::Size size = item->getContentSize();
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(size.width * 0.5f, size.height / kLabelHeightDivisor);
    label->setColor(colour);
    CommonLayer::bold(label, kOutlineWidth);
    item->addChild(label, kLabelZ, CommonTab::kToggleLabelTag);
    return label;
}

// The list holds plain pointers in the menu's child order, skipping children of other kinds. It is
// meant for immediate use, as it keeps no toggle alive.
std::vector<engine::MenuItemToggle*> togglesOf(const engine::Menu* menu) {
    std::vector<engine::MenuItemToggle*> toggles;
    for (const auto& child : menu->getChildren())
        if (auto* toggle = dynamic_cast<engine::MenuItemToggle*>(child.get()))
            toggles.push_back(toggle);
    return toggles;
}

}  // namespace

CommonTab* CommonTab::create(const std::string& labels, const std::string& ids, Handler handler,
                             int selectedId, int fontSize, int /*extra*/,
                             engine::Color3B normalColour, engine::Color3B selectedColour) {
    auto* bar = new CommonTab;
    return engine::autoreleaseIfInitialized(
        bar, bar->initWithTabs(labels, ids, std::move(handler), selectedId, fontSize, normalColour,
                               selectedColour));
}

bool CommonTab::initWithTabs(const std::string& labels, const std::string& ids, Handler handler,
                             int selectedId, int fontSize, engine::Color3B normalColour,
                             engine::Color3B selectedColour) {
    // A failure here or at the menu makes create return null, so a bar that callers receive has
    // its m_menu.
    if (!initWithFile(kBackgroundImage)) return false;
    m_handler = std::move(handler);
    m_menu = engine::Menu::create();
    if (!m_menu) return false;

    const std::vector<std::string> texts = utils().split(labels, "#");
    const std::vector<std::string> idTexts = utils().split(ids, "#");
    const size_t count = texts.size();
    engine::Log::print("tab count: %d", static_cast<int>(count));
    if (idTexts.size() < count)
        engine::Log::print("tab: %d labels but %d ids; labels without an id get no tab",
                           static_cast<int>(count), static_cast<int>(idTexts.size()));

    // With no labels the division by count below is skipped, and the bar is left with an empty
    // menu.
    if (count >= 1) {
        // Whole-number shares of the bar: three labels give 640 / 3 = 213, so the centres are 106,
        // 319 and 532. The share counts labels, not ids, so a label without an id leaves its place
        // empty at the right.
        const int w = static_cast<int>(kBarWidth) / static_cast<int>(count);
        int x = w / 2;
        const std::string base = imageBaseFor(count);
        auto onToggle = bindAlive(this, &CommonTab::toggleMenuCallback);
        for (size_t i = 0; i < std::min(count, idTexts.size()); ++i) {
            engine::MenuItemToggle* toggle =
                createToggle(base, texts[i], onToggle, fontSize, static_cast<int>(i) + 1,
                             normalColour, selectedColour);
            // An unreadable image ends the loop but not the set-up: the bar keeps the tabs made so
            // far and still counts as initialised.
            if (!toggle) break;
            toggle->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            toggle->setPosition(static_cast<float>(x), 0.0f);
            // Replaces the place number given to createToggle with the id, which is what the
            // callback and selectTab compare. Ids need to differ for a single tab to be selected.
            toggle->setTag(leadingInt(idTexts[i]));
            // When no id equals selectedId, all tabs start in the normal state and can be touched.
            if (toggle->getTag() == selectedId) {
                toggle->setSelectedIndex(kSelectedState);
                toggle->setEnabled(false);
            }
            m_menu->addChild(toggle);
            x += w;
        }
    }
    // With the menu at the bar's origin, toggle positions can be read as positions in the bar.
    m_menu->setPosition(0.0f, 0.0f);
    addChild(m_menu, kMenuZ);
    return true;
}

engine::MenuItemToggle* CommonTab::createToggle(const std::string& imageBase,
                                                const std::string& text,
                                                std::function<void(engine::Ref*)> callback,
                                                int fontSize, int tag, engine::Color3B normalColour,
                                                engine::Color3B selectedColour) {
    engine::MenuItemImage* normal = engine::MenuItemImage::create(imageBase + ".png", "");
    engine::MenuItemImage* selected = engine::MenuItemImage::create(imageBase + "_on.png", "");
    // Both images are needed, because the toggle switches between them and each carries its own
    // label.
    if (!normal || !selected) {
        engine::Log::print("tab: %s images cannot be read", imageBase.c_str());
        return nullptr;
    }
    for (engine::MenuItemImage* item : {normal, selected}) {
        item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        item->setPosition(0.0f, 0.0f);
    }
    engine::Label* normalLabel = addStateLabel(normal, text, fontSize, normalColour);
    engine::Label* selectedLabel = addStateLabel(selected, text, fontSize, selectedColour);
    // Both labels have the same text and font size, so the normal one is measured for both and the
    // text keeps its size when the state changes. On an image 220 wide the room is 200, and a text
    // 250 wide is scaled to 0.8. An image no wider than the margin leaves the scale alone, as the
    // factor would be zero or negative.
    const float room = normal->getContentSize().width - kLabelMargin;
    const float width = normalLabel->getContentSize().width;
    if (room > 0.0f && width > room) {
        normalLabel->setScale(room / width);
        selectedLabel->setScale(room / width);
    }
    engine::MenuItemToggle* toggle =
        engine::MenuItemToggle::create(std::move(callback), {normal, selected});
    if (toggle) toggle->setTag(tag);
    return toggle;
}

void CommonTab::toggleMenuCallback(engine::Ref* sender) {
    auto* tapped = dynamic_cast<engine::Node*>(sender);
    if (!tapped) return;
    engine::RefPtr<CommonTab> keep(this);  // the handler may take the bar off the screen
    const int tag = tapped->getTag();
    // The tapped toggle already shows its selected image and only has to stop taking touches. The
    // others are enabled and put back to normal, which undoes the previous choice.
    for (engine::MenuItemToggle* toggle : togglesOf(m_menu)) {
        if (toggle->getTag() == tag) {
            toggle->setEnabled(false);
        } else {
            toggle->setEnabled(true);
            toggle->setSelectedIndex(kNormalState);
        }
    }
    // Packing comes before the handler, so the handler finds the bar in its final state and may
    // itself call selectTab.
    packTabs();
    if (m_handler) {
        // The call runs on a copy, so it does not depend on m_handler staying as it is meanwhile.
        // An empty handler is skipped, since calling one throws.
        Handler handler = m_handler;
        handler(sender);
    }
}

// An id that no tab has leaves all tabs normal and touchable.
void CommonTab::selectTab(int id) {
    engine::Log::print("selectTab nPageIndex : %d", id);
    for (engine::MenuItemToggle* toggle : togglesOf(m_menu)) {
        engine::Log::print("child tag : %d", toggle->getTag());
        const bool selected = toggle->getTag() == id;
        toggle->setSelectedIndex(selected ? kSelectedState : kNormalState);
        toggle->setEnabled(!selected);
    }
    packTabs();
}

// Called after the states are set, because the widths are read at this moment. Toggles are
// anchored at their middle, so each is placed half its width past the running edge: widths 210,
// 210 and 220 give centres 105, 315 and 530.
void CommonTab::packTabs() {
    float x = 0.0f;
    for (engine::MenuItemToggle* toggle : togglesOf(m_menu)) {
        const float width = toggle->getContentSize().width;
        toggle->setPositionX(x + width * 0.5f);
        x += width;
    }
}
