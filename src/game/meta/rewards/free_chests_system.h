/*
 * Keeps at most one free chest per rarity, each with its type and its own timer, behind an
 * interface whose queries all go by rarity.
 */
#pragma once

#include "game/meta/api/free_chests_system.h"

namespace game {

class FreeChestsSystem final : public IFreeChestsSystem {
public:
    FreeChestsSystem();

    void OnFreeOpenUsed(ERarityType rarity) override;
    bool IsReady(ERarityType rarity) const override;
    FreeChestType GetChestType(ERarityType rarity) const override;
    SyncTimer* GetChestTimer(ERarityType rarity) const override;
    float GetChestCooldown(ERarityType rarity) const override;

private:
    struct Chest {
        FreeChestType type;
        // The map entry owns its timer, so erasing the entry destroys it, and a chest can be moved
        // but not copied.
        std::unique_ptr<SyncTimer> timer;
    };

    void AddChest(ERarityType rarity, FreeChestType type);
    /// From the times in the profile.
    void ResumeAll();
    void Resume(ERarityType rarity);

    std::map<ERarityType, Chest> m_chests;
    bool m_isSwitchingProfile = false;
};

} // namespace game
