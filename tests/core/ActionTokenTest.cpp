/*
 * Makes tokens for the game's actions under a fixed clock and key and reads them back with the
 * server's cipher, so that both ends are held to the same text. A token puts the Unix time first
 * and then its fields, joined by "::".
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ActionToken.h"
#include "engine/Clock.h"
#include "server/http/RequestCipher.h"
#include "tests/core/RequestTestFixture.h"

namespace {

// Tokens are read as the server reads them: deciphered with the shared key, then Base64-decoded.
class ActionTokenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EncryptUtil::setKey(requesttest::kCipherKey, requesttest::kCipherIv));
        // A fixed time lets the tests compare whole tokens.
        engine::Clock::setUnixTime(1700000000);
    }
    // The clock and the key are static and would otherwise stay set for tests that run later in
    // this process.
    void TearDown() override {
        engine::Clock::useSystemTime();
        EncryptUtil::clearKey();
    }

    gameserver::RequestCipher cipher{requesttest::kCipherKey, requesttest::kCipherIv};
};

TEST_F(ActionTokenTest, EveryFormStartsWithTheClockAndJoinsItsFields) {
    // Units are written one after another with no count or mark between them: 3::12::5 and then
    // 4::7::1.
    const std::vector<ActionToken::UnitOrder> twoUnits = {{3, 12, 5}, {4, 7, 1}};
    const struct {
        std::function<std::string()> make;
        const char* plain;
    } cases[] = {
        {[] { return ActionToken::buy("2", "11", 3); }, "1700000000::buy::2::11::3"},
        {[] { return ActionToken::sell("2", "11", 1); }, "1700000000::sell::2::11::1"},
        {[] { return ActionToken::buy(3, 12, 5); }, "1700000000::buy::3::12::5"},
        {[] { return ActionToken::sell(3, 12, -1); }, "1700000000::sell::3::12::-1"},
        {[] { return ActionToken::finish(6, 2, 1); }, "1700000000::finish::6::2::1"},
        {[] { return ActionToken::collect(6, 2, 1); }, "1700000000::collect::6::2::1"},
        {[] { return ActionToken::finish("40", "3", 1); }, "1700000000::finish::40::3::1"},
        {[] { return ActionToken::donation(); }, "1700000000::donation"},
        {[&] { return ActionToken::buyUnits(twoUnits); }, "1700000000::buy::3::12::5::4::7::1"},
        {[] { return ActionToken::buyUnits({}); }, "1700000000::buy"},
        {[] { return ActionToken::combine(901, 21, 22, 1); }, "1700000000::901::21::22::1"},
    };
    for (const auto& token : cases) {
        SCOPED_TRACE(token.plain);
        const std::string sent = token.make();
        EXPECT_EQ(cipher.decipherWithBase64(sent), token.plain);
        // What is sent is upper-case hexadecimal, without lower-case letters or separators.
        EXPECT_EQ(sent.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
}

TEST_F(ActionTokenTest, TheTimeIsTheClocksAtEachCall) {
    // Kept while the clock moves on: the time is part of the text from the call on, so this one
    // still reads 1700000000.
    const std::string first = ActionToken::donation();
    engine::Clock::advance(1);
    EXPECT_EQ(cipher.decipherWithBase64(ActionToken::donation()), "1700000001::donation");
    EXPECT_EQ(cipher.decipherWithBase64(first), "1700000000::donation");
}

}  // namespace
