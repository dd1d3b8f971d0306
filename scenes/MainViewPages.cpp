// The main scene's own pages: the settings and help screen, the news and the world chat (after
// user/worldmsg). Every other page is registered by the area that owns its screen.

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "popups/NewsLayer.h"
#include "scenes/PageIndex.h"
#include "scenes/PageRegistry.h"
#include "scenes/SettingLayer.h"

namespace {

using namespace PageRows;

engine::Node* settingScreen(const PageCall& call) {
    return SettingLayer::create(call.page);
}

engine::Node* newsScreen(const PageCall& call) {
    return call.param < 0 ? NewsLayer::create(kPageIndexNewsBattle)
                          : NewsLayer::create(kPageIndexNewsBattle, call.param);
}

void requestWorldMsg(MainView& view, const PageCall&) {
    GameData::getInstance()->getWorldMsg(bindAlive(&view, &MainView::responseWorldMsg), 1, "");
}

[[maybe_unused]] const bool kRegistered = PageRegistry::add({
    {.page = kPageIndexOption,
     .highlight = Group::kHome,
     .build = settingScreen,
     .placement = kAdd},
    {.page = kPageIndexHelp, .highlight = Group::kHome, .build = settingScreen, .placement = kAdd},
    {.page = kPageIndexNewsBattle, .build = newsScreen, .placement = kAdd},
    {.page = kPageIndexWorldMsg, .highlight = Group::kHome, .request = requestWorldMsg},
});

}  // namespace
