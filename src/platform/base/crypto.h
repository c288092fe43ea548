#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Bytes are held in strings here. A failure inside the library throws.
namespace platform {

enum class Digest { Sha1, Sha256 };

std::string Sha256(std::string_view bytes);
std::string Hmac(Digest digest, std::string_view key, std::string_view message);
std::string Pbkdf2(Digest digest, std::string_view password, std::string_view salt, int iterations, std::size_t size);

constexpr std::size_t k_aesBlockSize = 16;

/// AES-128-CBC without padding: key and vector are one block each, and the data is whole blocks.
std::string AesCbcEncrypt(std::string_view key, std::string_view vector, std::string_view plain);
std::string AesCbcDecrypt(std::string_view key, std::string_view vector, std::string_view cipher);

std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);
/// Lower case.
std::string ToHex(std::string_view bytes);

std::string SecureRandomBytes(std::size_t size);
/// Letters and digits, for secrets and ids.
std::string SecureRandomText(std::size_t length);
std::uint64_t SecureRandomSeed();

bool ConstantTimeEquals(std::string_view a, std::string_view b);

} // namespace platform
