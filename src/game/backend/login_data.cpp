/*
 * Holds the platform, token and user id of the current sign-in, and lists them as optional fields.
 * Setting or resetting them ends with OnChangedLoginDataEvent, raised after the fields have
 * changed, so listeners read the new state.
 */
#include "game/backend/api/login_data.h"

#include "game/app/api/game.h"
#include "game/backend/api/backend_provider.h"
#include "platform/cloud/stand_ins/sign_in_service.h"

namespace game {

void LoginData::Describe(Fields& fields) {
    fields.Optional("m_platform", m_platform);
    fields.Optional("m_idToken", m_idToken);
    fields.Optional("m_userId", m_userId);
}

void LoginData::SetLoginData(LoginPlatform platform, std::string idToken, std::string userId) {
    m_platform = platform;
    m_idToken = std::move(idToken);
    m_userId = std::move(userId);
    // Passing None stores the values and raises the event but sends no analytics.
    if (platform != LoginPlatform::None)
        Game::CoreHandle().BackendProvider().Analytics().SendEventSocialAuth(EnumName(platform));
    OnChangedLoginDataEvent(*this);
}

void LoginData::ResetLoginData() {
    Service<SignInService>().SignOut();
    m_platform = LoginPlatform::None;
    m_idToken.reset();
    m_userId.reset();
    OnChangedLoginDataEvent(*this);
}

} // namespace game
