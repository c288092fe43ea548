/*
 * Shows a sticker by putting its texture on one particle system and activating that object. A
 * choice in the menu is shown locally and then announced, and copies show it through the same
 * TryShowSticker. Death, the end of the particles or a new sticker hides the current one.
 */
#include "game/character/combat/gestures/sticker_manager.h"

#include "game/character/combat/gestures/hud_emotions_menu.h"
#include "game/character/combat/holder.h"
#include "game/core/network/id_packer_config.h"
#include "platform/render/material.h"

namespace game {

void StickerManager::Bind(ICharacterHandler& character) {
    m_character = &character;
    character.Stats().OnDeathInfoEvent.Add(this, &StickerManager::Hide);
}

void StickerManager::OnPostStartInit() {
    if (IEmotionsMenu* menu = m_character->IsLocalUser() ? HUDEmotionsMenu() : nullptr)
        menu->OnStickerSelectedEvent.Add(this, &StickerManager::ShowSticker);
}

void StickerManager::OnDisable() {
    if (IEmotionsMenu* menu = m_character && m_character->IsLocalUser() ? HUDEmotionsMenu() : nullptr)
        menu->OnStickerSelectedEvent.Remove(this, &StickerManager::ShowSticker);
}

void StickerManager::FrameStep() {
    // The object stays active after its particles have died, so it is switched off here; otherwise
    // IsPlayingSticker would remain true.
    if (IsPlayingSticker() && !m_particle->IsAlive())
        Hide();
}

void StickerManager::ShowSticker(const ItemConfig* itemConfig) {
    if (!m_character->IsLocalActor() || !TryShowSticker(itemConfig))
        return;
    // A sticker without a byte id still shows locally, but is not announced.
    if (const auto id = IdPacker().TryGetIdByteFromItemConfig(itemConfig))
        m_announce.ToOthers(*id);
}

void StickerManager::OnShowStickerRPC(uint8_t stickerId) {
    TryShowSticker(IdPacker().TryGetItemConfigFromIdByte(stickerId));
}

bool StickerManager::TryShowSticker(const ItemConfig* item) {
    const StickerConfig* sticker = item ? item->As<StickerConfig>() : nullptr;
    if (!sticker)
        return false;
    // Hiding first turns the object off and on again even when one sticker follows another. An
    // item without a texture thus clears the old sticker and returns false.
    Hide();
    if (!sticker->stickerTexture)
        return false;
    m_particle->OwnMaterial().SetMainTexture(sticker->stickerTexture);
    m_particle->Object().SetActive(true);
    OnShowStickerEvent();
    return true;
}

} // namespace game
