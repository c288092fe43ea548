/*
 * Keeps the player's session in one encrypted JSON file in the data folder. SaveSession turns it
 * into JSON, encrypts it and writes it; LoadSession goes the other way, and gives a new session
 * when there is no file or its data is bad. Both take the path and the pass phrase from the same
 * two helpers, so they stay in step.
 */
#include "game/app/api/session.h"

#include "game/app/api/game.h"
#include "game/core/security/aes.h"
#include "platform/device/folders.h"
#include "platform/device/launch_settings.h"

namespace game {
namespace {

constexpr const char* k_sessionFileName = "game_data.cdata";
constexpr std::size_t k_passPhraseLength = 28;

std::filesystem::path SessionFile() {
    return Service<Folders>().Data() / k_sessionFileName;
}

std::string PassPhrase() {
    return Service<LaunchSettings>().Secret("sessionPassPhrase", k_passPhraseLength);
}

} // namespace

void Session::Describe(Fields& fields) {
    fields.Optional("Ads", Ads);
    fields.Optional("LowFpsConfigEventIsSent", LowFpsConfigEventIsSent);
    fields.Optional("CachedRemoteConfigData", CachedRemoteConfigData);
    fields.Optional("Settings", Settings);
    fields.Optional("LoginData", LoginData);
    fields.Optional("UserProfile", UserProfile);
    fields.Optional("InitialHudSettings", InitialHudSettings);
    fields.Optional("SavedSettings", SavedSettings);
}

RemoteConfigData& Session::RemoteConfig() {
    // The defaults are taken on first use and then belong to the session, so they are saved with
    // it.
    if (!CachedRemoteConfigData)
        CachedRemoteConfigData = Game::Config().remoteConfigDefaultData->defaultConfigData;
    return *CachedRemoteConfigData;
}

std::unique_ptr<Session> GameData::LoadSession() {
    auto session = std::make_unique<Session>();
    if (!std::filesystem::exists(SessionFile()))
        return session;
    // Fetched outside the try, so a failure here does not set the file aside.
    const std::string passPhrase = PassPhrase();
    try {
        FromJson(AES::Decrypt(ReadFile(SessionFile()).value_or(""), passPhrase), *session);
        return session;
    } catch (const DataError& error) {
        LogWarning("GameData:LoadSession: the session file is set aside: {}", error.what());
        std::filesystem::rename(SessionFile(), SessionFile() += ".damaged");
        // A new object, since *session may be partly filled when the error comes.
        return std::make_unique<Session>();
    }
}

void GameData::SaveSession(const Session& session) {
    WriteFileAtomically(SessionFile(), AES::Encrypt(ToJson(session), PassPhrase()), FileAccess::OwnerOnly);
}

void GameData::DeleteSession() {
    // A file that is not there is no error for remove.
    std::filesystem::remove(SessionFile());
}

} // namespace game
