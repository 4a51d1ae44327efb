// AES: the cipher of the compliance module's app code. AES-128 in CBC mode with PKCS#7 padding;
// the key and the initialisation vector are the ASCII bytes of the 16-character settings
// "aes.key" (AES.Key) and "aes.iv" (AES.IV), which must match the tool that writes the app code
// into the remote status file. Neither value is ever logged.
#pragma once

#include <string>

struct AES {
    static std::string Key();
    static std::string IV();

    // UTF-8 text -> AES -> Base64. Throws std::invalid_argument naming "plainText" for an empty
    // text, and std::runtime_error when the key settings are not 16 characters each.
    static std::string EncryptString(const std::string& plainText);
    // Base64 -> AES -> UTF-8 text. Throws std::invalid_argument naming "cipherText" for an empty
    // text, and std::runtime_error for text that is not Base64, does not decrypt with the key
    // (bad padding) or when the key settings are not 16 characters each.
    static std::string DecryptString(const std::string& cipherText);

    static constexpr const char* kKeySetting = "aes.key";
    static constexpr const char* kIvSetting = "aes.iv";
};
