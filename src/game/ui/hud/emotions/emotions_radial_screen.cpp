/*
 * Lets the player put one chosen item into a slot of the emotion wheel. Bind supplies the item and
 * the screen to return to, and OnEnable builds a pooled sector for each equipped id it can
 * resolve. A click on a sector stores the item in that slot of the profile, then a short pause
 * leads back to the previous screen.
 */
#include "game/ui/hud/emotions/emotions_radial_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/game_core_handle.h"
#include "game/core/pools/game_object_pool.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/item_configs.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/hud/emotions/emotions_menu.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/widgets/control.h"

namespace game {

void EmotionsRadialScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnBack", m_btnBack);
    fields.Required("iconItem", m_iconItem);
    fields.Required("emotionsOptionsPreviewPool", m_emotionsOptionsPreviewPool);
}

void EmotionsRadialScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnBack->OnClickEvent.Add(this, &EmotionsRadialScreen::OnBtnBack);
}

EmotionsRadialScreen& EmotionsRadialScreen::Bind(ScreenBase* openedFromScreen, const ItemConfig& itemSelected) {
    m_openedFromScreen = openedFromScreen;
    m_itemSelected = &itemSelected;
    m_iconItem->SetSprite(itemSelected.icon);
    m_iconItem->Object().SetActive(itemSelected.icon != nullptr);
    return *this;
}

void EmotionsRadialScreen::OnEnable() {
    ScreenBase::OnEnable();
    if (!Game::HasCoreHandle())
        return;
    const EntityLibaryConfig* catalog = Game::Config().entityLibary;
    const std::vector<std::string>& slots = Profile().EquippedEmotions.Value().emotionsIds;
    // The loop index is the slot number and goes into Bind unchanged, so skipped slots do not
    // shift the rest: an item in slot 2 keeps IdSector 2 even if slot 1 gave no sector. A null
    // catalogue yields no sectors.
    for (size_t slot = 0; catalog && slot < slots.size(); ++slot) {
        const std::string& id = slots[slot];
        if (id.empty())
            continue;
        const ItemConfig* item = catalog->TryGetEmotionConfigById(id);
        if (!item)
            item = catalog->TryGetStickerConfigById(id);
        if (!item)
            continue;
        EmotionsOptionsContainer* sector = m_emotionsOptionsPreviewPool->Get<EmotionsOptionsContainer>();
        if (!sector)
            break;
        // Passing true makes the sector drop its listeners when disabled, so a pooled one does not
        // carry EquipItem into its next use.
        sector->Bind(item, int(slot), true);
        sector->OnClickEvent.Add(this, &EmotionsRadialScreen::EquipItem);
        sector->UnSelect({0, 0, 0, 0});
        m_emotionsOptionsContainer.push_back(sector);
    }
}

void EmotionsRadialScreen::OnDisable() {
    ScreenBase::OnDisable();
    // The list only refers to sectors owned by the pool, so it is emptied as they are handed back.
    m_emotionsOptionsContainer.clear();
    m_emotionsOptionsPreviewPool->ReleaseAll();
}

void EmotionsRadialScreen::OnHide() {
    ScreenBase::OnHide();
    if (Game::HasCoreHandle() && Game::CoreHandle().Has<IAudioManager>())
        Game::CoreHandle().AudioManager().PlaySound("back_home");
}

BackScreenData EmotionsRadialScreen::GetBackScreenData() {
    return {m_openedFromScreen, true};
}

void EmotionsRadialScreen::OnBtnBack() {
    // If the opening screen is gone or was never given, nothing happens.
    if (ScreenBase* back = m_openedFromScreen.Get())
        back->Show(true);
}

void EmotionsRadialScreen::EquipItem(EmotionsOptionsContainer& sector) {
    if (!m_itemSelected)
        return;
    auto& equipped = Profile().EquippedEmotions;
    // This is a copy: the slot is changed here and the whole wheel is stored through SetValue
    // below.
    EquippedEmotionsData wheel = equipped.Value();
    // A negative id would become a huge unsigned number, so the single range check below rejects
    // both ends.
    const size_t slot = size_t(sector.IdSector());
    if (slot >= wheel.emotionsIds.size())
        return;
    wheel.emotionsIds[slot] = m_itemSelected->entityId;
    sector.UpdateIcon(m_iconItem->GetSprite());
    sector.Select(k_pickedColor);
    // Every sector stops listening after the first pick, so further clicks during the pause cannot
    // equip the item again or start a second close.
    for (const Ref<EmotionsOptionsContainer>& each : m_emotionsOptionsContainer)
        if (each)
            each->OnClickEvent.Remove(this, &EmotionsRadialScreen::EquipItem);
    equipped.SetValue(std::move(wheel), true, true);
    Start(CloseWithDelay());
}

// In real time, so that a slowed game does not stretch the pause.
Sequence EmotionsRadialScreen::CloseWithDelay() {
    float left = k_closeDelaySeconds;
    while (left > 0) {
        co_await NextFrame();
        // Clamped at zero, so a long frame simply ends the wait.
        left = std::max(0.0f, left - Time::UnscaledDelta());
    }
    OnBtnBack();
}

} // namespace game
