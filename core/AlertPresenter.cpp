/*
 * Holds one process-wide alert function, which install replaces and show calls.
 */
#include "core/AlertPresenter.h"

#include <utility>

namespace {

AlertPresenter::Presenter& installed() {
    // Never deleted, so it stays usable while other statics are destroyed at exit.
    static AlertPresenter::Presenter* const presenter = new AlertPresenter::Presenter();
    return *presenter;
}

}  // namespace

void AlertPresenter::install(Presenter presenter) {
    installed() = std::move(presenter);
}

bool AlertPresenter::show(const std::string& title, const std::string& message, OnClose onClose) {
    const Presenter& presenter = installed();
    return presenter && presenter(title, message, std::move(onClose));
}
