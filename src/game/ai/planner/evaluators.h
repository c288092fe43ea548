#pragma once

#include <memory>
#include <vector>

#include "game/ai/brain/bot_memory.h"
#include "game/ai/planner/world_state.h"
#include "game/data/api/item_enums.h"
#include "game/multiplayer/api/team.h"

// The evaluators: each reads one fact of the bot's live situation from its memory, its character or the match.
namespace game {

class GameplayData;
class ICharacterInventory;
class ICharacterMovement;
class ICharacterSkydiving;
class ICharacterStats;
class IKitsManager;
class IWeaponManager;

/// The base of the evaluators of what the bot remembers.
class EvaluatorOfMemory : public EvaluatorProperty {
public:
    void Setup(BotAI& botAI) override;

protected:
    const BotMemory& Memory() const { return *m_memory; }

private:
    const BotMemory* m_memory = nullptr;
};

/// A fact that the memory already holds.
template <bool (BotMemory::*Flag)() const>
class MemoryFlagEvaluator : public EvaluatorOfMemory {
public:
    bool Evaluate() const override { return (Memory().*Flag)(); }
};

/// A fact that the bot's actions note down in its memory.
template <bool BotMemory::* Field>
class MemoryFieldEvaluator : public EvaluatorOfMemory {
public:
    bool Evaluate() const override { return Memory().*Field; }
};

class EvaluatorHasEnemy final : public MemoryFlagEvaluator<&BotMemory::ExistsDetectedEnemy> {};
class EvaluatorHasLatestDetectedEnemy final : public MemoryFlagEvaluator<&BotMemory::ExistsLatestDetectedEnemy> {};
class EvaluatorDanger final : public MemoryFlagEvaluator<&BotMemory::ExistsDetectedDanger> {};
class EvaluatorDangerBySound final : public MemoryFlagEvaluator<&BotMemory::ExistsDetectedDangerBySound> {};
class EvaluatorDangerByDamage final : public MemoryFlagEvaluator<&BotMemory::ExistsDetectedDangerByDamage> {};
class EvaluatorHasDetectedLootBoxVisual final : public MemoryFlagEvaluator<&BotMemory::ExistsDetectedLootBoxVisual> {};
class EvaluatorHasDetectedLootBoxSound final : public MemoryFlagEvaluator<&BotMemory::ExistsDetectedLootBoxSound> {};
class EvaluatorHasDetectedAmmo final : public MemoryFlagEvaluator<&BotMemory::ExistsDetectedAmmo> {};

/// The nearest enemy is within 6 m; with `checkOnlyUsers`, it must also be a player's character.
class EvaluatorHasNearestEnemy final : public EvaluatorOfMemory {
public:
    explicit EvaluatorHasNearestEnemy(bool checkOnlyUsers = false) : m_checkOnlyUsers(checkOnlyUsers) {}
    bool Evaluate() const override;

private:
    bool m_checkOnlyUsers;
};

/// Never true.
class EvaluatorWarning final : public EvaluatorProperty {
public:
    bool Evaluate() const override { return false; }
};

class EvaluatorNeedRest final : public MemoryFieldEvaluator<&BotMemory::NeedRest> {};
class EvaluatorCaseAfterOpenLootBoxWaiting final : public MemoryFieldEvaluator<&BotMemory::CaseAfterOpenLootBox> {};
class Evaluator_IH_CaseStartedDelayBeforeUseKit final
    : public MemoryFieldEvaluator<&BotMemory::CaseStartedDelayBeforeUseKit> {};

/// A seen weapon, while a slot is free.
class EvaluatorHasDetectedWeapon final : public EvaluatorProperty {
public:
    void Setup(BotAI& botAI) override;
    bool Evaluate() const override;

private:
    const BotMemory* m_memory = nullptr;
    ICharacterHandler* m_character = nullptr;
};

/// A seen kit of one kind, while the bot can carry more of them.
class EvaluatorHasDetectedKit : public EvaluatorProperty {
public:
    void Setup(BotAI& botAI) override;
    bool Evaluate() const override;

protected:
    explicit EvaluatorHasDetectedKit(EEntityCategory kit) : m_kit(kit) {}

private:
    EEntityCategory m_kit;
    const BotMemory* m_memory = nullptr;
    ICharacterInventory* m_inventory = nullptr;
};

class EvaluatorHasDetectedMedKit final : public EvaluatorHasDetectedKit {
public:
    EvaluatorHasDetectedMedKit() : EvaluatorHasDetectedKit(EEntityCategory::MedKit) {}
};

class EvaluatorHasDetectedArmorKit final : public EvaluatorHasDetectedKit {
public:
    EvaluatorHasDetectedArmorKit() : EvaluatorHasDetectedKit(EEntityCategory::ArmorKit) {}
};

/// A seen building piece, while some enemy is alive. In free-for-all everyone is without a team, so this never holds
/// there.
class EvaluatorHasBuildingModule final : public EvaluatorProperty {
public:
    void Setup(BotAI& botAI) override;
    bool Evaluate() const override;

private:
    const BotMemory* m_memory = nullptr;
    ICharacterHandler* m_character = nullptr;
};

/// The bot stands on a building piece, and there is someone to fight or the mode is played alone.
class EvaluatorHasBuildingModuleForDestrUnderfoot final : public EvaluatorProperty {
public:
    void Setup(BotAI& botAI) override;
    bool Evaluate() const override;

private:
    ICharacterHandler* m_character = nullptr;
    int m_playersNeededCount = 0;
};

class EvaluatorHasExistsActualLootBoxes final : public EvaluatorProperty {
public:
    bool Evaluate() const override;
};

class EvaluatorHasInsideSafeArea final : public EvaluatorProperty {
public:
    void Setup(BotAI& botAI) override;
    bool Evaluate() const override;

private:
    const Transform* m_root = nullptr;
};

class EvaluatorAlive final : public EvaluatorProperty {
public:
    void Setup(BotAI& botAI) override;
    bool Evaluate() const override;

private:
    ICharacterStats* m_stats = nullptr;
};

/// Health at or below the bot's own threshold.
class EvaluatorLowHealth final : public EvaluatorProperty {
public:
    void Setup(BotAI& botAI) override;
    bool Evaluate() const override;

private:
    ICharacterStats* m_stats = nullptr;
    const BotMemory* m_memory = nullptr;
};

class EvaluatorLowArmor final : public EvaluatorProperty {
public:
    void Setup(BotAI& botAI) override;
    bool Evaluate() const override;

private:
    ICharacterStats* m_stats = nullptr;
    const BotMemory* m_memory = nullptr;
};

/// The stages of the skydive, from the platform to the ground.
class EvaluatorSkydiveStage : public EvaluatorProperty {
public:
    void Setup(BotAI& botAI) override;

protected:
    ICharacterSkydiving& Skydiving() const { return *m_skydiving; }

private:
    ICharacterSkydiving* m_skydiving = nullptr;
};

class EvaluatorSkydiveWaitStage final : public EvaluatorSkydiveStage {
public:
    bool Evaluate() const override;
};

class EvaluatorSkydiveActiveStage final : public EvaluatorSkydiveStage {
public:
    bool Evaluate() const override;
};

class EvaluatorSkydiveCompletedStage final : public EvaluatorSkydiveStage {
public:
    bool Evaluate() const override;
};

class Evaluator_IH_ActiveProcessKit final : public EvaluatorProperty {
public:
    void Setup(BotAI& botAI) override;
    bool Evaluate() const override;

private:
    const IKitsManager* m_kits = nullptr;
};

/// The base of the evaluators of the held weapon.
class EvaluatorOfWeapon : public EvaluatorProperty {
public:
    void Setup(BotAI& botAI) override;

protected:
    const IWeaponManager& Weapons() const { return *m_weapons; }

private:
    const IWeaponManager* m_weapons = nullptr;
};

class Evaluator_IH_CurrentWeaponIsFirearm final : public EvaluatorOfWeapon {
public:
    bool Evaluate() const override;
};

class Evaluator_IH_CurrentWeaponIsMelee final : public EvaluatorOfWeapon {
public:
    bool Evaluate() const override;
};

class Evaluator_IH_CurrentFirearmWeaponLoaded final : public EvaluatorOfWeapon {
public:
    bool Evaluate() const override;
};

class Evaluator_IH_CurrentFirearmWeaponLoading final : public EvaluatorOfWeapon {
public:
    bool Evaluate() const override;
};

/// The held firearm has ammunition: in its clip, or with `checkOnlyInClip` off also in the inventory.
class Evaluator_IH_CurrentFirearmWeaponAmmoExists final : public EvaluatorOfWeapon {
public:
    explicit Evaluator_IH_CurrentFirearmWeaponAmmoExists(bool checkOnlyInClip = false)
        : m_checkOnlyInClip(checkOnlyInClip) {}
    bool Evaluate() const override;

private:
    bool m_checkOnlyInClip;
};

class Evaluator_IH_ExistsCurrentFirearmWeaponAmmoInInventory final : public EvaluatorOfWeapon {
public:
    bool Evaluate() const override;
};

/// The base of the evaluators of what the bot carries.
class EvaluatorOfInventory : public EvaluatorProperty {
public:
    void Setup(BotAI& botAI) override;

protected:
    ICharacterInventory& Inventory() const { return *m_inventory; }

private:
    ICharacterInventory* m_inventory = nullptr;
};

class Evaluator_IH_ExistsFirearmWeaponInInventory final : public EvaluatorOfInventory {
public:
    bool Evaluate() const override;
};

class Evaluator_IH_ExistsFirearmWeaponInInventoryWithAmmo final : public EvaluatorOfInventory {
public:
    bool Evaluate() const override;
};

class Evaluator_IH_ExistsItemByCategoryInInventory final : public EvaluatorOfInventory {
public:
    explicit Evaluator_IH_ExistsItemByCategoryInInventory(EEntityCategory category) : m_category(category) {}
    bool Evaluate() const override;

private:
    EEntityCategory m_category;
};

/// For weapons, no slot is free; for anything else, the bot carries as many as it may.
class Evaluator_IH_FullItemByCategoryInInventory final : public EvaluatorOfInventory {
public:
    explicit Evaluator_IH_FullItemByCategoryInInventory(EEntityCategory category) : m_category(category) {}
    bool Evaluate() const override;

private:
    EEntityCategory m_category;
};

/// A fact made of other facts, which it owns and sets up with itself.
class EvaluatorComposite : public EvaluatorProperty {
public:
    void Setup(BotAI& botAI) override;

protected:
    template <typename T, typename... Args>
    T& Make(Args&&... arguments) {
        auto inner = std::make_unique<T>(std::forward<Args>(arguments)...);
        T& made = *inner;
        m_inner.push_back(std::move(inner));
        return made;
    }

private:
    std::vector<std::unique_ptr<IEvaluator>> m_inner;
};

class Evaluator_IH_NeedUseMedKit final : public EvaluatorComposite {
public:
    Evaluator_IH_NeedUseMedKit();
    bool Evaluate() const override { return m_lowHealth.Evaluate() && m_carried.Evaluate(); }

private:
    EvaluatorLowHealth& m_lowHealth;
    Evaluator_IH_ExistsItemByCategoryInInventory& m_carried;
};

class Evaluator_IH_NeedUseArmorKit final : public EvaluatorComposite {
public:
    Evaluator_IH_NeedUseArmorKit();
    bool Evaluate() const override { return m_lowArmor.Evaluate() && m_carried.Evaluate(); }

private:
    EvaluatorLowArmor& m_lowArmor;
    Evaluator_IH_ExistsItemByCategoryInInventory& m_carried;
};

/// With a melee weapon in hand, a firearm with ammunition is carried; with a firearm, it has none left anywhere.
class Evaluator_IH_NeedSwitchWeapon final : public EvaluatorComposite {
public:
    Evaluator_IH_NeedSwitchWeapon();
    void Setup(BotAI& botAI) override;
    bool Evaluate() const override;

private:
    const IWeaponManager* m_weapons = nullptr;
    Evaluator_IH_ExistsFirearmWeaponInInventoryWithAmmo& m_firearmWithAmmo;
    Evaluator_IH_CurrentFirearmWeaponAmmoExists& m_ammoExists;
};

/// Whether something seen or heard is worth going for. An armed bot on its way only turns aside for what is near; a
/// bot near a player's character gathers nothing.
class EvaluatorDetectedItemToGather final : public EvaluatorComposite {
public:
    explicit EvaluatorDetectedItemToGather(bool freeTravelingState);
    void Setup(BotAI& botAI) override;
    bool Evaluate() const override;

private:
    bool m_freeTravelingState;
    const BotMemory* m_memory = nullptr;
    EvaluatorHasNearestEnemy& m_nearestUser;
    EvaluatorHasDetectedLootBoxVisual& m_lootBoxSeen;
    EvaluatorHasDetectedLootBoxSound& m_lootBoxHeard;
    EvaluatorHasDetectedWeapon& m_weaponSeen;
    EvaluatorHasDetectedAmmo& m_ammoSeen;
    EvaluatorHasDetectedMedKit& m_medKitSeen;
    EvaluatorHasDetectedArmorKit& m_armorKitSeen;
    Evaluator_IH_FullItemByCategoryInInventory& m_weaponsFull;
    Evaluator_IH_FullItemByCategoryInInventory& m_medKitsFull;
    Evaluator_IH_FullItemByCategoryInInventory& m_armorKitsFull;
    Evaluator_IH_ExistsFirearmWeaponInInventory& m_firearmCarried;
    Evaluator_IH_ExistsItemByCategoryInInventory& m_medKitCarried;
    Evaluator_IH_ExistsItemByCategoryInInventory& m_armorKitCarried;
};

} // namespace game
