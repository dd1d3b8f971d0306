/*
 * Parses URL-encoded bodies and compares the decoded fields, in order and with repeats, against a
 * table, then checks how single fields are looked up by name. An empty body is a valid form
 * without fields, which differs from a refused one.
 */
#include "server/http/FormBody.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace gameserver {
namespace {

using Fields = std::vector<FormBody::Field>;

TEST(FormBodyTest, ParsesFieldsInOrderAndRefusesWhatIsNoForm) {
    const struct {
        std::string body;
        std::optional<Fields> fields;
    } cases[] = {
        {"device=X&coin=100", Fields{{"device", "X"}, {"coin", "100"}}},
        {"coin=-500&coin=5000000000", Fields{{"coin", "-500"}, {"coin", "5000000000"}}},
        {"", Fields{}},
        {"a=1&&b=2&", Fields{{"a", "1"}, {"b", "2"}}},
        {"msg=", Fields{{"msg", ""}}},
        {"msg=a%26b%3Dc+d%2B%C3%A9", Fields{{"msg", "a&b=c d+\xC3\xA9"}}},
        {"username=%26chr_type%3D9&chr_type=2",
         Fields{{"username", "&chr_type=9"}, {"chr_type", "2"}}},
        {"a=%7e%7E", Fields{{"a", "~~"}}},
        {"noequals", std::nullopt},
        {"=value", std::nullopt},
        {"a=%ZZ", std::nullopt},
        {"a=%4", std::nullopt},
        {"a=b c", std::nullopt},
        {"{\"device\":\"x\"}", std::nullopt},
        {"a=\x01", std::nullopt},
        {"a=\xC3\xA9", std::nullopt},
        {"a=1\r\nb=2", std::nullopt},
    };
    // Splitting comes before decoding: in username=%26chr_type%3D9 the escaped & and = stay inside
    // the value, so a name cannot add a second chr_type.
    for (const auto& c : cases) {
        const auto form = FormBody::parse(c.body);
        // This must stop the test on a mismatch, because *c.fields below needs a value.
        ASSERT_EQ(form.has_value(), c.fields.has_value()) << c.body;
        if (form) {
            EXPECT_EQ(form->fields(), *c.fields) << c.body;
        }
    }
}

TEST(FormBodyTest, UniqueRefusesMissingAndRepeatedFields) {
    const auto form = FormBody::parse("device=X&type=1&type=2");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->unique("device"), "X");
    // A repeated field looks like a missing one here; count tells them apart.
    EXPECT_FALSE(form->unique("type").has_value());
    EXPECT_FALSE(form->unique("value").has_value());
    EXPECT_EQ(form->count("type"), 2u);
}

}  // namespace
}  // namespace gameserver
