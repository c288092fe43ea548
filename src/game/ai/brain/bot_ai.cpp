/*
 * Assembles one bot's parts and drives them through the frame. `OnPreInputUpdate` refreshes
 * memory, then movement and look, then both planners, and lastly lets `ControlDump` write the
 * outcome into the character's input snapshot. Sensing and ticking meet in one flag,
 * `m_plannersUpdatePending`, which is set from outside and cleared at the end of a full tick.
 * Death and revival drop the plans through events, while `OnLateUpdate` catches a bot still on a
 * path that this client no longer drives.
 */
#include "game/ai/brain/bot_ai.h"

#include <cmath>
#include <limits>

#include "game/app/api/game.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_stats.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/data/api/character_data.h"
#include "game/multiplayer/api/networking_room.h"
#include "platform/rooms/network.h"

namespace game {

namespace {

// Zero and the smallest denormal count as nothing; a larger value of either sign counts, however
// slight.
bool IsSomething(float value) {
    return std::abs(value) > std::numeric_limits<float>::denorm_min();
}

} // namespace

ControlDump::ControlDump(BotAI& botAI)
    : m_botAI(botAI), m_snapshot(botAI.CharacterHandler().InputManager().BotSnapshot()) {}

void ControlDump::OnTick() {
    // Cleared first, so that the early return below leaves the bot standing; `moveDirection` then
    // keeps its old value beside a false flag.
    m_snapshot.isRequiredMovement = false;

    const game::FlyNavigation& flight = m_botAI.FlyNavigation();
    const Vector2 look = flight.IsActive() ? flight.CalculatedInputSight()
                                           : Vector2{m_botAI.Sight().CalculatedInputRotationX(),
                                                     m_botAI.Sight().CalculatedInputRotationY()};
    // A still axis leaves the snapshot's own value.
    if (IsSomething(look.x))
        m_snapshot.look.x = look.x;
    if (IsSomething(look.y))
        m_snapshot.look.y = look.y;

    const Vector2 move = flight.IsActive() ? flight.CalculatedInputMove()
                                           : m_botAI.NavigationInterface().AINavigation().CalculatedInputMove();
    const float lengthSquared = move.SqrLength();
    if (lengthSquared <= std::numeric_limits<float>::denorm_min())
        return;
    m_snapshot.isRequiredMovement = true;
    // Only the direction is passed on: a move of (3, 4) has length 5 and becomes (0.6, 0.8). A
    // length of 0.00001 or less gives a zero direction instead of a division by almost nothing.
    const float length = std::sqrt(lengthSquared);
    m_snapshot.moveDirection = length > 0.00001f ? Vector2{move.x / length, move.y / length} : Vector2{0, 0};
}

BotAI::BotAI(ICharacterHandler& character, game::SightSensor& sightSensor, game::HearingSensor& hearingSensor,
             game::DamageSensor& damageSensor, game::LootBoxSoundSensor& lootBoxSoundSensor)
    : m_character(character),
      m_sightSensor(sightSensor),
      m_hearingSensor(hearingSensor),
      m_damageSensor(damageSensor),
      m_lootBoxSoundSensor(lootBoxSoundSensor),
      m_difficultyPresset(Game::Config().aiDifficultyConfig->GetDifficultyPresset(DifficultyFactor())) {
    // Later parts may read earlier ones while they are built; the planners build their whole trees here.
    m_controlDump = std::make_unique<game::ControlDump>(*this);
    // The navigation asks the look, made next, whether it has come round before it walks.
    m_navigation = std::make_unique<game::NavigationInterface>(
        character, [this] { return m_sight && m_sight->LookIsAlignedToTarget(); });
    m_flyNavigation = std::make_unique<game::FlyNavigation>(character);
    m_sight = std::make_unique<SightManager>(character, &m_navigation->AINavigation(), m_difficultyPresset);
    m_combatMovement = std::make_unique<game::CombatMovementManager>(character, *m_navigation);
    m_combatSight = std::make_unique<game::CombatSightManager>(*m_sight);
    m_combatFirearm = std::make_unique<game::CombatFirearmManager>(*this, m_difficultyPresset);
    m_memory = std::make_unique<BotMemory>(*this);
    m_brain = std::make_unique<BrainAI>();
    m_brain->Setup(*this);
    m_itemHandlingBrain = std::make_unique<game::ItemHandlingBrain>();
    m_itemHandlingBrain->Setup(*this);

    // Both are bound to `this`, so `OnDestroy` has to take them off again; the destructor does
    // not.
    m_character.Stats().OnDeathInfoEvent.Add(this, &BotAI::OnDeathAI);
    m_character.Stats().OnReviveEvent.Add(this, &BotAI::OnReviveAI);
}

BotAI::~BotAI() = default;

// Zero outside a room. It is read once, while the bot is built, so a factor that changes later
// does not reach this bot.
float BotAI::DifficultyFactor() {
    const Network& network = Service<Network>();
    return network.InRoom() ? NetworkingRoom::GetAiDifficultyFactor(network.CurrentRoom()) : 0;
}

Transform& BotAI::Root() const {
    return m_character.Root();
}

void BotAI::OnPreInputUpdate(float deltaTime) {
    // Returning here leaves `m_plannersUpdatePending` as it is, so a flag set while the bot is
    // dead lasts until its next full tick.
    if (m_character.Stats().IsDead())
        return;
    // A brain that found no plan waits for the next sensing turn to search again; until then the bot stands still.
    if (m_brain->Failed() && !m_plannersUpdatePending)
        return;
    m_memory->OnTick(deltaTime);
    m_flyNavigation->OnTick(deltaTime);
    m_navigation->OnTick(deltaTime);
    m_combatMovement->OnTick(deltaTime);
    m_combatSight->OnTick(deltaTime);
    m_sight->OnTick(deltaTime);
    m_brain->Update(deltaTime);
    m_itemHandlingBrain->Update(deltaTime);
    // Runs after the parts that work out look and move, so that the snapshot gets this frame's
    // values.
    m_controlDump->OnTick();
    // Cleared only after both planners have run; an earlier clear would hide the sensing turn from
    // them.
    m_plannersUpdatePending = false;
}

void BotAI::OnLateUpdate(float) {
    if (!m_navigation->IsFollowingPath())
        return;
    // Missing data counts as not driven here. A dead bot's tick returns before it reaches the
    // navigation, so its path has to be stopped from here.
    const game::CharacterData* data = m_character.CharacterData();
    const bool drivenHere =
        m_character.IsLocalActor() && data && !data->isDead && m_character.BotMode() == BotMode::Dynamic;
    if (!drivenHere)
        Reset();
}

void BotAI::Reset() {
    m_brain->Reset();
    m_itemHandlingBrain->Reset();
    m_memory->Reset();
    m_navigation->StopMoving();
    m_sight->SetDefaultMode(true);
    if (m_combatMovement->IsActive())
        m_combatMovement->Deactivate();
    if (m_combatSight->IsActive())
        m_combatSight->Deactivate();
}

// Only the plans go at once; a bot that was following a path gets the full `Reset` from
// `OnLateUpdate`, which sees it dead.
void BotAI::OnDeathAI(ICharacterHandler&, CharacterDamageTagDetector) {
    m_brain->Reset();
    m_itemHandlingBrain->Reset();
}

void BotAI::OnReviveAI(ICharacterHandler&) {
    // Death clears the plans whether or not the character is local; revival does so only where it
    // is.
    if (!m_character.IsLocalActor())
        return;
    m_brain->Reset();
    m_itemHandlingBrain->Reset();
}

void BotAI::OnDestroy() {
    m_navigation->OnDestroy();
    m_lootBoxSoundSensor.OnDestroy();
    m_character.Stats().OnDeathInfoEvent.Remove(this, &BotAI::OnDeathAI);
    m_character.Stats().OnReviveEvent.Remove(this, &BotAI::OnReviveAI);
}

} // namespace game
