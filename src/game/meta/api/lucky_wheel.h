#pragma once

#include "game/core/time/sync_timer.h"
#include "game/data/api/item_config.h"
#include "game/meta/api/user_resources_controller.h"

namespace game {

enum class WheelSpinType { Unknown = -1, Ad, Prem };

/// The cooldowns of the spin for an advertisement and of the premium spin.
class ILuckyWheelManager : public Tracked {
public:
    Event<WheelSpinType, bool> OnReadyEvent;
    Event<WheelSpinType, SyncTimer&> OnTimerTickEvent;

    virtual bool IsSpinReady(WheelSpinType type) const = 0;
    /// Spends the premium spin if it is ready, else the other.
    virtual void OnSpinUsed() = 0;
    virtual SyncTimer* GetTimer(WheelSpinType type) = 0;
};

/// It gives an item, currency or a chest.
struct SpinSectorConfig final : DataAsset {
    std::string itemID;
    const Sprite* itemIcon = nullptr;
    std::vector<RewardData> currencyRewards;
    std::optional<ERarityType> chestRarity;
    /// A weight.
    float oddsGetting = 0;
    /// Takes its place when the player owns the item.
    const SpinSectorConfig* reserveSpinSectorConfig = nullptr;

    bool IsChestReward() const { return chestRarity.has_value(); }

    void Describe(Fields& fields) override;
};

struct DefaultSectorsConfig final : DataAsset {
    std::vector<const SpinSectorConfig*> startSectors;
    /// For an owned item that has no reserve left.
    std::vector<const SpinSectorConfig*> reserveGoldSectors;
    const Sprite* weaponSectorBG = nullptr;
    const Sprite* characterSectorBG = nullptr;
    const Sprite* goldSectorBG = nullptr;
    const Sprite* rubySectorBG = nullptr;
    /// From common to legendary.
    std::array<const Sprite*, 4> chestSectorBGs{};

    const Sprite* GetBackgroundSpriteByChestRarityType(ERarityType rarity) const;
    const Sprite* GetBackgroundSpriteByEntityCategory(EEntityCategory category) const;

    void Describe(Fields& fields) override;
    void Validate() const override;
};

using ISpinSectorConfig = const SpinSectorConfig;
using IDefaultSectorsConfig = const DefaultSectorsConfig;

} // namespace game
