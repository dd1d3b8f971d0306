#pragma once

#include <functional>
#include <string>

// How the store shows its alerts on the running scene without knowing the screen classes: the
// scene root (ui/Common) installs the function that finds the running root layer and shows a
// one-button alert on it.
class AlertPresenter {
public:
    using OnClose = std::function<void()>;
    // Returns false when nothing could be shown (no root layer running).
    using Presenter =
        std::function<bool(const std::string& title, const std::string& message, OnClose onClose)>;

    static void install(Presenter presenter);
    // False when no presenter is installed or it could show nothing.
    static bool show(const std::string& title, const std::string& message, OnClose onClose = {});
};
