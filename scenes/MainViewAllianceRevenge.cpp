// The alliance-revenge dialog: a player posted as a revenge target of the alliance, for cash.

#include <string>

#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "engine/Log.h"
#include "popups/AllianceRevengePopup.h"
#include "popups/FailurePopup.h"
#include "scenes/MainView.h"
#include "ui/CommonButton.h"

namespace {

constexpr int kResultCodeCash = 9004;

}  // namespace

engine::LayerColor* MainView::showAllianceRevenge(int targetUserId, const std::string& targetName) {
    GameData::playEffect(CommonButton::kClickSound);
    // The popup only calls this callback back; the request goes out from here, under the loading
    // overlay that responseAllianceRevengeRequest takes off again. targetName goes to the popup
    // alone, while the request carries just targetUserId.
    AllianceRevengePopup* popup = AllianceRevengePopup::create(
        getCanvasSize(), targetName, bindAlive(this, [this, targetUserId] {
            loadingStart(true);
            GameData::getInstance()->getBattleAllianceRevengeIns(
                bindAlive(this, &MainView::responseAllianceRevengeRequest), targetUserId);
        }));
    if (!popup) return nullptr;
    m_canvas->addChild(popup, kPopupZOrder);
    popup->popIn();
    return popup;
}

void MainView::clickAllianceRevengeRequest(engine::Ref* sender) {
    auto* control = dynamic_cast<engine::Node*>(sender);
    if (!control) return;
    // The tag is read before the popup goes: the popup holds the sender, so removing it can
    // destroy the control and the target id with it.
    const int targetUserId = control->getTag();
    clickSenderUserObject(control);
    loadingStart(true);
    GameData::getInstance()->getBattleAllianceRevengeIns(
        bindAlive(this, &MainView::responseAllianceRevengeRequest), targetUserId);
}

void MainView::responseAllianceRevengeRequest(const std::string& answer) {
    endRequest(true);
    rapidjson::Document parsed;
    // An answer that is not a JSON object gets the same alert as a failed transfer, and nothing is
    // merged.
    if (!AnswerParser::parse(parsed, answer) || !parsed.IsObject()) {
        GameData::alertFailHttpRequest();
        return;
    }
    const int code = getInt(GameData::getSubDictionary_json(parsed, "result_code"));
    if (code == kResultCodeCash) {
        engine::Log::print("RESULT_CODE_CASH");
        // The early return keeps renderCommonResult from adding a second popup over the shortage
        // one.
        showFailure(FailurePopup::kKindCash);
        GameData::getInstance()->mergeUserInfo(parsed);
        refresh_pTopUserInfoLayer();
        return;
    }
    // A refusal other than the cash shortage leaves the player's figures alone. Both it and code 0
    // go on to renderCommonResult.
    if (code == 0) {
        GameData::getInstance()->mergeUserInfo(parsed);
        refresh_pTopUserInfoLayer();
    }
    renderCommonResult(code, GameData::getString_json(parsed, "result_msg"));
}
