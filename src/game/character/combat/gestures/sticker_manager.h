/*
 * Declares the sticker component, which keeps no flag of its own: the active state of the particle
 * object tells whether a sticker is showing.
 */
#pragma once

#include "game/character/combat/api/sticker_manager.h"
#include "platform/render/effects/particle_system.h"
#include "platform/rooms/remote_call.h"

namespace game {

class StickerManager final : public NetworkComponent, public IStickerManager {
public:
    bool IsPlayingSticker() const override { return m_particle->Object().IsActiveSelf(); }
    void Bind(ICharacterHandler& character) override;
    void OnPostStartInit() override;
    // Does nothing except on the local actor; copies are reached through the remote call.
    void ShowSticker(const ItemConfig* itemConfig) override;

    void Describe(Fields& fields) override { fields.Required("stickerParticle", m_particle); }

private:
    void FrameStep() override;
    void OnDisable() override;
    bool TryShowSticker(const ItemConfig* item);
    void Hide() { m_particle->Object().SetActive(false); }

    void OnShowStickerRPC(uint8_t stickerId);
    // Sends only the start. Each client hides the sticker by itself, on death or when its
    // particles end.
    RemoteCall<&StickerManager::OnShowStickerRPC> m_announce{this, "OnShowStickerRPC", From::Owner};

    Ref<ParticleSystem> m_particle;
    Ref<ICharacterHandler> m_character;
};

} // namespace game
