// The app code cipher with the configured key, and the bundled status file it must decrypt.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "startup/AES.h"
#include "startup/QVRTStatus.h"

namespace {

// The tests encrypt and decrypt through the static AES functions, which take their key and IV from
// the running engine's settings. The engine is therefore a fixture member, built from the bundled
// settings file for each test, and a key changed in one test does not reach the next.
class AESTest : public ::testing::Test {
  protected:
    static eng::EngineConfig Config() {
        eng::EngineConfig cfg;
        cfg.contentDir = MUNCHORA_CONTENT_DIR;
        cfg.settings.LoadFile(cfg.contentDir / "settings.json");
        return cfg;
    }
    eng::Engine engine{Config()};
};

TEST_F(AESTest, RoundTripWithTheConfiguredKey) {
    ASSERT_EQ(AES::Key().size(), 16u);
    ASSERT_EQ(AES::IV().size(), 16u);
    // The lengths matter: one byte needs padding, sixteen bytes fill a block exactly, and the last
    // text has multi-byte characters.
    for (std::string text :
         {"x", "0123456789abcdef", "5f2c8e1a9b7d4c3e6a0f1b2d3c4e5f60", "实名认证 app code ✓"}) {
        std::string cipher = AES::EncryptString(text);
        EXPECT_NE(cipher, text);
        // Base64 text comes in groups of four characters.
        EXPECT_EQ(cipher.size() % 4, 0u);
        EXPECT_EQ(AES::DecryptString(cipher), text);
    }
}

TEST_F(AESTest, TheBundledStatusFileCarriesAUsableAppCode) {
    std::ifstream in(std::string(MUNCHORA_CONTENT_DIR) + "/remote/qvrt_state_7723_1.0.0.json");
    QVRTStatus status = QVRTStatus::FromJson(nlohmann::json::parse(in));
    EXPECT_EQ(status.status, 0);
    // This ties the status file to the configured key: changing the key or IV means encrypting the
    // app code again.
    EXPECT_EQ(AES::DecryptString(status.appcode).size(), 32u);
}

TEST_F(AESTest, BadInputIsAnError) {
    // Caught by hand because the message, the name of the argument, is checked too.
    try {
        AES::EncryptString("");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "plainText");
    }
    try {
        AES::DecryptString("");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "cipherText");
    }
    EXPECT_THROW(AES::DecryptString("not base64!"), std::runtime_error);
    EXPECT_THROW(AES::DecryptString("AAAA"), std::runtime_error);  // not a whole block
    std::string cipher = AES::EncryptString("secret app code");
    // The key is read at the time of the call, so this takes effect without a new engine.
    engine.mutableSettings().Set("aes.key", "0000000000000000");
    // A wrong key may fail with an error or yield other text; both outcomes pass.
    EXPECT_NE(
        [&] {
            try {
                return AES::DecryptString(cipher);
            } catch (const std::runtime_error&) {
                return std::string("(refused)");
            }
        }(),
        "secret app code");
    engine.mutableSettings().Set("aes.key", "short");
    EXPECT_THROW(AES::EncryptString("x"), std::runtime_error);
}

}  // namespace
