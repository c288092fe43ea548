#pragma once

#include "game/core/prelude.h"

namespace platform {
class Animator;
}

namespace game {

/// A badge that asks for attention. It pops in only when it comes up from hidden.
class AlertNotification final : public Component {
public:
    void ShowNotificationAlert(bool show);

    void Describe(Fields& fields) override;

private:
    Ref<Animator> m_anim;
};

} // namespace game
