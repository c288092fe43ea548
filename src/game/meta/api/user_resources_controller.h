#pragma once

#include <span>

#include "game/data/api/item_enums.h"

namespace game {

/// The path by which gold, rubies and experience reach the profile; `Session::ResourcesController`.
class UserResourcesController {
public:
    /// The type, the amount and the source.
    Event<EResourceType, float, std::string_view> OnAddResourceEvent;

    /// Ignores an amount below 1. A balance stops at the largest number that it can hold.
    void AddResource(EResourceType type, int amount, std::string_view source) const;
};

struct RewardData {
    EResourceType resourceType = EResourceType::Gold;
    int amount = 0;

    static void TakeRewards(std::span<const RewardData> rewards, std::string_view source);

    /// Authored as `{Gold: 500}`.
    void Describe(Fields& fields);
};

} // namespace game
