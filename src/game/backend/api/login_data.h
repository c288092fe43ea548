#pragma once

#include "game/core/prelude.h"

namespace game {

enum class LoginPlatform : std::uint8_t { None, Google, Facebook, Apple };
ENUM_NAMES(LoginPlatform, None, Google, Facebook, Apple);

/// The account that the player is signed in to. The profile follows its changes.
class LoginData {
public:
    Event<const LoginData&> OnChangedLoginDataEvent;

    LoginPlatform Platform() const { return m_platform; }
    /// Both are empty when signed out.
    std::string IdToken() const { return m_idToken.value_or(""); }
    std::string UserId() const { return m_userId.value_or(""); }
    bool IsSignedIn() const { return m_platform != LoginPlatform::None && !UserId().empty(); }

    void SetLoginData(LoginPlatform platform, std::string idToken, std::string userId);
    void ResetLoginData();

    void Describe(Fields& fields);

private:
    LoginPlatform m_platform = LoginPlatform::None;
    std::optional<std::string> m_idToken;
    std::optional<std::string> m_userId;
};

} // namespace game
