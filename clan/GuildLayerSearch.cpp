// The search tab (page 32): the search box and the recommendation button, and the clans either
// answer lists, each with a Visit button to its page.

#include <string>

#include "clan/ClanAnswers.h"
#include "clan/ClanBoxes.h"
#include "clan/ClanDocuments.h"
#include "clan/ClanLabels.h"
#include "clan/ClanSymbol.h"
#include "clan/GuildLayer.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/TypedText.h"
#include "core/VtLangHandler.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/CommonButton.h"

namespace {

// The frame is 20 larger than the edit box in both directions, which leaves a border of 10 on each
// side when the box is centred.
constexpr engine::Size kSearchFrameSize{440.0f, 74.0f};
constexpr engine::Size kSearchBoxSize{420.0f, 54.0f};
constexpr float kSearchFontSize = 30.0f;
constexpr engine::Vec2 kSearchFramePosition{40.0f, 35.0f};
constexpr float kSearchButtonX = 552.0f;
constexpr engine::Vec2 kRecommendPosition{320.0f, 30.0f};
constexpr const char* kRecommendImageBase = "image/common/btn_03";
constexpr int kButtonFontSize = 25;
constexpr float kRowHeight = 150.0f;
constexpr engine::Vec2 kVisitPosition{550.0f, 75.0f};

}  // namespace

void GuildLayer::renderSearch() {
    addSearchControls();
}

void GuildLayer::addSearchControls() {
    engine::Scale9Sprite* frame =
        ClanBoxes::textFrame(kSearchFrameSize, kSearchBoxSize, kSearchFontSize, kMaxNameLength);
    // With the anchor at the middle of the left edge, the x of 40 is where the frame begins; 440
    // wide, it ends at 480, left of the search button's centre at 552.
    frame->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    frame->setPosition(kSearchFramePosition);
    // The edit box belongs to the frame and this is only a pointer to it. Each drawing of the
    // controls makes a new frame, so the pointer has to be set again here.
    m_editBox = ClanBoxes::childOfType<engine::EditBox>(frame);
    addChildRow(this, frame, 20.0f);
    if (CommonButton* search =
            CommonButton::create(VtLangHandler::valueForKey("Search"), this,
                                 &GuildLayer::requestSearchGuild, kButtonFontSize, 0)) {
        // The height is read back only after addChildRow has placed the frame, so the button lines
        // up with wherever the frame ended up. Keep this after that call.
        search->setPosition(kSearchButtonX, frame->getPositionY());
        addChild(search, 1);
    }
    if (CommonButton* recommend =
            CommonButton::create(VtLangHandler::valueForKey("Recommand Guild"), kRecommendImageBase,
                                 this, &GuildLayer::requestRecommandGuild, kButtonFontSize, 0)) {
        recommend->setPosition(kRecommendPosition);
        addChildRow(this, recommend, 20.0f);
    }
    addChildRow(this, nullptr, 20.0f);
}

void GuildLayer::requestSearchGuild(engine::Ref* /*sender*/) {
    // The special character check sees the text as typed, before trimming, and a failure ends the
    // search without a request.
    if (!m_editBox || !checkSpecialChr(m_editBox->getText())) return;
    const std::string key = TypedText::trimmed(m_editBox->getText());
    // The trimmed text goes back into the box before the test for empty, so the box shows exactly
    // what is searched. Typing "  Lion " searches for "Lion", while blanks alone clear the box and
    // send nothing.
    m_editBox->setText(key);
    if (key.empty()) return;
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->searchGuild(bindAlive(this, &GuildLayer::responseSearchGuild), key);
}

void GuildLayer::requestRecommandGuild(engine::Ref* /*sender*/) {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getRecommandGuild(
        bindAlive(this, &GuildLayer::responseRecommandGuild));
}

void GuildLayer::responseSearchGuild(bool ok) {
    redrawWithGuildRows(ok, false);
}

void GuildLayer::responseRecommandGuild(bool ok) {
    redrawWithGuildRows(ok, true);
}

// Both answers bring their clans in guild_array; the flag carries through only to choose how the
// rows look.
void GuildLayer::redrawWithGuildRows(bool ok, bool recommended) {
    redrawWith(ok, "guild_array", [this, recommended] {
        if (recommended) {
            renderRecommandGuild();
        } else {
            renderSearchGuild();
        }
    });
}

// The common end of the search, recommendation and ranking requests. The request is ended before
// any test, so a refused answer does not leave it open. addRows is called before this returns and
// is not kept.
void GuildLayer::redrawWith(bool ok, const char* listMember, const std::function<void()>& addRows) {
    MainView* view = ClanAnswers::endRequest();
    // Refusals and answers without the list leave the page as it is, silently.
    GameData* store = GameData::getInstance();
    if (!ok || store->getResultCode() != 0) return;
    // The list is looked for before anything is removed; after the next line there is no old page
    // to fall back on.
    if (jsonMember(store->m_commonDoc, listMember).IsNull()) return;
    removeAllChildren();
    // The width is kept and the height starts again from 0 for the new page.
    setContentSize(engine::Size(getContentSize().width, 0.0f));
    // The page's fixed part is drawn first and the rows after it. The scroll view is resized last,
    // once all rows are in place.
    renderInit(m_pageIndex);
    addRows();
    setPosition(0.0f, 0.0f);
    if (view) view->resizeScrollView(true, 0.0f);
}

void GuildLayer::renderSearchGuild() {
    addGuildRows(false);
}

void GuildLayer::renderRecommandGuild() {
    addGuildRows(true);
}

void GuildLayer::addGuildRows(bool recommended) {
    const auto& clans = jsonMember(GameData::getInstance()->m_commonDoc, "guild_array");
    if (!clans.IsArray()) return;
    for (const rapidjson::Value& clan : clans.GetArray()) {
        engine::Scale9Sprite* row = ClanBoxes::rowBox(kRowHeight);
        engine::Sprite* symbol = ClanSymbol::sprite(ClanDocuments::integer(clan, "clan_logo"));
        symbol->setPosition(recommended ? 80.0f : 75.0f, kRowHeight / 2.0f);
        row->addChild(symbol);
        std::string members = std::to_string(ClanDocuments::integer(clan, "member_count"));
        // A recommended clan also shows its limit, as in "12 / 30"; a search result shows just
        // "12".
        if (recommended) {
            members += " / " + std::to_string(ClanDocuments::integer(clan, "max_member_count"));
        }
        ClanLabels::addCaptionAndValue(row, "Guild", ClanDocuments::text(clan, "clan_name"), false,
                                       105.0f);
        ClanLabels::addCaptionAndValue(row, "Trophy", ClanDocuments::text(clan, "clan_trophy"),
                                       true, 75.0f);
        ClanLabels::addCaptionAndValue(row, "guild_member_count", members, true, 45.0f);
        // The button keeps a copy of the id and not the record, since another answer may have
        // refilled the common document by the time it is pressed. The callback uses nothing of
        // this layer, so it needs no bindAlive.
        const int clanId = ClanDocuments::integer(clan, "clan_id");
        if (CommonButton* visit = CommonButton::create(
                VtLangHandler::valueForKey("Visit"),
                [clanId](engine::Ref*) {
                    if (MainView* view = MainView::runningMainView()) view->visitGuild(clanId, 0);
                },
                kButtonFontSize, 0)) {
            visit->setPosition(kVisitPosition);
            row->addChild(visit);
        }
        addChildRow(this, row, 10.0f);
    }
}
