#pragma once

#include <memory>

#include "game/ai/brain/bot_memory.h"
#include "game/ai/brain/brains.h"
#include "game/ai/combat/combat_aim.h"
#include "game/ai/combat/combat_movement_manager.h"
#include "game/ai/navigation/ai_navigation.h"
#include "game/ai/navigation/fly_navigation.h"
#include "game/ai/perception/sight_manager.h"
#include "game/character/core/api/character_enums.h"

namespace game {

class BotAI;
class ICharacterHandler;
struct InputSnapshot;

/// Copies a bot's decisions of the frame, where to look and where to go, into its character's input snapshot, from
/// which locomotion, camera and weapons read as they do for a player.
class ControlDump {
public:
    explicit ControlDump(BotAI& botAI);

    void OnTick();
    InputSnapshot& Snapshot() const { return m_snapshot; }

private:
    BotAI& m_botAI;
    InputSnapshot& m_snapshot;
};

/// A bot's mind: its memory, navigation, flight, look, combat managers, its two planners and the writer of its input.
/// One is built for every character that is not a training dummy, but only the client that owns a dynamic bot ever
/// ticks or senses for it.
class BotAI final : public Tracked {
public:
    BotAI(ICharacterHandler& character, game::SightSensor& sightSensor, game::HearingSensor& hearingSensor,
          game::DamageSensor& damageSensor, game::LootBoxSoundSensor& lootBoxSoundSensor);
    ~BotAI() override;
    BotAI(const BotAI&) = delete;
    BotAI& operator=(const BotAI&) = delete;

    /// The tick of every frame: memory, flight, navigation, combat, look, then both planners and the snapshot.
    void OnPreInputUpdate(float deltaTime);
    /// Stops a bot that walks on after it died or changed hands.
    void OnLateUpdate(float deltaTime);
    /// Back to idle: no plans, nothing remembered, standing, looking ahead.
    void Reset();
    void OnDeathAI(ICharacterHandler& character, CharacterDamageTagDetector tag);
    void OnReviveAI(ICharacterHandler& character);
    void OnDestroy();

    ICharacterHandler& CharacterHandler() const { return m_character; }
    Transform& Root() const;
    const AiDifficultyPresset& DifficultyPresset() const { return m_difficultyPresset; }
    /// Set by a sensing turn, and cleared by the next tick, in which the planners may plan anew.
    bool PlannersUpdatePending() const { return m_plannersUpdatePending; }
    void SetPlannersUpdatePending(bool pending) { m_plannersUpdatePending = pending; }

    BrainAI& Brain() const { return *m_brain; }
    game::ItemHandlingBrain& ItemHandlingBrain() const { return *m_itemHandlingBrain; }
    game::SightSensor& SightSensor() const { return m_sightSensor; }
    game::HearingSensor& HearingSensor() const { return m_hearingSensor; }
    game::DamageSensor& DamageSensor() const { return m_damageSensor; }
    game::LootBoxSoundSensor& LootBoxSoundSensor() const { return m_lootBoxSoundSensor; }
    BotMemory& Memory() const { return *m_memory; }
    INavigationInterface& NavigationInterface() const { return *m_navigation; }
    game::FlyNavigation& FlyNavigation() const { return *m_flyNavigation; }
    SightManager& Sight() const { return *m_sight; }
    game::CombatMovementManager& CombatMovementManager() const { return *m_combatMovement; }
    game::CombatSightManager& CombatSightManager() const { return *m_combatSight; }
    game::CombatFirearmManager& CombatFirearmManager() const { return *m_combatFirearm; }
    game::ControlDump& ControlDump() const { return *m_controlDump; }

private:
    static float DifficultyFactor();

    ICharacterHandler& m_character;
    game::SightSensor& m_sightSensor;
    game::HearingSensor& m_hearingSensor;
    game::DamageSensor& m_damageSensor;
    game::LootBoxSoundSensor& m_lootBoxSoundSensor;
    AiDifficultyPresset m_difficultyPresset;
    bool m_plannersUpdatePending = false;

    std::unique_ptr<game::ControlDump> m_controlDump;
    std::unique_ptr<INavigationInterface> m_navigation;
    std::unique_ptr<game::FlyNavigation> m_flyNavigation;
    std::unique_ptr<SightManager> m_sight;
    std::unique_ptr<game::CombatMovementManager> m_combatMovement;
    std::unique_ptr<game::CombatSightManager> m_combatSight;
    std::unique_ptr<game::CombatFirearmManager> m_combatFirearm;
    std::unique_ptr<BotMemory> m_memory;
    std::unique_ptr<BrainAI> m_brain;
    std::unique_ptr<game::ItemHandlingBrain> m_itemHandlingBrain;
};

} // namespace game
