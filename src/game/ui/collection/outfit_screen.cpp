/*
 * Runs the common flow of the collection screens, leaving the answers that differ by kind to
 * virtual methods. Enabling the screen fills the card list from the pool, selects a card, starts
 * loading its model and refreshes the details; disabling releases them. `m_selectedItem` is the
 * shared state that the equip, buy, price and progress steps read, and each of them does nothing
 * while it is null. Clicks and rebuilds both select through `OnSelectCard`, so the mark, the model
 * and the panels change together. A purchase leaves through a window and returns by callback to
 * `ConfirmPurchased`.
 */
#include "game/ui/collection/outfit_screen.h"

#include "game/ui/collection/boosters_screen.h"
#include "game/ui/collection/character_screen.h"
#include "game/ui/collection/emotion_screen.h"
#include "game/ui/collection/firearm_screen.h"
#include "game/ui/collection/gadget_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/core/pools/game_object_pool.h"
#include "game/meta/api/cards_system.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/api/leagues_config.h"
#include "game/meta/api/loot_boxes_config.h"
#include "game/meta/api/resource_looks.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/drag_rotation.h"
#include "game/ui/framework/api/entity_preview.h"
#include "game/ui/framework/api/lobby_background.h"
#include "game/ui/framework/api/lobby_character_preview.h"
#include "game/ui/framework/api/show_on_click.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"
#include "platform/ui/widgets/scroll_view.h"

namespace game {

// Every currency other than gold counts as ruby, the same split that `PriceText` makes, so the
// price sprite and the shop tab agree.
ShopGroup ShopGroupOfPrice(EResourceType priceType) {
    return priceType == EResourceType::Gold ? ShopGroup::Gold : ShopGroup::Ruby;
}

std::string PriceText(EResourceType priceType, int price) {
    return fmt::format("<sprite name={}>{}", priceType == EResourceType::Gold ? "gold" : "ruby", price);
}

// The first match wins and the search passes over null entries. For ids a, b, c, wanted b gives 1,
// an unlisted x gives 0, and an empty list gives none.
std::optional<std::size_t> PickSelection(std::span<const ItemConfig* const> items, std::string_view wanted) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->entityId == wanted)
            return i;
    if (items.empty())
        return std::nullopt;
    return 0;
}

// ---- OutfitScreen ----

void OutfitScreen::Describe(Fields& fields) {
    // Required fields are used below without a null test; the optional scroll view, rotation
    // control and loading sign are tested at each use.
    ScreenBase::Describe(fields);
    fields.Required("btnBack", m_btnBack);
    fields.Required("btnEquip", m_btnEquip);
    fields.Required("btnUnlock", m_btnUnlock);
    fields.Required("txtEquip", m_txtEquip);
    fields.Required("txtName", m_txtName);
    fields.Required("txtDescription", m_txtDescription);
    fields.Required("imgRarityColor", m_imgRarityColor);
    fields.Required("txtRarityName", m_txtRarityName);
    fields.Required("txtPrice", m_txtPrice);
    fields.Required("txtCurrentCountCard", m_txtCurrentCountCard);
    fields.Required("imgProgressBarCard", m_imgProgressBarCard);
    fields.Required("cardProgressDisplay", m_cardProgressDisplay);
    fields.Required("lockedItemPanel", m_lockedItemPanel);
    fields.Required("txtLockedRankID", m_txtLockedRankID);
    fields.Required("pool", m_pool);
    fields.Optional("scrollRect", m_scrollRect);
    fields.Required("previewParent", m_previewParent);
    fields.Optional("previewControl", m_previewControl);
    fields.Optional("goLoadingStatus", m_goLoadingStatus);
    fields.Optional("btnCharacter", m_btnCharacter);
    fields.Optional("btnMeleeWeapon", m_btnMeleeWeapon);
    fields.Optional("btnFirearmWeapon", m_btnFirearmWeapon);
    fields.Optional("btnFlyGadget", m_btnFlyGadget);
    fields.Optional("btnEmotions", m_btnEmotions);
    fields.Optional("btnStickers", m_btnStickers);
    fields.Optional("btnDanceCategory", m_btnDanceCategory);
    fields.Optional("btnBoosters", m_btnBoosters);
}

BackScreenData OutfitScreen::GetBackScreenData() {
    return {.backScreen = UI().Get<CharacterScreen>(), .instantlySwitching = true};
}

void OutfitScreen::OnCreate() {
    ScreenBase::OnCreate();
    // Handlers are added at creation; adding them on each enable would make one click run several
    // times.
    m_btnBack->OnClickEvent.Add(this, [] { UI().Show<IMainMenuScreen>(/*instantly=*/true); });
    ShowOnClick<CharacterScreen>(m_btnCharacter, this);
    ShowOnClick<MeleeWeaponScreen>(m_btnMeleeWeapon, this);
    ShowOnClick<FirearmWeaponScreen>(m_btnFirearmWeapon, this);
    ShowOnClick<FlyGadgetScreen>(m_btnFlyGadget, this);
    ShowOnClick<EmotionScreen>(m_btnEmotions, this);
    ShowOnClick<StickersScreen>(m_btnStickers, this);
    ShowOnClick<EmotionScreen>(m_btnDanceCategory, this);
    ShowOnClick<BoostersScreen>(m_btnBoosters, this);
    m_btnEquip->OnClickEvent.Add(this, &OutfitScreen::EquipSelected);
    m_btnUnlock->OnClickEvent.Add(this, &OutfitScreen::BuyItem);
}

void OutfitScreen::OnEnable() {
    ScreenBase::OnEnable();
    UI().LobbyBackground().EnableBlur(true);
    UI().EnableCharacterPreview(UsesLobbyPodium());
    if (UsesLobbyPodium() && UI().CharacterLobbyPreview) {
        // The podium moves between the list and the details, and goes back where it was on leaving.
        m_podiumPosition = UI().CharacterPodiumPosition();
        // The podium is anchored at a quarter of the width.
        const float width = RectTransform::Of(Object()).Size().x;
        // Only x changes. A width of 1920 gives 480 - 150 = 330, with y kept.
        UI().SetCharacterPodiumPosition({width * 0.25f + k_podiumX, m_podiumPosition->y});
    }
    RebuildCards();
    WhileEnabled(Game::CoreHandle().CardsSystem().OnCardsChangeEvent, &OutfitScreen::UpdateCardsProgressBar);
}

std::optional<std::size_t> OutfitScreen::InitialSelection(std::span<const ItemConfig* const> items) const {
    // `EquippedId` receives the first item because a kind such as the gliders needs a listed item
    // to know which entry to read; an empty list passes null.
    return PickSelection(items, EquippedId(items.empty() ? nullptr : items.front()));
}

void OutfitScreen::RebuildCards() {
    // Clearing the selection first makes `OnSelectCard` see a change, so the model loads even when
    // the same item is chosen again.
    ReleaseCards();
    const std::vector<const ItemConfig*> items = CollectItems();
    for (const ItemConfig* item : items) {
        ItemCard* card = m_pool->Get<ItemCard>();
        // When the pool gives no card the list is cut short, so `m_cards` can be shorter than
        // `items`. Up to that point both match position by position, which the index lookup below
        // relies on.
        if (!card)
            break;
        BindCard(*card, *item, IsOwned(*item));
        card->MarkAsSelected(false);
        card->OnClickEvent.Add(this, &OutfitScreen::OnSelectCard);
        m_cards.emplace_back(card);
    }
    // An empty list, or an item in use that is not listed, must not leave a stale selection behind.
    if (const auto index = InitialSelection(items); index && *index < m_cards.size())
        OnSelectCard(*m_cards[*index]);
    else
        RefreshSelection();
    if (m_scrollRect)
        m_scrollRect->SetVerticalPosition(1);
}

void OutfitScreen::ReleaseCards() {
    // The load is stopped before the model is cleared, so no pending load can add a model to an
    // emptied screen.
    m_loading.Stop();
    ClearModel();
    for (const Ref<ItemCard>& card : m_cards)
        if (card)
            card->MarkAsSelected(false);
    m_cards.clear();
    m_selectedCard = nullptr;
    m_selectedItem = nullptr;
    m_pool->ReleaseAll();
    if (m_scrollRect)
        m_scrollRect->SetVerticalPosition(1);
}

void OutfitScreen::OnDisable() {
    ScreenBase::OnDisable();
    UI().LobbyBackground().EnableBlur(false);
    ReleaseCards();
    if (m_podiumPosition)
        UI().SetCharacterPodiumPosition(*m_podiumPosition);
    m_podiumPosition.reset();
}

void OutfitScreen::OnHide() {
    ScreenBase::OnHide();
    Game::CoreHandle().AudioManager().PlaySound("back_home");
}

void OutfitScreen::OnSelectCard(ItemCard& card) {
    if (!card.Item())
        return;
    // Choosing the same item again refreshes the panels but keeps the model and its rotation.
    const bool changed = m_selectedItem != card.Item();
    m_selectedCard = &card;
    m_selectedItem = card.Item();
    for (const Ref<ItemCard>& other : m_cards)
        if (other)
            other->MarkAsSelected(other.Get() == &card);
    if (changed)
        ShowModel(*m_selectedItem);
    RefreshSelection();
}

void OutfitScreen::RefreshSelection() {
    const ItemConfig* item = m_selectedItem;
    m_btnEquip->Object().SetActive(item && IsOwned(*item));
    m_btnUnlock->Object().SetActive(item && !IsOwned(*item));
    m_cardProgressDisplay->SetActive(false);
    m_lockedItemPanel->SetActive(false);
    if (!item) {
        m_txtName->SetPlainText("");
        m_txtDescription->SetPlainText("");
        m_txtRarityName->SetPlainText("");
        return;
    }
    const RarityConfig& rarities = *Game::Config().rarityConfig;
    m_txtName->SetPlainText(item->itemName);
    m_txtDescription->SetPlainText(Translate(item->itemDescriptionKey));
    m_imgRarityColor->SetColor(rarities.GetColorOfRarity(item->rarity));
    m_txtRarityName->SetColor(rarities.GetColorTitleOfRarity(item->rarity));
    m_txtRarityName->SetPlainText(RarityConfig::GetLocalizedNameOfRarity(item->rarity));

    const bool owned = IsOwned(*item);
    bool locked = false;
    // Only a closed card is checked for a rank, and -1 counts as no rank lock, which leaves the
    // item buyable. The shown number is one higher than the id: id 4 reads 5.
    if (!Game::CoreHandle().CardsSystem().CardIsUnlocked(item->entityId)) {
        const int rank = Game::Config().leaguesSystemConfig->GetIdRankByEntityID(item->entityId);
        m_txtLockedRankID->SetPlainText(fmt::format("{} {}", Translate("outfit_lock_desc"), rank + 1));
        locked = rank != -1;
    }
    m_cardProgressDisplay->SetActive(!owned && !locked);
    m_lockedItemPanel->SetActive(!owned && locked);
    // The buy control sits in the progress panel's place: a rank-locked item cannot be bought.
    m_btnUnlock->Object().SetActive(!owned && !locked);
    UpdateCardsProgressBar();
    UpdateSpecification();
    UpdateEquipText();
}

void OutfitScreen::UpdateEquipText() {
    if (!m_selectedItem)
        return;
    // Asked afresh each time, since `Equip` may have just changed the stored id.
    const bool equipped = EquippedId(m_selectedItem) == m_selectedItem->entityId;
    m_txtEquip->SetPlainText(Translate(equipped ? "equipped" : "equip"));
}

void OutfitScreen::UpdateCardsProgressBar() {
    if (!m_selectedItem)
        return;
    const CardsSystem& cards = Game::CoreHandle().CardsSystem();
    const int count = cards.GetCount(m_selectedItem->entityId);
    // A count of 3 with a target of 12 reads 3/12 and fills 0.25; without a target it reads 3/0.
    // The casts keep the division from cutting to whole numbers.
    const int target =
        Game::Config().lootBoxesConfig->TryGetTargetCardsByCategory(m_selectedItem->entityCategory).value_or(0);
    m_txtCurrentCountCard->SetPlainText(fmt::format("{}/{}", count, target));
    // A category without a target shows an empty bar rather than dividing by zero.
    m_imgProgressBarCard->SetFillAmount(target > 0 ? static_cast<float>(count) / static_cast<float>(target) : 0.0f);
    m_txtPrice->SetText(PriceText(m_selectedItem->priceType, cards.GetPriceWithDiscount(*m_selectedItem)));
}

void OutfitScreen::EquipSelected() {
    // The method is public, so ownership is tested here too and not left to the hidden button.
    if (!m_selectedItem || !IsOwned(*m_selectedItem))
        return;
    Equip(*m_selectedItem);
    UpdateEquipText();
}

void OutfitScreen::BuyItem() {
    // The pointer is copied into the confirmation's callback, so the item handled there is the one
    // asked about even if the selection changes in the meantime.
    const ItemConfig* item = m_selectedItem;
    // Never charge for what the player already has.
    if (!item || IsOwned(*item))
        return;
    const int price = Game::CoreHandle().CardsSystem().GetPriceWithDiscount(*item);
    // A player who is short is sent to the tab of the item's currency, and the shop gets
    // `ShowAgain` as its way back.
    if (!ItemsAccrualController::CheckItemPriceForPurchase(*item, price)) {
        UI().Show<IShopScreen>(/*instantly=*/true).Bind(ShopGroupOfPrice(item->priceType), [this] { ShowAgain(); });
        return;
    }
    // The window charges and grants on yes, then calls back here.
    UI().Show<IConfirmPurchasedWindow>().Bind(*item, [this, item] { ConfirmPurchased(*item); });
}

void OutfitScreen::ConfirmPurchased(const ItemConfig& item) {
    // Equipping comes before the refresh at the end, so the equip label reads the new state.
    if (EquipsOnPurchase())
        Equip(item);
    // Cards are matched by config address and rebound in place, which keeps the list's order; a
    // list already released simply has no match.
    for (const Ref<ItemCard>& card : m_cards)
        if (card && card->Item() == &item)
            BindCard(*card, item, /*owned=*/true);
    OnPurchased(item);
    RefreshSelection();
}

void OutfitScreen::ShowModel(const ItemConfig& item) {
    ClearModel();
    if (m_previewControl)
        m_previewControl->ResetRotation();
    // Stopping the earlier load means quick selections leave one model, that of the last choice.
    m_loading.Stop();
    m_loading = Start(LoadModel(&item));
}

Transform& OutfitScreen::ModelAnchor(const ItemConfig&) {
    return *m_previewParent;
}

void OutfitScreen::ClearModel() {
    if (m_shownModel)
        m_shownModel->Destroy();
    m_shownModel = nullptr;
}

Sequence OutfitScreen::LoadModel(const ItemConfig* item) {
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(true);
    // The wait lets a newer selection stop this load before its model is created. Nothing below
    // waits again, so the model is stored in the same step that creates it and `ClearModel` can
    // find it.
    co_await NextFrame();
    Transform& anchor = ModelAnchor(*item);
    if (m_previewControl)
        m_previewControl->SetRotatedTransform(&anchor);
    // An item that yields no preview leaves `m_shownModel` null, and the loading sign is still
    // turned off.
    if (GameObject* instance = InstantiateItemPreview(*item, anchor, ClassNameOf(*this))) {
        m_shownModel = instance;
        if (EntityPreview* preview = instance->Find<EntityPreview>())
            preview->SetDefaultMaterial()
                .PlayPresentationAnim(/*randomNormalizeTime=*/false)
                .EnableAdditiveObjects(true);
    }
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(false);
}

} // namespace game
