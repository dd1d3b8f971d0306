// Result codes the screens hand to the main scene, turned into what the player sees.

#include <array>

#include "core/VtLangHandler.h"
#include "engine/Log.h"
#include "scenes/MainView.h"

namespace {

// The shortage codes and the popup kind each opens.
struct ShortageCode {
    int code;
    int kind;
    const char* logLine;  // null: nothing logged
};

constexpr std::array<ShortageCode, 8> kShortageCodes = {{
    {9000, 10, "RESULT_CODE_ENERGY"},
    {9001, 12, "RESULT_CODE_HEALTH"},
    {9002, 11, "RESULT_CODE_STAMINA"},
    {9003, 9, "RESULT_CODE_COIN"},
    {9004, 100, "RESULT_CODE_CASH"},
    {9006, 21, nullptr},
    {9008, 30, nullptr},
    {9010, 9010, nullptr},
}};

constexpr int kAllianceCountCode = 9005;

}  // namespace

void MainView::renderCommonResult(int code, const std::string& msg) {
    for (const ShortageCode& shortage : kShortageCodes) {
        if (shortage.code != code) continue;
        if (shortage.logLine) engine::Log::print("%s", shortage.logLine);
        showFailure(shortage.kind);
        return;
    }
    if (code == kAllianceCountCode) {
        alertMessage(VtLangHandler::valueForKey("failure"),
                     VtLangHandler::valueForKey("failure_alliance_count_title"));
        return;
    }
    const char* titleKey = code == 0 ? "success_title" : "failed_title";
    alertMessage(VtLangHandler::valueForKey(titleKey), msg);
}
