/*
 * Fills a card from an item and reports clicks on it. Bind sets the texts and images at once, then
 * starts LoadModel, which puts the 3D preview in a frame later. A click travels from the button
 * through OnClicked to OnClickEvent, and whoever listens decides on the selection through
 * MarkAsSelected. The active flag of the selected frame is the only record of that selection.
 * Disabling the card drops its listeners and stops a load, so a card taken again needs its handler
 * added anew.
 */
#include "game/ui/framework/api/item_card.h"

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/data/api/item_config.h"
#include "game/meta/api/resource_looks.h"
#include "game/ui/framework/api/entity_preview.h"
#include "platform/assets/registry.h"
#include "platform/scene/world.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {

// Looks up the run-time type, so a class derived from the static type is logged under its own
// name. A type missing from the registry is called "Component".
std::string_view ClassNameOf(const Component& component) {
    const Registry::Class* type = World::Get().Types().FindClass(typeid(component));
    return type ? std::string_view(type->name) : std::string_view("Component");
}

// Returns null, after logging the reason under the owner's name, when the item names no model or
// the model does not load. Callers must check the result.
GameObject* InstantiateItemPreview(const ItemConfig& item, Transform& parent, std::string_view owner) {
    if (item.previewModelName.empty()) {
        LogError("{}: not defined PreviewModelName for itemID [{}]", owner, item.entityId);
        return nullptr;
    }
    const Template* model = LoadAsset<Template>(item.previewModelName);
    if (!model) {
        LogError("{}: the model '{}' of '{}' failed to load", owner, item.previewModelName, item.entityId);
        return nullptr;
    }
    return &Instantiate(*model, {.parent = &parent});
}

// ---- ItemCard ----

void ItemCard::Describe(Fields& fields) {
    fields.Optional("txtName", m_txtName);
    fields.Required("goSelectedFrame", m_goSelectedFrame);
    fields.Optional("goLockState", m_goLockState);
    fields.Optional("canBuyState", m_canBuyState);
    fields.Optional("goLoadingStatus", m_goLoadingStatus);
    fields.Optional("imgAvatar", m_imgAvatar);
    fields.Optional("imgTriangle", m_imgTriangle);
    fields.Optional("parentForPreviewModel", m_parentForPreviewModel);
}

void ItemCard::OnCreate() {
    // The button is looked up, not required: a card without one works but never raises
    // OnClickEvent.
    m_btn = Object().Find<Button>();
    if (m_btn)
        m_btn->OnClickEvent.Add(this, &ItemCard::OnClicked);
}

void ItemCard::OnClicked() {
    // A click on a card that is already selected is swallowed, so listeners hear only of a change.
    if (!IsSelected())
        OnClickEvent(*this);
}

void ItemCard::ShowLock(bool locked) {
    if (m_goLockState)
        m_goLockState->SetActive(locked);
}

bool ItemCard::IsSelected() const {
    return m_goSelectedFrame->IsActiveSelf();
}

void ItemCard::OnDisable() {
    // A pooled card must not keep the handler of an earlier showing.
    OnClickEvent.Clear();
    // A load stopped while it waits never reaches its own last lines, so the loading status has to
    // be hidden here.
    m_loading.Stop();
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(false);
}

ItemCard& ItemCard::Bind(const ItemConfig& item, bool owned) {
    m_item = &item;
    // Named after its item, so that a card can be told from the others of the pool.
    Object().SetName(item.entityId);
    ShowLock(!owned);
    if (m_txtName)
        m_txtName->SetPlainText(item.itemName);
    if (m_imgTriangle)
        m_imgTriangle->SetColor(Game::Config().rarityConfig->GetColorOfRarity(item.rarity));
    if (m_imgAvatar) {
        m_imgAvatar->SetSprite(item.icon);
        // An item without an icon hides the image instead of leaving an empty one on show.
        m_imgAvatar->Object().SetActive(item.icon != nullptr);
    }
    if (m_parentForPreviewModel) {
        // Binding again within the frame of waiting would otherwise leave two loads running. Both
        // would create a model, and m_previewObject could remember only the later one.
        m_loading.Stop();
        m_loading = Start(LoadModel(&item));
    }
    return *this;
}

void ItemCard::MarkAsSelected(bool selected) {
    m_goSelectedFrame->SetActive(selected);
}

void ItemCard::ClearModel() {
    if (m_previewObject)
        m_previewObject->Destroy();
    // Forgotten at once, so that a second call does not destroy the same object again.
    m_previewObject = nullptr;
}

// The old model goes before the wait, so the card never shows it under the new item's name. Only
// the pointer is kept across the wait, so the item must outlive it.
Sequence ItemCard::LoadModel(const ItemConfig* item) {
    ClearModel();
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(true);
    // One frame apart, so that opening a long list never stalls a frame.
    co_await NextFrame();
    if (GameObject* instance = InstantiateItemPreview(*item, *m_parentForPreviewModel, ClassNameOf(*this))) {
        instance->SetLocalPose(Vector3{}, Quaternion::Identity(), item->previewModelScale);
        if (EntityPreview* preview = instance->Find<EntityPreview>()) {
            preview->SetMaskedUIMaterial().EnableAdditiveObjects(false);
            preview->PlayIdleAnim(/*randomNormalizeTime=*/true);
        }
        m_previewObject = instance;
    }
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(false);
}

} // namespace game
