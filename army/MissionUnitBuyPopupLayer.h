#pragma once

#include <vector>

#include "army/BuyInfo.h"
#include "core/GameData.h"
#include "popups/PopupFrame.h"

namespace engine {
class Ref;
}  // namespace engine

// The purchase of the units a mission lacks: each missing kind with its portrait, name, the
// number missing and its coin cost, the total, and BUY, which buys them all with one
// unit/buy_sell_proc and takes the popup away at once; the answer goes to the callback. The
// client compares no price with the coin held: the server decides.
class MissionUnitBuyPopupLayer : public PopupFrame {
public:
    static MissionUnitBuyPopupLayer* create(const std::vector<BuyInfo>& buyInfos,
                                            GameData::DataCallback responseCallback);

    // The box pops in.
    void onEnter() override;
    void clickBuy(engine::Ref* sender);

    // The coin the units cost together.
    int64_t getTotalCost() const { return m_totalCost; }

protected:
    MissionUnitBuyPopupLayer() = default;

private:
    bool initWithEntries(const std::vector<BuyInfo>& buyInfos,
                         GameData::DataCallback responseCallback);
    // The entry's line at its place in the list; its cost, 0 for a unit the document lacks.
    int64_t addEntry(const BuyInfo& entry, int index);
    void addTotalPanel();

    std::vector<BuyInfo> m_buyInfos;
    GameData::DataCallback m_responseCallback;
    int64_t m_totalCost = 0;
};
