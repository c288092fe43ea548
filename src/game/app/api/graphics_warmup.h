#pragma once

#include "game/core/prelude.h"

namespace platform {
class RenderTexture;
} // namespace platform

namespace game {

class GameObjectPool;

/// Draws one of everything that a match will show before it begins, so that no first use costs a frame of play. Its
/// camera draws into a small picture of its own, which nobody sees.
class GraphicsWarmup final : public Component {
public:
    GraphicsWarmup();
    ~GraphicsWarmup() override;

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
    std::unique_ptr<RenderTexture> m_picture;
};

} // namespace game
