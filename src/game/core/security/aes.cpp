/*
 * Turns text into Base64 cipher text and back. Both directions derive the key from the password
 * and read the salt and vector settings on each call, so these must be the same for both.
 */
#include "game/core/security/aes.h"

#include "game/core/prelude.h"
#include "platform/base/crypto.h"
#include "platform/device/launch_settings.h"

namespace game::AES {
namespace {

// Part of the format: with another count, text encrypted earlier no longer decrypts.
constexpr int k_iterations = 1000;

std::string BlockSetting(std::string_view key) {
    return Service<LaunchSettings>().Secret(key, k_aesBlockSize);
}

std::string DeriveKey(std::string_view password) {
    return Pbkdf2(Digest::Sha1, password, BlockSetting("sessionSalt"), k_iterations, k_aesBlockSize);
}

} // namespace

std::string Encrypt(std::string_view text, std::string_view password) {
    std::string padded(text);
    // Rounds up to whole blocks: 20 bytes become 32, while 16 stay 16 and an empty text stays
    // empty.
    padded.resize((text.size() + k_aesBlockSize - 1) / k_aesBlockSize * k_aesBlockSize, '\0');
    return ToBase64(AesCbcEncrypt(DeriveKey(password), BlockSetting("sessionVector"), padded));
}

std::string Decrypt(std::string_view text, std::string_view password) {
    const std::optional<std::string> cipher = FromBase64(Trim(text));
    if (!cipher || cipher->size() % k_aesBlockSize != 0)
        throw DataError("the text is not Base64 of whole blocks");
    std::string plain = ToValidUtf8(AesCbcDecrypt(DeriveKey(password), BlockSetting("sessionVector"), *cipher));
    // Text that itself ended in zeros loses them too. If nothing else is found, npos + 1 wraps to
    // 0 and the whole string is erased.
    plain.erase(plain.find_last_not_of('\0') + 1);
    return plain;
}

} // namespace game::AES
