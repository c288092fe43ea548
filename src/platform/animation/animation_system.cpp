/*
 * Advances the listed players once in each animation phase. A player joins the list when it is
 * enabled, but leaves it only at the end of a step that finds it disabled or gone.
 */
#include "platform/animation/animation_system.h"

#include "platform/base/log.h"
#include "platform/scene/world.h"

namespace platform {

void AnimationPlayer::OnEnable() {
    Service<AnimationSystem>().Add(*this);
}

AnimationSystem::AnimationSystem() {
    World::Get().On(Phase::Animation).Add(this, &AnimationSystem::Step);
}

void AnimationSystem::Add(AnimationPlayer& player) {
    // The mark outlasts a disabling until the next clean-up, so a player switched off and on in
    // between is not listed twice and advanced twice a frame.
    if (!std::exchange(player.m_isListed, true))
        m_players.emplace_back(&player);
}

void AnimationSystem::Step() {
    // By index, since a clip may switch on further players.
    for (size_t i = 0; i < m_players.size(); ++i)
        if (AnimationPlayer* player = m_players[i]; player && player->IsActiveAndEnabled())
            RunLogged("animation",
                      [&] { player->Advance(player->m_usesUnscaledTime ? Time::UnscaledDelta() : Time::Delta()); });
    std::erase_if(m_players, [](AnimationPlayer* player) {
        return !player || !(player->m_isListed = player->IsActiveAndEnabled());
    });
}

} // namespace platform
