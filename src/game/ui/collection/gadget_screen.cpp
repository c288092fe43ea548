/*
 * Fills the shared outfit screen with glider skins, and reads and writes which skin each glider
 * uses. The listed items are skins, while the profile keys its entries by glider, so both
 * directions go from a skin through `Origin()` to the glider's entry. The base class drives the
 * order: it collects, binds and selects the cards, then calls `Equip` for an owned skin or after a
 * purchase.
 */
#include "game/ui/collection/gadget_screen.h"

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/core/extensions/extension_array.h"
#include "game/data/api/entity_libary_config.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/collection/item_cards.h"
#include "game/ui/framework/api/ui_manager.h"

namespace game {

namespace {

/// The profile's entry of the glider that `skin` belongs to, or null.
const SkydiveGadgetData* EntryOf(const SkydiveGadgetsData& gadgets, const SkydiveGadgetConfig& skin) {
    // Entries are found by the glider's id, not the skin's. The pointer reaches into `gadgets`, so
    // it holds only while that list stays alive and unchanged.
    const auto found = std::ranges::find(gadgets.skydiveGadgets, skin.Origin().entityId, &SkydiveGadgetData::gadgetId);
    return found == gadgets.skydiveGadgets.end() ? nullptr : &*found;
}

} // namespace

std::vector<const ItemConfig*> FlyGadgetScreen::ListedSkins(std::span<const SkydiveGadgetConfig* const> catalog,
                                                            const IdList& ownedGadgets, const IdList& ownedSkins) {
    // Ownership is asked of the glider alone; with limited skins kept in, `ownedSkins` does not
    // alter the result.
    return SkinsOfOwnedItems(
        catalog, [](const SkydiveGadgetConfig&) { return true; }, ownedGadgets, ownedSkins,
        /*hideUnownedLimited=*/false);
}

std::vector<const ItemConfig*> FlyGadgetScreen::CollectItems() const {
    return ListedSkins(Game::Config().entityLibary->skydiveGadgets,
                       Profile().AvailableSkydiveGadgets.Value().skydiveGadgetsIds,
                       Profile().AvailableSkydiveGadgetsSkins.Value().skinsIds);
}

// The answer depends on the item passed, as each glider has its own current skin. On opening, the
// base passes the first listed skin, so the first glider decides which card is selected.
std::string FlyGadgetScreen::EquippedId(const ItemConfig* listedItem) const {
    const SkydiveGadgetConfig* skin = listedItem ? listedItem->As<SkydiveGadgetConfig>() : nullptr;
    if (!skin)
        return {};
    if (const SkydiveGadgetData* entry = EntryOf(Profile().SkydiveGadgetsData.Value(), *skin))
        return entry->currentSkinId;
    LogError("FlyGadgetScreen::OnSelectFlyGadgetDisplay:: flyGadgetSessionData == null");
    return {};
}

bool FlyGadgetScreen::IsOwned(const ItemConfig& item) const {
    return ExtensionArray::Contains(Profile().AvailableSkydiveGadgetsSkins.Value().skinsIds, item.entityId);
}

void FlyGadgetScreen::Equip(const ItemConfig& item) {
    const SkydiveGadgetConfig* skin = item.As<SkydiveGadgetConfig>();
    if (!skin)
        return;
    // The record is copied, changed in one entry and set back whole, so the other gliders keep
    // their skins.
    SkydiveGadgetsData gadgets = Profile().SkydiveGadgetsData.Value();
    const auto found = std::ranges::find(gadgets.skydiveGadgets, skin->Origin().entityId, &SkydiveGadgetData::gadgetId);
    if (found == gadgets.skydiveGadgets.end()) {
        LogError("FlyGadgetScreen: the profile has no entry for the glider '{}'", skin->Origin().entityId);
        return;
    }
    // The skin already in use writes nothing.
    if (found->currentSkinId == item.entityId)
        return;
    found->currentSkinId = item.entityId;
    Profile().SkydiveGadgetsData.Set(std::move(gadgets));
}

void FlyGadgetScreen::ShowAgain() {
    UI().Show<FlyGadgetScreen>(/*instantly=*/true);
}

void FlyGadgetScreen::BindCard(ItemCard& card, const ItemConfig& item, bool owned) {
    // A card of another class gets the common bind, which needs no glider.
    auto* gliderCard = dynamic_cast<FlyGadgetPreviewDisplay*>(&card);
    const SkydiveGadgetConfig* skin = item.As<SkydiveGadgetConfig>();
    if (!gliderCard || !skin) {
        OutfitScreen::BindCard(card, item, owned);
        return;
    }
    gliderCard->Bind(skin->Origin(), *skin, owned);
}

} // namespace game
