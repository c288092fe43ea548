#pragma once

#include <span>
#include <string>
#include <string_view>

namespace protocol {

/// The endpoints behind the platform's own clients. The game's signed API has further ones.
namespace endpoints {
inline constexpr std::string_view k_hello = "hello";
inline constexpr std::string_view k_read = "database/read";
inline constexpr std::string_view k_write = "database/write";
inline constexpr std::string_view k_register = "account/register";
inline constexpr std::string_view k_signIn = "account/signIn";
inline constexpr std::string_view k_signOut = "account/signOut";
inline constexpr std::string_view k_push = "push";
inline constexpr std::string_view k_remoteConfig = "remoteConfig";
inline constexpr std::string_view k_picture = "picture";
} // namespace endpoints

inline constexpr size_t k_maxKeyBytes = 128;

/// Whether a text may be a key of a database path, an id or a picture's name. Blank texts, "undefined", and texts that
/// hold a separator, ".." or a control character may not.
bool IsValidKey(std::string_view key);

/// Whether the keys name a record ("table", "id") or one of its members ("table", "id", "member").
bool IsValidPath(std::span<const std::string> keys);

} // namespace protocol
