/*
 * Shared steps for finishing a clan request: closing the overlay, parsing the answer and showing a
 * refusal.
 */
#include "clan/ClanAnswers.h"

#include "clan/ClanDocuments.h"
#include "core/AnswerParser.h"
#include "core/GameData.h"
#include "scenes/MainView.h"

MainView* ClanAnswers::endRequest(engine::Node* closing) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(closing);
    return view;
}

bool ClanAnswers::refusalShown(const rapidjson::Value& document) {
    const int code = ClanDocuments::integer(document, "result_code");
    if (code == 0) return false;
    // Without a main scene nothing is shown, but the answer still counts as refused.
    if (MainView* view = MainView::runningMainView()) {
        view->renderCommonResult(code, ClanDocuments::text(document, "result_msg"));
    }
    return true;
}

bool ClanAnswers::parseAnswer(const std::string& answer, rapidjson::Document& parsed) {
    // Valid JSON that is not an object, such as [], fails too.
    if (AnswerParser::parse(parsed, answer) && parsed.IsObject()) return true;
    GameData::alertFailHttpRequest();
    return false;
}
