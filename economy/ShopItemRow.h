#pragma once

#include <functional>

#include "engine/Scale9Sprite.h"

namespace engine {
class Label;
}  // namespace engine

// One item of the shop on the content box: picture, name, description, price (struck through
// when discounted), how many the player holds, the radar's time left, and Buy. Buy asks first
// and then buys one through shop/buy_item; the special items 14 to 17 open ShopSpItemPopup
// instead. After a purchase the row keeps its held count (and the builder's next price)
// current and calls its refresh callback.
class ShopItemRow : public engine::Scale9Sprite {
public:
    static constexpr int kRadarItemId = 7;

    // The row of entry `index` of the shop document's shop_data; null when the box picture
    // cannot be read.
    static ShopItemRow* create(unsigned index, std::function<void()> onBought);

    // Starts the radar's countdown when the row shows the radar with time left.
    void onEnter() override;
    void scheduleRadarTime(float);
    void doBuyItem();
    void doResponseBuyItem(bool ok);
    // Uses one of the row's item (shop/use_item); nothing calls it. Its answer redraws the top
    // bar when the last result code is 0.
    void doUseItem();
    void doResponseUseItem(bool ok);

    int getItemId() const { return m_itemId; }
    engine::Label* getHoldLabel() const { return m_holdLabel; }
    engine::Label* getPriceLabel() const { return m_priceLabel; }
    engine::Label* getRadarLabel() const { return m_radarLabel; }

protected:
    ShopItemRow() = default;

private:
    bool initRow(unsigned index, std::function<void()> onBought);
    void addName(const std::string& name);
    void addPrice(int64_t price, int64_t original, int32_t discountRate);
    void addDescription(const std::string& description);
    void addRadarLabel(int32_t seconds);
    void addHoldLabel(int32_t count);
    void addBuyButton(int32_t count);
    // Whether the row offers the item at a price (and so Buy): not to a player holding every
    // builder, nor a one-time item to a player who has it.
    bool isOffered(int32_t count) const;
    void confirmPurchase();

    unsigned m_index = 0;
    int m_itemId = 0;
    // Children of the row, or null where the row has none.
    engine::Label* m_holdLabel = nullptr;
    engine::Label* m_priceLabel = nullptr;
    engine::Label* m_radarLabel = nullptr;
    std::function<void()> m_onBought;
};
