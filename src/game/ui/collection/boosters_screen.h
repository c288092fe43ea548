#pragma once

#include "game/ui/framework/api/ui_component.h"

namespace platform {
class Button;
}

namespace game {

/// The place of the collection kept for boosters. It has the outfit screens' tabs and layout and nothing to list yet:
/// its buy control does nothing.
class BoostersScreen final : public ScreenBase {
public:
    void Back();
    void OnReturnToThisScreen();
    void BuyItem() {}

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHide() override;

private:
    Ref<Button> m_btnHome;
    Ref<Button> m_btnFirearmWeapon;
    Ref<Button> m_btnMeleeWeapon;
    Ref<Button> m_btnFlyGadget;
    Ref<Button> m_btnEmotions;
    Ref<Button> m_btnUnlock;
};

} // namespace game
