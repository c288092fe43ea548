#pragma once

#include "game/core/prelude.h"

namespace game {

/// A region that the player can choose.
struct RegionInformation final : DataAsset {
    std::string regionNameKey;
    /// The room service's code for it.
    std::string token;

    std::string RegionNameLocalized() const;

    void Describe(Fields& fields) override {
        fields.Required("regionNameKey", regionNameKey);
        fields.Required("token", token);
    }
};

using IRegionInformation = const RegionInformation;

} // namespace game
