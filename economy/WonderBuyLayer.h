#pragma once

#include <cstdint>
#include <string>

#include "core/BuilderPrice.h"
#include "core/Json.h"
#include "economy/WonderRow.h"
#include "ui/CommonLayer.h"
#include "ui/NamedNodes.h"

namespace engine {
class Label;
}  // namespace engine

// The Wonder tab of the buildings screen: the builders free, at work and owned, then one row per
// wonder of group 1 (WonderRow), with a one-second tick that moves the construction bars and the
// collect countdowns on. Build and Upgrade open the wonder popup (WonderBuyPopupLayer); Finish
// asks first and Complete and Collect send at once; every answer of wonder/buy_sell_proc comes
// to responseWonderBuy, which redraws that wonder's row and stores its new state.
class WonderBuyLayer : public CommonLayer {
public:
    static constexpr int kGroup = 1;
    static constexpr int32_t kBuilderItemId = BuilderPrice::kItemId;

    static WonderBuyLayer* create();
    ~WonderBuyLayer() override;

    // wonder/main behind the loading overlay; renderList builds the list from its answer.
    void requestWonderList();
    // The whole list anew from the stored documents, and the tick (re)started; with ok false
    // only the overlay goes.
    void renderList(bool ok);
    void scheduleWonderTimer(float);
    // A row's button: WonderRow's actions (0 Build, 1 Upgrade, 2 Finish, 3 Complete, 4 Collect).
    void clickBuy(int tag, int wonderType, int wonderId);
    // Sends an action token behind the loading overlay, answered by responseWonderBuy, and
    // removes the popup it came from (when one is given); nothing calls it.
    void requestWonderBuy(engine::Node* popup, const std::string& action);
    // Every answer of wonder/buy_sell_proc, this tab's and the popup's.
    void responseWonderBuy(const std::string& answer);

    engine::Node* getList() const { return m_list; }
    const NamedNodes& getNodes() const { return m_nodes; }
    int32_t getTotalBuilders() const { return m_totalBuilders; }
    int32_t getBusyBuilders() const { return m_busyBuilders; }

protected:
    WonderBuyLayer() = default;

private:
    bool initScreen();
    void removeList();
    void countBuilders();
    void addHeader();
    void addDescription();
    // "<caption>: " as a row with a count beside it; returns the count's label.
    engine::Label* addCountRow(const char* captionKey, engine::Color3B colour);
    void addWonderRows();
    void showBuilders();
    // The group shown, in the wonder document.
    const rapidjson::Value& shownGroup() const;
    void openPopup(int32_t wonderType, int32_t wonderId);
    void askFinish(int32_t wonderType, int32_t wonderId);
    void sendAction(const std::string& token);
    // A good answer's wonder, stored and its row redrawn.
    void applyAnswer(const rapidjson::Document& answer, const rapidjson::Value& wonder);
    void storeWonder(const rapidjson::Value& wonder);

    // The colour layer of every row, replaced at every build; a child.
    engine::Node* m_list = nullptr;
    int m_group = kGroup;
    NamedNodes m_nodes;
    // What the tick touches on each row, by wonder id; emptied whenever the list is built.
    WonderRow::TickCache m_tickNodes;
    int32_t m_totalBuilders = 1;
    int32_t m_busyBuilders = 0;
    // Children of the list.
    engine::Label* m_busyLabel = nullptr;
    engine::Label* m_totalLabel = nullptr;
    engine::Label* m_summary = nullptr;
};
