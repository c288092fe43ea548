/*
 * Builds the records of what happened in play and hands them to the listener. Apart from kills,
 * each Create starts from Make and may add the owner's latest weapon or the running mode.
 * TryBindVariable returns the record itself, so a chain can lead from Create through the variables
 * to Send. A kill also carries a row of sub-records, one for each trait that applies to it.
 */
#include "game/data/api/game_actions.h"

#include "game/character/core/api/character_handler.h"
#include "game/data/api/game_actions_listener.h"
#include "game/data/api/gameplay_data.h"
#include "game/data/match/running_mode.h"

namespace game {
namespace {

using Category = EGameActionCategory;

// The action is reduced to a byte, so it can be read back only with the category set beside it.
// The owner may be null.
template <typename Action>
GameActionData Make(Category category, Action action, CharacterData* owner) {
    GameActionData data;
    data.actionCategory = category;
    data.action = static_cast<uint8_t>(action);
    data.characterOwnerEvent = owner;
    return data;
}

// An owner's latest weapon always wins; the second argument counts only when there is no owner.
GameActionData WithWeapon(GameActionData data, EWeaponCategory withoutOwner = EWeaponCategory::NoMatter) {
    data.usedWeaponCategory = data.characterOwnerEvent ? data.characterOwnerEvent->latestWeaponCategory : withoutOwner;
    return data;
}

GameActionData WithMode(GameActionData data) {
    // With no mode running the field keeps its default.
    if (const IGameMode* mode = TryGetRunningMode())
        data.gameModeModificator = mode->gameModeModificator;
    return data;
}

} // namespace

// Each overload has a slot of its own, so a record holds one bool, one int and one float. A second
// value of the same type replaces the first, and the type of the argument picks the slot.
GameActionData& GameActionData::TryBindVariable(EUniversalVariableValuePurpose purpose, VariableId id, bool value) {
    variableBool = {value, id, purpose};
    return *this;
}

GameActionData& GameActionData::TryBindVariable(EUniversalVariableValuePurpose purpose, VariableId id, int value) {
    variableInt = {value, id, purpose};
    return *this;
}

GameActionData& GameActionData::TryBindVariable(EUniversalVariableValuePurpose purpose, VariableId id, float value) {
    variableFloat = {value, id, purpose};
    return *this;
}

void GameActionData::Send() const {
    Game::CoreHandle().GameActionsListener().SendGameActionData(*this);
}

GameActionKillData GameActionKillData::Create(CharacterData* killed, CharacterData* killer,
                                              CharacterDamageTagDetector tag) {
    GameActionKillData kill;
    kill.actionCategory = Category::Kill;
    kill.action = static_cast<uint8_t>(EGameActionKill::NoFlags);
    kill.characterOwnerEvent = killer;
    kill.killedCharacterDataEventOwner = killed;
    // The traits below need the positions of both characters. With either one missing, the record
    // goes out without any sub-record.
    if (!killed || !killer)
        return kill;

    IGameActionsListenerConfig& config = *Game::Config().gameActionsListenerConfig;
    const float distance = Distance(killer->latestWorldPosition, killed->latestWorldPosition);
    // The registry has counted this kill already.
    if (Game::CoreHandle().GameplayData().KillsCounterInMatch.Value() == 1)
        kill.AddModificator(EGameActionKill::FirstKill);
    if (tag == CharacterDamageTagDetector::PlayerBodyHead)
        kill.AddModificator(EGameActionKill::HeadshotKill);
    // Both limits are inclusive. With limits of 5 and 50, a distance of 5 is nearest, 50 is
    // farther, and 20 is neither.
    if (distance <= config.nearestKillDistance)
        kill.AddModificator(EGameActionKill::NearestKill);
    if (distance >= config.fartherKillDistance)
        kill.AddModificator(EGameActionKill::FartherKill);
    // Added whatever the traits were, so a kill with both characters known has at least one
    // sub-record.
    kill.AddModificator(EGameActionKill::NoFlags);
    return kill;
}

// Takes the owner from this record, so Create has to set the killer before the first call. Each
// entry is a full record with the killer's latest weapon.
void GameActionKillData::AddModificator(EGameActionKill kind) {
    // The index is checked and throws once the row is full. Create can add up to five entries, so
    // another trait may need more room.
    m_modificators.at(m_modificatorCount++) = WithWeapon(Make(Category::Kill, kind, characterOwnerEvent));
}

// An interface action belongs to no character, so listeners find a null owner here.
GameActionData GameActionUIData::Create(EGameActionUI action) {
    return Make(Category::UI, action, nullptr);
}

GameActionData GameActionWeaponData::Create(CharacterData* owner, EGameActionWeapon action) {
    return WithWeapon(Make(Category::Weapon, action, owner));
}

// Carries the mode but no weapon, whose field keeps its default.
GameActionData GameActionGameResultData::Create(CharacterData* owner, EGameActionGameResult action) {
    return WithMode(Make(Category::GameResult, action, owner));
}

GameActionData GameActionBlueAreaData::Create(CharacterData* owner) {
    // A missing owner, or one without a handler, counts as outside.
    const bool isInside = owner && owner->characterHandler && owner->characterHandler->InsideBlueArea.Value();
    return Make(Category::BlueArea, isInside ? EGameActionBlueArea::Inside : EGameActionBlueArea::Outside, owner);
}

GameActionData GameActionGameObjectData::Create(CharacterData* owner, EGameActionGameObject action,
                                                const GameObjectData* object) {
    GameActionData data = WithWeapon(Make(Category::GameObject, action, owner));
    // Without an object both fields keep their defaults.
    if (object) {
        data.objectCategory = object->category;
        data.massiveness = object->massiveness;
    }
    return data;
}

GameActionData GameActionDamageDealtData::Create(CharacterData* owner, EGameActionDamageDealt action,
                                                 const GameObjectData* object) {
    // Damage without an owner is marked NoWeapon, not NoMatter, so a condition that lists NoWeapon
    // can match it.
    GameActionData data = WithWeapon(Make(Category::DamageDealt, action, owner), EWeaponCategory::NoWeapon);
    // Only the category is copied; massiveness keeps its default, unlike in the record for game
    // objects.
    if (object)
        data.objectCategory = object->category;
    return data;
}

// The chain works on the temporary that Create returns, which lives until the end of the
// statement. A reference kept from TryBindVariable would dangle. The float argument puts the
// damage into variableFloat.
void GameActionDamageDealtData::SendApplied(CharacterData* owner, const GameObjectData* object, float damage) {
    Create(owner, EGameActionDamageDealt::OnApplyDamage, object)
        .TryBindVariable(EUniversalVariableValuePurpose::ValueForMultiplier, VariableId::ApplyDamagePoints, damage)
        .Send();
}

GameActionData GameActionCharacterStatsData::Create(CharacterData* owner, EGameActionCharacterStats action) {
    return WithMode(Make(Category::CharacterStats, action, owner));
}

// Sets neither weapon nor mode, so a condition that asks for a certain weapon does not match on
// the owner's current one.
GameActionData GameActionCharacterMovementData::Create(CharacterData* owner, EGameActionCharacterMovement action) {
    return Make(Category::CharacterMovement, action, owner);
}

GameActionData GameActionCharacterInteractionData::Create(CharacterData* owner,
                                                          EGameActionCharacterInteraction action) {
    return Make(Category::CharacterInteraction, action, owner);
}

} // namespace game
