/*
 * Keeps three independent pieces of state: the answers, the set of methods reported as missing,
 * and the call log. A test fills the first two before running the code under test, then reads the
 * log.
 */
#pragma once

#include "engine/HostBridge.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// A host bridge for tests: answers what the test sets, can lack methods, and records every call
// with its arguments as texts.
class RecordingHostBridge : public HostBridge {
public:
    struct Call {
        Method method;
        // In parameter order; empty for the getters, which take none.
        std::vector<std::string> arguments;
    };

    // A second answer for the same method replaces the first.
    void setAnswer(Method method, std::string answer) { m_answers[method] = std::move(answer); }
    void removeMethod(Method method) { m_missing.insert(method); }

    // Asking is not recorded, so the log holds only real calls.
    bool hasMethod(Method method) const override { return m_missing.count(method) == 0; }
    std::string getDeviceID() override;
    std::string getDeviceParam() override;
    std::string getRemoteNotificationToken() override;
    void scheduleNotification(int32_t id, int64_t delaySeconds, const std::string& title,
                              const std::string& message) override;
    bool copyToClipboard(const std::string& label, const std::string& text) override;

    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<Call> callsOf(Method method) const;
    // Drops the log only; set answers and removed methods stay in force.
    void clearCalls() { m_calls.clear(); }

private:
    std::string answer(Method method);

    std::map<Method, std::string> m_answers;
    std::set<Method> m_missing;
    std::vector<Call> m_calls;
};

}  // namespace engine
