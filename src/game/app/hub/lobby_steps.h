#pragma once

#include "game/core/states/linear_state.h"

// What may follow a return to the lobby, in the order in which it runs.

namespace game {

/// A step that shows its screen at most once in a run of the program.
class InLobbyStateOnce : public LinearStateBase {
public:
    bool IsReady() final;

protected:
    virtual bool IsDue() const = 0;
    void CountLaunch();
};

class InLobbyStateTutorialLaunch final : public InLobbyStateOnce {
    bool IsDue() const override;
    Sequence Run() override;
};

class InLobbyStateDailyRewardScreen final : public InLobbyStateOnce {
    bool IsDue() const override;
    Sequence Run() override;
};

class InLobbyStateWaitMainMenuScreen final : public LinearStateBase {
    bool IsReady() override;
    Sequence Run() override;
};

class InLobbyStateSetInteractableMainMenuScreen final : public LinearStateBase {
public:
    explicit InLobbyStateSetInteractableMainMenuScreen(bool interactable) : m_interactable(interactable) {}

private:
    bool IsReady() override;
    Sequence Run() override;

    bool m_interactable;
};

/// The launch offer that the remote configuration has for this launch, once in a run; else the newbie pack, from five
/// battles on and until it is bought; otherwise the starter pack.
class InLobbyStateOfferCarousel final : public InLobbyStateOnce {
    bool IsDue() const override;
    Sequence Run() override;
    template <typename Window>
    Sequence Offer();
};

class InLobbyStateSocialWindow final : public InLobbyStateOnce {
    bool IsDue() const override;
    Sequence Run() override;
};

class InLobbyStatePremiumWindow final : public InLobbyStateOnce {
    bool IsDue() const override;
    Sequence Run() override;
};

} // namespace game
