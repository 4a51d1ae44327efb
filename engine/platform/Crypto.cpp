/*
 * Encrypts and decrypts with AES-128-CBC, converts to and from Base64 and makes random UUIDs, all
 * through OpenSSL. EncryptString runs AES and then Base64, DecryptString the reverse; both AES
 * directions check the key and IV sizes and then share RunCipher. A failure travels as a
 * CryptoResult with its error text set, which the outer methods return unchanged. No state of its
 * own is kept between calls.
 */
#include "engine/platform/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <memory>
#include <random>

namespace eng {
namespace {

// '=' is not accepted here, which lets Base64Decode catch it anywhere but in the final padding.
bool IsBase64Char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Must pass before RunCipher: OpenSSL gets bare pointers there and reads 16 bytes from each,
// whatever the views' lengths.
CryptoResult CheckKeyAndIv(std::string_view key, std::string_view iv) {
    if (key.size() != Crypto::kAesKeySize) return CryptoResult::Fail("AES key must be 16 bytes");
    if (iv.size() != Crypto::kAesBlockSize) return CryptoResult::Fail("AES IV must be 16 bytes");
    return {};
}

CryptoResult RunCipher(bool encrypt, std::string_view in, std::string_view key,
                       std::string_view iv) {
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return CryptoResult::Fail("AES: out of memory");
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1)
        return CryptoResult::Fail("AES: cipher set-up failed");
    // Padding adds 1 to 16 bytes, so encryption can need a whole block more than its input: 5
    // bytes become 16, and 16 become 32.
    std::string out(in.size() + Crypto::kAesBlockSize, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(in.data()),
                         int(in.size())) != 1)
        return CryptoResult::Fail("AES: cipher failed");
    // Writes the last block behind the n1 bytes already there. Encrypting 20 bytes gives n1 = 16
    // and n2 = 16; decrypting those 32 gives 16 and then 4, as the final block is held back until
    // its padding is checked. On failure the partial output is dropped with `out`.
    if (EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1)
        return CryptoResult::Fail(encrypt ? "AES: cipher failed"
                                          : "AES: bad padding (wrong key or damaged data)");
    out.resize(size_t(n1 + n2));
    return {std::move(out), {}};
}

}  // namespace

void Crypto::Prepare() {
    // A throwaway encryption: only OpenSSL's set-up on first use matters, and the result is
    // discarded.
    const std::string zeros(kAesKeySize, '\0');
    (void)AesCbcEncrypt(zeros, zeros, zeros);
}

std::string Crypto::Base64Encode(std::string_view bytes) {
    // Each started group of 3 bytes takes 4 characters: 4 bytes give 4 * (6 / 3) = 8.
    // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty()) return out;
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

CryptoResult Crypto::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return CryptoResult::Fail("Base64: length is not a multiple of 4");
    // "TWFu" has no padding, "TWE=" one and "TQ==" two; a text like "TW=u" is refused because its
    // '=' isn't followed by another.
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') {
        if (!padding) return CryptoResult::Fail("Base64: '=' before the end");
        ++padding;
    }
    // Needed before OpenSSL sees the text, since EVP_DecodeBlock itself trims white space at the
    // ends.
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char((unsigned char)text[i]))
            return CryptoResult::Fail(text[i] == '=' ? "Base64: '=' before the end"
                                                     : "Base64: character outside the alphabet");
    if (text.empty()) return {};
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (n < 0) return CryptoResult::Fail("Base64: malformed");
    // For "TQ==", n is 3, and less 2 leaves the single byte "M".
    out.resize(size_t(n) - padding);  // EVP_DecodeBlock counts the padding as zero bytes
    return {std::move(out), {}};
}

CryptoResult Crypto::AesCbcEncrypt(std::string_view plain, std::string_view key,
                                   std::string_view iv) {
    if (CryptoResult bad = CheckKeyAndIv(key, iv); !bad.ok()) return bad;
    // An empty plain text is valid here and yields one block of pure padding; EncryptString is the
    // one that refuses it.
    return RunCipher(true, plain, key, iv);
}

CryptoResult Crypto::AesCbcDecrypt(std::string_view cipher, std::string_view key,
                                   std::string_view iv) {
    if (CryptoResult bad = CheckKeyAndIv(key, iv); !bad.ok()) return bad;
    // Padding always adds at least one byte, so no plain text encrypts to an empty result.
    if (cipher.empty() || cipher.size() % kAesBlockSize != 0)
        return CryptoResult::Fail("AES: cipher text is not a whole number of 16-byte blocks");
    return RunCipher(false, cipher, key, iv);
}

CryptoResult Crypto::EncryptString(std::string_view plainText, std::string_view key,
                                   std::string_view iv) {
    if (plainText.empty()) return CryptoResult::Fail("plainText is empty");
    CryptoResult r = AesCbcEncrypt(plainText, key, iv);
    // The Base64 text replaces the raw bytes: a 5-byte text becomes 16 cipher bytes and then 24
    // characters.
    if (r.ok()) r.data = Base64Encode(r.data);
    return r;
}

CryptoResult Crypto::DecryptString(std::string_view cipherText, std::string_view key,
                                   std::string_view iv) {
    if (cipherText.empty()) return CryptoResult::Fail("cipherText is empty");
    CryptoResult bytes = Base64Decode(cipherText);
    if (!bytes.ok()) return bytes;
    return AesCbcDecrypt(bytes.data, key, iv);
}

std::string Crypto::RandomUuid() {
    unsigned char b[16];
    if (RAND_bytes(b, sizeof b) != 1) {
        std::random_device rd;  // the kernel's source, should OpenSSL's be unavailable
        for (unsigned char& c : b) c = (unsigned char)rd();
    }
    // The upper four bits become 4 and the lower four stay random: 0xAB turns into 0x4B.
    b[6] = (unsigned char)((b[6] & 0x0F) | 0x40);  // version 4
    // The top two bits become 10, so 0xFF turns into 0xBF and this group starts with 8, 9, a or b.
    b[8] = (unsigned char)((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the closing NUL.
    char out[37];
    std::snprintf(out, sizeof out,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return out;
}

}  // namespace eng
