// The hall's chat (page 31): the text box with its OK button and hint, then the clan's chat lines
// as news cards, as the last clan/chat answer gave them.

#include "clan/ClanAnswers.h"
#include "clan/ClanBoxes.h"
#include "clan/ClanDocuments.h"
#include "clan/ClanLabels.h"
#include "clan/GuildLayer.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/TypedText.h"
#include "core/VtLangHandler.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "popups/NewsBox.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/CommonButton.h"

namespace {

constexpr engine::Size kTextBoxSize{480.0f, 74.0f};
constexpr engine::Size kEditBoxSize{460.0f, 54.0f};
constexpr float kEditFontSize = 35.0f;
constexpr engine::Vec2 kTextBoxPosition{20.0f, 35.0f};
constexpr float kHintFontSize = 18.0f;
constexpr engine::Vec2 kHintPosition{20.0f, 10.0f};
constexpr float kOkX = 572.0f;
constexpr int kOkFontSize = 25;
// The chat's only message type.
constexpr int kChatMessageType = 1;

}  // namespace

// Runs as the chat branch of renderMain, below the sub-tab bar. It only draws what m_clanDoc holds
// at that moment, so a new line shows up when doResponseSubmit has the page drawn again.
void GuildLayer::renderChat() {
    engine::Scale9Sprite* frame =
        ClanBoxes::textFrame(kTextBoxSize, kEditBoxSize, kEditFontSize, kMaxMessageLength);
    frame->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    frame->setPosition(kTextBoxPosition);
    // The frame owns the edit box; this plain pointer is what onSubmit later reads the typed line
    // from.
    m_chatEditBox = ClanBoxes::childOfType<engine::EditBox>(frame);
    addChildRow(this, frame, 20.0f);

    engine::Label* hint =
        ClanLabels::textLabel(VtLangHandler::valueForKey("message_max_length"), kHintFontSize);
    hint->setColor(ColorRole::kHint);
    hint->setPosition(kHintPosition);
    addChildRow(this, hint, 10.0f);

    // The button's text is the same in every language.
    if (CommonButton* ok =
            CommonButton::create("OK", this, &GuildLayer::onSubmit, kOkFontSize, 0)) {
        // The height comes from the frame after it was added as a row, so the button stays level
        // with the text box.
        ok->setPosition(kOkX, frame->getPositionY());
        addChild(ok, 1);
    }

    const auto& lines = jsonMember(GameData::getInstance()->m_clanDoc, "clan_msg");
    // Without a clan_msg array the page ends here, with the box, button and hint still usable.
    if (!lines.IsArray()) return;
    for (const rapidjson::Value& line : lines.GetArray()) {
        if (NewsBox* card = NewsBox::create(line)) addChildRow(this, card, 10.0f);
    }
}

void GuildLayer::onSubmit(engine::Ref* /*sender*/) {
    if (!m_chatEditBox) return;
    // The trimmed text is written back, so the box shows exactly what is sent. A line of blanks
    // becomes empty and stops here, before the loading display starts.
    const std::string line = TypedText::trimmed(m_chatEditBox->getText());
    m_chatEditBox->setText(line);
    if (line.empty()) return;
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->addGuildChat(bindAlive(this, &GuildLayer::doResponseSubmit),
                                          kChatMessageType, line);
}

void GuildLayer::doResponseSubmit(bool ok) {
    // Called ahead of the tests so that a failed answer ends the request as well.
    MainView* view = ClanAnswers::endRequest(dynamic_cast<engine::Node*>(getUserObject()));
    if (!ok || !view) return;
    // A refused line stays in the box, silently.
    const auto& document = GameData::getInstance()->m_clanDoc;
    // ok alone does not mean the line was accepted; the refusal code has to be read from the
    // stored document.
    if (ClanDocuments::integer(document, "result_code") != 0) return;
    view->movePage(kPageIndexGuildChat, true, -1, -1);
}
