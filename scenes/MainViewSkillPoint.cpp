// The skill-point popup's requests: each skill raised one step or ten steps at a time through
// user/update_skill_point; the popup is rebuilt from g_user_info after every answer.

#include <array>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "engine/MenuItem.h"
#include "popups/SkillPointPopup.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/CommonButton.h"

namespace {

// The flags of user/update_skill_point, in the order the request takes them.
enum SkillFlag { kAddAttack, kAddDefense, kAddEnergy, kAddHealth, kAddStamina, kFlagCount };

// Closing the skill points or the level-up at this level leads on to the battle list, the
// next step of a new player.
constexpr int kLevelThatOpensBattle = 3;

}  // namespace

void MainView::showSkillPoint() {
    if (SkillPointPopup* open = m_skillPointPopup.get()) open->removeFromParent();
    refresh_pTopUserInfoLayer();
    SkillPointPopup* popup =
        SkillPointPopup::create(getCanvasSize(),
                                {bindAlive(this, &MainView::updateSkillPointAT),
                                 bindAlive(this, &MainView::updateSkillPointDF),
                                 bindAlive(this, &MainView::updateSkillPointHEALTH),
                                 bindAlive(this, &MainView::updateSkillPointENERGY),
                                 bindAlive(this, &MainView::updateSkillPointSTAMINA)},
                                bindAlive(this, &MainView::closeSkillPointPopup));
    if (!popup) return;
    m_canvas->addChild(popup, kPopupZOrder);
    m_skillPointPopup = popup;
    loadingEnd(nullptr);
    popup->popIn();
}

void MainView::renderSkillPointPopup(bool /*ok*/) {
    refresh_pTopUserInfoLayer();
    if (SkillPointPopup* popup = m_skillPointPopup.get()) popup->render();
    loadingEnd(nullptr);
}

void MainView::closeSkillPointPopup() {
    if (SkillPointPopup* popup = m_skillPointPopup.get()) popup->removeFromParentAndCleanup(true);
    m_skillPointPopup = nullptr;
    openBattleAtLevelThree();
}

int32_t MainView::playerLevel() {
    const rapidjson::Value& info =
        GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
    return GameData::getInt_json(info, "level");
}

void MainView::openBattleAtLevelThree() {
    if (playerLevel() == kLevelThatOpensBattle) movePage(kPageIndexBattle, false, -1, -1);
}

void MainView::updateSkillPointAT(engine::Ref* sender) {
    requestSkillPoint(sender, kAddAttack);
}

void MainView::updateSkillPointDF(engine::Ref* sender) {
    requestSkillPoint(sender, kAddDefense);
}

void MainView::updateSkillPointHEALTH(engine::Ref* sender) {
    requestSkillPoint(sender, kAddHealth);
}

void MainView::updateSkillPointENERGY(engine::Ref* sender) {
    requestSkillPoint(sender, kAddEnergy);
}

void MainView::updateSkillPointSTAMINA(engine::Ref* sender) {
    requestSkillPoint(sender, kAddStamina);
}

void MainView::requestSkillPoint(engine::Ref* sender, int flag) {
    loadingStart(true);
    GameData::playEffect(CommonButton::kClickSound);
    auto* button = dynamic_cast<engine::MenuItem*>(sender);
    if (button) button->setEnabled(false);
    const int count = button ? button->getTag() : SkillPointPopup::kOneStepTag;

    std::array<int, kFlagCount> flags{};
    flags[static_cast<size_t>(flag)] = 1;
    GameData::getInstance()->getOfficeSkillPointAdd(
        bindAlive(this, &MainView::responseSkillPoint), count, flags[kAddAttack],
        flags[kAddDefense], flags[kAddEnergy], flags[kAddHealth], flags[kAddStamina]);
}

void MainView::responseSkillPoint(bool ok) {
    renderSkillPointPopup(ok);
    // The popup already shows the unchanged figures; a refusal is also said.
    GameData* store = GameData::getInstance();
    if (!ok || store->getResultCode() == 0) return;
    renderCommonResult(store->getResultCode(),
                       GameData::getString_json(store->m_userDoc, "result_msg"));
}
