/*
 * Runs the purchase of one collection item behind a yes-or-no question. Bind must come first: it
 * leaves the item and the callback in the window, and without an item a press on yes does nothing.
 * UnlockItem checks ownership and balance, grants and charges, then clears the binding, so that
 * one yes buys once. From there control passes through the caller's callback to the item's
 * collection screen and last to the reward window.
 */
#include "game/ui/store/dialogs/confirm_purchased_window.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/audio_names.h"
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/data/api/weapon_config.h"
#include "game/meta/api/cards_system.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/api/resource_looks.h"
#include "game/ui/collection/character_screen.h"
#include "game/ui/collection/emotion_screen.h"
#include "game/ui/collection/firearm_screen.h"
#include "game/ui/collection/gadget_screen.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/ui/widgets/control.h"

namespace game {

void ConfirmPurchasedWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("btnYes", m_btnYes);
    fields.Required("btnNo", m_btnNo);
}

void ConfirmPurchasedWindow::OnCreate() {
    WindowBase::OnCreate();
    // These four categories map straight to a screen. Weapons are left out because their screen
    // also depends on the weapon's own category, which OpenCollectionScreenOf works out.
    m_nextScreens = {
        {EEntityCategory::Character, UI().Get<CharacterScreen>()},
        {EEntityCategory::SkydiveGadget, UI().Get<FlyGadgetScreen>()},
        {EEntityCategory::Emotion, UI().Get<EmotionScreen>()},
        {EEntityCategory::Sticker, UI().Get<StickersScreen>()},
    };
    m_btnYes->OnClickEvent.Add(this, &ConfirmPurchasedWindow::UnlockItem);
    m_btnNo->OnClickEvent.Add(this, [] { UI().Hide<IConfirmPurchasedWindow>(/*instantly=*/true); });
}

void ConfirmPurchasedWindow::Bind(const ItemConfig& item, std::function<void()> purchaseCompleted) {
    // Keeps the address, not a copy, so the item must outlive the binding.
    m_itemConfig = &item;
    m_purchaseCompleted = std::move(purchaseCompleted);
}

void ConfirmPurchasedWindow::UnlockItem() {
    if (!m_itemConfig)
        return;
    const ItemConfig& item = *m_itemConfig;
    // A second press, or a purchase made elsewhere meanwhile, must not charge for what the player already has.
    if (ItemsAccrualController::IsItemAlreadyAvailable(item.entityId)) {
        UI().Hide<IConfirmPurchasedWindow>(/*instantly=*/true);
        return;
    }
    // The price of this moment: cards won since the screen showed it lower it.
    const int price = Game::CoreHandle().CardsSystem().GetPriceWithDiscount(item);
    // The same price is checked here and charged below. A refusal leaves the window open with its
    // binding, so yes can be pressed again.
    if (!ItemsAccrualController::CheckItemPriceForPurchase(item, price))
        return;
    ItemsAccrualController::OnPurchaseItem(&item);
    ItemsAccrualController::TryWriteOffTheCostOfItem(item, price);
    // The binding is cleared first: what the screen does next may bind the window again.
    m_itemConfig = nullptr;
    // Moving the callback out before the call makes it run once and leaves the member free for a
    // new binding made inside it.
    if (const std::function<void()> completed = std::exchange(m_purchaseCompleted, {}))
        completed();
    OpenCollectionScreenOf(item);
    UI().Hide<IConfirmPurchasedWindow>(/*instantly=*/true);
    UI().Show<IRewardWindow>(/*instantly=*/true).RewardManager().ShowPurchasedItem(item);
}

// A category in the map opens its screen, a weapon picks between two, and anything else plays the
// unlock sound of its rarity, if there is one.
void ConfirmPurchasedWindow::OpenCollectionScreenOf(const ItemConfig& item) {
    if (const auto next = m_nextScreens.find(item.entityCategory); next != m_nextScreens.end()) {
        // An entry can be empty; a character still gets its sound then.
        if (next->second)
            next->second->Show(/*instantly=*/true);
        if (item.entityCategory == EEntityCategory::Character)
            Game::CoreHandle().AudioManager().PlaySound(Audio::Sounds::UnlockCharacter);
        return;
    }
    if (item.entityCategory == EEntityCategory::Weapon) {
        // An item that is not a WeaponConfig leaves `weapon` null and goes to the firearm screen.
        const WeaponConfig* weapon = item.As<WeaponConfig>();
        ScreenBase* screen = nullptr;
        if (weapon && weapon->Origin().weaponCategory == EWeaponCategory::Melee)
            screen = UI().Get<MeleeWeaponScreen>();
        else
            screen = UI().Get<FirearmWeaponScreen>();
        if (screen)
            screen->Show(/*instantly=*/true);
        return;
    }
    if (const std::string& sound = Game::Config().rarityConfig->GetUnlockSoundNameOfRarity(item.rarity); !sound.empty())
        Game::CoreHandle().AudioManager().PlaySound(sound);
}

} // namespace game
