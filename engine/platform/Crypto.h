// Crypto: AES-128-CBC with PKCS#7 padding, Base64 (RFC 4648, standard alphabet, padded) and
// random identifiers, through OpenSSL.
//
// Every decoding step checks its input: bad Base64, a cipher text whose length is not a whole
// number of blocks, or padding that does not check out (a wrong key or damaged data) give an
// error, never output. CBC has no integrity check of its own: a wrong key passes the padding
// check about once in 256 tries, so callers that must detect tampering need a MAC as well.
// Keys and texts are never logged.
#pragma once

#include <string>
#include <string_view>

namespace eng {

struct CryptoResult {
    std::string data;   // the output bytes, when ok
    std::string error;  // what was wrong with the input; empty when ok
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }

    static CryptoResult Fail(std::string why) { return {{}, std::move(why)}; }
};

class Crypto {
  public:
    static constexpr size_t kAesKeySize = 16;
    static constexpr size_t kAesBlockSize = 16;

    // Does OpenSSL's one-time set-up of the cipher (its providers and algorithm tables, a few
    // milliseconds) now; thread-safe. The engine runs it on a thread of its own at start.
    static void Prepare();

    static std::string Base64Encode(std::string_view bytes);
    // Strict: the length is a multiple of 4, only the alphabet, '=' only as the last one or two
    // characters. No whitespace is skipped.
    static CryptoResult Base64Decode(std::string_view text);

    // AES-128-CBC, PKCS#7 padding; `key` and `iv` are 16 bytes each.
    static CryptoResult AesCbcEncrypt(std::string_view plain, std::string_view key,
                                      std::string_view iv);
    static CryptoResult AesCbcDecrypt(std::string_view cipher, std::string_view key,
                                      std::string_view iv);

    // Text helpers: UTF-8 text -> AES-128-CBC -> Base64, and back. An empty input is an error
    // naming "plainText" / "cipherText".
    static CryptoResult EncryptString(std::string_view plainText, std::string_view key,
                                      std::string_view iv);
    static CryptoResult DecryptString(std::string_view cipherText, std::string_view key,
                                      std::string_view iv);

    // A random (version 4) UUID in its 36-character hyphenated lower-case form, from the
    // system's cryptographic random source.
    static std::string RandomUuid();
};

}  // namespace eng
