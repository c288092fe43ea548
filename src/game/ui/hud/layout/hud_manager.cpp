/*
 * Stores and looks up the layout entries of HUD elements by id. A position found in the Initial
 * list is used as the index into all three lists, so the constructor first removes repeated ids
 * and realigns Saved, then copies Saved into Runtime. After that, GetOrCreateSettingsOfEntity is
 * the one place here that adds entries. Saving writes an element's present layout to Saved and
 * Runtime and then raises an event; discarding copies Saved back over Runtime without one.
 */
#include "game/ui/hud/layout/hud_manager.h"

#include "game/app/api/game.h"
#include "game/app/api/game_core_handle.h"
#include "game/app/api/session.h"
#include "game/ui/hud/layout/hud_entity.h"

namespace game {

HUDManager::HUDManager() {
    std::vector<HUDEntitySettings>& initial = InitialSettings().Entities;
    // Ids are unique within a list; a file that repeats one keeps its first.
    std::unordered_set<std::string> seen;
    std::erase_if(initial, [&](const HUDEntitySettings& entry) { return !seen.insert(entry.id).second; });
    // Must follow the removal of repeats, since Saved receives one entry for each entry left in
    // Initial.
    Realign(InitialSettings(), SavedSettings());
    for (const HUDEntitySettings& entry : SavedSettings().Entities)
        m_runtimeSettings.Entities.push_back(entry.Clone());
}

void HUDManager::Realign(const HUDSettings& initial, HUDSettings& saved) {
    // Compares ids and their order, not scale or place. With Initial A, B, C and Saved C, A, the
    // result is A and C from Saved with B copied from Initial; a saved id unknown to Initial is
    // dropped.
    const bool inStep = std::ranges::equal(initial.Entities, saved.Entities, std::ranges::equal_to{},
                                           &HUDEntitySettings::id, &HUDEntitySettings::id);
    if (inStep)
        return;
    std::vector<HUDEntitySettings> aligned;
    aligned.reserve(initial.Entities.size());
    for (const HUDEntitySettings& entry : initial.Entities) {
        const auto found = std::ranges::find(saved.Entities, entry.id, &HUDEntitySettings::id);
        aligned.push_back(found != saved.Entities.end() ? found->Clone() : entry.Clone());
    }
    saved.Entities = std::move(aligned);
}

HUDSettings& HUDManager::InitialSettings() const {
    return Game::CoreHandle().Session().InitialHudSettings;
}

HUDSettings& HUDManager::SavedSettings() const {
    return Game::CoreHandle().Session().SavedSettings;
}

std::optional<size_t> HUDManager::IndexOf(std::string_view id) const {
    const std::vector<HUDEntitySettings>& entities = InitialSettings().Entities;
    const auto found = std::ranges::find(entities, id, &HUDEntitySettings::id);
    if (found == entities.end())
        return std::nullopt;
    return size_t(found - entities.begin());
}

bool HUDManager::ExistSettingsOfEntity(const HUDEntity& entity) const {
    return IndexOf(entity.ActualId()).has_value();
}

// The reference points into a vector, so it holds only until another new element is appended.
HUDEntitySettings& HUDManager::GetOrCreateSettingsOfEntity(const HUDEntity& entity, eSettingsType type) {
    const std::optional<size_t> found = IndexOf(entity.ActualId());
    // For a new element this is the size before the append, which becomes its index in each list:
    // with 12 entries the new one is at 12. It must be read before the push_back calls.
    const size_t index = found.value_or(InitialSettings().Entities.size());
    if (!found) {
        HUDEntitySettings record{.id = entity.ActualId(),
                                 .anchoredPosition = HUDAnchoredPosition::Of(entity.AnchoredPosition()),
                                 .scale = entity.Scale(),
                                 .slotEntity = entity.IsSlotEntity(),
                                 .isInsideSlotsGroup = entity.CheckInsideSlotsGroup()};
        InitialSettings().Entities.push_back(record);
        SavedSettings().Entities.push_back(record.Clone());
        m_runtimeSettings.Entities.push_back(record.Clone());
    }
    switch (type) {
    case eSettingsType::Initial: return InitialSettings().Entities[index];
    case eSettingsType::Saved: return SavedSettings().Entities[index];
    case eSettingsType::Runtime: break;
    }
    return m_runtimeSettings.Entities[index];
}

void HUDManager::SaveSettingsOfEntity(const HUDEntity* entity) {
    if (!entity)
        return;
    // Initial is left out, so a reset can still go back to the layout first recorded.
    for (const eSettingsType type : {eSettingsType::Saved, eSettingsType::Runtime}) {
        HUDEntitySettings& settings = GetOrCreateSettingsOfEntity(*entity, type);
        settings.scale = entity->Scale();
        settings.anchoredPosition = HUDAnchoredPosition::Of(entity->AnchoredPosition());
        settings.slotEntity = entity->IsSlotEntity();
        // Whether the button counts as inside comes from its overlap with the group's area, not
        // from its parent.
        settings.isInsideSlotsGroup = entity->CheckInsideSlotsGroup();
    }
}

void HUDManager::DiscardSettingsOfEntity(const HUDEntity* entity) {
    if (!entity)
        return;
    const HUDEntitySettings saved = GetOrCreateSettingsOfEntity(*entity, eSettingsType::Saved);
    HUDEntitySettings& runtime = GetOrCreateSettingsOfEntity(*entity, eSettingsType::Runtime);
    runtime.scale = saved.scale;
    runtime.anchoredPosition = saved.anchoredPosition;
    runtime.slotEntity = saved.slotEntity;
    runtime.isInsideSlotsGroup = saved.isInsideSlotsGroup;
}

void HUDManager::SaveRuntimeSettingsOfHudEntities(std::span<const Ref<HUDEntity>> entities) {
    for (const Ref<HUDEntity>& entity : entities)
        SaveSettingsOfEntity(entity.Get());
    // Raised after the whole loop, so listeners find all the given elements already written to
    // Runtime.
    OnSaveRuntimeSettingsOfHudEntitiesEvent();
}

// Only the entries change here; an element on screen takes the restored values the next time it
// runs Init.
void HUDManager::DiscardRuntimeSettingsOfHudEntities(std::span<const Ref<HUDEntity>> entities) {
    for (const Ref<HUDEntity>& entity : entities)
        DiscardSettingsOfEntity(entity.Get());
}

} // namespace game
