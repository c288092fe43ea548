#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/store/api/store_windows.h"

namespace platform {
class Button;
} // namespace platform

namespace game {

/// Asks before the signed-in account's entry is removed and the player signed out. The back action closes it, except
/// while the removal runs.
class DeleteAccountWindow final : public WindowBase, public IReactive {
public:
    bool Back() override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void SetWaiting(bool waiting);
    static Task<> OnBtnYes(Ref<DeleteAccountWindow> self);

    Ref<GameObject> m_goProcessingIndicator;
    Ref<Button> m_btnYes;
    Ref<Button> m_btnNo;
};

} // namespace game
