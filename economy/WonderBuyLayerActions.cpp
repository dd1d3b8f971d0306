// The wonder tab's buttons and the answers of wonder/buy_sell_proc.

#include "core/ActionToken.h"
#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "economy/StoredRecord.h"
#include "economy/WonderBuyLayer.h"
#include "economy/WonderBuyPopupLayer.h"
#include "economy/WonderRow.h"
#include "engine/Log.h"
#include "scenes/MainView.h"

namespace {

constexpr int kResultCodeCoin = 9003;
constexpr int kResultCodeCash = 9004;
constexpr int kResultCodeBuilder = 9007;
constexpr const char* kHintSound = "sound/effect/hint.mp3";
// Every action on a wonder is one level.
constexpr int32_t kOneLevel = 1;

int32_t playerLevel() {
    return GameData::getInt_json(jsonMember(GameData::getInstance()->m_userDoc, "g_user_info"),
                                 "level");
}

}  // namespace

void WonderBuyLayer::clickBuy(int tag, int wonderType, int wonderId) {
    engine::Log::print("buyTag=%d", tag);
    switch (tag) {
        case WonderRow::kBuild:
        case WonderRow::kUpgrade:
            // Both actions open the same popup, which is given the wonder's type and id but not
            // which button was pressed.
            openPopup(wonderType, wonderId);
            break;
        case WonderRow::kFinish:
            askFinish(wonderType, wonderId);
            break;
        case WonderRow::kComplete:
            GameData::playEffect(kHintSound);
            // Sends the same kind of token as a confirmed Finish; the difference is that nothing
            // is asked first.
            sendAction(ActionToken::finish(wonderType, wonderId, kOneLevel));
            break;
        case WonderRow::kCollect:
            GameData::playEffect(kHintSound);
            sendAction(ActionToken::collect(wonderType, wonderId, kOneLevel));
            break;
        default:
            break;
    }
}

void WonderBuyLayer::openPopup(int32_t wonderType, int32_t wonderId) {
    MainView* view = MainView::runningMainView();
    if (!view) return;
    // The popup gets this tab's own answer handler, so a purchase made there updates the row, the
    // stored record and the builder counts just as the tab's buttons do.
    WonderBuyPopupLayer* popup =
        WonderBuyPopupLayer::create(0, std::to_string(wonderType), std::to_string(wonderId),
                                    bindAlive(this, &WonderBuyLayer::responseWonderBuy));
    if (!popup) return;
    popup->setPosition(0.0f, 0.0f);
    view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
    popup->enterAni();
}

void WonderBuyLayer::askFinish(int32_t wonderType, int32_t wonderId) {
    const rapidjson::Value& record = jsonMember(shownGroup(), std::to_string(wonderId));
    // Nothing is sent yet: the token is made and sent only when the player confirms. The lambda
    // holds copies of the type and id, because it runs after this call has returned.
    MainView::showConfirm(GameData::getString_json(record, "wonder_name"),
                          VtLangHandler::valueForKey("wonder_finish_?"),
                          bindAlive(this, [this, wonderType, wonderId] {
                              sendAction(ActionToken::finish(wonderType, wonderId, kOneLevel));
                          }));
}

void WonderBuyLayer::requestWonderBuy(engine::Node* popup, const std::string& action) {
    // Sent before the popup goes, because the action is a reference and may belong to the popup
    // being removed.
    sendAction(action);
    if (popup) popup->removeFromParentAndCleanup(true);
}

// Raises the overlay that responseWonderBuy takes down. Whoever calls this must leave the overlay
// to that handler.
void WonderBuyLayer::sendAction(const std::string& token) {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getWonderBuyInfo(bindAlive(this, &WonderBuyLayer::responseWonderBuy),
                                              token);
}

// Sorts the answer in stages: unreadable, refused, without a wonder, good. Each of the first three
// returns before any stored data is touched; only result code 0 together with a wonder_info object
// reaches applyAnswer. The overlay is ended ahead of all of them, so no outcome leaves it
// standing.
void WonderBuyLayer::responseWonderBuy(const std::string& answer) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    engine::Log::print("responseWonderBuy");
    rapidjson::Document parsed;
    // Valid JSON that is not an object, such as a bare number or a list, counts as a failed
    // request too, since members are looked up in it below.
    if (!AnswerParser::parse(parsed, answer) || !parsed.IsObject()) {
        GameData::alertFailHttpRequest();
        return;
    }
    const int code = GameData::getInt_json(parsed, "result_code");
    if (code != 0) {
        if (!view) return;
        // These two codes are passed on without the server's text, and the builder code opens its
        // own popup; any other code shows the result_msg of the answer.
        if (code == kResultCodeCoin || code == kResultCodeCash) {
            view->renderCommonResult(code, "");
        } else if (code == kResultCodeBuilder) {
            view->showBuilderPopup();
        } else {
            view->alertMessage(VtLangHandler::valueForKey("Error"),
                               GameData::getString_json(parsed, "result_msg"));
        }
        return;
    }
    // A success that names no wonder cannot say what changed: nothing is touched.
    const rapidjson::Value& wonder = jsonMember(parsed, "wonder_info");
    if (!wonder.IsObject()) {
        GameData::alertFailHttpRequest();
        return;
    }
    engine::Log::print("responseWonderBuy 1");
    applyAnswer(parsed, wonder);
}

void WonderBuyLayer::applyAnswer(const rapidjson::Document& answer,
                                 const rapidjson::Value& wonder) {
    // A wonder with no row on screen only misses the redraw; its answer is still merged and
    // counted below.
    if (const auto nodes =
            WonderRow::Nodes::find(m_nodes, GameData::getInt_json(wonder, "wonder_id"))) {
        WonderRow::redraw(*nodes, wonder, playerLevel());
    }
    // The user data is merged before the top bar is refreshed, so that the bar shows the figures
    // of this answer.
    GameData::getInstance()->mergeUserInfo(answer);
    if (MainView* view = MainView::runningMainView()) view->refresh_pTopUserInfoLayer();
    storeWonder(wonder);

    // Counted anew from the stored records instead of adjusted by one, which suits a start and a
    // finish alike. It relies on storeWonder having run: if two wonders were under way and the
    // answer sets is_progress to 0 for one, the count becomes 1. The total is not changed here.
    m_busyBuilders = 0;
    const rapidjson::Value& group = shownGroup();
    if (group.IsObject()) {
        for (const auto& member : group.GetObject()) {
            if (GameData::getInt_json(member.value, "is_progress") == 1) ++m_busyBuilders;
        }
    }
    showBuilders();
}

// A wonder of type 1 and id 3 is merged at wonder_list, "1", "3", whether the answer gives the
// type as 1 or "1". If the document has no such record, the answer is not added to it.
void WonderBuyLayer::storeWonder(const rapidjson::Value& wonder) {
    StoredRecord::merge(GameData::getInstance()->m_wonderDoc, "wonder_list",
                        StoredRecord::keyText(jsonMember(wonder, "wonder_type")),
                        std::to_string(GameData::getInt_json(wonder, "wonder_id")), wonder);
}
