// The member rows of the hall and the leader's actions on a member: hand over the leadership,
// promote or relegate, expel.

#include <array>
#include <string>

#include "clan/ClanAnswers.h"
#include "clan/ClanBoxes.h"
#include "clan/ClanDocuments.h"
#include "clan/ClanIcons.h"
#include "clan/ClanLabels.h"
#include "clan/GuildLayer.h"
#include "clan/GuildPopup.h"
#include "clan/MemberPortrait.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"

namespace {

constexpr float kLeaderRowHeight = 250.0f;
constexpr float kRowHeight = 150.0f;
constexpr float kFontSize = 18.0f;
constexpr float kTextX = 140.0f;
constexpr float kPortraitX = 75.0f;
// Measured down from the top edge, so the portrait keeps its place in both kinds of row: y is 175
// in a row 250 high and 75 in one of 150.
constexpr float kPortraitDrop = 75.0f;
constexpr int kLabelZOrder = 2;
// Measured up from the bottom edge. In the leader's row of 250 the lowest text line stands at 125,
// which leaves the buttons a strip of their own beneath it.
constexpr float kButtonY = 65.0f;
constexpr int kButtonFontSize = 25;
constexpr float kIconGap = 20.0f;
constexpr float kTrophyIconScale = 0.6f;
constexpr engine::Vec2 kDescriptionPosition{30.0f, 690.0f};
constexpr float kDescriptionWidth = 580.0f;
constexpr float kMandateDescriptionWidth = 560.0f;

// The grade tags: the key shown in square brackets and its colour; any other grade reads as
// the last row.
struct GradeLook {
    int grade;
    const char* key;
    engine::Color3B colour;
};
// Member has to stay last, because gradeLook falls back to the final entry for a grade it does not
// find.
constexpr std::array<GradeLook, 3> kGradeLooks = {{
    {GuildLayer::kGuildGradeLeader, "Leader", {255, 233, 86}},
    {GuildLayer::kGuildGradeElder, "Elder", {255, 59, 18}},
    {GuildLayer::kGuildGradeMember, "Member", {203, 103, 255}},
}};

const GradeLook& gradeLook(int grade) {
    for (const GradeLook& look : kGradeLooks) {
        if (look.grade == grade) return look;
    }
    return kGradeLooks.back();
}

// The view for reading, used when a row is drawn. Changes go through storedClanUsers, which
// reaches the same list for writing.
const rapidjson::Value& clanUsers() {
    return jsonMember(ClanDocuments::clanUserInfo(), "clan_users");
}

// Adds the label to the row as well as making it, and returns it so that callers can measure its
// width or change its drawing level.
engine::Label* addRowLabel(engine::Node* row, const std::string& text, bool number, float x,
                           float y, engine::Color3B colour = engine::Color3B::WHITE) {
    engine::Label* label =
        number ? ClanLabels::numberLabel(text, kFontSize) : ClanLabels::textLabel(text, kFontSize);
    label->setColor(colour);
    label->setPosition(x, y);
    row->addChild(label);
    return label;
}

// A caption with its figure beside it and an icon after the figure.
void addFigureLine(engine::Node* row, const char* key, int32_t figure, engine::Color3B colour,
                   const char* icon, float iconScale, float y) {
    // The figure starts where the caption ends, so translations of different length do not overlap
    // it: a caption 90 wide puts the figure at 90 + 140 = 230.
    engine::Label* caption = addRowLabel(row, ClanLabels::caption(key), false, kTextX, y);
    engine::Label* value = addRowLabel(row, std::to_string(figure), true,
                                       caption->getContentSize().width + kTextX, y, colour);
    ClanLabels::addIconAfter(value, icon, kIconGap, iconScale);
}

// clan_users of the clan document, to change in place; null when it is not an array.
rapidjson::Value* storedClanUsers() {
    // Each level is checked to be an object before FindMember, which RapidJSON allows on objects
    // alone. The returned pointer leads into m_clanDoc and is good only until that document is
    // replaced or the list moved.
    rapidjson::Document& document = GameData::getInstance()->m_clanDoc;
    if (!document.IsObject()) return nullptr;
    auto info = document.FindMember("clan_user_info");
    if (info == document.MemberEnd() || !info->value.IsObject()) return nullptr;
    auto users = info->value.FindMember("clan_users");
    if (users == info->value.MemberEnd() || !users->value.IsArray()) return nullptr;
    return &users->value;
}

void openProfile(int userId) {
    if (MainView* view = MainView::runningMainView()) {
        view->movePage(kPageIndexProfile, false, userId, -1);
    }
}

}  // namespace

// Draws the member at the given index from the clan document as it stands now. The row comes back
// without position or parent, which are left to the caller; null means that there is no list or
// the index is past its end.
engine::Node* GuildLayer::renderGuildMember(unsigned int index, int myUserId) {
    const auto& users = clanUsers();
    if (!users.IsArray() || index >= users.Size()) return nullptr;
    const rapidjson::Value& record = users[index];
    const int userId = ClanDocuments::integer(record, "user_id");
    const std::string userName = ClanDocuments::text(record, "user_name");
    const int grade = ClanDocuments::integer(record, "grade");
    const int nationId = ClanDocuments::integer(record, "nation_id");
    // The tall row is for a leader looking at somebody else. The leader's own row has no buttons
    // and stays at 150, like the rows other members see.
    const bool withActions = m_isMaster && userId != myUserId;
    const float height = withActions ? kLeaderRowHeight : kRowHeight;

    engine::Scale9Sprite* row = ClanBoxes::rowBox(height);
    row->setLocalZOrder(kSubjectRowZOrder);
    // The user id as tag lets the row be found again after a change of grade, when its place in
    // the list is not at hand.
    row->setTag(userId);
    MemberPortrait::add(row, nationId, userId, kPortraitX, height - kPortraitDrop);

    engine::Label* name =
        addRowLabel(row, userName, false, kTextX, height - 35.0f, ColorRole::kName);
    name->setLocalZOrder(kLabelZOrder);
    const GradeLook& look = gradeLook(grade);
    // The tag follows the name by its measured width: a name 100 wide puts it at 100 + 140 + 10 =
    // 250. The name's text must be set before this.
    engine::Label* gradeTag =
        addRowLabel(row, "[" + VtLangHandler::valueForKey(look.key) + "]", false,
                    name->getContentSize().width + kTextX + 10.0f, height - 35.0f, look.colour);
    gradeTag->setLocalZOrder(kLabelZOrder);
    engine::Label* level = addRowLabel(row,
                                       VtLangHandler::valueForKey("Lv.") + " " +
                                           std::to_string(ClanDocuments::integer(record, "level")) +
                                           " " + GameData::getNationName(nationId),
                                       false, kTextX, height - 65.0f);
    CommonLayer::bold(level, 0.5f);
    addFigureLine(row, "Donation", ClanDocuments::integer(record, "donation_cash"),
                  ColorRole::kCaption, ClanIcons::kCash, 1.0f, height - 95.0f);
    addFigureLine(row, "Trophy", ClanDocuments::integer(record, "trophy"), engine::Color3B::WHITE,
                  ClanIcons::kTrophy, kTrophyIconScale, height - 125.0f);

    if (userId != myUserId) addMemberButtons(row, userId, userName, grade);
    return row;
}

// A leader gets three buttons, another member just Visit, at the place where Expel stands for a
// leader. The caller leaves out the player's own row, so these actions are not offered on oneself.
void GuildLayer::addMemberButtons(engine::Node* row, int userId, const std::string& userName,
                                  int grade) {
    // Captures by reference and must not outlive this call. The actions handed to it run later, so
    // they capture the id, name and direction by value.
    const auto add = [&](const char* key, float x, CommonButton::Callback action) {
        CommonButton* button = CommonButton::create(VtLangHandler::valueForKey(key),
                                                    std::move(action), kButtonFontSize, 0);
        if (!button) return;
        button->setPosition(x, kButtonY);
        row->addChild(button);
    };
    if (!m_isMaster) {
        add("Visit", 550.0f, [userId](engine::Ref*) { openProfile(userId); });
        return;
    }
    // Presentation only: the server checks that the caller leads the clan.
    add("Mandate", 310.0f,
        [this, userId, userName](engine::Ref*) { showMandatePopup(userId, userName); });
    // Only the plain member grade is offered a promotion; other grades get the relegation. A
    // member's row therefore sends 1, an elder's -1.
    const bool promote = grade == kGuildGradeMember;
    add(promote ? "Promotion" : "Relegated", 430.0f,
        [this, userId, userName, promote](engine::Ref*) {
            showGradePopup(userId, userName, promote ? 1 : -1);
        });
    add("Expel", 550.0f,
        [this, userId, userName](engine::Ref*) { showExpelPopup(userId, userName); });
}

// A type of 1 or more means promotion, anything lower relegation. The request carries exactly 1 or
// -1, whatever value came in.
void GuildLayer::showGradePopup(int userId, const std::string& userName, int type) {
    const bool promote = type >= 1;
    GuildPopup* popup = GuildPopup::create(
        VtLangHandler::valueForKey(promote ? "Promotion" : "Relegated"),
        bindAlive(this, [this, userId, promote](GuildPopup* confirmed) {
            // This popup closes as soon as it is confirmed, so after a refusal the player has to
            // open it again from the row. The popup for handing over or expelling waits for the
            // answer instead.
            confirmed->close();
            MainView* view = MainView::runningMainView();
            if (view) view->loadingStart(true);
            GameData::getInstance()->requestChangeGrade(
                bindAlive(this, &GuildLayer::responseChangeGrade), userId, promote ? 1 : -1);
        }));
    if (!popup) return;
    popup->addDescription(
        TextFiller::fill(VtLangHandler::valueForKey(promote ? "promotion_desc" : "relegated_desc"),
                         {userName}),
        kDescriptionPosition, kDescriptionWidth);
    popup->show();
}

void GuildLayer::showMandatePopup(int userId, const std::string& userName) {
    showMemberActionPopup("Mandate", "quest_mandate", kMandateDescriptionWidth, userId, userName,
                          true);
}

void GuildLayer::showExpelPopup(int userId, const std::string& userName) {
    showMemberActionPopup("Expel", "expel_desc", kDescriptionWidth, userId, userName, false);
}

// Shared by handing over and expelling, which differ in their texts, the request sent and where
// the player is taken afterwards. The handOver flag is captured twice: first to choose the
// request, then to choose the follow-up in responseMemberAction.
void GuildLayer::showMemberActionPopup(const char* titleKey, const char* descriptionKey,
                                       float width, int userId, const std::string& userName,
                                       bool handOver) {
    GuildPopup* popup = GuildPopup::create(
        VtLangHandler::valueForKey(titleKey),
        bindAlive(this, [this, userId, handOver](GuildPopup* confirmed) {
            MainView* view = MainView::runningMainView();
            if (view) view->loadingStart(true);
            // The popup stays up until the answer.
            auto answer =
                bindAlive(this, [this, handOver, keep = engine::RefPtr(confirmed)](bool ok) {
                    // The popup may be taken off the screen before the answer comes; the captured
                    // reference keeps the pointer passed on here valid.
                    responseMemberAction(keep.get(), handOver, ok);
                });
            GameData* store = GameData::getInstance();
            if (handOver) {
                store->requestMandate(answer, userId);
            } else {
                store->requestExpel(answer, userId);
            }
        }));
    if (!popup) return;
    popup->addDescription(TextFiller::fill(VtLangHandler::valueForKey(descriptionKey), {userName}),
                          kDescriptionPosition, width);
    popup->show();
}

// Passes the popup on to endRequest, as it was left open on confirming. The refusal is looked for
// in m_clanDoc, whereas a change of grade has its answer in m_commonDoc.
void GuildLayer::responseMemberAction(GuildPopup* popup, bool handOver, bool ok) {
    MainView* view = ClanAnswers::endRequest(popup);
    if (!ok || !view || ClanAnswers::refusalShown(GameData::getInstance()->m_clanDoc)) return;
    // Handing over changes the player's own standing in the clan, so the membership is reloaded.
    // After an expulsion it is the list that changed, and moving to the clan's main page is
    // enough.
    if (handOver) {
        reloadAfterMembershipChange();
    } else {
        view->movePage(kPageIndexGuildMain, true, -1, -1);
    }
}

// Brings one member up to date in place: the grade is written into the stored list, then that
// member's row is taken out and drawn again from the list. Member and new grade are both read from
// the server's answer.
void GuildLayer::responseChangeGrade(bool ok) {
    MainView* view = ClanAnswers::endRequest();
    GameData* store = GameData::getInstance();
    if (!ok || !view || ClanAnswers::refusalShown(store->m_commonDoc)) return;
    const int userId = getInt(jsonMember(store->m_commonDoc, "user_id"));
    const int grade = getInt(jsonMember(store->m_commonDoc, "grade"));

    // The stored record first, so that any later drawing agrees with the row.
    rapidjson::Value* list = storedClanUsers();
    if (!list) return;
    unsigned int index = 0;
    // Ends with the index equal to the size when the member is not in the list. The same index
    // later tells renderGuildMember which record to draw, so the list must not be reordered in
    // between.
    while (index < list->Size() && getInt(jsonMember((*list)[index], "user_id")) != userId) {
        ++index;
    }
    if (index == list->Size() || !(*list)[index].IsObject()) return;
    rapidjson::Value& record = (*list)[index];
    if (auto stored = record.FindMember("grade"); stored != record.MemberEnd()) {
        stored->value.SetInt(grade);
    } else {
        // The new member needs the allocator of the document that owns the record, hence m_clanDoc
        // and not the answer's document. RapidJSON keeps a reference to the literal key, which is
        // fine for a string that lives as long as the program.
        record.AddMember("grade", grade, store->m_clanDoc.GetAllocator());
    }
    engine::Node* row = subjectRow(userId);
    if (!row) return;
    // Copied before the removal, which may destroy the row.
    const engine::Vec2 position = row->getPosition();
    row->removeFromParentAndCleanup(true);
    // The new row is as high as the old one, since its height depends on who is looking and not on
    // the grade. It can take the old position without moving its neighbours, and its button now
    // offers the opposite change where the grade calls for it.
    if (engine::Node* redrawn = renderGuildMember(index, ClanDocuments::userInt("user_id"))) {
        redrawn->setPosition(position);
        addChild(redrawn);
    }
}
