/*
 * Wraps OpenSSL's digests, key derivation, AES and random numbers behind functions that take and
 * return raw bytes in strings. Output strings are sized up front and OpenSSL writes straight into
 * them; a call that fails its `Check` throws. Malformed Base64 gives an empty optional instead.
 * The random text and seed both rest on `SecureRandomBytes`.
 */
#include "platform/base/crypto.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace platform {
namespace {

constexpr std::string_view k_base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view k_lettersAndDigits = k_base64Digits.substr(0, 62);

// An empty view may hold a null pointer, so a valid address is passed in its place.
const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

int SizeOf(std::string_view bytes) {
    return static_cast<int>(bytes.size());
}

const EVP_MD* Algorithm(Digest digest) {
    return digest == Digest::Sha1 ? EVP_sha1() : EVP_sha256();
}

void Check(bool succeeded, const char* failure) {
    if (!succeeded)
        throw std::runtime_error(failure);
}

std::string RunAesCbc(std::string_view key, std::string_view vector, std::string_view data, bool encrypt) {
    Check(key.size() == k_aesBlockSize && vector.size() == k_aesBlockSize, "AES needs a key and a vector of 16 bytes");
    Check(data.size() % k_aesBlockSize == 0, "AES data must be whole blocks of 16 bytes");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    std::string result(data.size(), '\0');
    int written = 0;
    // With padding off and whole blocks, the output is as long as the input and the update yields
    // all of it, so no final call is needed.
    Check(context && EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, In(key), In(vector), encrypt) &&
              EVP_CIPHER_CTX_set_padding(context.get(), 0) &&
              EVP_CipherUpdate(context.get(), Out(result), &written, In(data), SizeOf(data)),
          "AES failed");
    return result;
}

} // namespace

// The digest is 32 raw bytes, not hex.
std::string Sha256(std::string_view bytes) {
    std::string digest(EVP_MD_get_size(EVP_sha256()), '\0');
    Check(EVP_Digest(In(bytes), bytes.size(), Out(digest), nullptr, EVP_sha256(), nullptr), "SHA-256 failed");
    return digest;
}

std::string Hmac(Digest digest, std::string_view key, std::string_view message) {
    std::string code(EVP_MD_get_size(Algorithm(digest)), '\0');
    Check(HMAC(Algorithm(digest), In(key), SizeOf(key), In(message), message.size(), Out(code), nullptr),
          "HMAC failed");
    return code;
}

std::string Pbkdf2(Digest digest, std::string_view password, std::string_view salt, int iterations, std::size_t size) {
    std::string key(size, '\0');
    Check(PKCS5_PBKDF2_HMAC(password.data(), SizeOf(password), In(salt), SizeOf(salt), iterations, Algorithm(digest),
                            SizeOf(key), Out(key)),
          "Key derivation failed");
    return key;
}

std::string AesCbcEncrypt(std::string_view key, std::string_view vector, std::string_view plain) {
    return RunAesCbc(key, vector, plain, true);
}

std::string AesCbcDecrypt(std::string_view key, std::string_view vector, std::string_view cipher) {
    return RunAesCbc(key, vector, cipher, false);
}

std::string ToBase64(std::string_view bytes) {
    // Four characters for each 3 bytes begun, plus one for the null that `EVP_EncodeBlock`
    // appends: 5 bytes need 9, and the resize leaves 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), SizeOf(bytes)));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    // For text that is empty or all `=`, the search gives `npos` and adding 1 wraps to 0, so no
    // digits are left.
    const std::string_view digits = text.substr(0, text.find_last_not_of('=') + 1);
    const std::size_t padding = text.size() - digits.size();
    if (text.size() % 4 != 0 || padding > 2 || digits.find_first_not_of(k_base64Digits) != digits.npos)
        return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Out(bytes), In(text), SizeOf(text)) < 0)
        return std::nullopt;
    // OpenSSL counts padding as zero bytes: `TQ==` decodes to 3, and dropping 2 leaves the 1 real
    // byte.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    // Unsigned, so that 0xAF splits into 10 and 15 rather than giving a negative index.
    for (const unsigned char byte : bytes)
        text.append({digits[byte >> 4], digits[byte & 0xF]});
    return text;
}

std::string SecureRandomBytes(std::size_t size) {
    std::string bytes(size, '\0');
    Check(RAND_bytes(Out(bytes), SizeOf(bytes)) == 1, "The system has no random numbers");
    return bytes;
}

std::string SecureRandomText(std::size_t length) {
    std::string text;
    // A fresh 64-bit number for each character makes the remainder by 62 practically even.
    while (text.size() < length)
        text += k_lettersAndDigits[SecureRandomSeed() % k_lettersAndDigits.size()];
    return text;
}

std::uint64_t SecureRandomSeed() {
    std::uint64_t seed = 0;
    std::memcpy(&seed, SecureRandomBytes(sizeof seed).data(), sizeof seed);
    return seed;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    // Lengths are compared first, and a mismatch returns at once; for equal lengths the time does
    // not depend on where the bytes differ.
    return a.size() == b.size() && CRYPTO_memcmp(In(a), In(b), a.size()) == 0;
}

} // namespace platform
