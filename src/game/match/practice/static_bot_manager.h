#pragma once

#include "game/match/spawn/spawn_pose.h"

namespace game {

class ICharacterHandler;

enum class TrainingBotKind { Strafing, Standing };

/// Keeps the level's training bots on its places, one to a place, and brings a killed one back on a free place.
class StaticBotManager final : public Component {
public:
    int BotsToSpawnCount(TrainingBotKind kind) const;
    /// Where a bot is made, before it gets its place.
    SpawnPose GetSpawnPosRotByIndex(TrainingBotKind kind, int index) const;
    void AddBot(TrainingBotKind kind, ICharacterHandler& bot);
    /// Places the bots, once they have started.
    void PostSpawnBotsStage();

    void Describe(Fields& fields) override;

private:
    struct Bot {
        Ref<ICharacterHandler> character;
        TrainingBotKind kind;
        /// Kept through its death.
        Ref<Transform> place;
    };

    struct Group {
        std::vector<Ref<Transform>> places;
        int botsCount;
    };

    void OnCreate() override;

    const Group& GroupOf(TrainingBotKind kind) const {
        return kind == TrainingBotKind::Strafing ? m_strafing : m_standing;
    }
    Sequence ReviveAfterDelay(std::size_t botIndex);
    void PlaceAndRevive(Bot& bot);

    /// Its places are objects with a `StaticBotStrafeArea`.
    Group m_strafing{.botsCount = 1};
    Group m_standing{.botsCount = 0};
    float m_delayReviveBot = 1;
    bool m_autoRevive = true;
    std::vector<Bot> m_bots;
};

} // namespace game
