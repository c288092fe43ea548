/*
 * Follows the building state of the local player's character and switches two sets of HUD objects
 * in opposite directions. Enabling subscribes to the mode and to the system's availability, then
 * applies both current values; disabling unsubscribes from that same remembered character.
 */
#include "game/ui/hud/building/building_buttons_manager.h"

#include "game/character/core/api/character_handler.h"
#include "game/match/shortcuts.h"
#include "game/world/api/building_system_manager.h"

namespace game {
namespace {

// Null when the character, its handler or its building manager is absent.
IBuildingSystemManager* BuildingOf(const Ref<CharacterData>& character) {
    ICharacterHandler* handler = character ? character->characterHandler.Get() : nullptr;
    return handler ? handler->BuildingSystemManager() : nullptr;
}

} // namespace

void BuildingButtonsManager::Describe(Fields& fields) {
    fields.Required("buildOptionsBtnsRoot", m_buildOptionsBtnsRoot);
    fields.Optional("hideInBuildingModeObjects", m_hideInBuildingModeObjects);
}

void BuildingButtonsManager::OnEnable() {
    if (!Game::HasCoreHandle())
        return;
    m_character = Gameplay().LocalUserCharacterData();
    IBuildingSystemManager* building = BuildingOf(m_character);
    if (!building)
        return;
    building->BuildingModeEnabled.OnChangedEvent.Add(this, &BuildingButtonsManager::OnChangeBuildingMode);
    building->BuildingSystemEnabled.OnChangedEvent.Add(this, &BuildingButtonsManager::OnChangeBuildingSystemEnabled);
    OnChangeBuildingMode(building->BuildingModeEnabled.Value());
    // Applied last so that availability has the final say: with the mode on but the system off,
    // the options shown by the call above are hidden again.
    OnChangeBuildingSystemEnabled(building->BuildingSystemEnabled.Value());
}

void BuildingButtonsManager::OnDisable() {
    // If the character or its handler is already gone, there is nothing left to unsubscribe from.
    if (IBuildingSystemManager* building = BuildingOf(m_character)) {
        building->BuildingModeEnabled.OnChangedEvent.RemoveAll(this);
        building->BuildingSystemEnabled.OnChangedEvent.RemoveAll(this);
    }
    m_character = nullptr;
}

void BuildingButtonsManager::OnChangeBuildingMode(bool enabled) {
    m_buildOptionsBtnsRoot->SetActive(enabled);
    for (const Ref<GameObject>& object : m_hideInBuildingModeObjects) {
        if (object)
            object->SetActive(!enabled);
    }
}

void BuildingButtonsManager::OnChangeBuildingSystemEnabled(bool enabled) {
    const IBuildingSystemManager* building = BuildingOf(m_character);
    // Switching the system on does not open the options by itself; the mode must be on too.
    OnChangeBuildingMode(enabled && building && building->BuildingModeEnabled.Value());
}

} // namespace game
