// The hall of a player without a clan: the introduction, the founding panel with its popup, and
// the player's own pending applications with their withdrawal.

#include <string>
#include <string_view>

#include "clan/ClanAnswers.h"
#include "clan/ClanBoxes.h"
#include "clan/ClanDocuments.h"
#include "clan/ClanLabels.h"
#include "clan/ClanSymbol.h"
#include "clan/GuildLayer.h"
#include "clan/GuildPopup.h"
#include "clan/Utf8Characters.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/TypedText.h"
#include "core/VtLangHandler.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"

namespace {

constexpr float kIntroFontSize = 18.0f;
constexpr float kIntroX = 30.0f;
constexpr float kWrapWidth = 580.0f;
constexpr float kPanelHeight = 155.0f;
constexpr float kPanelTitleFontSize = 25.0f;
constexpr engine::Vec2 kPanelTitlePosition{60.0f, 100.0f};
// The price the panel shows; the server decides what a founding costs.
constexpr const char* kFoundingPrice = "$50,000";
constexpr engine::Vec2 kPricePosition{60.0f, 60.0f};
constexpr float kCreateX = 530.0f;
constexpr int kButtonFontSize = 25;
constexpr int kLabelZOrder = 2;
// The founding button opens above this level.
constexpr int kFoundingLevel = 15;
constexpr float kRowHeight = 150.0f;
constexpr float kRowFontSize = 18.0f;
constexpr engine::Vec2 kWithdrawPosition{550.0f, 75.0f};
constexpr engine::Vec2 kCreateDescriptionPosition{40.0f, 690.0f};
constexpr float kCreateWrapWidth = 560.0f;
constexpr engine::Size kNameFrameSize{400.0f, 74.0f};
constexpr engine::Vec2 kNameFrameCentre{320.0f, 590.0f};
constexpr engine::Size kNameBoxSize{380.0f, 40.0f};
constexpr float kNameFontSize = 30.0f;
constexpr engine::Vec2 kNameHintPosition{40.0f, 390.0f};

}  // namespace

// The founding panel is added whether or not applications exist. Without a clan_apply array the
// page ends with the heading of the empty list.
void GuildLayer::renderNoGuildJoin() {
    addSectionBar("Guild Info");
    engine::Label* intro =
        ClanLabels::textLabel(VtLangHandler::valueForKey("guild_main_desc"), kIntroFontSize);
    intro->setDimensions(kWrapWidth, 0.0f);
    // Half the height is taken after the wrap width is set, because wrapping decides how tall the
    // text becomes.
    intro->setPosition(kIntroX, intro->getContentSize().height / 2.0f);
    addChildRow(this, intro, 20.0f);
    addFoundingPanel();
    addSectionBar("guild_apply_list");

    const auto& applied = jsonMember(GameData::getInstance()->m_clanDoc, "clan_apply");
    if (!applied.IsArray()) return;
    for (const rapidjson::Value& clan : applied.GetArray()) addAppliedClanRow(clan);
}

void GuildLayer::addFoundingPanel() {
    engine::Scale9Sprite* panel = ClanBoxes::ownRowBox(kPanelHeight);
    engine::Label* title =
        ClanLabels::textLabel(VtLangHandler::valueForKey("guild_create"), kPanelTitleFontSize);
    title->setColor(ColorRole::kWin);
    title->setPosition(kPanelTitlePosition);
    panel->addChild(title);
    engine::Label* price = ClanLabels::numberLabel(kFoundingPrice, kRowFontSize);
    price->setColor(ColorRole::kCaption);
    price->setPosition(kPricePosition);
    panel->addChild(price, kLabelZOrder);
    if (CommonButton* create = CommonButton::create(
            VtLangHandler::valueForKey("OK"), [this](engine::Ref*) { createGuildPopup(); },
            kButtonFontSize, 0)) {
        create->setPosition(kCreateX, kPanelHeight / 2.0f);
        // The comparison is strict: at level 15 the button is still disabled, at 16 it works. The
        // panel and its price are shown in either case.
        create->setEnabled(ClanDocuments::userInt("level") > kFoundingLevel);
        panel->addChild(create);
    }
    addChildRow(this, panel, 20.0f);
}

// Shows one clan the player has applied to. The row itself keeps no id; what the withdrawal needs
// is stored on its button.
void GuildLayer::addAppliedClanRow(const rapidjson::Value& clan) {
    engine::Scale9Sprite* row = ClanBoxes::rowBox(kRowHeight);
    engine::Sprite* symbol = ClanSymbol::sprite(ClanDocuments::integer(clan, "clan_logo"));
    symbol->setPosition(75.0f, 75.0f);
    row->addChild(symbol);
    ClanLabels::addCaptionAndValue(row, "Guild", ClanDocuments::text(clan, "clan_name"), false,
                                   115.0f);
    ClanLabels::addCaptionAndValue(row, "Guild Leader", ClanDocuments::text(clan, "user_name"),
                                   false, 75.0f);
    ClanLabels::addCaptionAndValue(
        row, "guild_member_count",
        std::to_string(ClanDocuments::integer(clan, "member_count")) + " / " +
            std::to_string(ClanDocuments::integer(clan, "max_member_count")),
        true, 35.0f);
    if (CommonButton* withdraw = CommonButton::create(
            VtLangHandler::valueForKey("join_cancel"), CommonButton::kDefaultImageBase, this,
            &GuildLayer::clickJoinCancel, kButtonFontSize, 0)) {
        withdraw->setPosition(kWithdrawPosition);
        // The callback receives nothing but the pressed button, so the clan id travels in its tag
        // and clickJoinCancel reads it back from there.
        withdraw->setTag(ClanDocuments::integer(clan, "clan_id"));
        row->addChild(withdraw);
    }
    addChildRow(this, row, 10.0f);
}

// Asks for confirmation before withdrawing. The id is copied out of the button at once, so the
// confirmed action does not need the button to exist any more.
void GuildLayer::clickJoinCancel(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int clanId = button->getTag();
    GuildPopup* popup =
        GuildPopup::createJoinCancel(bindAlive(this, [this, clanId](GuildPopup* confirmed) {
            // The popup goes before the request is sent, so the outcome is reported by the view in
            // responseJoinCancel.
            confirmed->close();
            if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
            GameData::getInstance()->requestJoinCancel(
                bindAlive(this, &GuildLayer::responseJoinCancel), clanId);
        }));
    if (popup) popup->show();
}

// Receives the raw answer text, where the other handlers here get a success flag and read a stored
// document. The request is ended first, so that an answer that cannot be parsed ends it as well.
void GuildLayer::responseJoinCancel(const std::string& answer) {
    MainView* view = ClanAnswers::endRequest();
    rapidjson::Document parsed;
    if (!ClanAnswers::parseAnswer(answer, parsed) || !view) return;
    const int code = ClanDocuments::integer(parsed, "result_code");
    // Code 0 goes to the clan's main page, which replaces the list with the withdrawn application;
    // another code leaves the page as it is. The server's message is handed to the view in both
    // cases.
    if (code == 0) view->movePage(kPageIndexGuildMain, true, -1, -1);
    view->renderCommonResult(code, ClanDocuments::text(parsed, "result_msg"));
}

// Confirming leads to submitGuildName, which decides whether the popup's text may be sent. The
// popup is shown last, when its texts and box are in place.
void GuildLayer::createGuildPopup() {
    GuildPopup* popup = GuildPopup::create(
        VtLangHandler::valueForKey("guild_create"),
        bindAlive(this, [this](GuildPopup* confirmed) { submitGuildName(confirmed); }));
    if (!popup) return;
    popup->addDescription(VtLangHandler::valueForKey("guild_create_desc"),
                          kCreateDescriptionPosition, kCreateWrapWidth);
    // The typing area, 380 by 40, is smaller than the 400 by 74 frame drawn around it, so the text
    // keeps clear of the border.
    m_editBox = popup->addTextBox(kNameFrameSize, kNameFrameCentre, kNameBoxSize, kNameFontSize,
                                  kMaxNameLength);
    engine::Label* hint = popup->addDescription(
        VtLangHandler::valueForKey("guild_create_input_desc"), kNameHintPosition, kCreateWrapWidth);
    hint->setColor(ColorRole::kWin);
    popup->show();
}

// Checks the text as typed, then trims it, then tests for emptiness. A name of nothing but blanks
// passes the first check and is stopped by the last; testing before the trim would let it through
// to the server.
void GuildLayer::submitGuildName(GuildPopup* popup) {
    engine::EditBox* box = popup->getEditBox();
    if (!box || !checkSpecialChr(box->getText())) return;
    const std::string name = TypedText::trimmed(box->getText());
    // Writes the trimmed name back, so the box shows what is sent, also when a refusal leaves the
    // popup open for another try.
    box->setText(name);
    if (name.empty()) return;
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->createGuild(
        bindAlive(this, [this, keep = engine::RefPtr<GuildPopup>(popup)](
                            bool ok) { responseCreateGuild(keep.get(), ok); }),
        name);
}

// The refusal is read from m_clanDoc, the document this request answers into, and not from
// m_commonDoc as on leaving.
void GuildLayer::responseCreateGuild(GuildPopup* popup, bool ok) {
    MainView* view = ClanAnswers::endRequest();
    // A refusal keeps the popup, so that the player can change the name.
    if (!ok || !view || ClanAnswers::refusalShown(GameData::getInstance()->m_clanDoc)) return;
    popup->removeFromParent();
    // The coin spent and the new membership come from the server, not from a price kept here.
    reloadAfterMembershipChange();
}

// Returns true when the text may be used. On a refused character it returns false, with an alert
// if a view is running, so callers need no message of their own. Empty text passes, and
// submitGuildName deals with it later.
bool GuildLayer::checkSpecialChr(const std::string& text) {
    // The view refers to the caller's string without copying it, which is enough as it is not kept
    // beyond this call.
    const std::string_view typed(text.c_str());  // up to the first NUL
    if (typed.find_first_of(kRefusedCharacters) == std::string_view::npos) return true;
    if (MainView* view = MainView::runningMainView()) {
        view->alertMessage(VtLangHandler::valueForKey("alert_title_info"),
                           VtLangHandler::valueForKey("special_char_use"), {},
                           VtLangHandler::valueForKey("Yes"));
    }
    return false;
}

int GuildLayer::calCharCount(const char* text) {
    return Utf8Characters::count(text);
}
