#pragma once

#include "game/core/prelude.h"

namespace platform {
class Animator;
}

namespace game {

class IBuildingSystemManager;
class ICharacterHandler;

/// What a character holds while it builds: a model that shows the selected piece.
class BuilderKit final : public Component {
public:
    void Bind(ICharacterHandler& character);
    void OnCurrentPreviewPlaceIdChanged(int id);

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;

    Ref<Animator> m_animator;
    /// By piece id.
    std::vector<Ref<GameObject>> m_items;
    Ref<IBuildingSystemManager> m_building;
};

} // namespace game
