#pragma once

#include <cstdint>
#include <span>
#include <string>

// The token of a spending or collecting action, sent as the form field `action`: a plain text
// that starts with the Unix time of the engine's clock in whole seconds and joins the action's
// fields with "::" (for most actions a verb first), Base64-encoded, then enciphered with the
// request cipher: EncryptUtil::Encrypt(EncryptUtil::base64_encode(plain text)).
//
// The forms, with who sends them:
//   "<time>::buy::<id>::<id>::<count>", "...::sell::..."  buildings, wonders, clan wonders
//   "<time>::finish::<type>::<wonder>::1", "...::collect::..."  wonder completion, collection
//   "<time>::finish::<id>::<id>::1"  clan-wonder completion
//   "<time>::donation"  clan donation
//   "<time>::buy::<type>::<unit>::<count>", "...::sell::..."  unit purchase and sale
//   "<time>::buy" then "::<type>::<unit>::<count>" per unit  the mission screen's unit purchase
//   "<time>::<user>::<first>::<second>::<payment>"  unit combine and fusion (no verb)
class ActionToken {
public:
    // One unit bought on the mission screen.
    struct UnitOrder {
        int32_t unitType;
        int32_t unitId;
        int32_t count;
    };

    // Purchase and sale of a building, a wonder or a clan wonder, by two identifiers as text.
    static std::string buy(const std::string& first, const std::string& second, int32_t count);
    static std::string sell(const std::string& first, const std::string& second, int32_t count);
    // Purchase and sale of units by unit type and unit id.
    static std::string buy(int32_t unitType, int32_t unitId, int32_t count);
    static std::string sell(int32_t unitType, int32_t unitId, int32_t count);
    // Completion and collection of a wonder by its type and id (count is 1).
    static std::string finish(int32_t wonderType, int32_t wonderId, int32_t count);
    static std::string collect(int32_t wonderType, int32_t wonderId, int32_t count);
    // Completion of a clan wonder by two identifiers as text (count is 1).
    static std::string finish(const std::string& first, const std::string& second, int32_t count);
    static std::string donation();
    // Several units at once; no unit gives "<time>::buy".
    static std::string buyUnits(std::span<const UnitOrder> units);
    // payment: 0 coin or oil, 1 cash.
    static std::string combine(int32_t userId, int32_t firstUnit, int32_t secondUnit,
                               int32_t payment);
};
