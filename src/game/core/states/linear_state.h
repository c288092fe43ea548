#pragma once

#include "game/core/prelude.h"

namespace game {

enum class OrderGroup { Primary, Secondary };
ENUM_NAMES(OrderGroup, Primary, Secondary);

/// One step of a `LinearFSM`. It may also implement the three interfaces below.
struct ILinearState {
    virtual ~ILinearState() = default;

    /// Asked when the walk reaches the state.
    virtual bool IsReady() { return false; }
    virtual game::OrderGroup OrderGroup() const { return game::OrderGroup::Primary; }
    virtual bool AvailableToClamp() const { return false; }
    /// The state is left when this ends.
    virtual Sequence Run() = 0;
};

struct IOnEnterState {
    virtual ~IOnEnterState() = default;
    virtual void OnEnter() = 0;
};

struct IOnExitState {
    virtual ~IOnExitState() = default;
    /// The last state of a run gets this twice, so a second call must change nothing.
    virtual void OnExit() = 0;
};

/// A state whose children are walked after it.
struct ISetContinue {
    virtual ~ISetContinue() = default;
    virtual std::vector<Ref<ILinearState>> ChildStates() = 0;
};

class LinearStateBase : public ILinearState, public Tracked {
public:
    explicit LinearStateBase(game::OrderGroup orderGroup = game::OrderGroup::Primary, bool availableToClamp = false)
        : m_orderGroup(orderGroup), m_availableToClamp(availableToClamp) {}

    game::OrderGroup OrderGroup() const override { return m_orderGroup; }
    bool AvailableToClamp() const override { return m_availableToClamp; }

private:
    game::OrderGroup m_orderGroup;
    bool m_availableToClamp;
};

class LinearStateBaseComponent : public Component, public ILinearState {};

} // namespace game
