#pragma once

#include "game/backend/api/api_manager.h"
#include "game/profile/api/user_profile.h"

/// What the requests about friends and parties share.
namespace game::requests {

inline const std::string& MyId() {
    return Profile().UserProfileId.Value();
}

/// A body that starts with the player's id, character and nickname, under keys such as "userId" or "senderId".
inline Node IntroducedAs(const std::string& role, Node body = Node::MakeMap()) {
    body.Set(role + "Id", MyId());
    body.Set(role + "Avatar", Profile().CurrentCharacterId.Value());
    body.Set(role + "Nickname", Profile().Nickname.Value());
    return body;
}

inline Node With(Node body, std::string_view key, std::string value) {
    body.Set(key, std::move(value));
    return body;
}

inline Task<bool> Post(std::string endpoint, Node body) {
    co_return (co_await APIManager::PostSigned(std::move(endpoint), body)).Succeeded();
}

/// Nothing for a failure, for a malformed answer, and for one that comes after a change of account.
template <typename Answer>
Task<std::optional<Answer>> Decode(Task<HttpResponse> request) {
    // A copy: the account asking, as it was before the wait.
    const std::string asker = MyId(); // NOLINT(performance-unnecessary-copy-initialization)
    const HttpResponse response = co_await request;
    try {
        if (response.Succeeded() && asker == MyId())
            co_return FromJson<Answer>(response.body);
    } catch (const DataError&) {
    }
    co_return std::nullopt;
}

} // namespace game::requests
