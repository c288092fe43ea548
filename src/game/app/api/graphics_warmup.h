#pragma once

#include "game/core/prelude.h"

namespace game {

class GameObjectPool;

/// Draws one of everything that a match will show before it begins, so that no first use costs a frame of play.
class GraphicsWarmup final : public Component {
public:
    static Ref<GraphicsWarmup>& Instance();

    /// `carriedItems`: a model of each weapon, kit and glider that the match's characters carry.
    Sequence WarmupProcessing(std::vector<const GameObject*> carriedItems);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void AddStillCopy(const GameObject& original);

    Ref<GameObject> m_cameraTransform;
    /// Where the camera's sweep down through the level begins.
    Ref<Transform> m_anchorForWarmupAllLevel;
    std::vector<Ref<GameObjectPool>> m_pools;
};

} // namespace game
