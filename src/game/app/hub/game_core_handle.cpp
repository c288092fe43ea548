#include "game/app/api/game_core_handle.h"

#include "game/app/api/game.h"
#include "platform/audio/audio_source.h"
#include "platform/base/type_name.h"
#include "platform/scene/scenes.h"

namespace game {

void GameCoreHandle::Describe(Fields& fields) {
    fields.Required("audioListener", m_audioListener);
    fields.Required("audioSourceForWarmup", m_audioSourceForWarmup);
}

void GameCoreHandle::OnCreate() {
    Game::SetGameCoreHandle(*this);
    Scenes::KeepAcrossScenes(Object());
}

void GameCoreHandle::OnDisable() {}

Transform& GameCoreHandle::AudioListenerTransform() const {
    return m_audioListener->Object();
}

void GameCoreHandle::ThrowNotMade(const std::type_info& type) {
    throw std::logic_error("The hub has not made its " + TypeName(type) + " yet");
}

} // namespace game
