#pragma once

#include <string>

#include "core/Json.h"

class MainView;

namespace engine {
class Node;
}  // namespace engine

// The end of a clan request and what the clan screens do with its answer.
class ClanAnswers {
public:
    // The end of a clan request: the loading overlay goes, and `closing` (a popup that closes
    // with it) when not null. The main scene, or null without one.
    static MainView* endRequest(engine::Node* closing = nullptr);
    // A stored answer that refuses (a result_code other than 0) has its result shown through the
    // main scene; true then.
    static bool refusalShown(const rapidjson::Value& document);
    // A text answer into `parsed`; false, with the transport alert shown, when it does not parse.
    static bool parseAnswer(const std::string& answer, rapidjson::Document& parsed);
};
