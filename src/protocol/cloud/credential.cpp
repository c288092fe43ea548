/*
 * Joins the parts of a credential into one colon-separated header and splits it again. The other
 * functions derive hashed strings, and in a room proof the same separator marks off the device id.
 */
#include "protocol/cloud/credential.h"

#include <fmt/format.h>

#include "platform/base/crypto.h"

namespace protocol {
namespace {

constexpr char k_separator = ':';

} // namespace

std::string Credential::ToHeader() const {
    return deviceId + k_separator + deviceSecret + k_separator + accountToken;
}

std::optional<Credential> Credential::FromHeader(std::string_view header) {
    // The outermost separators bound the secret, so "a:b:c:d" gives the secret "b:c". With no
    // separator or just one, both searches agree and the header is refused.
    const size_t first = header.find(k_separator);
    const size_t last = header.rfind(k_separator);
    if (first == last)
        return std::nullopt;
    return Credential{
        .deviceId = std::string(header.substr(0, first)),
        .deviceSecret = std::string(header.substr(first + 1, last - first - 1)),
        .accountToken = std::string(header.substr(last + 1)),
    };
}

std::string HashSecret(std::string_view secret) {
    return platform::ToHex(platform::Sha256(secret));
}

std::string MakeRoomProof(std::string_view deviceId, std::string_view secretHash, std::string_view userId) {
    return fmt::format("{}{}{}", deviceId, k_separator,
                       platform::ToHex(platform::Hmac(platform::Digest::Sha256, secretHash, userId)));
}

std::string_view DeviceOfRoomProof(std::string_view proof) {
    // Without a separator the whole proof is returned. The view points into the caller's text.
    return proof.substr(0, proof.find(k_separator));
}

std::string PushTokenOf(std::string_view deviceId) {
    return HashSecret(fmt::format("push{}{}", k_separator, deviceId));
}

} // namespace protocol
