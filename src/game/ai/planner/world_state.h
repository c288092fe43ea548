#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/core/prelude.h"

namespace game {

class BotAI;

/// The yes/no facts that the bots' planners reason over. `IH_` marks the facts of item handling.
enum class EWorldProperties : uint8_t {
    ExistenceComplete = 0,
    Alive = 1,
    LowHealth = 2,
    LowArmor = 3,
    HasEnemy = 4,
    HasNearestEnemy = 5,
    HasLatestDetectedEnemy = 6,
    CaseAfterOpenLootBoxWaiting = 7,
    DetectedItemToGather = 8,
    HasDetectedLootBoxVisual = 9,
    HasDetectedLootBoxSound = 10,
    HasDetectedWeapon = 11,
    HasDetectedAmmo = 12,
    HasDetectedArmorKit = 13,
    HasDetectedMedKit = 14,
    HasDetectedBuildingModule = 15,
    HasExistsActualLootBoxes = 16,
    Warning = 17,
    Danger = 18,
    DangerBySound = 19,
    DangerByDamage = 20,
    NeedRest = 21,
    HasInsideSafeArea = 22,
    SkydiveWaitStage = 23,
    SkydiveActiveStage = 24,
    SkydiveCompletedStage = 25,
    IH_ExistsFirearmWeaponInInventoryWithAmmo = 26,
    IH_ExistsFirearmWeaponInInventory = 27,
    IH_ExistsMedKitInInventory = 28,
    IH_ExistsArmorKitInInventory = 29,
    IH_FullWeaponInInventory = 30,
    IH_FullMedKitInInventory = 31,
    IH_FullArmorKitInInventory = 32,
    IH_CurrentWeaponIsMelee = 33,
    IH_CurrentWeaponIsFirearm = 34,
    IH_CurrentFirearmWeaponLoaded = 35,
    IH_CurrentFirearmWeaponLoading = 36,
    IH_NeedSwitchWeapon = 37,
    IH_WaitAction = 38,
    IH_NeedUseArmorKit = 39,
    IH_NeedUseMedKit = 40,
    IH_ActiveProcessKit = 41,
    IH_CaseStartedDelayBeforeUseKit = 42,
    None = 255,
};
ENUM_NAMES(EWorldProperties, ExistenceComplete, Alive, LowHealth, LowArmor, HasEnemy, HasNearestEnemy,
           HasLatestDetectedEnemy, CaseAfterOpenLootBoxWaiting, DetectedItemToGather, HasDetectedLootBoxVisual,
           HasDetectedLootBoxSound, HasDetectedWeapon, HasDetectedAmmo, HasDetectedArmorKit, HasDetectedMedKit,
           HasDetectedBuildingModule, HasExistsActualLootBoxes, Warning, Danger, DangerBySound, DangerByDamage,
           NeedRest, HasInsideSafeArea, SkydiveWaitStage, SkydiveActiveStage, SkydiveCompletedStage,
           IH_ExistsFirearmWeaponInInventoryWithAmmo, IH_ExistsFirearmWeaponInInventory, IH_ExistsMedKitInInventory,
           IH_ExistsArmorKitInInventory, IH_FullWeaponInInventory, IH_FullMedKitInInventory, IH_FullArmorKitInInventory,
           IH_CurrentWeaponIsMelee, IH_CurrentWeaponIsFirearm, IH_CurrentFirearmWeaponLoaded,
           IH_CurrentFirearmWeaponLoading, IH_NeedSwitchWeapon, IH_WaitAction, IH_NeedUseArmorKit, IH_NeedUseMedKit,
           IH_ActiveProcessKit, IH_CaseStartedDelayBeforeUseKit, None);

/// The number of real facts; `None` lies outside them.
constexpr int k_worldPropertiesCount = 43;

/// One fact and its value. An empty one holds `None` and false.
class Property {
public:
    Property() = default;
    Property(EWorldProperties id, bool value) : Id(id), Value(value) {}

    EWorldProperties Id = EWorldProperties::None;
    bool Value = false;

    void Reset() { *this = {}; }
    /// False against a missing fact.
    bool Equals(const Property* other) const { return other && *this == *other; }
    bool operator==(const Property&) const = default;
    int32_t GetHashCode() const { return static_cast<int32_t>(Id) * 2 + (Value ? 1 : 0); }
    /// "HasEnemy:True".
    std::string ToString() const;
};

/// A set of facts, at most one per id, kept in the order they were first added. World states, goals, preconditions and
/// effects are all written in it. Its facts live in place, so a storage allocates only when it grows past
/// `k_capacity` facts, and a planning search on warm storages allocates nothing.
class PropertyStorage {
public:
    static constexpr int k_capacity = 30;

    PropertyStorage();
    PropertyStorage(const PropertyStorage& other) : PropertyStorage() { CopyFrom(other); }
    PropertyStorage& operator=(const PropertyStorage& other) {
        CopyFrom(other);
        return *this;
    }

    /// Inserts a new fact; a fact already there keeps its value, and the misuse is logged.
    void Add(EWorldProperties id, bool value);
    void SetOrAdd(EWorldProperties id, bool value);
    bool Contains(EWorldProperties id) const { return Slot(id) >= 0; }
    /// Null, with an error logged, for a fact that is not there.
    const Property* Get(EWorldProperties id) const;
    /// False, with an error logged, for a fact that is not there.
    bool GetValue(EWorldProperties id) const;
    void Remove(EWorldProperties id);
    void Clear();
    void CopyFrom(const PropertyStorage& other);
    /// Other's values win, and its new facts go to the end.
    void Apply(const PropertyStorage& other);
    /// Whether other holds every fact of this one with the same value; other's own extra facts do not matter.
    bool IsEqual(const PropertyStorage& other) const;
    /// Depends on the order of the facts: the same facts added in another order hash differently.
    int32_t GetPropertiesHashCode() const;
    /// One "[Name, Name:Value]" line per fact.
    std::string ToString() const;

    std::span<const Property> Properties() const { return m_properties; }
    bool IsEmpty() const { return m_properties.empty(); }

private:
    int Slot(EWorldProperties id) const;
    void Index();

    std::vector<Property> m_properties;
    /// Each fact's place in `m_properties`, or -1.
    std::array<int8_t, k_worldPropertiesCount> m_slots;
};

/// Reads the live value of one fact.
class IEvaluator {
public:
    virtual ~IEvaluator() = default;
    virtual void Setup(BotAI& botAI) = 0;
    virtual bool Evaluate() const = 0;
};

/// A fact that never changes: a goal token.
class EvaluatorConst final : public IEvaluator {
public:
    explicit EvaluatorConst(bool value = false) : Value(value) {}

    void Setup(BotAI&) override {}
    bool Evaluate() const override { return Value; }

    bool Value = false;
};

/// The base of every evaluator that reads the bot; derived ones extend `Setup` to keep what they read.
class EvaluatorProperty : public IEvaluator {
public:
    void Setup(BotAI& botAI) override { m_botAI = &botAI; }

protected:
    BotAI& Bot() const { return *m_botAI; }

private:
    BotAI* m_botAI = nullptr;
};

} // namespace game
