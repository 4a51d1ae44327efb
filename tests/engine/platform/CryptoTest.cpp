// AES-128-CBC with PKCS#7 padding and Base64: published vectors, round trips, and inputs that
// must be refused.
#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using eng::Crypto;

// Turns two digits at a time into one byte, so "2b7e" becomes 0x2B 0x7E. The loop condition leaves
// out a last unpaired digit, and std::stoi throws when a pair does not begin with a hex digit.
std::string Hex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// NIST SP 800-38A, F.2.1 CBC-AES128.Encrypt.
const std::string kKey = Hex("2b7e151628aed2a6abf7158809cf4f3c");
// Sixteen bytes, one AES block; CBC combines it with the first plain block.
const std::string kIv = Hex("000102030405060708090a0b0c0d0e0f");
// 64 bytes, exactly four blocks.
const std::string kPlain =
    Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
// The published result has no padding block, so it is compared with the first 64 bytes of the
// output.
const std::string kCipher =
    Hex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
        "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");

TEST(CryptoTest, AesCbcMatchesThePublishedVectorAndRoundTrips) {
    eng::CryptoResult enc = Crypto::AesCbcEncrypt(kPlain, kKey, kIv);
    ASSERT_TRUE(enc.ok()) << enc.error;
    // Four whole blocks are followed by one block of padding.
    ASSERT_EQ(enc.data.size(), 80u);
    EXPECT_EQ(enc.data.substr(0, 64), kCipher);
    eng::CryptoResult dec = Crypto::AesCbcDecrypt(enc.data, kKey, kIv);
    ASSERT_TRUE(dec.ok()) << dec.error;
    EXPECT_EQ(dec.data, kPlain);

    // The lengths lie on and around block boundaries. Padding always adds at least one byte: 15
    // bytes become 16, but 16 become 32, and empty input still gives one full block.
    for (size_t len : {0u, 1u, 15u, 16u, 17u, 33u}) {
        std::string plain(len, '\xA5');
        eng::CryptoResult e = Crypto::AesCbcEncrypt(plain, kKey, kIv);
        EXPECT_EQ(e.data.size(), (len / 16 + 1) * 16);
        EXPECT_EQ(Crypto::AesCbcDecrypt(e.data, kKey, kIv).data, plain) << len;
    }
}

TEST(CryptoTest, AesRefusesBadKeysAndBadCipherTexts) {
    // 20 bytes: two blocks, the last one ending in twelve padding bytes of 0x0C.
    const std::string good = Crypto::AesCbcEncrypt("appcode-value-123456", kKey, kIv).data;
    ASSERT_EQ(good.size(), 32u);
    std::string badPadding = good;
    // Decryption XORs the second block with the first cipher block, so 0x0C ^ 0x01 gives 0x0D in
    // the last place. That claims thirteen padding bytes, while the text's final "6" and eleven
    // bytes of 0x0C stand before it, so the padding cannot match.
    badPadding[15] ^= 0x01;  // CBC: flips the last plain byte of the next block to 0x0D
    struct Case {
        const char* name;
        std::string cipher, key, iv;
    };
    // Every row departs from the good input in one respect, so a refusal can be traced to that
    // respect.
    const Case cases[] = {
        {"short key", good, kKey.substr(0, 15), kIv},
        {"long iv", good, kKey, kIv + "x"},
        {"empty", "", kKey, kIv},
        {"not whole blocks", good.substr(0, 17), kKey, kIv},
        {"bad padding", badPadding, kKey, kIv},
    };
    for (const Case& c : cases) {
        eng::CryptoResult r = Crypto::AesCbcDecrypt(c.cipher, c.key, c.iv);
        EXPECT_FALSE(r.ok()) << c.name;
        // A refusal must not hand back partly decrypted bytes along with the error.
        EXPECT_TRUE(r.data.empty()) << c.name;
    }
    // Encryption checks the key length too: dropping the first byte leaves 15.
    EXPECT_FALSE(Crypto::AesCbcEncrypt("x", kKey.substr(1), kIv).ok());
}

TEST(CryptoTest, Base64MatchesRfc4648AndRoundTripsEveryByte) {
    // Lengths 0 to 6 go through each remainder modulo 3 twice: one byte left over ends in two "=",
    // two bytes in one, and none without padding.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Crypto::Base64Encode(plain), encoded);
        eng::CryptoResult d = Crypto::Base64Decode(encoded);
        EXPECT_TRUE(d.ok()) << encoded;
        EXPECT_EQ(d.data, plain);
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    // The lengths 0, 37, 74 up to 222 leave remainders 0, 1 and 2 in turn. Taking the tail brings
    // in bytes above 127, which would go wrong if a signed char were widened with its sign.
    for (size_t len = 0; len <= all.size(); len += 37) {
        std::string bytes = all.substr(all.size() - len);
        EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(bytes)).data, bytes) << len;
    }
}

TEST(CryptoTest, Base64RefusesMalformedText) {
    // The cases cover a missing padding sign, a character outside the alphabet, misplaced padding,
    // text after padding, blanks and line ends, and bytes that are not ASCII.
    for (const char* bad :
         {"Zg=", "Zm9v!AAA", "Z===", "=Zg=", "Zg==Zg==", "Zm 9", "Zm9v\n", "Zm9\xC3\xA9"}) {
        eng::CryptoResult r = Crypto::Base64Decode(bad);
        EXPECT_FALSE(r.ok()) << bad;
        EXPECT_TRUE(r.data.empty()) << bad;
    }
}

TEST(CryptoTest, StringHelpersRoundTripUtf8AndNameEmptyArguments) {
    // The sixteen characters are used directly as the sixteen bytes AES-128 needs.
    const std::string key = "0123456789abcdef", iv = "fedcba9876543210";
    // The three Chinese characters take nine bytes in UTF-8, so the text is 20 bytes long;
    // counting characters instead of bytes would cut it short.
    eng::CryptoResult enc = Crypto::EncryptString("身份证 appcode 42", key, iv);
    ASSERT_TRUE(enc.ok());
    EXPECT_EQ(Crypto::DecryptString(enc.data, key, iv).data, "身份证 appcode 42");
    // The string helpers refuse empty text, unlike AesCbcEncrypt, and the error names the argument
    // at fault.
    EXPECT_NE(Crypto::EncryptString("", key, iv).error.find("plainText"), std::string::npos);
    EXPECT_NE(Crypto::DecryptString("", key, iv).error.find("cipherText"), std::string::npos);
    EXPECT_FALSE(Crypto::DecryptString("not base64!", key, iv).ok());
}

TEST(CryptoTest, RandomUuidsAreVersion4AndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string u = Crypto::RandomUuid();
        // An assertion rather than an expectation, because the checks below index into the string.
        ASSERT_EQ(u.size(), 36u);
        for (size_t pos : {8u, 13u, 18u, 23u}) EXPECT_EQ(u[pos], '-') << u;
        // Position 14 holds the version digit. Position 19 holds the variant, whose top two bits
        // are 10, which leaves 8, 9, a or b.
        EXPECT_EQ(u[14], '4') << u;
        EXPECT_NE(std::string("89ab").find(u[19]), std::string::npos) << u;
        seen.insert(u);
    }
    // A repeated value would collapse in the set and lower the count.
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
