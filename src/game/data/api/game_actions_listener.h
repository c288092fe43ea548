#pragma once

#include "game/data/api/game_action_data.h"

namespace game {

/// Carries what the local player does in a match to the tasks and the leagues.
class IGameActionsListener : public Tracked {
public:
    Event<const GameActionData&> OnReceivedGameActionDataEvent;

    virtual void SendGameActionData(const GameActionData& action) = 0;
};

class GameActionsListener final : public IGameActionsListener {
public:
    void SendGameActionData(const GameActionData& action) override { OnReceivedGameActionDataEvent(action); }
};

struct GameActionsListenerConfig final : DataAsset {
    /// A kill from within the one is near, and from beyond the other far.
    float nearestKillDistance = 5;
    float fartherKillDistance = 18;

    void Describe(Fields& fields) override {
        fields.Optional("nearestKillDistance", nearestKillDistance);
        fields.Optional("fartherKillDistance", fartherKillDistance);
    }
};

using IGameActionsListenerConfig = const GameActionsListenerConfig;

} // namespace game
