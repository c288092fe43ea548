#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/store/api/store_windows.h"

namespace platform {
class Button;
}

namespace game {

class ShopPremiumGroupView;

/// The premium subscription, as the shop's premium panel sells it, with a close button that comes after a delay. The
/// back action does not close it; the panel closes it once premium is bought or restored.
class PremiumWindow final : public WindowBase, public IPremiumWindow, public IReactive {
public:
    void Bind(std::string_view sourceScreen) override;
    bool Back() override { return false; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnBtnClose();
    Sequence DelayShowCloseButton();

    Ref<Button> m_btnClose;
    Ref<ShopPremiumGroupView> m_premiumView;
    float m_delayShowBtnClose = 2;
};

} // namespace game
