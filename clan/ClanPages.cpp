// The clan's pages of the main scene: the guild screen's tabs (the hall, chat, management and
// wonders after their data) and another guild's page (after clan/info).

#include <algorithm>
#include <string>

#include "clan/GuildInfoLayer.h"
#include "clan/GuildLayer.h"
#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "scenes/PageIndex.h"
#include "scenes/PageRegistry.h"

namespace {

using namespace PageRows;

// Also the screen the guild answers' handlers make, with no param.
engine::Node* guildScreen(const PageCall& call) {
    return GuildLayer::create(call.page, std::max(call.param, 0));
}

void requestGuildMain(MainView& view, const PageCall&) {
    GameData::getInstance()->getGuildInfo(bindAlive(&view, &MainView::responseGuildMain));
}

void requestGuildChat(MainView& view, const PageCall&) {
    GameData::getInstance()->getGuildChat(bindAlive(&view, &MainView::responseGuildChat));
}

void requestGuildManage(MainView& view, const PageCall&) {
    GameData::getInstance()->getGuildManage(bindAlive(&view, &MainView::responseGuildManage));
}

void requestGuildWonder(MainView& view, const PageCall&) {
    GameData::getInstance()->getGuildWonder(bindAlive(&view, &MainView::responseGuildWonder));
}

// Another guild's page from its clan/info answer text; one that does not parse keeps the screen.
void responseGuildPage(MainView& view, int clanId, int backPage, const std::string& answer) {
    rapidjson::Document document;
    if (!AnswerParser::parse(document, answer)) {
        GameData::alertFailHttpRequest();
        view.loadingEnd(nullptr);
        return;
    }
    view.replaceScreen(Group::kHome, kAdd,
                       [&] { return GuildInfoLayer::create(clanId, backPage, answer); });
    view.loadingEnd(nullptr);
}

// Another guild's page: param is the clan id, param2 the page to go back to.
void requestGuildPage(MainView& view, const PageCall& call) {
    GameData::getInstance()->getTargetGuildInfo(
        bindAlive(&view,
                  [&view, clanId = call.param, backPage = call.param2](const std::string& answer) {
                      responseGuildPage(view, clanId, backPage, answer);
                  }),
        call.param);
}

[[maybe_unused]] const bool kRegistered = PageRegistry::add({
    {.page = kPageIndexGuildMain,
     .request = requestGuildMain,
     .build = guildScreen,
     .placement = kRow},
    {.page = kPageIndexGuildChat,
     .request = requestGuildChat,
     .build = guildScreen,
     .placement = kRow},
    {.page = kPageIndexGuildSearch,
     .highlight = Group::kHome,
     .build = guildScreen,
     .placement = kAdd},
    {.page = kPageIndexGuildManage,
     .highlight = Group::kHome,
     .request = requestGuildManage,
     .build = guildScreen,
     .placement = kRow},
    {.page = kPageIndexGuildInfo, .highlight = Group::kHome, .request = requestGuildPage},
    {.page = kPageIndexGuildRanking,
     .highlight = Group::kHome,
     .build = guildScreen,
     .placement = kRow},
    {.page = kPageIndexGuildWonder,
     .request = requestGuildWonder,
     .build = guildScreen,
     .placement = kRow},
});

}  // namespace
