/*
 * Runs the screens for dances and stickers, the two kinds of item that share the match's wheel.
 * `WheelItemScreen` sorts the catalog, tells what is owned and in use, and hands equipping over to
 * the wheel's own screen; the derived classes supply the catalog, the owned ids and the way an
 * item is shown. Both remember their selection in `OnDisable` and offer it again in
 * `InitialSelection`, the dances by id and the stickers by place.
 */
#include "game/ui/collection/emotion_screen.h"

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/core/extensions/extension_array.h"
#include "game/data/api/entity_libary_config.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/lobby_character_preview.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/hud/api/emotions_radial_screen.h"
#include "platform/ui/graphics/image.h"

namespace game {

namespace {

// A vector of derived pointers does not convert to one of base pointers, so the range constructor
// converts them one by one and keeps their order.
template <typename Config>
std::vector<const ItemConfig*> AsItems(const std::vector<const Config*>& configs) {
    return {configs.begin(), configs.end()};
}

/// The place of the card of `selected`, to remember when the screen goes.
std::optional<std::size_t> PlaceOf(std::span<const Ref<ItemCard>> cards, const ItemConfig* selected) {
    // Without a selection the loop ends before its first pass, and the result is empty rather than
    // place 0.
    for (std::size_t i = 0; selected && i < cards.size(); ++i)
        if (cards[i] && cards[i]->Item() == selected)
            return i;
    return std::nullopt;
}

} // namespace

// ---- WheelItemScreen ----

std::vector<const ItemConfig*> WheelItemScreen::SortedItems(std::span<const ItemConfig* const> catalog,
                                                            const IdList& owned) {
    std::vector<const ItemConfig*> items =
        OwnedFirst(catalog, owned, [](const ItemConfig& a, const ItemConfig& b) { return a.rarity < b.rarity; });
    // Removing after the sort leaves the order of the rest alone. Owned A of rarity 2, unowned B
    // of rarity 1 and unowned limited C come out as A, B.
    std::erase_if(items, [&](const ItemConfig* item) {
        return item->pointOfSale == EPointOfSale::LimitedEvent && !ExtensionArray::Contains(owned, item->entityId);
    });
    return items;
}

std::string WheelItemScreen::EquippedId(const ItemConfig* listedItem) const {
    // Dances and stickers share the wheel's slots; an item in any of them is in use.
    if (listedItem && ExtensionArray::Contains(Profile().EquippedEmotions.Value().emotionsIds, listedItem->entityId))
        return listedItem->entityId;
    // An empty id means that this item is not in use. The answer is given per item, since several
    // can sit on the wheel at once.
    return {};
}

bool WheelItemScreen::IsOwned(const ItemConfig& item) const {
    return ExtensionArray::Contains(OwnedIds(), item.entityId);
}

void WheelItemScreen::Equip(const ItemConfig& item) {
    // Nothing is written to the profile here: the wheel receives the item and this screen, and the
    // slot is picked there.
    UI().Show<IEmotionsRadialScreen>(/*instantly=*/true).Bind(this, item);
}

// ---- EmotionScreen ----

void EmotionScreen::OnEnable() {
    WheelItemScreen::OnEnable();
    UI().SetStateLayerMenuVFX(/*state=*/true, /*isPurchasedPreview=*/false);
}

void EmotionScreen::OnDisable() {
    // Read before the base class shuts down, so as not to depend on what it leaves of the cards
    // and the selection. With nothing selected the id remembered earlier stays.
    if (const auto place = PlaceOf(Cards(), SelectedItem()))
        m_lastSelectedId = Cards()[*place]->Item()->entityId;
    WheelItemScreen::OnDisable();
    // The character goes on dancing while the player picks the dance's slot of the wheel.
    ILobbyCharacterPreview* podium = UI().CharacterLobbyPreview.Get();
    // With no screen pending the cast gives null as well, and the character goes idle.
    if (podium && !dynamic_cast<IEmotionsRadialScreen*>(UI().PendingScreen()))
        podium->GoToIdleAnimation();
    UI().SetStateLayerMenuVFX(/*state=*/false, /*isPurchasedPreview=*/false);
}

std::vector<const ItemConfig*> EmotionScreen::CollectItems() const {
    return SortedItems(AsItems(Game::Config().entityLibary->emotions), OwnedIds());
}

std::optional<std::size_t> EmotionScreen::InitialSelection(std::span<const ItemConfig* const> items) const {
    // The dance is remembered by id because buying one can move it up among the owned and so
    // change its place.
    return PickSelection(items, m_lastSelectedId);
}

const IdList& EmotionScreen::OwnedIds() const {
    return Profile().AvailableEmotions.Value().emotionsIds;
}

void EmotionScreen::ShowAgain() {
    UI().Show<EmotionScreen>(/*instantly=*/true);
}

bool EmotionScreen::UsesLobbyPodium() const {
    return UI().CharacterLobbyPreview != nullptr;
}

void EmotionScreen::ShowModel(const ItemConfig& item) {
    ILobbyCharacterPreview* podium = UI().CharacterLobbyPreview.Get();
    const EmotionConfig* emotion = item.As<EmotionConfig>();
    // An item that is not a dance, or a lobby without a podium, leaves nothing to play.
    if (!podium || !emotion)
        return;
    // Before its first model has loaded the podium has no one to dance.
    const CharacterConfig* shown = podium->CurrentCharacter();
    // The character on the podium is looked up again in the library for its gender, which
    // `PlayEmotion` needs; if the library does not know the id, no dance starts.
    const CharacterConfig* character =
        shown ? Game::Config().entityLibary->TryGetCharacterConfigById(shown->entityId) : nullptr;
    if (character)
        podium->PlayEmotion(*emotion, character->gender);
}

// ---- StickersScreen ----

void StickersScreen::Describe(Fields& fields) {
    WheelItemScreen::Describe(fields);
    fields.Required("iconStickerPreview", m_iconStickerPreview);
}

void StickersScreen::OnDisable() {
    // Only the place is kept, so after the list changes another sticker may be selected there.
    if (const auto place = PlaceOf(Cards(), SelectedItem()))
        m_lastSelectedIndex = *place;
    WheelItemScreen::OnDisable();
}

std::vector<const ItemConfig*> StickersScreen::CollectItems() const {
    return SortedItems(AsItems(Game::Config().entityLibary->stickers), OwnedIds());
}

std::optional<std::size_t> StickersScreen::InitialSelection(std::span<const ItemConfig* const> items) const {
    // An empty list has no place to offer, not even 0. Otherwise a remembered 7 stays 7 among ten
    // stickers and becomes 0 among five.
    if (items.empty())
        return std::nullopt;
    // The list may have shrunk since, with another account's profile: then the first card.
    return m_lastSelectedIndex < items.size() ? m_lastSelectedIndex : 0;
}

const IdList& StickersScreen::OwnedIds() const {
    return Profile().AvailableStickers.Value().stickersIds;
}

void StickersScreen::ShowAgain() {
    UI().Show<StickersScreen>(/*instantly=*/true);
}

void StickersScreen::ShowModel(const ItemConfig& item) {
    // Full white leaves the picture in its own colours, whatever tint was set before.
    m_iconStickerPreview->SetColor({1, 1, 1, 1});
    m_iconStickerPreview->SetSprite(item.icon);
    // A sticker without an icon hides the whole object, so no empty image is left on the screen.
    m_iconStickerPreview->Object().SetActive(item.icon != nullptr);
}

} // namespace game
