#pragma once

#include "game/ui/hud/api/hud_settings.h"

namespace game {

class HUDEntity;

/// Keeps the layout of the HUD in three copies: Initial (as each element was first met on this device), Saved (the
/// player's last save), both in the session, and Runtime, the working copy that the elements apply. The three lists run
/// in step: entry i of each is one element, and entries are only ever appended, to all three at once.
class HUDManager final : public Tracked {
public:
    enum class eSettingsType { Initial = 0, Saved = 1, Runtime = 2 };

    /// The put back to Initial, which the editor's proxies answer; nothing is stored.
    Event<> OnResetSettingsForAllEntitiesEvent;
    Event<> OnSaveRuntimeSettingsOfHudEntitiesEvent;

    /// Needs the session. A stored Saved list that does not run in step with Initial is realigned to it by id.
    HUDManager();

    HUDSettings& InitialSettings() const;
    HUDSettings& SavedSettings() const;
    const HUDSettings& RuntimeSettings() const { return m_runtimeSettings; }

    bool ExistSettingsOfEntity(const HUDEntity& entity) const;
    /// Made from the element's present layout, in all three copies, when it is met for the first time.
    HUDEntitySettings& GetOrCreateSettingsOfEntity(const HUDEntity& entity, eSettingsType type);
    void SaveSettingsOfEntity(const HUDEntity* entity);
    void DiscardSettingsOfEntity(const HUDEntity* entity);
    void SaveRuntimeSettingsOfHudEntities(std::span<const Ref<HUDEntity>> entities);
    void DiscardRuntimeSettingsOfHudEntities(std::span<const Ref<HUDEntity>> entities);
    void ResetSettingsToInitialForAllHudEntities() { OnResetSettingsForAllEntitiesEvent(); }

    /// Makes Saved run in step with Initial: the same ids in the same order, a copy of Initial for each one missing.
    static void Realign(const HUDSettings& initial, HUDSettings& saved);

private:
    std::optional<size_t> IndexOf(std::string_view id) const;

    HUDSettings m_runtimeSettings;
};

} // namespace game
