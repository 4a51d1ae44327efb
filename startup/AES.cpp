/*
 * Encrypts and decrypts short texts with the key and vector from the settings, leaving the cipher
 * itself to eng::Crypto. Both directions take the same steps: refuse empty input, read and check
 * the two settings, then turn a failed result into an exception. Callers therefore get either the
 * whole text or a throw.
 */
#include "startup/AES.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/Crypto.h"

namespace {

// size() counts bytes, so a character outside ASCII counts more than once towards the length.
void CheckKeys(const std::string& key, const std::string& iv) {
    if (key.size() != eng::Crypto::kAesKeySize || iv.size() != eng::Crypto::kAesBlockSize)
        throw std::runtime_error("the settings aes.key and aes.iv must be 16 characters each");
}

}  // namespace

// Read anew for each operation, so a changed setting applies from the next call.
std::string AES::Key() {
    return eng::Engine::Current().settings().GetString(kKeySetting);
}

std::string AES::IV() {
    return eng::Engine::Current().settings().GetString(kIvSetting);
}

std::string AES::EncryptString(const std::string& plainText) {
    if (plainText.empty()) throw std::invalid_argument("plainText");
    std::string key = Key(), iv = IV();
    CheckKeys(key, iv);
    // Padding always adds at least one byte: 5 bytes become one 16-byte block, or 24 Base64
    // characters, and 16 bytes become two blocks, or 44 characters.
    eng::CryptoResult r = eng::Crypto::EncryptString(plainText, key, iv);
    if (!r) throw std::runtime_error(r.error);
    return r.data;
}

std::string AES::DecryptString(const std::string& cipherText) {
    if (cipherText.empty()) throw std::invalid_argument("cipherText");
    std::string key = Key(), iv = IV();
    CheckKeys(key, iv);
    eng::CryptoResult r = eng::Crypto::DecryptString(cipherText, key, iv);
    if (!r) throw std::runtime_error(r.error);
    return r.data;
}
