#pragma once

#include "game/ai/combat/combat_movement_manager.h"
#include "game/ai/navigation/ai_navigation.h"
#include "game/ai/navigation/fly_navigation.h"
#include "game/character/core/hub/character_handler.h"
#include "game/character/motion/api/character_input_manager.h"
#include "support/world_test.h"

namespace game {

/// Along the ground.
inline Vector2 Flat(Vector3 v) {
    return {v.x, v.z};
}

/// Puts a bot's navigation in charge of its input, as the bot's own snapshot writer does: every frame, in the input
/// step, the navigation and the combat movement tick and the navigation's move (or, in the air, the flight's move and
/// look) goes into the snapshot.
class BotDriver final : public Tracked {
public:
    explicit BotDriver(CharacterHandler& bot)
        : m_bot(&bot), m_navigation(bot, [this] { return lookIsAligned; }), m_flight(bot), m_combat(bot, m_navigation) {
        bot.InputManager().OnPreInputUpdated_2.Add(this, &BotDriver::Step);
    }
    ~BotDriver() override { m_navigation.OnDestroy(); }

    NavigationInterface& Navigation() { return m_navigation; }
    AINavigation& Follower() { return m_navigation.Follower(); }
    FlyNavigation& Flight() { return m_flight; }
    CombatMovementManager& Combat() { return m_combat; }
    CharacterHandler& Bot() { return *m_bot; }

    /// Off, the navigation still ticks but the bot stands as if against a wall.
    bool drive = true;
    bool lookIsAligned = true;
    /// Counted over the navigation's own work in each frame.
    std::uint64_t allocations = 0;
    int frames = 0;

private:
    void Step() {
        const float deltaTime = Time::Delta();
        allocations += tools::CountAllocations([&] {
            m_flight.OnTick(deltaTime);
            m_navigation.OnTick(deltaTime);
            m_combat.OnTick(deltaTime);
        });
        ++frames;
        InputSnapshot& snapshot = m_bot->InputManager().BotSnapshot();
        const bool flying = m_flight.IsActive();
        if (flying)
            snapshot.look = m_flight.CalculatedInputSight();
        const Vector2 move = flying ? m_flight.CalculatedInputMove() : m_navigation.Follower().CalculatedInputMove();
        snapshot.isRequiredMovement = drive && move.SqrLength() > std::numeric_limits<float>::min();
        snapshot.moveDirection = snapshot.isRequiredMovement ? move.Normalized() : Vector2{};
    }

    Ref<CharacterHandler> m_bot;
    NavigationInterface m_navigation;
    FlyNavigation m_flight;
    CombatMovementManager m_combat;
};

} // namespace game
