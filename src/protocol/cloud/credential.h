#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace protocol {

/// What a client shows to prove who it is. The server keeps only hashes of the secret and the token.
struct Credential {
    std::string deviceId{};
    std::string deviceSecret{};
    /// Given by a sign-in; empty while no account is signed in.
    std::string accountToken{};

    std::string ToHeader() const;
    static std::optional<Credential> FromHeader(std::string_view header);
};

/// The form in which the server keeps a random secret.
std::string HashSecret(std::string_view secret);

/// Shows the room server that a device may play as a user. Room traffic is not encrypted, so this stands in for the
/// credential there: it gives no secret away and opens nothing else.
std::string MakeRoomProof(std::string_view deviceId, std::string_view secretHash, std::string_view userId);
std::string_view DeviceOfRoomProof(std::string_view proof);

/// The name under which a device asks for push messages.
std::string PushTokenOf(std::string_view deviceId);

} // namespace protocol
