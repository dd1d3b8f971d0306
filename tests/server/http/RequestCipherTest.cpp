/*
 * Checks the cipher that turns text into upper-case hexadecimal digits and back, using AES in CBC
 * mode with zero padding. Known answers pin down the algorithm, and round trips and refusals pin
 * down the format. The WithBase64 calls put a Base64 layer inside the encrypted text, while the
 * plain calls encrypt the text directly, so a value must be read with the call that matches how it
 * was written.
 */
#include "server/http/RequestCipher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gameserver {
namespace {

// Takes two digits at a time, so "2b7e" gives the bytes 0x2B and 0x7E. The input needs an even
// length: a last single digit would become a byte of its own.
std::string bytesFromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

const RequestCipher kCipher("TestKey-h4-0001!", "TestIv--h4-0001!");

TEST(RequestCipherTest, FirstBlockMatchesThePublishedKnownAnswers) {
    // FIPS-197 C.1 (a zero IV makes CBC's first block plain AES) and SP 800-38A F.2.1. The zero
    // padding adds a second block, so only the first 32 digits are the published ones.
    const RequestCipher fips(bytesFromHex("000102030405060708090a0b0c0d0e0f"),
                             std::string(16, '\0'));
    EXPECT_EQ(fips.encipher(bytesFromHex("00112233445566778899aabbccddeeff")).substr(0, 32),
              "69C4E0D86A7B0430D8CDB78070B4C55A");
    // The IV is not zero here, so this answer also depends on the IV being mixed into the first
    // block.
    const RequestCipher cbc(bytesFromHex("2b7e151628aed2a6abf7158809cf4f3c"),
                            bytesFromHex("000102030405060708090a0b0c0d0e0f"));
    EXPECT_EQ(cbc.encipher(bytesFromHex("6bc1bee22e409f96e93d7e117393172a")).substr(0, 32),
              "7649ABAC8119B246CEE98E9B12E9197D");
}

// Sizes are in hexadecimal digits, two per byte. Empty text and 15 bytes both fill one 16-byte
// block, giving 32 digits; 16 bytes leave no room for the zero byte, so a second block follows and
// gives 64.
TEST(RequestCipherTest, PadsToWholeBlocksWithAtLeastOneZeroByte) {
    EXPECT_EQ(kCipher.encipher("").size(), 32u);
    EXPECT_EQ(kCipher.encipher(std::string(15, 'a')).size(), 32u);
    EXPECT_EQ(kCipher.encipher(std::string(16, 'a')).size(), 64u);
    const std::string hex = kCipher.encipher("desktop host 1.0");
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    // The same text gives the same digits each time, which lets a device value be compared or
    // repeated.
    EXPECT_EQ(hex, kCipher.encipher("desktop host 1.0"));
}

TEST(RequestCipherTest, DeciphersWhatItEnciphers) {
    for (const std::string& text : std::vector<std::string>{
             "desktop host 1.0", "1700000000::buy::3::12::5", "id::token::tarvok2::en::1.5::gcm",
             "Gr\xC3\xBC\xC3\x9F Gott", std::string(300, 'x')}) {
        EXPECT_EQ(kCipher.decipherWithBase64(kCipher.encipherWithBase64(text)), text);
        EXPECT_EQ(kCipher.decipher(kCipher.encipher(text)), text);
    }
}

TEST(RequestCipherTest, RefusesWhatItDidNotEncipher) {
    // The 16 characters become 24 in Base64 and 32 with padding, so this holds 64 digits. The cuts
    // below therefore leave 31 digits, an odd number, and 16 digits, which are just 8 bytes.
    const std::string good = kCipher.encipherWithBase64("desktop host 1.0");
    std::string lower = good;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const RequestCipher other("OtherKey-000001!", "TestIv--h4-0001!");
    const struct {
        const char* what;
        std::string hex;
    } cases[] = {
        {"empty", ""},
        {"odd length", good.substr(0, 31)},
        {"half a block", good.substr(0, 16)},
        {"not hexadecimal", std::string(32, 'G')},
        {"lower case", lower},
        {"another key", other.encipherWithBase64("desktop host 1.0")},
        {"no Base64 inside", kCipher.encipher("not base64 text!")},
        {"a control character", kCipher.encipherWithBase64("a\x01z")},
        {"a zero byte inside", kCipher.encipherWithBase64(std::string("a\0z", 3))},
    };
    // The last two rows decrypt and decode properly but are refused for the control bytes in their
    // text.
    for (const auto& c : cases) {
        EXPECT_FALSE(kCipher.decipherWithBase64(c.hex).has_value()) << c.what;
    }
    // The plain call refuses control characters as well, even a tab.
    EXPECT_FALSE(kCipher.decipher(kCipher.encipher("tab\there")).has_value());
}

TEST(RequestCipherTest, Base64FollowsRfc4648) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(RequestCipher::base64Encode(plain), encoded);
        EXPECT_EQ(RequestCipher::base64Decode(encoded), plain);
    }
    // These cover missing or misplaced padding, a foreign character, and "Zh==", whose unused low
    // bits are not zero: it would decode to the same "f" as "Zg==".
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zh==", "Zm9v!A==", "=Zm9", "Zg==Zg=="}) {
        EXPECT_FALSE(RequestCipher::base64Decode(bad).has_value()) << bad;
    }
}

TEST(RequestCipherTest, KeyAndIvMustBeSixteenBytes) {
    // A wrong length does not throw: the object is built, valid() is false, encipher gives an
    // empty string and decipher gives no value.
    const RequestCipher shortKey("short", "TestIv--h4-0001!");
    EXPECT_FALSE(shortKey.valid());
    EXPECT_EQ(shortKey.encipher("x"), "");
    EXPECT_FALSE(shortKey.decipher(kCipher.encipher("x")).has_value());
    // The IV here has 17 bytes, so too long is refused like too short.
    EXPECT_FALSE(RequestCipher("TestKey-h4-0001!", "TestIv--h4-0001!!").valid());
}

}  // namespace
}  // namespace gameserver
