#pragma once

namespace gameserver {

// The result codes this server answers with. 0 and the shared shortage codes mean what the
// client expects of them; the server's own refusals are negative, so that a refused login can
// never read as an existing player (a login answers 1 or more for one).
enum ResultCode : int {
    kResultOk = 0,
    kResultExistingPlayer = 1,      // home/login of a known device
    kResultEnergy = 9000,           // not enough energy
    kResultHealth = 9001,           // not enough health
    kResultStamina = 9002,          // not enough stamina
    kResultCoin = 9003,             // not enough coin
    kResultCash = 9004,             // not enough cash
    kResultAllianceCount = 9005,    // no room for another alliance
    kResultTeamBattlePoint = 9006,  // no team battle points left
    kResultBuilder = 9007,          // no free builder
    kResultClanWarPoint = 9008,     // no clan war points left
    kResultOil = 9009,              // not enough oil

    kResultMalformedRequest = -1,  // the body is not a form
    kResultInvalidDevice = -2,     // the device parameter is missing or does not decipher
    kResultInvalidAction = -3,     // the action token does not decipher
    kResultUnknownAction = -4,     // no such route
    kResultNoPlayer = -5,          // the device has no player yet
    kResultInvalidParameter = -6,  // a field is missing, repeated or out of range
    kResultRefused = -7,           // the rules do not allow it (message says why)
    kResultStorageFailure = -8,    // the change could not be saved; nothing changed
};

}  // namespace gameserver
