#pragma once

#include "game/ui/framework/api/ui_manager.h"
#include "platform/ui/widgets/control.h"

namespace game {

/// A button that leads to `Screen`, found by its class or an interface of it. On the screen in front it does nothing.
template <typename Screen>
void ShowOnClick(const Ref<platform::Button>& button, Component* owner) {
    if (!button)
        return;
    button->OnClickEvent.Add(owner, [] {
        if (!UI().IsActiveScreen<Screen>())
            UI().Show<Screen>(/*instantly=*/true);
    });
}

} // namespace game
