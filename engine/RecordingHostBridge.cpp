/*
 * Answers host calls from texts set beforehand and logs each call in order. The getters share one
 * lookup, while the other calls log their arguments as texts in parameter order. Marking a method
 * as missing has no effect here: calling it is still logged and answered.
 */
#include "engine/RecordingHostBridge.h"

#include <algorithm>

namespace engine {

std::string RecordingHostBridge::answer(Method method) {
    m_calls.push_back({method, {}});
    const auto found = m_answers.find(method);
    // A method without a set answer gives an empty text, and looking it up adds no entry to the
    // table.
    return found == m_answers.end() ? std::string() : found->second;
}

std::string RecordingHostBridge::getDeviceID() {
    return answer(Method::GetDeviceID);
}

std::string RecordingHostBridge::getDeviceParam() {
    return answer(Method::GetDeviceParam);
}

std::string RecordingHostBridge::getRemoteNotificationToken() {
    return answer(Method::GetRemoteNotificationToken);
}

void RecordingHostBridge::scheduleNotification(int32_t id, int64_t delaySeconds,
                                               const std::string& title,
                                               const std::string& message) {
    // Tests read these by position: id 7 with a delay of 60 seconds starts with the texts 7 and
    // 60.
    m_calls.push_back({Method::ScheduleNotification,
                       {std::to_string(id), std::to_string(delaySeconds), title, message}});
}

bool RecordingHostBridge::copyToClipboard(const std::string& label, const std::string& text) {
    m_calls.push_back({Method::CopyToClipboard, {label, text}});
    return true;
}

std::vector<RecordingHostBridge::Call> RecordingHostBridge::callsOf(Method method) const {
    std::vector<Call> found;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(found),
                 [method](const Call& call) { return call.method == method; });
    return found;
}

}  // namespace engine
