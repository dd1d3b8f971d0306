/*
 * Builds a modal box of picture buttons and reports presses through two callbacks, leaving the
 * opening of pages and its own removal to the owner. The callbacks are stored first, then the box,
 * title, entries and close button are built, and the entrance animation starts last. An entry's
 * tag selects its picture, its text and its page.
 */
#include "scenes/HomeMenuPopup.h"

#include <cstdio>

#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Button.h"
#include "engine/ImageSource.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"

namespace {

constexpr const char* kClickSound = "sound/effect/click.mp3";
constexpr const char* kBoxImage = "image/common/pop_box.png";
constexpr const char* kTitleBarImage = "image/common/pop_title_bar.png";
constexpr const char* kEntryImagePattern = "image/menu/menu_btn%d.png";
constexpr const char* kEntryTextPattern = "menu_pop_%d";
constexpr const char* kCloseImageBase = "image/common/pop_btn01";

constexpr float kTitleBarY = 765.0f;
constexpr float kTitleFontSize = 35.0f;
constexpr float kEntryFontSize = 18.0f;
constexpr float kEntryZoom = -0.05f;
constexpr float kEntryColumnWidth = 180.0f;
constexpr float kEntryTopY = 610.0f;
constexpr float kEntryRowHeight = 160.0f;
constexpr float kEntryLabelY = 30.0f;
constexpr int kCloseFontSize = 30;
constexpr engine::Vec2 kClosePosition{320.0f, 75.0f};

// Patterns take one int; text beyond 63 characters is cut off.
std::string formatted(const char* pattern, int number) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

}  // namespace

HomeMenuPopup* HomeMenuPopup::create(float canvasWidth, float canvasHeight,
                                     std::function<void(int page)> onEntry,
                                     std::function<void()> onClose) {
    auto* popup = new HomeMenuPopup;
    popup->m_onEntry = std::move(onEntry);
    popup->m_onClose = std::move(onClose);
    return engine::autoreleaseIfInitialized(popup, popup->initMenu(canvasWidth, canvasHeight));
}

bool HomeMenuPopup::initMenu(float canvasWidth, float canvasHeight) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 0), canvasWidth, canvasHeight)) return false;
    setPosition(0.0f, 0.0f);
    setScale(1.0f);
    // The layer is fully transparent; it is there to keep touches from what lies below.
    modalLayer(this);

    m_box = spriteOrPlaceholder(kBoxImage);
    // Halved as whole numbers so that the box sits on a whole unit: a width of 641 gives 320, not
    // 320.5.
    m_box->setPosition(static_cast<float>(static_cast<int>(canvasWidth) / 2),
                       static_cast<float>(static_cast<int>(canvasHeight) / 2));
    addChild(m_box);

    engine::Sprite* titleBar = spriteOrPlaceholder(kTitleBarImage);
    titleBar->setPosition(m_box->getContentSize().width * 0.5f, kTitleBarY);
    m_box->addChild(titleBar);
    engine::Label* title =
        engine::Label::create(VtLangHandler::valueForKey("Menu"), textFont(), kTitleFontSize);
    title->setTextColor(engine::Color4B(255, 255, 255, 255));
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->setPosition(Common::getCP(titleBar));
    titleBar->addChild(title);

    for (int tag = 1; tag <= kEntryCount; ++tag) addEntry(tag);
    addCloseButton();

    // Hidden at scale 0 until the entrance animation takes over; the children are already in place
    // and grow with the box.
    m_box->setScale(0.0f);
    MainView::boxEnterAni(m_box);
    return true;
}

void HomeMenuPopup::addEntry(int tag) {
    engine::Button* entry = engine::Button::create(formatted(kEntryImagePattern, tag));
    if (!entry) {
        // Without its picture the entry still gets a size, so it can be pressed and its label
        // centred.
        entry = engine::Button::create();
        entry->setContentSize(engine::ImageSource::kPlaceholderSize);
    }
    entry->setZoomScale(kEntryZoom);
    entry->setTag(tag);
    const int index = tag - 1;
    // Three columns around the box's middle, with rows going down: tags 1, 2 and 3 sit at -180, 0
    // and +180 at y 610, and a tag 4 would start a row at y 450.
    entry->setPosition(
        m_box->getContentSize().width * 0.5f + (index % 3) * kEntryColumnWidth - kEntryColumnWidth,
        kEntryTopY - (index / 3) * kEntryRowHeight);
    m_box->addChild(entry);

    engine::Label* label = engine::Label::create(
        VtLangHandler::valueForKey(formatted(kEntryTextPattern, tag)), textFont(), kEntryFontSize);
    label->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(entry->getContentSize().width * 0.5f, kEntryLabelY);
    entry->addChild(label);

    // Tags count from 1 and the table from 0, so tag 1 opens page 38.
    const int page = kEntryPages[index];
    entry->addClickEventListener([this, page](engine::Ref*) {
        GameData::playEffect(kClickSound);
        // The callback may remove this popup; the extra reference keeps it, and the function being
        // run, alive until the handler returns.
        engine::RefPtr<HomeMenuPopup> keep(this);
        if (m_onEntry) m_onEntry(page);
    });
}

void HomeMenuPopup::addCloseButton() {
    CommonButton* close = CommonButton::create(
        VtLangHandler::valueForKey("CLOSE"), kCloseImageBase,
        [this](engine::Ref*) {
            // As with the entries, the owner may drop the popup from inside the callback.
            engine::RefPtr<HomeMenuPopup> keep(this);
            if (m_onClose) m_onClose();
        },
        kCloseFontSize, 0, true);
    if (!close) return;
    close->setPosition(kClosePosition);
    if (engine::Label* label = close->getLabel()) {
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
    }
    m_box->addChild(close);
}
