/*
 * Lays out up to four image buttons as tabs and reports the id of the one that is tapped. Labels,
 * ids and buttons are parallel lists: the same index means the same tab, and a button's tag is
 * that index, not the id. A finished touch goes through onTabTouch, which finds the id, lets
 * selectTab redraw the bar and then runs the callback. The buttons are always made from the front
 * without gaps, so their list is never longer than the other two, though labels or ids may be left
 * over.
 */
#include "ui/CommonTab2.h"

#include <algorithm>
#include <cstdio>

#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "ui/Common.h"

namespace {

// Left edge of the first tab, used by both init and selectTab so that a redraw starts where the
// first layout did.
constexpr float kFirstTabX = 5.0f;
constexpr float kTitleFontSize = 27.0f;
// The title leaves this much of the tab's width free, and fills this share of its height.
constexpr float kTitleWidthMargin = 15.0f;
constexpr float kTitleHeightShare = 0.6f;
constexpr engine::Color3B kSelectedTitle{255, 255, 255};
constexpr engine::Color3B kNormalTitle{100, 100, 100};
constexpr engine::Color3B kPressedTint{166, 166, 166};
constexpr engine::Color3B kReleasedTint{255, 255, 255};

// The tab images come in three widths: number 1 for three tabs, 2 for one or two, 3 for more.
int imageNumberFor(size_t tabs) {
    if (tabs == 3) return 1;
    return tabs < 3 ? 2 : 3;
}

std::string tabImage(int number, bool selected) {
    // Room for any int: the longest path is 16 characters, up to 11 for the number, 7 for
    // "_on.png" and the closing zero, 35 in all.
    char path[48];
    std::snprintf(path, sizeof path,
                  selected ? "image/common/tap%d_on.png" : "image/common/tap%d.png", number);
    return path;
}

// The leading digits of the text, after an optional sign; 0 when there are none.
int32_t leadingInt(const std::string& text) {
    // The JSON value refers to the characters of text without copying them, which is enough for
    // the length of this call.
    return getInt(rapidjson::Value(rapidjson::StringRef(text.c_str(), text.size())));
}

}  // namespace

CommonTab2* CommonTab2::create(const std::string& labels, const std::string& ids,
                               SelectCallback onSelect, int selectedId) {
    auto* bar = new CommonTab2;
    return engine::autoreleaseIfInitialized(
        bar, bar->init(labels, ids, std::move(onSelect), selectedId));
}

// Joins the table into the two strings the other create takes, so both ways of making a bar share
// one path. The localised texts must hold no "#", or one title would become two labels and shift
// those after it against their ids.
CommonTab2* CommonTab2::create(std::span<const Tab> tabs, SelectCallback onSelect, int selectedId) {
    std::string labels;
    std::string ids;
    for (const Tab& tab : tabs) {
        // The ids are tested because a written number is never empty, whereas a first title could
        // be; testing the labels would then lose a separator.
        if (!ids.empty()) {
            labels += "#";
            ids += "#";
        }
        labels += VtLangHandler::valueForKey(tab.key);
        ids += std::to_string(tab.id);
    }
    return create(labels, ids, std::move(onSelect), selectedId);
}

CommonTab2::~CommonTab2() = default;

bool CommonTab2::init(const std::string& labels, const std::string& ids, SelectCallback onSelect,
                      int selectedId) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 0), kWidth, kHeight)) return false;
    m_onSelect = std::move(onSelect);
    m_labels = split(labels, '#');
    // All ids are kept, even those beyond the last tab, so m_ids can be longer than m_buttons.
    for (const std::string& id : split(ids, '#')) m_ids.push_back(leadingInt(id));

    const size_t n = m_labels.size();
    size_t count = std::min<size_t>(n, kMaxTabs);
    engine::Log::print("tab2 count:%d", static_cast<int>(count));
    // From here count is at most the size of both lists, which keeps the indexing in the loop and
    // in makeTab within range. Five labels with three ids go from 5 to 4 to 3 tabs.
    if (m_ids.size() < count) {
        engine::Log::print("tab2: %d labels but %d ids; labels without an id get no tab",
                           static_cast<int>(n), static_cast<int>(m_ids.size()));
        count = m_ids.size();
    }
    const int imageNumber = imageNumberFor(n);

    float x = kFirstTabX;
    for (size_t i = 0; i < count; ++i) {
        // A selectedId other than -1 that matches no id leaves every tab unselected.
        const bool selected = (selectedId == -1 && i == 0) || m_ids[i] == selectedId;
        engine::Button* button = makeTab(i, selected, imageNumber);
        if (!button) {
            engine::Log::print("tab2: %s cannot be read", tabImage(imageNumber, selected).c_str());
            // Stopping, rather than skipping this tab, keeps the button indices in line with the
            // labels and ids. The tabs already made stay and init still succeeds.
            break;
        }
        button->setPosition(x, 0.0f);
        addChild(button);
        m_buttons.push_back(button);
        x += button->getContentSize().width;  // the tabs touch each other
    }
    return true;
}

engine::Button* CommonTab2::makeTab(size_t index, bool selected, int imageNumber) {
    engine::Button* button = engine::Button::create(tabImage(imageNumber, selected));
    if (!button) return nullptr;
    // Anchored at the lower left corner, so x is the tab's left edge: tabs 210 wide stand at 5,
    // 215 and 425.
    button->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // With the zoom at zero, the press is shown by the tint that onTabTouch sets.
    button->setZoomScale(0.0f);
    button->setTag(static_cast<int>(index));
    button->setTouchEnabled(!selected);
    // The bar holds its buttons, so it outlives every call they make.
    button->addTouchEventListener([this](engine::Ref* sender, engine::Button::TouchEventType type) {
        onTabTouch(static_cast<engine::Button*>(sender), type);
    });
    styleTitle(button, m_labels[index], selected);
    return button;
}

// The title box follows the button's size: a tab of 215 by 80 gives a box of 200 by 48, and a
// longer text is shrunk to fit it. The button must therefore have its image already.
void CommonTab2::styleTitle(engine::Button* button, const std::string& text, bool selected) {
    const engine::Size size = button->getContentSize();
    engine::Label* title = button->getTitleLabel();
    title->setFontFile(textFont());
    title->setFontSize(kTitleFontSize);
    title->setLineBreakWithoutSpace(false);
    title->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Bottom);
    title->setDimensions(size.width - kTitleWidthMargin, size.height * kTitleHeightShare);
    title->setOverflow(engine::LabelOverflow::Shrink);
    title->setColor(selected ? kSelectedTitle : kNormalTitle);
    title->setLineSpacing(size.height);
    title->setString(text);
}

void CommonTab2::onTabTouch(engine::Button* button, engine::Button::TouchEventType type) {
    using Type = engine::Button::TouchEventType;
    switch (type) {
        case Type::Began:
            button->setColor(kPressedTint);
            return;
        case Type::Moved:
            return;
        case Type::Cancelled:
            button->setColor(kReleasedTint);
            return;
        case Type::Ended:
            break;
    }
    // The tint is taken off before anything else, so the tab does not stay dark whichever way the
    // rest goes.
    button->setColor(kReleasedTint);
    const size_t index = static_cast<size_t>(button->getTag());
    // A negative tag turns into a huge index in the cast, so this one test covers both ends of the
    // range.
    if (index >= m_ids.size()) return;
    const int id = m_ids[index];
    engine::RefPtr<CommonTab2> keep(this);  // the callback may take the bar off the screen
    // The bar shows the new choice before the callback runs, so a callback that calls selectTab
    // with another id has the last word.
    selectTab(id);
    if (m_onSelect) {
        // A copy is called, so the running function does not depend on the member.
        SelectCallback onSelect = m_onSelect;
        onSelect(id);
    }
}

void CommonTab2::selectTab(int id) {
    const int imageNumber = imageNumberFor(m_buttons.size());
    float x = kFirstTabX;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        engine::Button* button = m_buttons[i];
        const bool selected = m_ids[i] == id;
        // The image is changed before any width is read, so the title box and the next tab's place
        // follow the image now shown.
        button->loadTextureNormal(tabImage(imageNumber, selected));
        engine::Label* title = button->getTitleLabel();
        title->setColor(selected ? kSelectedTitle : kNormalTitle);
        button->setTouchEnabled(!selected);
        // Only the width is worked out again; the height stays as styleTitle set it.
        title->setDimensions(button->getContentSize().width - kTitleWidthMargin,
                             title->getDimensions().height);
        button->setPositionX(x);
        // The fraction of a width is dropped here, unlike in init: after a first tab 213.5 wide
        // the next one stands at 218, not 218.5.
        x += static_cast<float>(static_cast<int>(button->getContentSize().width));
    }
}

void CommonTab2::setTabLabel(int id, const std::string& text) {
    const auto found = std::find(m_ids.begin(), m_ids.end(), id);
    if (found == m_ids.end()) return;
    const size_t index = static_cast<size_t>(found - m_ids.begin());
    // The stored label changes even when the tab has no button, so getLabels gives the new text.
    // The two range tests are needed because there can be more ids than labels or buttons.
    if (index < m_labels.size()) m_labels[index] = text;
    if (index < m_buttons.size()) m_buttons[index]->setTitleText(text);
}
