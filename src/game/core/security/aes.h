#pragma once

#include <string>
#include <string_view>

// The session file's cipher, which is a file format: AES-128-CBC over zero-padded UTF-8, in Base64, with a key from
// PBKDF2-HMAC-SHA1. The salt and the vector are the settings "sessionSalt" and "sessionVector".

namespace game::AES {

std::string Encrypt(std::string_view text, std::string_view password);
/// Throws on what is not Base64 of whole blocks. A wrong key gives unreadable text and no error.
std::string Decrypt(std::string_view text, std::string_view password);

} // namespace game::AES
