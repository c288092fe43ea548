/*
 * Holds timed bonuses as authored data and looks them up by id.
 */
#pragma once

#include "game/meta/api/leagues_config.h"

namespace game {

enum class TypeBooster { XP, Gold };
ENUM_NAMES(TypeBooster, XP, Gold);

/// A timed bonus. Nothing grants one yet.
struct BoosterConfig {
    std::string boosterID;
    ExpirienceReward reward;
    float actionTime = 0;
    TypeBooster type = TypeBooster::XP;

    void Describe(Fields& fields) {
        fields.Required("boosterID", boosterID);
        fields.Required("reward", reward);
        fields.Required("actionTime", actionTime);
        fields.Required("type", type);
    }
};

struct BoosterSystemConfig final : DataAsset {
    std::vector<BoosterConfig> boosterConfigs;

    // The first entry wins if an id occurs twice, and an unknown id gives null. The result points
    // into `boosterConfigs`, so it is valid only while that vector is neither changed nor
    // destroyed.
    const BoosterConfig* TryGetBoosterConfigById(std::string_view id) const {
        const auto found = std::ranges::find(boosterConfigs, id, &BoosterConfig::boosterID);
        return found == boosterConfigs.end() ? nullptr : &*found;
    }

    void Describe(Fields& fields) override { fields.Optional("boosterConfigs", boosterConfigs); }
};

} // namespace game
