#pragma once

#include "core/RequestType.h"

#include <span>
#include <string_view>

// How the client takes an action's answer: stored into the document of the row's request type,
// with a yes/no outcome for the caller, or handed raw to the caller's text callback.
enum class AnswerKind { kYesNo, kText };

// One game-server action as the store's request operation sends it.
struct RequestRow {
    // The GameData member function that sends it.
    std::string_view operation;
    // Module and action after the context path: POST http://<host>/<context>/<action>.
    std::string_view action;
    AnswerKind answer;
    // The document a yes/no answer goes into; kRequestTypeData for a text answer.
    RequestType type;
    // The whole body before the common tail. The first "%s" is the device parameter; the other
    // placeholders take the operation's values in the body's order (RequestBody's rules).
    std::string_view bodyFormat;
};

// Every request operation of the store, one row each; the operations are made from these rows
// (GameDataRequests.cpp), so the table can be checked whole.
class RequestTable {
public:
    static std::span<const RequestRow> rows();
    // The row of a GameData operation ("getBankDo"), or null.
    static const RequestRow* find(std::string_view operation);
};
