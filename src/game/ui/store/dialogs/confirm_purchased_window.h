#pragma once

#include <map>

#include "game/data/api/item_enums.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/store/api/store_windows.h"

namespace platform {
class Button;
} // namespace platform

namespace game {

/// The yes-or-no question before a collection item is bought. The price is worked out again when yes is pressed, so a
/// balance that dropped meanwhile buys nothing and leaves the question open; an item already owned is never charged.
class ConfirmPurchasedWindow final : public WindowBase, public IConfirmPurchasedWindow {
public:
    void Bind(const ItemConfig& item, std::function<void()> purchaseCompleted) override;
    /// Runs the purchase, as the yes button does.
    void UnlockItem();
    const ItemConfig* Item() const { return m_itemConfig; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OpenCollectionScreenOf(const ItemConfig& item);

    Ref<Button> m_btnYes;
    Ref<Button> m_btnNo;
    const ItemConfig* m_itemConfig = nullptr;
    std::function<void()> m_purchaseCompleted;
    std::map<EEntityCategory, Ref<ScreenBase>> m_nextScreens;
};

} // namespace game
