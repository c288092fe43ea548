/*
 * Pairs each action category with its own enum and a small factory struct, so that a sender can
 * name an action without filling `GameActionData` by hand. A factory returns the action by value;
 * the sender may bind a number to it and then calls `Send`. A kill is the one kind with a type of
 * its own, because it carries further actions inside itself.
 */
#pragma once

// The kinds of action, each made by its `Create`:
//     GameActionWeaponData::Create(shooter, EGameActionWeapon::Fire).Send();

#include "game/data/api/game_action_data.h"

namespace game {

enum class CharacterDamageTagDetector : uint8_t;

enum class EGameActionUI : uint8_t { OnBtnClickTryAgain };
ENUM_NAMES(EGameActionUI, OnBtnClickTryAgain);

// `m_modificators` in `GameActionKillData` has room for these five members, so a new one needs a
// larger array.
enum class EGameActionKill : uint8_t { NoFlags, FirstKill, HeadshotKill, NearestKill, FartherKill };
ENUM_NAMES(EGameActionKill, NoFlags, FirstKill, HeadshotKill, NearestKill, FartherKill);

enum class EGameActionWeapon : uint8_t { Fire };
ENUM_NAMES(EGameActionWeapon, Fire);

// `Lose` is 0 here, while in `EGameActionKill` 0 is `NoFlags`: the byte in
// `GameActionData::action` means nothing without its category.
enum class EGameActionGameResult : uint8_t { Lose, Victory, NoFlags };
ENUM_NAMES(EGameActionGameResult, Lose, Victory, NoFlags);

enum class EGameActionBlueArea : uint8_t { Inside, Outside };
ENUM_NAMES(EGameActionBlueArea, Inside, Outside);

enum class EGameActionGameObject : uint8_t { Open, Spawed, Pickup, Destroyed };
ENUM_NAMES(EGameActionGameObject, Open, Spawed, Pickup, Destroyed);

enum class EGameActionDamageDealt : uint8_t { OnApplyDamage };
ENUM_NAMES(EGameActionDamageDealt, OnApplyDamage);

enum class EGameActionCharacterStats : uint8_t {
    IncreaseArmor,
    IncreaseHealth,
    DecreaseArmor,
    DecreaseHealth,
    Death,
    LiveTimeSpent,
};
ENUM_NAMES(EGameActionCharacterStats, IncreaseArmor, IncreaseHealth, DecreaseArmor, DecreaseHealth, Death,
           LiveTimeSpent);

enum class EGameActionCharacterMovement : uint8_t { FlyDistance, MoveDistance };
ENUM_NAMES(EGameActionCharacterMovement, FlyDistance, MoveDistance);

enum class EGameActionCharacterInteraction : uint8_t { Dancing, Sticker, WastingGold };
ENUM_NAMES(EGameActionCharacterInteraction, Dancing, Sticker, WastingGold);

/// The kill itself names no weapon; its modifiers do, and say what was special about it.
struct GameActionKillData final : GameActionData {
    CharacterData* killedCharacterDataEventOwner = nullptr;

    // Returns the derived type, because a copy into a plain `GameActionData` would slice off the
    // modifiers and report none.
    static GameActionKillData Create(CharacterData* killed, CharacterData* killer, CharacterDamageTagDetector tag);

    // The span points into this object, so it must not outlive it. With a count of 2 it covers
    // elements 0 and 1 and hides the three unused ones.
    std::span<const GameActionData> ModificatorsBuffer() const override {
        return std::span(m_modificators).first(m_modificatorCount);
    }

private:
    void AddModificator(EGameActionKill kind);

    /// One of each kind at most.
    std::array<GameActionData, 5> m_modificators;
    // Must not exceed the array's size, since `first` has undefined behaviour beyond it.
    std::size_t m_modificatorCount = 0;
};

struct GameActionUIData {
    static GameActionData Create(EGameActionUI action);
};

struct GameActionWeaponData {
    static GameActionData Create(CharacterData* owner, EGameActionWeapon action);
};

struct GameActionGameResultData {
    static GameActionData Create(CharacterData* owner, EGameActionGameResult action);
};

// `Create` takes no action, so a caller cannot choose between `Inside` and `Outside`.
struct GameActionBlueAreaData {
    static GameActionData Create(CharacterData* owner);
};

struct GameActionGameObjectData {
    static GameActionData Create(CharacterData* owner, EGameActionGameObject action, const GameObjectData* object);
};

struct GameActionDamageDealtData {
    static GameActionData Create(CharacterData* owner, EGameActionDamageDealt action, const GameObjectData* object);
    /// Sends that the owner dealt this much damage to the object, the points bound for the multipliers.
    static void SendApplied(CharacterData* owner, const GameObjectData* object, float damage);
};

// `Create` takes no amount; a sender attaches one with `TryBindVariable` before `Send`.
struct GameActionCharacterStatsData {
    static GameActionData Create(CharacterData* owner, EGameActionCharacterStats action);
};

struct GameActionCharacterMovementData {
    static GameActionData Create(CharacterData* owner, EGameActionCharacterMovement action);
};

struct GameActionCharacterInteractionData {
    static GameActionData Create(CharacterData* owner, EGameActionCharacterInteraction action);
};

} // namespace game
