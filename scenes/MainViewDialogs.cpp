// The main scene's shared dialogs: the info card, the achievement and level-up popups with the
// review prompt, the yes-or-no question and the builder offer.

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "core/VtLibHandler.h"
#include "engine/Application.h"
#include "popups/AchieveInfoPopup.h"
#include "popups/BuilderPopup.h"
#include "popups/ConfirmPopup.h"
#include "popups/InfoPopup.h"
#include "popups/LevelUpPopup.h"
#include "scenes/MainView.h"

namespace {

// The review is asked for at every level that is a multiple of this.
constexpr int32_t kReviewLevelStep = 10;
constexpr const char* kClipboardLabel = "AllianceCode";

}  // namespace

// Returns null, with nothing added to the canvas, when the popup cannot be made. Otherwise the
// canvas holds it, and the returned pointer is only for reaching it while it is open.
engine::LayerColor* MainView::showInfoPopup(int kind, const rapidjson::Value& record, int flag) {
    InfoPopup* popup = InfoPopup::create(getCanvasSize(), kind, record, flag);
    if (!popup) return nullptr;
    m_canvas->addChild(popup, kOverlayZOrder);
    popup->popIn();
    return popup;
}

engine::LayerColor* MainView::showAchieveInfo(const rapidjson::Value& record,
                                              std::function<void()> onClose) {
    AchieveInfoPopup* popup = AchieveInfoPopup::create(getCanvasSize(), record, std::move(onClose));
    if (!popup) return nullptr;
    m_canvas->addChild(popup, kOverlayZOrder);
    popup->popIn();
    return popup;
}

// The two callbacks carry the follow-ups, skill points and the level-three battle step, so neither
// runs until the popup calls it. The review offer comes last: its question has the same z-order
// and is added after the level-up popup.
engine::LayerColor* MainView::showLevelUp() {
    LevelUpPopup* popup =
        LevelUpPopup::create(getCanvasSize(), bindAlive(this, [this] { showSkillPoint(); }),
                             bindAlive(this, [this] { openBattleAtLevelThree(); }));
    if (!popup) return nullptr;
    m_canvas->addChild(popup, kPopupZOrder);
    popup->popIn();
    GameData::playEffect(LevelUpPopup::kSound);
    offerReview();
    return popup;
}

void MainView::offerReview() {
    const int32_t level = playerLevel();
    // Level 20 leaves remainder 0 and gets the question; level 23 leaves 3 and does not. Once the
    // review is marked as written, no level asks again.
    if (GameData::getReviewWritten() || level % kReviewLevelStep != 0) return;
    const rapidjson::Value& info =
        GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
    // The code is copied before the question appears, so it is on the clipboard whichever answer
    // the player gives.
    VtLibHandler::copyToClipboard(kClipboardLabel, GameData::getString_json(info, "user_code"));
    showConfirm(VtLangHandler::valueForKey("go_review"),
                VtLangHandler::valueForKey("go_review_desc"),
                bindAlive(this, [this] { goReview(nullptr); }));
}

// Marks the review as written before opening the link, so agreeing is enough to end the prompts,
// whether or not the page opens.
void MainView::goReview(engine::Node* /*sender*/) {
    GameData::setReviewWritten(true);
    // The link came from the server check; the opener takes only http and https links.
    engine::Application::instance().openURL(GameData::getInstance()->m_serverCheckLink);
}

engine::LayerColor* MainView::showConfirm(const std::string& title, const std::string& text,
                                          std::function<void()> onOk, const std::string& okText,
                                          const std::string& cancelText) {
    // The dialog goes on the canvas of the main view that is running. When there is none, nothing
    // is shown, null is returned and onOk is dropped without being called, so a caller must not
    // count on an answer.
    MainView* view = runningMainView();
    if (!view) return nullptr;
    ConfirmPopup* popup = ConfirmPopup::create(view->getCanvasSize(), title, text, std::move(onOk),
                                               okText, cancelText);
    if (!popup) return nullptr;
    view->m_canvas->addChild(popup, kPopupZOrder);
    popup->popIn();
    return popup;
}

// Opening the popup buys nothing: the purchase is sent only when the popup runs its callback. The
// answer handler is bound separately because it runs later still, when the view may have gone.
engine::LayerColor* MainView::showBuilderPopup() {
    BuilderPopup* popup = BuilderPopup::create(
        getCanvasSize(),
        GameData::getSubDictionary_json(GameData::getInstance()->m_shopDoc, "shop_data"),
        bindAlive(this, [this] {
            sendPurchase(BuilderPopup::kBuilderItemId,
                         bindAlive(this, &MainView::doResponseBuyBuilderItem));
        }));
    if (!popup) return nullptr;
    m_canvas->addChild(popup, kOverlayZOrder);
    popup->popIn();
    return popup;
}
