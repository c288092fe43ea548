#pragma once

#include "game/character/combat/api/local_camera.h"

namespace game {

class ICharacterHandler;

/// Sits beside the local user's camera, and moves it to whichever character the player watches.
class LocalCamera final : public Component, public ILocalCamera {
public:
    CharacterData* CharacterOwnerData() const override;
    platform::Camera& Camera() const override;

    void Bind(CharacterData& owner) override;
    bool TrySwitchCameraToCharacter(CharacterData& character) override;
    void ReturnCameraToLocalCharacter() override;
    void OnLateUpdate() override;

private:
    void OnLeftRoom(ICharacterHandler& character);

    Ref<CharacterData> m_owner;
};

} // namespace game
