#include "social/UserInfoLayer.h"

#include <algorithm>
#include <array>
#include <climits>

#include "battle/BattleListView.h"
#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/NewsType.h"
#include "core/TypedText.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "popups/InfoPopupKind.h"
#include "popups/MessageLayer.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "social/ProfileAchievements.h"
#include "social/ProfileHoldings.h"
#include "social/ProfileIncomeBlock.h"
#include "social/ProfileRankBox.h"
#include "social/ProfileSkillBlock.h"
#include "social/WantedRewardPopup.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"
#include "ui/NamePattern.h"
#include "ui/ProfileThumb.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr int kBackground = 2;
constexpr const char* kHeaderPattern = "image/top/top_profile%02d.jpg";
constexpr int kHeaderPictures = 2;
constexpr const char* kSeparatorImage = "image/common/back_bg_line1.png";

constexpr const char* kPortraitPattern = "image/leader/thum_%02d.png";
constexpr engine::Vec2 kPortraitPosition{75.0f, 60.0f};
constexpr float kPortraitScale = 1.2f;
constexpr float kPortraitGap = 40.0f;
constexpr float kLineFontSize = 20.0f;
constexpr engine::Vec2 kNamePosition{190.0f, 100.0f};
constexpr engine::Vec2 kLevelPosition{160.0f, 70.0f};
constexpr engine::Vec2 kTrophyPosition{190.0f, 40.0f};
constexpr const char* kTrophyIcon = "image/common/icon_trophy.png";
constexpr float kTrophyIconScale = 0.6f;
constexpr float kTrophyIconX = -20.0f;
constexpr engine::Vec2 kClanPosition{160.0f, 10.0f};
constexpr const char* kRankPattern = "image/rank/rank_%d.png";
constexpr float kRankIconX = 160.0f;
constexpr float kRankIconScale = 0.25f;

constexpr int kActionFontSize = 30;
constexpr float kActionRowGap = 20.0f;
constexpr const char* kHeaderButtonImage = "image/common/btn_01";
constexpr const char* kRowButtonImage = "image/common/btn_03";

constexpr int kUnitTypes = 5;
constexpr int kShownGroup = 1;
constexpr float kSkillCheckSeconds = 1.0f;

// The tabs in bar order: the label's key and the tab's page index.
constexpr std::array<CommonTab2::Tab, 2> kTabs = {{
    {"Profile", kPageIndexProfile},
    {"Message", kPageIndexNewsMsg},
}};

int32_t ownUserId() {
    return getInt(
        jsonMember(jsonMember(GameData::getInstance()->m_userDoc, "g_user_info"), "user_id"));
}

// The shown player's id: a negated id is that player's, negated; the least int has no
// negation in int, and names nobody.
int32_t targetOf(int userId) {
    if (userId >= 0) return userId;
    return userId == INT_MIN ? 0 : -userId;
}

void fitScrollView() {
    if (MainView* view = MainView::runningMainView()) view->resizeScrollView(true, 0.0f);
}

void startLoading() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
}

void endLoading() {
    if (MainView* view = MainView::runningMainView()) view->loadingEnd(nullptr);
}

engine::Label* lineOnPage(const std::string& text, const std::string& font, engine::Vec2 at,
                          engine::Node* page) {
    return ScreenLabel::label(text, font, kLineFontSize, engine::Vec2(0.0f, 0.5f), at, page);
}

// A record of a holdings list by its group and id.
const rapidjson::Value& holding(const char* list, int type, int id) {
    return jsonMember(
        jsonMember(
            jsonMember(jsonMember(GameData::getInstance()->m_profileDoc, "g_target_info"), list),
            std::to_string(type)),
        std::to_string(id));
}

}  // namespace

UserInfoLayer* UserInfoLayer::create(int tab) {
    return create(tab, ownUserId());
}

UserInfoLayer* UserInfoLayer::create(int tab, int userId) {
    auto* screen = new UserInfoLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(tab, userId));
}

UserInfoLayer::~UserInfoLayer() = default;

bool UserInfoLayer::initScreen(int tab, int userId) {
    m_showActions = userId < 0;
    m_targetUserId = targetOf(userId);
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    renderInit(tab);
    return true;
}

bool UserInfoLayer::isOwnProfile() const {
    return m_targetUserId == ownUserId();
}

// --- Frame and tabs -----------------------------------------------------------------------------

void UserInfoLayer::renderInit(int tab) {
    if (MainView* view = MainView::runningMainView()) view->setMainBG(kBackground);
    addHeader();
    addTabBar(tab);
    addSeparator();
    selectIndex(tab);
}

void UserInfoLayer::addHeader() {
    engine::Sprite* header = MainView::getTopAniSprite(kHeaderPattern, kHeaderPictures);
    header->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    header->setPosition(kWidth / 2.0f, 0.0f);
    CommonLayer::addChildRow(this, header, 0.0f);
}

void UserInfoLayer::addTabBar(int tab) {
    m_tabBar = CommonTab2::create(kTabs, bindAlive(this, &UserInfoLayer::clickTab), tab);
    if (!m_tabBar) return;
    m_tabBar->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, m_tabBar, 0.0f);
}

void UserInfoLayer::addSeparator() {
    engine::Sprite* separator = spriteOrPlaceholder(kSeparatorImage);
    separator->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    separator->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, separator, 0.0f);
}

void UserInfoLayer::clickTab(int tab) {
    GameData::playEffect(CommonButton::kClickSound);
    selectIndex(tab);
    fitScrollView();
}

void UserInfoLayer::selectIndex(int tab) {
    engine::Log::print("index : %d", tab);
    if (tab == kPageIndexProfile) {
        engine::Log::print("kPageIndexProfile");
        removeMessages();
        startLoading();
        GameData::getInstance()->getProfile(
            bindAlive(this, &UserInfoLayer::doResponseTargetInfoGet), m_targetUserId);
    } else if (tab == kPageIndexNewsMsg) {
        engine::Log::print("kPageIndexNewsMsg");
        removeProfile();
        startLoading();
        GameData::getInstance()->getNewsInfo(bindAlive(this, &UserInfoLayer::doResponseNewsMsg),
                                             m_targetUserId, kNewsTypeMessage);
    }
}

void UserInfoLayer::removeProfile() {
    if (m_profileNode) CommonLayer::removeChildRow(this, m_profileNode, 0.0f);
    m_profileNode = nullptr;
    m_skillNode = nullptr;
    m_nameLabel = nullptr;
}

void UserInfoLayer::removeMessages() {
    if (m_messageNode) CommonLayer::removeChildRow(this, m_messageNode, 0.0f);
    m_messageNode = nullptr;
}

// A refused profile is silent: the page stays empty.
void UserInfoLayer::doResponseTargetInfoGet(bool ok) {
    endLoading();
    if (!ok) return;
    if (getInt(jsonMember(GameData::getInstance()->m_profileDoc, "result_code")) == 0) {
        renderProfile();
    }
}

// Whatever came back, the list is drawn from what the news document holds.
void UserInfoLayer::doResponseNewsMsg(bool /*ok*/) {
    endLoading();
    removeMessages();
    m_messageNode = MessageLayer::create(kPageIndexNewsMsg, m_targetUserId);
    if (m_messageNode) {
        m_messageNode->setPosition(0.0f, 0.0f);
        CommonLayer::addChildRow(this, m_messageNode, 0.0f);
    }
    fitScrollView();
}

// --- Profile page -------------------------------------------------------------------------------

const rapidjson::Value& UserInfoLayer::targetInfo() {
    return jsonMember(GameData::getInstance()->m_profileDoc, "g_target_info");
}

const rapidjson::Value& UserInfoLayer::targetUserInfo() {
    return jsonMember(targetInfo(), "user_info");
}

void UserInfoLayer::renderProfile() {
    removeProfile();
    m_profileNode = CommonLayer::create(engine::Color4B(255, 0, 0, 0), kWidth, 0.0f);
    if (!m_profileNode) return;
    const rapidjson::Value& userInfo = targetUserInfo();
    const bool own = isOwnProfile();
    addIdentity(userInfo);
    if (!own && m_showActions) addActionButtons(userInfo);
    addRankIcon(userInfo);
    if (own) {
        ProfileRankBox::addTo(m_profileNode, getInt(jsonMember(userInfo, "rank")));
        addSkillBlock();
    }
    addAchievements();
    if (own) ProfileIncomeBlock::addTo(m_profileNode);
    addHoldings();
    m_profileNode->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, m_profileNode, 0.0f);
    fitScrollView();
}

void UserInfoLayer::addIdentity(const rapidjson::Value& userInfo) {
    const int32_t nation = getInt(jsonMember(userInfo, "nation_id"));
    engine::Sprite* portrait = spriteOrPlaceholder(NamePattern::numbered(kPortraitPattern, nation));
    portrait->setPosition(kPortraitPosition);
    portrait->setScale(kPortraitScale);
    CommonLayer::addChildRow(m_profileNode, portrait, kPortraitGap);

    m_nameLabel = ScreenLabel::bold(
        ScreenLabel::coloured(lineOnPage(GameData::getString_json(userInfo, "user_name"),
                                         textFont(), kNamePosition, m_profileNode),
                              ColorRole::kEmphasis));
    ScreenLabel::bold(lineOnPage(VtLangHandler::valueForKey("Lv.") + " " +
                                     std::to_string(getInt(jsonMember(userInfo, "level"))) + " " +
                                     GameData::getNationName(nation),
                                 textFont(), kLevelPosition, m_profileNode));
    engine::Label* trophy = ScreenLabel::bold(
        ScreenLabel::coloured(lineOnPage(GameData::getString_json(userInfo, "trophy"), kNumberFont,
                                         kTrophyPosition, m_profileNode),
                              engine::Color3B::YELLOW));
    engine::Sprite* icon = spriteOrPlaceholder(kTrophyIcon);
    icon->setScale(kTrophyIconScale);
    icon->setPosition(kTrophyIconX, trophy->getContentSize().height / 2.0f);
    trophy->addChild(icon);

    const rapidjson::Value& clan = jsonMember(userInfo, "clan_user_info");
    const int32_t clanId = clan.IsObject() ? getInt(jsonMember(clan, "clan_id")) : 0;
    engine::Label* clanLine =
        lineOnPage(clan.IsObject() ? GameData::getString_json(clan, "clan_name")
                                   : VtLangHandler::valueForKey("not_join_guild"),
                   textFont(), kClanPosition, m_profileNode);
    if (clanId != 0) ScreenLabel::bold(ScreenLabel::coloured(clanLine, ColorRole::kWin));
}

void UserInfoLayer::addActionButtons(const rapidjson::Value& userInfo) {
    const rapidjson::Value& clan = jsonMember(userInfo, "clan_user_info");
    const int32_t clanId = clan.IsObject() ? getInt(jsonMember(clan, "clan_id")) : 0;
    const std::string name = GameData::getString_json(userInfo, "user_name");
    const int32_t target = m_targetUserId;
    auto button = [this](const char* key, const char* image, CommonButton::Callback action) {
        return CommonButton::create(VtLangHandler::valueForKey(key), image,
                                    bindAlive(this, std::move(action)), kActionFontSize,
                                    m_targetUserId, true);
    };
    auto placeAt = [this](CommonButton* placed, float x) {
        if (!placed) return;
        placed->setPosition(x, placed->getContentSize().height / 2.0f);
        m_profileNode->addChild(placed);
    };
    if (clanId >= 1) {
        placeAt(button("Guild", kHeaderButtonImage,
                       [target, clanId](engine::Ref*) {
                           if (MainView* view = MainView::runningMainView())
                               view->visitGuild(clanId, target);
                       }),
                433.0f);
    }
    placeAt(button("Scout_N", kHeaderButtonImage,
                   [target](engine::Ref*) {
                       if (MainView* view = MainView::runningMainView()) view->showSpyPopup(target);
                   }),
            553.0f);
    CommonButton* attack = button("Attack", kRowButtonImage, [this, target](engine::Ref*) {
        BattleListView::requestBattle(std::to_string(target), this);
    });
    if (attack) {
        attack->setPosition(120.0f, attack->getContentSize().height / 2.0f);
        CommonLayer::addChildRow(m_profileNode, attack, kActionRowGap);
    }
    placeAt(button("WantedReward", kRowButtonImage,
                   [this](engine::Ref* sender) { clickWanted(sender); }),
            320.0f);
    placeAt(button("Alliance Revenge", kRowButtonImage,
                   [target, name](engine::Ref*) {
                       if (MainView* view = MainView::runningMainView())
                           view->showAllianceRevenge(target, name);
                   }),
            520.0f);
}

void UserInfoLayer::addRankIcon(const rapidjson::Value& userInfo) {
    engine::Sprite* icon = spriteOrPlaceholder(NamePattern::numbered(
        kRankPattern, GameData::getRank(getInt(jsonMember(userInfo, "rank")))));
    icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    icon->setScale(kRankIconScale);
    icon->setPosition(kRankIconX, m_nameLabel ? m_nameLabel->getPositionY() : 0.0f);
    m_profileNode->addChild(icon);
}

void UserInfoLayer::addAchievements() {
    ProfileAchievements::addTo(m_profileNode, jsonMember(targetInfo(), "achieve"),
                               bindAlive(this, &UserInfoLayer::clickAchieve));
}

void UserInfoLayer::addHoldings() {
    for (int type = 1; type <= kUnitTypes; ++type) renderUnitList(type);
    renderBuildingList(kShownGroup);
    renderWonderList(kShownGroup);
}

// --- Skill block --------------------------------------------------------------------------------

void UserInfoLayer::addSkillBlock() {
    m_skillNode = CommonLayer::create(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f);
    if (!m_skillNode) return;
    renderSkillPoint();
    m_skillNode->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(m_profileNode, m_skillNode, 0.0f);
    schedule(&UserInfoLayer::scheduleCheckSkillPoint, kSkillCheckSeconds);
}

void UserInfoLayer::renderSkillPoint() {
    if (!m_skillNode) return;
    m_shownSkillPoint = ProfileSkillBlock::render(m_skillNode, [] {
        if (MainView* view = MainView::runningMainView()) view->showSkillPoint();
    });
}

// While the Message tab shows there is no block, and nothing to redraw.
void UserInfoLayer::scheduleCheckSkillPoint(float /*dt*/) {
    if (m_skillNode && ProfileSkillBlock::skillPoints() != m_shownSkillPoint) renderSkillPoint();
}

// --- Achievements and holdings ------------------------------------------------------------------

void UserInfoLayer::clickAchieve(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    MainView* view = MainView::runningMainView();
    if (!node || !view) return;
    view->showInfoPopup(
        kInfoPopupAchieve,
        jsonMember(jsonMember(targetInfo(), "achieve"), std::to_string(node->getTag())), 0);
}

void UserInfoLayer::renderUnitList(int unitType) {
    ProfileHoldings::addUnits(m_profileNode, jsonMember(targetInfo(), "unit_list"), unitType,
                              bindAlive(this, [this](int type, int id) {
                                  // Another player's popup leaves out how many the player owns.
                                  const int flag = isOwnProfile() ? 0 : 1;
                                  if (MainView* view = MainView::runningMainView()) {
                                      view->showInfoPopup(kInfoPopupUnit,
                                                          holding("unit_list", type, id), flag);
                                  }
                              }));
}

void UserInfoLayer::renderBuildingList(int group) {
    ProfileHoldings::addBuildings(
        m_profileNode, jsonMember(targetInfo(), "building_list"), group, [](int type, int id) {
            if (MainView* view = MainView::runningMainView()) {
                view->showInfoPopup(kInfoPopupBuilding, holding("building_list", type, id), 0);
            }
        });
}

void UserInfoLayer::renderWonderList(int group) {
    ProfileHoldings::addWonders(
        m_profileNode, jsonMember(targetInfo(), "wonder_list"), group, [](int type, int id) {
            if (MainView* view = MainView::runningMainView()) {
                view->showInfoPopup(kInfoPopupWonder, holding("wonder_list", type, id), 0);
            }
        });
}

// --- Bounty -------------------------------------------------------------------------------------

int64_t UserInfoLayer::wantedAmount(int64_t multiple, int64_t level) {
    return multiple * level * kWantedStep;
}

int32_t UserInfoLayer::targetLevel() const {
    return getInt(jsonMember(targetUserInfo(), "level"));
}

int64_t UserInfoLayer::currentWantedAmount() const {
    return wantedAmount(m_wantedCount, targetLevel());
}

void UserInfoLayer::showWantedAmount() {
    if (engine::Label* label = m_wantedAmountLabel.get()) {
        label->setString(VtCommonUtils::addCommas(currentWantedAmount(), true));
    }
}

void UserInfoLayer::clickWanted(engine::Ref* /*sender*/) {
    MainView* view = MainView::runningMainView();
    if (!view) return;
    m_wantedCount = 1;
    WantedRewardPopup* popup =
        WantedRewardPopup::create(engine::Size(GameData::getInstance()->m_canvasWidth,
                                               GameData::getInstance()->m_canvasHeight),
                                  GameData::getString_json(targetUserInfo(), "user_name"),
                                  VtCommonUtils::addCommas(currentWantedAmount(), true),
                                  bindAlive(this, &UserInfoLayer::clickWantedCount),
                                  bindAlive(this, &UserInfoLayer::clickWantedRequest));
    if (!popup) return;
    m_wantedAmountLabel = popup->getAmountLabel();
    view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
    popup->popIn();
}

// The multiple never drops below 0, and rises only while the amount still fits 32 bits.
void UserInfoLayer::clickWantedCount(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int64_t next = std::max<int64_t>(static_cast<int64_t>(m_wantedCount) + node->getTag(), 0);
    const int64_t amount = wantedAmount(next, targetLevel());
    if (amount > INT32_MAX || amount < INT32_MIN) return;
    m_wantedCount = static_cast<int32_t>(next);
    showWantedAmount();
}

// Only a bounty the server can take is sent: from one step of 10000 up to what 32 bits hold.
void UserInfoLayer::clickWantedRequest(engine::Ref* sender) {
    const int64_t amount = currentWantedAmount();
    if (amount < kWantedStep || amount > INT32_MAX) return;
    MainView* view = MainView::runningMainView();
    if (!view) return;
    view->clickSenderUserObject(dynamic_cast<engine::Node*>(sender));
    view->loadingStart(true);
    GameData::getInstance()->getBattleWantedIns(
        bindAlive(this, &UserInfoLayer::responseWantedRequest), m_targetUserId,
        static_cast<int32_t>(amount));
}

void UserInfoLayer::responseWantedRequest(const std::string& text) {
    endLoading();
    rapidjson::Document answer;
    if (!AnswerParser::parse(answer, text) || !answer.IsObject()) {
        GameData::alertFailHttpRequest();
        return;
    }
    const int32_t code = getInt(jsonMember(answer, "result_code"));
    MainView* view = MainView::runningMainView();
    if (code == 0) {
        GameData* store = GameData::getInstance();
        rapidjson::Document& user = store->m_userDoc;
        const rapidjson::Value& changed = jsonMember(answer, "user_info");
        if (user.IsObject() && changed.IsObject()) {
            auto info = user.FindMember("g_user_info");
            if (info != user.MemberEnd()) store->mergeDocument(info->value, changed, user);
        }
        if (view) view->refresh_pTopUserInfoLayer();
    }
    if (view) view->renderCommonResult(code, GameData::getString_json(answer, "result_msg"));
}

// --- Raid, leader and hello message --------------------------------------------------------------

void UserInfoLayer::clickRaid(engine::Ref* sender) {
    auto* control = dynamic_cast<engine::Node*>(sender);
    if (!control) return;
    if (MainView* view = MainView::runningMainView()) view->clickRaid(control);
}

void UserInfoLayer::doResponseLeader(bool ok) {
    endLoading();
    if (!ok) return;
    const rapidjson::Value& info = GameData::getInstance()->userInfo();
    if (ProfileThumb* old = m_leaderThumb.get()) old->removeFromParentAndCleanup(true);
    m_leaderThumb = nullptr;
    if (m_profileNode) {
        ProfileThumb* thumb =
            ProfileThumb::create(getInt(jsonMember(info, "leader_unit_id")),
                                 getInt(jsonMember(info, "leader_unit_type")),
                                 getInt(jsonMember(info, "leader_unit_grade")),
                                 getInt(jsonMember(info, "leader_unit_plus")), false);
        if (thumb) {
            thumb->setPosition(kPortraitPosition);
            m_profileNode->addChild(thumb, 1);
            m_leaderThumb = thumb;
        }
    }
    const rapidjson::Document& user = GameData::getInstance()->m_userDoc;
    if (MainView* view = MainView::runningMainView()) {
        view->renderCommonResult(getInt(jsonMember(user, "result_code")),
                                 GameData::getString_json(user, "result_msg"));
    }
}

void UserInfoLayer::setHelloMsgBox(engine::EditBox* box) {
    m_helloMsgBox = box;
}

void UserInfoLayer::doRequestHelloMsgSet() {
    engine::EditBox* box = m_helloMsgBox.get();
    if (!box) return;
    m_helloMsgSent = TypedText::trimmed(box->getText());
    box->setText(m_helloMsgSent);
    startLoading();
    GameData::getInstance()->getOfficeHelloMsgSet(
        bindAlive(this, &UserInfoLayer::doResponseHelloMsgSet), m_helloMsgSent);
}

void UserInfoLayer::doResponseHelloMsgSet(bool ok) {
    endLoading();
    if (!ok) return;
    GameData* store = GameData::getInstance();
    if (getInt(jsonMember(store->m_commonDoc, "result_code")) != 0) return;
    rapidjson::Document answer(rapidjson::kObjectType);
    rapidjson::Value info(rapidjson::kObjectType);
    info.AddMember("hello_msg", rapidjson::Value(m_helloMsgSent.c_str(), answer.GetAllocator()),
                   answer.GetAllocator());
    answer.AddMember("g_user_info", info, answer.GetAllocator());
    store->mergeUserInfo(answer);
    if (engine::EditBox* box = m_helloMsgBox.get()) box->setText(m_helloMsgSent);
}
