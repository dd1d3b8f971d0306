/*
 * Checks the cipher, Base64 and text formatting helpers of EncryptUtil against published vectors
 * and against an independent decryption through OpenSSL. The cipher tests share a fixture, since
 * the key and the initialisation vector are static state: setKey must succeed before Encrypt gives
 * anything, and clearKey takes the state away again. What Encrypt returns is upper-case
 * hexadecimal, which decipher turns back into bytes and decrypts with the padding left visible.
 * The Base64 and formatting tests need no key and run without the fixture.
 */
#include "core/Base64Encoder.h"
#include "core/EncryptUtil.h"

#include "engine/Log.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

namespace {

// Made-up settings; the real ones come from the configuration.
constexpr char kTestKey[] = "TestCipherKey-01";
// Key and vector are 16 characters each, the sizes AES-128 and its block ask for.
constexpr char kTestIv[] = "0123456789abcdef";

// Takes two digits at a time, so "0a0b" gives the bytes 10 and 11. An odd last digit is dropped,
// and std::stoi throws on a pair that does not start with a hexadecimal digit.
std::string bytesFromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Undoes the cipher the way the game server does: hexadecimal, then AES-128-CBC without padding.
std::string decipher(const std::string& hex, const std::string& key, const std::string& iv) {
    const std::string cipher = bytesFromHex(hex);
    // EVP_DecryptUpdate may write up to a block more than it is given, hence the 16 spare bytes.
    std::vector<unsigned char> plain(cipher.size() + 16);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(context, EVP_aes_128_cbc(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    // With padding on, the final step would look for PKCS padding and fail on the zero bytes. Off,
    // they stay in the result for the tests to count.
    EVP_CIPHER_CTX_set_padding(context, 0);
    int written = 0;
    int finalWritten = 0;
    EVP_DecryptUpdate(context, plain.data(), &written,
                      reinterpret_cast<const unsigned char*>(cipher.data()),
                      static_cast<int>(cipher.size()));
    // Writes behind what the update left. For whole blocks without padding it adds nothing, so
    // finalWritten stays 0.
    EVP_DecryptFinal_ex(context, plain.data() + written, &finalWritten);
    EVP_CIPHER_CTX_free(context);
    return std::string(plain.begin(), plain.begin() + written + finalWritten);
}

class EncryptUtilTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running with no key.
    void SetUp() override { ASSERT_TRUE(EncryptUtil::setKey(kTestKey, kTestIv)); }
    void TearDown() override { EncryptUtil::clearKey(); }
};

TEST_F(EncryptUtilTest, AesKnownAnswerOfFips197AppendixC1) {
    // Replaces the fixture's key. CBC combines the first block with the vector by exclusive or, so
    // a vector of zeros leaves plain AES for that block.
    ASSERT_TRUE(EncryptUtil::setKey(bytesFromHex("000102030405060708090a0b0c0d0e0f"),
                                    std::string(16, '\0')));
    const std::string result =
        EncryptUtil::Encrypt(bytesFromHex("00112233445566778899aabbccddeeff"));
    ASSERT_EQ(result.size(), 64u);  // the block and one block of zero padding
    EXPECT_EQ(result.substr(0, 32), "69C4E0D86A7B0430D8CDB78070B4C55A");
}

// The second expected block depends on the first cipher block, so it matches only if the chaining
// is right. 32 bytes of text gain a whole block of padding: 48 bytes, 96 digits.
TEST_F(EncryptUtilTest, CbcChainOfSp80038aF21) {
    ASSERT_TRUE(EncryptUtil::setKey(bytesFromHex("2b7e151628aed2a6abf7158809cf4f3c"),
                                    bytesFromHex("000102030405060708090a0b0c0d0e0f")));
    const std::string result = EncryptUtil::Encrypt(
        bytesFromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"));
    ASSERT_EQ(result.size(), 96u);
    EXPECT_EQ(result.substr(0, 32), "7649ABAC8119B246CEE98E9B12E9197D");
    EXPECT_EQ(result.substr(32, 32), "5086CB9B507219EE95DB113A917678B2");
}

TEST_F(EncryptUtilTest, PadsWithAtLeastOneZeroByteToAWholeBlock) {
    // The length follows (length / 16 + 1) * 32: 15 bytes still fit one block with one zero, while
    // 16 need a second block made of padding alone.
    const struct {
        std::size_t length;
        std::size_t hexLength;
    } cases[] = {{0, 32}, {1, 32}, {15, 32}, {16, 64}, {17, 64}, {31, 64}, {32, 96}};
    for (const auto& c : cases) {
        const std::string text(c.length, 'a');
        const std::string result = EncryptUtil::Encrypt(text);
        EXPECT_EQ(result.size(), c.hexLength) << c.length;
        EXPECT_EQ(result.find_first_not_of("0123456789ABCDEF"), std::string::npos) << result;
        EXPECT_EQ(EncryptUtil::Encrypt(text), result) << "the chain restarts at every call";
        const std::string plain = decipher(result, kTestKey, kTestIv);
        // For 17 characters, 64 / 2 - 17 = 15 zero bytes must follow the text.
        EXPECT_EQ(plain, text + std::string(c.hexLength / 2 - c.length, '\0')) << c.length;
    }
}

TEST_F(EncryptUtilTest, DeviceParameterIsTheCipherOfTheBase64Text) {
    const std::string device = "desktop host 1.0";
    const std::string hex = EncryptUtil::Encrypt(EncryptUtil::base64_encode(device));
    const std::string plain = decipher(hex, kTestKey, kTestIv);
    // Base64 text holds no zero byte, so the first one marks where the padding starts.
    EXPECT_EQ(plain.substr(0, plain.find('\0')), "ZGVza3RvcCBob3N0IDEuMA==");
}

// One call has a bad key and the other a vector of 17 characters. The unchanged cipher text shows
// that neither call replaced half of the pair.
TEST_F(EncryptUtilTest, KeyOfTheWrongLengthIsRefusedAndTheOldKeyStays) {
    const std::string before = EncryptUtil::Encrypt("text");
    EXPECT_FALSE(EncryptUtil::setKey("short", kTestIv));
    EXPECT_FALSE(EncryptUtil::setKey(kTestKey, "0123456789abcdef0"));
    EXPECT_EQ(EncryptUtil::Encrypt("text"), before);
}

TEST_F(EncryptUtilTest, WithoutAKeyNothingIsEnciphered) {
    EncryptUtil::clearKey();
    engine::Log::Capture log;
    EXPECT_FALSE(EncryptUtil::hasKey());
    EXPECT_EQ(EncryptUtil::Encrypt("text"), "");
    EXPECT_TRUE(log.contains("cipher key not set"));
}

TEST(Base64, EncodesTheVectorsOfRfc4648) {
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) EXPECT_EQ(EncryptUtil::base64_encode(c.text), c.encoded);
}

TEST(Base64, TakesBytesAsUnsignedAndReportsTheBufferSize) {
    // The length is passed because the third byte is zero and would end a plain C string.
    EXPECT_EQ(EncryptUtil::base64_encode(std::string("\xff\xfe\x00\x80", 4)), "//4AgA==");

    const unsigned char bytes[] = {0xfb, 0xff};
    std::unique_ptr<char[]> result;
    // The size counts the terminator: four characters and one zero byte.
    EXPECT_EQ(Base64Encoder::base64_encode(bytes, sizeof bytes, result), 5u);
    EXPECT_STREQ(result.get(), "+/8=");
}

TEST(StringFormat, FormatsTextsOfAnyLength) {
    EXPECT_EQ(EncryptUtil::string_format("%ld::buy::%d::%d::%d", 1700000000L, 3, 12, 5),
              "1700000000::buy::3::12::5");
    EXPECT_EQ(EncryptUtil::string_format("%s", ""), "");
    const std::string longText(5000, 'x');
    EXPECT_EQ(EncryptUtil::string_format("<%s>", longText.c_str()), "<" + longText + ">");
}

TEST(StringFormat, FormatterErrorGivesTheEmptyText) {
    // A wide character that the C locale cannot write makes the formatter fail.
    const wchar_t unwritable[] = {static_cast<wchar_t>(0x4E2D), 0};
    // The "a" formatted before the failure is not handed out either.
    EXPECT_EQ(EncryptUtil::string_format("a%lsb", unwritable), "");
}

}  // namespace
