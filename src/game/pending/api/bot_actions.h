#pragma once

#include "game/ai/planner/action_base.h"
#include "game/data/api/item_enums.h"

// Stand-ins for the planners and actions below the two brains, until those are built. A bot plans with them as with
// the real ones, but they do nothing when they run.
namespace game {

class PendingBotAction : public ActionBase {
protected:
    void ExecuteInternal(float) override {}
    void OnExitToActionInternal(IActionBase*) override {}
};

/// Patrols the platform and then flies down.
class SkydivingActionPlanner final : public PendingBotAction {};
/// Travels, gathers, fights and demolishes.
class DefaultActionPlanner final : public PendingBotAction {};

class IH_WaitAction final : public PendingBotAction {};
class IH_ApplyKit final : public PendingBotAction {
public:
    explicit IH_ApplyKit(EEntityCategory kit) : Kit(kit) {}
    EEntityCategory Kit;
};
class IH_SwitchWeapon final : public PendingBotAction {};

} // namespace game
