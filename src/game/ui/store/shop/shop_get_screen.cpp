/*
 * Shows one shop item on its own screen and sells it for the player's balance. Bind keeps the
 * item, the shop entry and the opener, fills the labels and picks the preview: a sticker shows its
 * icon, an emotion plays on a character, and other items show their own model. Models load in a
 * coroutine that StartLoading begins after stopping and clearing the one before. OnBtnPurchase
 * checks ownership and balance, grants the item, takes the price and records the entry. The
 * currency screen and the bank both lead back through OnReturnToThisScreen, which binds again from
 * the members kept here.
 */
#include "game/ui/store/shop/shop_get_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/audio_names.h"
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/core/extensions/extension_array.h"
#include "game/data/api/character_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/item_configs.h"
#include "game/data/api/weapon_config.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/api/resource_looks.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/drag_rotation.h"
#include "game/ui/framework/api/entity_preview.h"
#include "game/ui/framework/api/lobby_character_preview.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/store/api/store_windows.h"
#include "game/ui/store/shop/shop_offers.h"
#include "game/ui/store/shop/shop_screen.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {

// The weapon type is tested first, then the category. What is neither a weapon, a SkydiveGadget
// nor a Character falls through to the Weapon anchor, so a new category needs a case here if it
// should stand elsewhere.
ShopPreviewAnchor ShopPreviewAnchorOf(const ItemConfig& modelItem) {
    if (const auto* weapon = modelItem.As<WeaponConfig>()) {
        // Melee is tested second, so a melee weapon that aims through a scope still goes with the melee weapons.
        ShopPreviewAnchor anchor =
            weapon->aimAsSniperScope ? ShopPreviewAnchor::SniperRifle : ShopPreviewAnchor::Weapon;
        if (weapon->weaponCategory == EWeaponCategory::Melee)
            anchor = ShopPreviewAnchor::Melee;
        return anchor;
    }
    if (modelItem.entityCategory == EEntityCategory::SkydiveGadget)
        return ShopPreviewAnchor::Glider;
    if (modelItem.entityCategory == EEntityCategory::Character)
        return ShopPreviewAnchor::Character;
    return ShopPreviewAnchor::Weapon;
}

// Both failures leave the parent without a new child and return null, which LoadModel takes as
// having no preview to place. The empty name is tested before LoadAsset so that the log tells a
// missing setting from a failed load.
GameObject* InstantiateShopPreview(const ItemConfig& item, Transform& parent) {
    if (item.previewModelName.empty()) {
        LogError("ShopGetScreen: not defined PreviewModelName for itemID [{}]", item.entityId);
        return nullptr;
    }
    const Template* model = LoadAsset<Template>(item.previewModelName);
    if (!model) {
        LogError("ShopGetScreen: the preview model '{}' of itemID [{}] failed to load", item.previewModelName,
                 item.entityId);
        return nullptr;
    }
    return &Instantiate(*model, {.parent = &parent});
}

// The fields declared Optional here are tested for null wherever the code uses them, while the
// Required ones are used without a test. Making a required field optional therefore means adding a
// check at each use.
void ShopGetScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnBack", m_btnBack);
    fields.Optional("btnClose", m_btnClose);
    fields.Required("btnPurchase", m_btnPurchase);
    fields.Optional("dragRotation", m_dragRotation);
    fields.Optional("txtDiscount", m_txtDiscount);
    fields.Required("txtPrice", m_txtPrice);
    fields.Required("imgRareTriangleIcon", m_imgRareTriangleIcon);
    fields.Required("imgCurrencyIcon", m_imgCurrencyIcon);
    fields.Optional("txtItemNameBg", m_txtItemNameBg);
    fields.Optional("txtItemRareBg", m_txtItemRareBg);
    fields.Required("goNameAndRareTop", m_goNameAndRareTop);
    fields.Required("txtItemNameTop", m_txtItemNameTop);
    fields.Required("txtItemRareTop", m_txtItemRareTop);
    fields.Required("goNameAndRareBottom", m_goNameAndRareBottom);
    fields.Required("txtItemNameBottom", m_txtItemNameBottom);
    fields.Required("txtItemRareBottom", m_txtItemRareBottom);
    fields.Required("parentPreviewWeaponSniperRifle", m_parentPreviewWeaponSniperRifle);
    fields.Required("parentPreviewWeapon", m_parentPreviewWeapon);
    fields.Required("parentPreviewWeaponMelee", m_parentPreviewWeaponMelee);
    fields.Required("parentPreviewCharacter", m_parentPreviewCharacter);
    fields.Required("parentPreviewGlider", m_parentPreviewGlider);
    fields.Optional("goBgNotEnoughCurrency", m_goBgNotEnoughCurrency);
    fields.Optional("btnBackNotEnoughCurrency", m_btnBackNotEnoughCurrency);
    fields.Optional("btnBank", m_btnBank);
    fields.Optional("goLoadingStatus", m_goLoadingStatus);
    fields.Required("iconStickerPreview", m_iconStickerPreview);
    fields.Optional("goOwned", m_goOwned);
    fields.Optional("txtDescription", m_txtDescription);
}

void ShopGetScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnBack->OnClickEvent.Add(this, &ShopGetScreen::ReturnToOpener);
    if (m_btnClose)
        m_btnClose->OnClickEvent.Add(this, &ShopGetScreen::ReturnToOpener);
    m_btnPurchase->OnClickEvent.Add(this, &ShopGetScreen::OnBtnPurchase);
    if (m_btnBackNotEnoughCurrency)
        m_btnBackNotEnoughCurrency->OnClickEvent.Add(this, [this] {
            if (m_goBgNotEnoughCurrency)
                m_goBgNotEnoughCurrency->SetActive(false);
        });
    if (m_btnBank)
        m_btnBank->OnClickEvent.Add(this, &ShopGetScreen::OnBtnBank);
}

// The item config is kept by pointer and has to outlive its use here, while the shop entry is
// copied, so the caller's entry may go away afterwards.
ShopGetScreen& ShopGetScreen::Bind(ScreenBase* openedFromScreen, const ItemConfig& itemConfig,
                                   const ShopItem& shopItem) {
    m_openedFromScreen = openedFromScreen;
    m_itemConfig = &itemConfig;
    m_shopItem = shopItem;
    if (m_goBgNotEnoughCurrency)
        m_goBgNotEnoughCurrency->SetActive(false);
    if (m_txtDiscount)
        m_txtDiscount->Object().SetActive(false);

    if (itemConfig.entityCategory == EEntityCategory::Emotion) {
        // An emotion needs a body to play on: the character on the lobby podium, or failing that
        // the profile's current one. If neither is found, no load is started.
        const CharacterConfig* character = nullptr;
        if (const ILobbyCharacterPreview* podium = UI().CharacterLobbyPreview.Get())
            character = podium->CurrentCharacter();
        if (!character)
            character = Game::Config().entityLibary->TryGetCharacterConfigById(Profile().CurrentCharacterId.Value());
        if (character)
            StartLoading(*character, &itemConfig);
    } else if (itemConfig.entityCategory == EEntityCategory::Sticker) {
        // A load still running is stopped first, or its model would turn up beside the flat icon.
        // OnDisable hides the icon again.
        StopLoading();
        m_iconStickerPreview->Object().SetActive(true);
        m_iconStickerPreview->SetColor(Color::White());
        m_iconStickerPreview->SetSprite(itemConfig.icon);
    } else {
        StartLoading(itemConfig, nullptr);
    }

    const std::string rarityName = RarityConfig::GetLocalizedNameOfRarity(itemConfig.rarity);
    m_imgRareTriangleIcon->SetColor(Game::Config().rarityConfig->GetColorOfRarity(itemConfig.rarity));
    if (m_txtItemNameBg)
        m_txtItemNameBg->SetPlainText(shopItem.itemName);
    if (m_txtItemRareBg)
        m_txtItemRareBg->SetPlainText(rarityName);
    // The scope flag alone moves the name and rarity to the lower block. A melee weapon with that
    // flag has its text below too, although its model goes under the melee anchor.
    const auto* weapon = itemConfig.As<WeaponConfig>();
    const bool lower = weapon && weapon->aimAsSniperScope;
    m_goNameAndRareTop->SetActive(!lower);
    m_goNameAndRareBottom->SetActive(lower);
    (lower ? m_txtItemNameBottom : m_txtItemNameTop)->SetPlainText(shopItem.itemName);
    (lower ? m_txtItemRareBottom : m_txtItemRareTop)->SetPlainText(rarityName);

    if (m_txtDescription)
        m_txtDescription->SetPlainText(
            itemConfig.itemDescriptionKey.empty() ? std::string() : Translate(itemConfig.itemDescriptionKey));
    m_imgCurrencyIcon->Object().SetActive(shopItem.priceType != PriceType::InApp);
    if (shopItem.priceType != PriceType::InApp)
        m_imgCurrencyIcon->SetSprite(Game::Config().userResourcesConfig->GetResourceIcon(
            shopItem.priceType == PriceType::Gold ? EResourceType::Gold : EResourceType::Ruby, true, false));
    m_txtPrice->SetPlainText(ShopPriceText(shopItem.price));
    UpdatePurchaseButton();
    return *this;
}

// Runs from Bind and again after a purchase, because the grant changes the answer. With no item
// bound, the item counts as not owned.
void ShopGetScreen::UpdatePurchaseButton() {
    // What the player has cannot be bought again.
    const bool owned = m_itemConfig && ItemsAccrualController::IsItemAlreadyAvailable(m_itemConfig->entityId);
    m_btnPurchase->Object().SetActive(!owned);
    if (m_goOwned)
        m_goOwned->SetActive(owned);
}

void ShopGetScreen::OnBtnPurchase() {
    if (!m_itemConfig || ItemsAccrualController::IsItemAlreadyAvailable(m_itemConfig->entityId))
        return;
    // The balance is checked before anything is granted, so a shortfall leaves the profile as it
    // was. A ruby price opens the Ruby tab, and another price type the Gold tab.
    if (!ItemsAccrualController::CheckShopPriceForPurchase(m_shopItem)) {
        UI().Show<INotEnoughCurrencyScreen>(/*instantly=*/true)
            .Bind([this] { OnReturnToThisScreen(); },
                  m_shopItem.priceType == PriceType::Ruby ? ShopGroup::Ruby : ShopGroup::Gold);
        return;
    }
    const ItemConfig& item = *m_itemConfig;
    ItemsAccrualController::OnPurchaseItem(&item);
    ItemsAccrualController::TryWriteOffTheCostOfShop(m_shopItem);
    // Recorded once it is bought, so that the offer leaves the shop only then.
    if (m_shopItem.itemId.size() == 1) {
        // IsShopEntryListed drops a single-item entry whose id is in this list. Entries with
        // several ids are not recorded here, and an id already present is not added twice.
        IdList purchased = Profile().OffersPurchased.Value();
        if (!ExtensionArray::Contains(purchased, m_shopItem.itemId.front()))
            purchased.push_back(m_shopItem.itemId.front());
        Profile().OffersPurchased.SetValue(std::move(purchased));
    }
    UpdatePurchaseButton();
    UI().Show<IRewardWindow>(/*instantly=*/true).OnShowPurchasedItem(item);
    // A character has a sound of its own and ends here, without going back to the opener. Other
    // items play the sound of their rarity, if it has one, and then return to the opener.
    if (item.entityCategory == EEntityCategory::Character) {
        Game::CoreHandle().AudioManager().PlaySound(Audio::Sounds::UnlockCharacter);
        return;
    }
    if (const std::string& sound = Game::Config().rarityConfig->GetUnlockSoundNameOfRarity(item.rarity); !sound.empty())
        Game::CoreHandle().AudioManager().PlaySound(sound);
    ReturnToOpener();
}

// The entry is copied into a local before Show, so that Bind is not handed a reference to the very
// member it assigns.
void ShopGetScreen::OnReturnToThisScreen() {
    if (!m_itemConfig)
        return;
    const ItemConfig& item = *m_itemConfig;
    const ShopItem entry = m_shopItem;
    ScreenBase* opener = m_openedFromScreen;
    UI().Show<ShopGetScreen>(/*instantly=*/false).Bind(opener, item, entry);
}

// The custom back rebinds this item from the members, which works after the screen is hidden
// because OnDisable leaves the item, the entry and the opener in place.
void ShopGetScreen::OnBtnBank() {
    auto& shop = UI().Show<ShopScreen>(/*instantly=*/true);
    shop.SetCustomBack([this] { OnReturnToThisScreen(); });
    shop.TweenToGroup(ShopGroup::Gold, /*useTween=*/false);
}

void ShopGetScreen::ReturnToOpener() {
    if (ScreenBase* opener = m_openedFromScreen)
        opener->Show(/*instantly=*/true);
    else
        UI().Show<IShopScreen>(/*instantly=*/true).Bind(ShopGroup::Offers, {});
}

// Back works in layers: an open shortage panel is closed first and uses up the press, then an open
// window blocks it, and only then does the screen hand over to its opener.
BackScreenData ShopGetScreen::GetBackScreenData() {
    if (m_goBgNotEnoughCurrency && m_goBgNotEnoughCurrency->IsActiveSelf()) {
        m_goBgNotEnoughCurrency->SetActive(false);
        return {};
    }
    // A reward or a status window open over the screen keeps it.
    if (!UI().OpenedWindows().empty())
        return {};
    return {m_openedFromScreen, true};
}

void ShopGetScreen::OnEnable() {
    ScreenBase::OnEnable();
    UI().EnableCharacterPreview(false);
}

void ShopGetScreen::OnHide() {
    ScreenBase::OnHide();
    Game::CoreHandle().AudioManager().PlaySound(Audio::Sounds::BackHome);
}

// The load is stopped before the model is destroyed, since a coroutine left running could create
// another model after the cleanup.
void ShopGetScreen::OnDisable() {
    ScreenBase::OnDisable();
    StopLoading();
    if (GameObject* model = m_loadedItemPreviewModel)
        model->Destroy();
    m_loadedItemPreviewModel = nullptr;
    m_iconStickerPreview->Object().SetActive(false);
}

// For an emotion, modelItem is the character that performs it and emotionItem the emotion itself;
// otherwise emotionItem is null. The old model goes at once, so two items do not stand under the
// anchors together.
void ShopGetScreen::StartLoading(const ItemConfig& modelItem, const ItemConfig* emotionItem) {
    StopLoading();
    if (GameObject* model = m_loadedItemPreviewModel)
        model->Destroy();
    m_loadedItemPreviewModel = nullptr;
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(true);
    m_asyncLoadingItemModelProcessing = Start(LoadModel(&modelItem, emotionItem));
}

// May be called with nothing running, as on the first Bind. It hides the loading status itself,
// because a stopped coroutine does not reach its own last step.
void ShopGetScreen::StopLoading() {
    m_asyncLoadingItemModelProcessing.Stop();
    m_asyncLoadingItemModelProcessing = {};
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(false);
}

// The switch names each enumerator and has no default, so a compiler with switch warnings on can
// point here when an anchor is added.
Transform& ShopGetScreen::AnchorOf(const ItemConfig& modelItem) const {
    switch (ShopPreviewAnchorOf(modelItem)) {
    case ShopPreviewAnchor::SniperRifle: return *m_parentPreviewWeaponSniperRifle;
    case ShopPreviewAnchor::Melee: return *m_parentPreviewWeaponMelee;
    case ShopPreviewAnchor::Glider: return *m_parentPreviewGlider;
    case ShopPreviewAnchor::Character: return *m_parentPreviewCharacter;
    case ShopPreviewAnchor::Weapon: break;
    }
    return *m_parentPreviewWeapon;
}

Sequence ShopGetScreen::LoadModel(const ItemConfig* modelItem, const ItemConfig* emotionItem) {
    // LoadAsset hands back the model directly, so the wait gives the loading status a frame to
    // appear first. Both config pointers must stay valid across it.
    co_await NextFrame();
    Transform& anchor = AnchorOf(*modelItem);
    if (GameObject* instance = InstantiateShopPreview(*modelItem, anchor)) {
        instance->SetLocalPosition(modelItem->previewModelInGetScreenOffset);
        instance->SetLocalRotation(Quaternion::Identity());
        instance->SetLocalScale(modelItem->previewModelInGetScreenScale);
        m_loadedItemPreviewModel = instance;
        // Dragging turns the anchor and not the model, so the offset, rotation and scale set above
        // remain the model's own.
        if (m_dragRotation)
            m_dragRotation->SetRotatedTransform(&anchor);
        if (EntityPreview* preview = instance->Find<EntityPreview>()) {
            preview->SetDefaultMaterial().SetWorldSpaceUILayer();
            // The emotion plays only if both casts succeed, since the character supplies the
            // gender it is played for. In the other cases the presentation animation runs.
            const auto* emotion = emotionItem ? emotionItem->As<EmotionConfig>() : nullptr;
            const auto* character = modelItem->As<CharacterConfig>();
            if (emotion && character)
                preview->PlayEmotion(*emotion, character->gender);
            else
                preview->PlayPresentationAnim(/*randomNormalizeTime=*/false);
        }
    }
    // Reached without a model too, so a failed load does not leave the loading status on.
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(false);
}

} // namespace game
