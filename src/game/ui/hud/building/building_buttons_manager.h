#pragma once

#include "game/core/prelude.h"

namespace game {

struct CharacterData;

/// Switches the HUD between fighting and building: the building options show only in building mode, and the listed
/// fighting controls only outside it.
class BuildingButtonsManager final : public Component {
public:
    void OnChangeBuildingMode(bool enabled);
    void OnChangeBuildingSystemEnabled(bool enabled);

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<GameObject> m_buildOptionsBtnsRoot;
    std::vector<Ref<GameObject>> m_hideInBuildingModeObjects;
    Ref<CharacterData> m_character;
};

} // namespace game
