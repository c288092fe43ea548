#pragma once

#include <span>

#include "game/data/api/game_object_data.h"
#include "game/data/api/item_enums.h"
#include "game/match/api/game_mode_enums.h"

namespace game {

struct CharacterData;

enum class EGameActionCategory : uint8_t {
    UI,
    Kill,
    Weapon,
    GameResult,
    BlueArea,
    GameObject,
    DamageDealt,
    CharacterStats,
    CharacterMovement,
    CharacterInteraction,
};

enum class VariableId : uint8_t {
    None,
    LiveTimeSpent,
    AddArmor,
    AddHealth,
    DamageArmor,
    DamageHealth,
    ApplyDamagePoints,
};
ENUM_NAMES(VariableId, None, LiveTimeSpent, AddArmor, AddHealth, DamageArmor, DamageHealth, ApplyDamagePoints);

/// An experience rule may multiply its reward by a `ValueForMultiplier`.
enum class EUniversalVariableValuePurpose { DefaultValue, ValueForMultiplier };

/// A number that a sender attaches to an action.
template <typename T>
struct ActionVariable {
    T value{};
    VariableId id = VariableId::None;
    EUniversalVariableValuePurpose variablePurpose = EUniversalVariableValuePurpose::DefaultValue;

    bool IsBound() const { return id != VariableId::None; }
    bool operator==(const ActionVariable&) const = default;
};

using BoolVariable = ActionVariable<bool>;
using IntVariable = ActionVariable<int>;
using FloatVariable = ActionVariable<float>;

/// Something that the local player did in a match. It is a plain value on its sender's stack, so sending allocates
/// nothing and a listener must not keep it. game_actions.h makes each kind; what a kind lacks stays `NoMatter`.
struct GameActionData {
    EGameActionCategory actionCategory = EGameActionCategory::UI;
    /// A member of the category's own enum.
    uint8_t action = 0;
    CharacterData* characterOwnerEvent = nullptr;
    EGameModeModificator gameModeModificator = EGameModeModificator::NoMatter;
    EGameObjectCategory objectCategory = EGameObjectCategory::NoMatter;
    EGameObjectMassiveness massiveness = EGameObjectMassiveness::NoMatter;
    EWeaponCategory usedWeaponCategory = EWeaponCategory::NoMatter;
    BoolVariable variableBool;
    IntVariable variableInt;
    FloatVariable variableFloat;

    virtual ~GameActionData() = default;

    GameActionData& TryBindVariable(EUniversalVariableValuePurpose purpose, VariableId id, bool value);
    GameActionData& TryBindVariable(EUniversalVariableValuePurpose purpose, VariableId id, int value);
    GameActionData& TryBindVariable(EUniversalVariableValuePurpose purpose, VariableId id, float value);

    /// Further actions that travel inside this one, such as the head shot of a kill.
    virtual std::span<const GameActionData> ModificatorsBuffer() const { return {}; }

    void Send() const;
};

using IGameUniversalActionData = const GameActionData;

/// The actions that a task or an experience rule counts: `{Kill: HeadshotKill, usedWeaponCategories: [Rifle]}`.
struct GameActionUniversalDataConfig final : DataAsset {
    EGameActionCategory actionCategory = EGameActionCategory::UI;
    uint8_t action = 0;
    EGameModeModificator gameModeModificator = EGameModeModificator::NoMatter;
    /// The generic kinds of environment, building piece, ammunition and weapon also match their sub-kinds.
    EGameObjectCategory objectCategory = EGameObjectCategory::NoMatter;
    EGameObjectMassiveness massiveness = EGameObjectMassiveness::NoMatter;
    /// Any of these; none means any weapon.
    std::vector<EWeaponCategory> usedWeaponCategories;

    bool IsEqualUniversalActionData(const GameActionData& delivered) const;

    void Describe(Fields& fields) override;
};

using IGameActionUniversalDataConfig = const GameActionUniversalDataConfig;

} // namespace game
