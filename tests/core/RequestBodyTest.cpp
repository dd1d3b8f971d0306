/*
 * Pins how request bodies are put together: a text value is form-encoded as it fills its %s, an
 * integer is written in decimal, and a fragment built beforehand goes in unchanged. Placeholders
 * and values must agree in number, order and width, which is checked at compile time.
 */
#include "core/RequestBody.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RequestBodyTest, FormEncodingFollowsTheFormSerializer) {
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09*-._", "AZaz09*-._"},
        {"two words", "two+words"},
        {"a&b=c", "a%26b%3Dc"},
        {"1+1%", "1%2B1%25"},
        {"~/?#!'()", "%7E%2F%3F%23%21%27%28%29"},
        {"\xC3\xA9\xED\x95\x9C", "%C3%A9%ED%95%9C"},
        {"tab\tnew\nline", "tab%09new%0Aline"},
    };
    for (const auto& value : cases) {
        EXPECT_EQ(RequestBody::formEncode(value.text), value.encoded) << value.text;
    }
    // The length is given because a plain literal would end at the NUL; the byte has to come out
    // as %00.
    EXPECT_EQ(RequestBody::formEncode(std::string("a\0b", 3)), "a%00b");
}

TEST(RequestBodyTest, PlaceholdersTakeTheirValuesInOrder) {
    EXPECT_EQ(RequestBody::fill("device=%s&coin=%lld", std::string("AB12"), int64_t{-5000000000}),
              "device=AB12&coin=-5000000000");
    EXPECT_EQ(RequestBody::fill("x=%d&y=%i&z=%s", int32_t{-1}, int32_t{2}, "a b"),
              "x=-1&y=2&z=a+b");
    // A piece built by the body itself goes in as it is; its own values were encoded.
    const auto piece = RequestBody::fragment("&un=%s", "N&va");
    EXPECT_EQ(piece.text(), "&un=N%26va");
    // Encoding the piece a second time would turn its "%26" into "%2526".
    EXPECT_EQ(RequestBody::fill("item_id=%d%s", int32_t{14}, piece), "item_id=14&un=N%26va");
    EXPECT_EQ(RequestBody::fill("item_id=%d%s", int32_t{3}, RequestBody::fragment("")),
              "item_id=3");
}

TEST(RequestBodyTest, OnlyMatchingPlaceholdersAreAccepted) {
    using Slot = RequestBody::Slot;
    static_assert(
        RequestBody::matches("a=%d&b=%lld&c=%s", {Slot::kInt32, Slot::kInt64, Slot::kText}));
    static_assert(RequestBody::matches("a=%i", {Slot::kInt32}));
    static_assert(!RequestBody::matches("a=%d", {Slot::kInt64}));
    static_assert(!RequestBody::matches("a=%d&b=%d", {Slot::kInt32}));
    static_assert(!RequestBody::matches("a=%d", {Slot::kInt32, Slot::kInt32}));
    // Other conversions are refused, and so are "%%" and a lone "%", even with no values to fill.
    static_assert(!RequestBody::matches("a=%u", {Slot::kInt32}));
    static_assert(!RequestBody::matches("a=%%", {}));
    static_assert(!RequestBody::matches("a=%", {}));
    SUCCEED();
}

}  // namespace
