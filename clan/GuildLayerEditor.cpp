// The clan message and symbol editor: the message in a text box over a grid of the 53 symbols
// with a marker on the chosen one; OK sends both, and a good answer draws the page again.

#include "clan/ClanAnswers.h"
#include "clan/ClanDocuments.h"
#include "clan/ClanSymbol.h"
#include "clan/GuildLayer.h"
#include "clan/GuildPopup.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/TypedText.h"
#include "core/VtLangHandler.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageSource.h"
#include "engine/Label.h"
#include "engine/MoveTo.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "popups/PopupFrame.h"
#include "scenes/MainView.h"
#include "ui/Common.h"

namespace {

constexpr float kBoxHeight = 940.0f;
constexpr float kCaptionFontSize = 25.0f;
constexpr float kCaptionX = 30.0f;
constexpr float kMessageCaptionDrop = 160.0f;
constexpr float kSymbolCaptionDrop = 300.0f;
constexpr engine::Size kMessageFrameSize{500.0f, 74.0f};
constexpr float kMessageFrameDrop = 230.0f;
constexpr engine::Size kMessageBoxSize{480.0f, 54.0f};
constexpr float kMessageFontSize = 30.0f;
// The grid: eight columns from x 80, a column every 70 units, a row every 65 units downwards
// from 370 below the box's top.
constexpr int kColumns = 8;
constexpr float kGridX = 80.0f;
constexpr float kColumnWidth = 70.0f;
constexpr float kRowHeight = 65.0f;
constexpr float kGridTopDrop = 370.0f;
constexpr float kSymbolScale = 0.6f;
constexpr float kSymbolZoom = -0.05f;
// A symbol's button tag is this plus its zero-based place.
constexpr int kSymbolTagBase = 1000;
constexpr const char* kMarkerImage = "image/symbol/symbol_select.png";
constexpr float kMarkerMove = 0.1f;

// Turns a zero-based place into the centre of its cell. Place 10 is column 2 of row 1: x = 80 + 2
// * 70 = 220, y = 940 - 370 - 65 = 505. The last place, 52, is column 4 of row 6, at (360, 180).
engine::Vec2 gridPlace(int place) {
    return {kGridX + static_cast<float>(place % kColumns) * kColumnWidth,
            kBoxHeight - kGridTopDrop - static_cast<float>(place / kColumns) * kRowHeight};
}

void addCaption(engine::Node* box, const char* key, float drop) {
    engine::Label* caption =
        PopupFrame::textLabel(VtLangHandler::valueForKey(key) + ":", kCaptionFontSize);
    caption->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    caption->setHorizontalAlignment(engine::TextHAlignment::Left);
    caption->setPosition(kCaptionX, kBoxHeight - drop);
    box->addChild(caption);
}

}  // namespace

// Opened by the hall's Edit button. The text and symbol start from the clan document, and nothing
// is sent until OK calls submitGuildMsg.
void GuildLayer::createGuildMsg(engine::Ref* /*sender*/) {
    GuildPopup* popup = GuildPopup::createTall(
        VtLangHandler::valueForKey("guild_msg"), kBoxHeight,
        bindAlive(this, [this](GuildPopup* confirmed) { submitGuildMsg(confirmed); }));
    if (!popup) return;
    engine::Node* box = popup->getBox();
    addCaption(box, "guild_msg", kMessageCaptionDrop);
    // The popup owns this box; the member is only a plain pointer to it.
    m_editBox = popup->addTextBox(
        kMessageFrameSize,
        engine::Vec2(box->getContentSize().width / 2.0f, kBoxHeight - kMessageFrameDrop),
        kMessageBoxSize, kMessageFontSize, kMaxMessageLength);
    m_editBox->setText(ClanDocuments::text(ClanDocuments::clanUserInfo(), "msg"));
    addCaption(box, "Guild Symbol", kSymbolCaptionDrop);
    // Must be set before addSymbolGrid, which puts the marker on the symbol equal to this value.
    // It is also what OK sends when no symbol is tapped.
    m_selectedSymbol = ClanDocuments::integer(ClanDocuments::clanUserInfo(), "clan_logo");
    addSymbolGrid(box);
    popup->show();
}

void GuildLayer::addSymbolGrid(engine::Node* box) {
    // The pointer may still refer to the marker of an editor opened earlier. Unless it is cleared,
    // a clan whose symbol is outside 1 to 53 would have clickSymbol move that old marker instead
    // of making a new one.
    m_symbolMarker = nullptr;
    for (int symbol = 1; symbol <= kSymbolCount; ++symbol) {
        const int place = symbol - 1;
        engine::Button* button = engine::Button::create(ClanSymbol::file(symbol));
        if (!button) {
            // A symbol whose image cannot be loaded keeps a button of placeholder size, so its
            // place in the grid can still be tapped and the others keep theirs.
            button = engine::Button::create();
            button->setContentSize(engine::ImageSource::kPlaceholderSize);
        }
        button->setZoomScale(kSymbolZoom);
        button->setTag(kSymbolTagBase + place);
        button->setScale(kSymbolScale);
        button->setPosition(gridPlace(place));
        button->addClickEventListener(bindAlive(this, &GuildLayer::clickSymbol));
        box->addChild(button);
        if (symbol == m_selectedSymbol) {
            m_symbolMarker = spriteOrPlaceholder(kMarkerImage);
            m_symbolMarker->setScale(kSymbolScale);
            m_symbolMarker->setPosition(gridPlace(place));
            box->addChild(m_symbolMarker);
        }
    }
}

void GuildLayer::clickSymbol(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // Undoes the tag given in addSymbolGrid: tag 1010 gives place 10, which is symbol 11. This
    // holds as long as there are fewer than 1000 symbols.
    const int place = button->getTag() % kSymbolTagBase;
    m_selectedSymbol = place + 1;
    if (!m_symbolMarker) {
        // A clan without a symbol in the range gets its marker at the first tap.
        m_symbolMarker = spriteOrPlaceholder(kMarkerImage);
        m_symbolMarker->setScale(kSymbolScale);
        m_symbolMarker->setPosition(gridPlace(place));
        // The button's parent is the popup's box, the node whose coordinates gridPlace is written
        // for.
        button->getParent()->addChild(m_symbolMarker);
        return;
    }
    // The choice was stored above, so pressing OK while the marker is still sliding already sends
    // the new symbol.
    m_symbolMarker->runAction(engine::MoveTo::create(kMarkerMove, gridPlace(place)));
}

// Unlike a chat line, an empty message is sent too, which lets a clan clear its text. Message and
// symbol go out together, even if only one was changed.
void GuildLayer::submitGuildMsg(GuildPopup* popup) {
    engine::EditBox* box = popup->getEditBox();
    const std::string message = TypedText::trimmed(box ? box->getText() : "");
    if (box) box->setText(message);
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->requestGuildMsg(
        bindAlive(this,
                  [this, keep = engine::RefPtr<GuildPopup>(popup)](const std::string& answer) {
                      // The editor closes whatever the answer.
                      MainView* view = ClanAnswers::endRequest(keep.get());
                      rapidjson::Document parsed;
                      // The order matters: refusalShown reads the document that parseAnswer fills,
                      // and is reached only when the parse succeeded and there is a view.
                      if (!ClanAnswers::parseAnswer(answer, parsed) || !view ||
                          ClanAnswers::refusalShown(parsed)) {
                          return;
                      }
                      // m_pageIndex brings the player back to the sub-tab the editor was opened
                      // from, now with the new message and symbol.
                      view->movePage(m_pageIndex, true, -1, -1);
                  }),
        message, m_selectedSymbol);
}
