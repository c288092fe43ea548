#pragma once

#include "game/core/prelude.h"
#include "platform/scene/layers.h"

namespace game {

/// Which grounds make footsteps, and where the feet look for them.
struct CharacterFootStepsConfig final : DataAsset {
    LayerMask layersToDetected;
    std::vector<std::string> tagsToAffected;

    bool TagAffected(int32_t tagHash) const { return m_hashSet.contains(tagHash); }
    void Init();

    void Describe(Fields& fields) override;
    void OnLoaded() override { Init(); }

private:
    std::unordered_set<int32_t> m_hashSet;
};

using ICharacterFootStepsConfig = const CharacterFootStepsConfig;

} // namespace game
