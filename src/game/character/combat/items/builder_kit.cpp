/*
 * Shows the model of the building piece now selected, following the preview id of the building
 * manager while enabled. Bind must come before enabling, or OnEnable does nothing.
 */
#include "game/character/combat/items/builder_kit.h"

#include "game/character/core/api/character_handler.h"
#include "game/world/api/building_system_manager.h"
#include "platform/animation/animator.h"

namespace game {
namespace {

constexpr AnimatorId k_startState = "builder_start";

} // namespace

void BuilderKit::Describe(Fields& fields) {
    fields.Required("animator", m_animator);
    fields.Required("items", m_items);
}

void BuilderKit::Bind(ICharacterHandler& character) {
    m_building = character.BuildingSystemManager();
}

void BuilderKit::OnEnable() {
    if (!m_building)
        return;
    m_animator->Play(k_startState, 0);
    WhileEnabled(m_building->CurrentPreviewPlaceId.OnChangedEvent, &BuilderKit::OnCurrentPreviewPlaceIdChanged);
    // The event reports later changes only, so the present id is applied by hand.
    OnCurrentPreviewPlaceIdChanged(m_building->CurrentPreviewPlaceId.Value());
}

void BuilderKit::OnCurrentPreviewPlaceIdChanged(int id) {
    for (int index = 0; index < std::ssize(m_items); ++index)
        if (GameObject* item = m_items[index])
            item->SetActive(index == id);
}

} // namespace game
