/*
 * Fills one log past its limit in bytes and another past its limit in entries, and checks that the
 * newest entry stays.
 */
#include "server/http/RequestLog.h"

#include <gtest/gtest.h>

namespace gameserver {
namespace {

TEST(RequestLogCapacityTest, KeepsTheNewestEntriesWithinItsBounds) {
    RequestLog log;
    // Six more one-megabyte bodies than the byte limit can hold, so some entries have to go.
    const size_t bodies = RequestLog::kCapacityBytes / (1024 * 1024) + 6;
    for (size_t i = 0; i < bodies; ++i) {
        RequestLogEntry entry;
        entry.path = "/" + std::to_string(i);
        entry.body.assign(1024 * 1024, 'a');
        log.add(std::move(entry));
    }
    const auto entries = log.entries();
    // The count covers dropped entries too.
    EXPECT_EQ(log.count(), bodies);
    EXPECT_LE(entries.size() * 1024 * 1024, RequestLog::kCapacityBytes);
    EXPECT_EQ(entries.back().path, "/" + std::to_string(bodies - 1));

    RequestLog many;
    for (size_t i = 0; i < RequestLog::kCapacity + 3; ++i) many.add(RequestLogEntry{});
    EXPECT_EQ(many.entries().size(), RequestLog::kCapacity);
}

}  // namespace
}  // namespace gameserver
