#pragma once

#include <cstdint>
#include <optional>

// The coin figures of a building: the price of the next one, and the total price or refund of a
// quantity, each the sum of the next prices (or refunds) one by one, every tenth of the base per
// building owned. The client shows them; the server decides what is charged.
class BuildingPrice {
public:
    // coin x (1 + 0.1 x owned), rounded half away from zero; nullopt when it lies beyond 64 bits.
    static std::optional<int64_t> next(int64_t coin, int32_t owned);
    // (1 + 0.1 x (owned + 0.5 x (quantity - 1))) x (coin x quantity), truncated: the sum of the
    // quantity next prices. nullopt when coin x quantity, or the total, lies beyond 64 bits.
    static std::optional<int64_t> buyTotal(int64_t coin, int32_t owned, int32_t quantity);
    // (1 + 0.1 x (owned + 0.5 x (-quantity - 1))) x (refund x quantity), truncated: the sum of
    // the refunds of the quantity last bought. nullopt as for buyTotal.
    static std::optional<int64_t> sellTotal(int64_t refund, int32_t owned, int32_t quantity);
};
