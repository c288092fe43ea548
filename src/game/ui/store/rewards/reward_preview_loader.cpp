/*
 * Preloads the models of a reward's items and shows one of them at a time with its name, rarity
 * tint and use and close buttons. A preloading walk instantiates each model switched off under the
 * anchor for its kind and files it in m_preloaded; Show later looks the model up there, switches
 * it on and fades it in. Hide must end one showing before the next begins, because it switches off
 * just the last model shown. Use writes the choice to the profile. A separate component jitters a
 * target object and then restores its pose.
 */
#include "game/ui/store/rewards/reward_preview_loader.h"

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/data/api/character_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/item_configs.h"
#include "game/data/api/weapon_config.h"
#include "game/meta/api/character_gacha.h"
#include "game/meta/api/friends_system.h"
#include "game/meta/api/resource_looks.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/drag_rotation.h"
#include "game/ui/framework/api/entity_preview.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/store/rewards/reward_window.h"
#include "platform/base/random.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

// While the gacha timer runs its character is the one shown, otherwise the profile's current one.
// The lookup may find nothing, so callers test for null. Preloading and showing an emotion both
// ask here, and the answer is the key into m_preloaded: if it changes between the two, Show finds
// no model for the emotion.
const CharacterConfig* ShownCharacter() {
    const ICharacterGacha& gacha = Game::CoreHandle().CharacterGacha();
    const std::string& id = gacha.HasActiveTimer() ? gacha.CurrentCharacterId() : Profile().CurrentCharacterId.Value();
    return Game::Config().entityLibary->TryGetCharacterConfigById(id);
}

// These categories must match the cases in OnBtnUse that equip something. A category added here
// alone would show a use button that changes nothing in the profile.
bool HasUseControl(EEntityCategory category) {
    return category == EEntityCategory::Weapon || category == EEntityCategory::SkydiveGadget ||
           category == EEntityCategory::Character;
}

} // namespace

void RewardPreviewLoader::Describe(Fields& fields) {
    fields.Required("root", m_root);
    // Show and Hide test this reference before using it, since it may be absent. The required ones
    // are dereferenced without a test.
    fields.Optional("coveredControls", m_coveredControls);
    fields.Required("btnUse", m_btnUse);
    fields.Required("btnClose", m_btnClose);
    fields.Required("dragRotation", m_dragRotation);
    fields.Required("imgRareTriangleIcon", m_imgRareTriangleIcon);
    fields.Required("txtItemName", m_txtItemName);
    fields.Required("parentPreviewWeaponSniperRifle", m_parentPreviewWeaponSniperRifle);
    fields.Required("parentPreviewWeapon", m_parentPreviewWeapon);
    fields.Required("parentPreviewWeaponMelee", m_parentPreviewWeaponMelee);
    fields.Required("parentPreviewCharacter", m_parentPreviewCharacter);
    fields.Required("parentPreviewGlider", m_parentPreviewGlider);
    fields.Required("iconStickerPreview", m_iconStickerPreview);
}

void RewardPreviewLoader::OnCreate() {
    m_btnUse->OnClickEvent.Add(this, &RewardPreviewLoader::OnBtnUse);
    m_btnClose->OnClickEvent.Add(this, &RewardPreviewLoader::OnBtnClose);
}

// Going through Hide also brings the covered controls back if the preview is disabled while open.
// The loaded models stay in the table, ready for another showing; only ResetPreloader drops them.
void RewardPreviewLoader::OnDisable() {
    Hide();
}

void RewardPreviewLoader::OnDestroy() {
    ResetPreloader();
}

// Preloading parents a model here and ShowModel hands the same anchor to the drag rotation, so
// both must get the same answer for an item, or the player would turn an empty anchor.
Transform& RewardPreviewLoader::AnchorOf(const ItemConfig& item) const {
    switch (item.entityCategory) {
    case EEntityCategory::Weapon: {
        const WeaponConfig* weapon = item.As<WeaponConfig>();
        Transform* anchor = m_parentPreviewWeapon.Get();
        if (weapon && weapon->aimAsSniperScope)
            anchor = m_parentPreviewWeaponSniperRifle.Get();
        // Tested after the scope, so melee wins: a weapon with both aimAsSniperScope and the Melee
        // category goes to the melee anchor.
        if (weapon && weapon->weaponCategory == EWeaponCategory::Melee)
            anchor = m_parentPreviewWeaponMelee.Get();
        return *anchor;
    }
    case EEntityCategory::SkydiveGadget: return *m_parentPreviewGlider;
    case EEntityCategory::Character: return *m_parentPreviewCharacter;
    default: return *m_parentPreviewWeapon;
    }
}

// Gives the key under which a model is stored, which is not always the item itself. Two emotions
// in one reward both map to the same character and so share one instance. Null means that there is
// no model to load, as for a sticker, which is shown as a flat icon.
const ItemConfig* RewardPreviewLoader::ModelSource(const ItemConfig& item) {
    switch (item.entityCategory) {
    case EEntityCategory::Sticker: return nullptr;
    // The podium's character may differ from the one the preview shows, so the one to be shown is loaded.
    case EEntityCategory::Emotion: return ShownCharacter();
    default: return &item;
    }
}

void RewardPreviewLoader::ResetPreloader() {
    // Cleared before the models are destroyed, so that a later Hide does not reach for one of
    // them.
    m_latestShowedEntity = nullptr;
    // The walk has to stop before the table is emptied, or it would go on adding models
    // afterwards.
    StopAsyncPreloadingItemsModels();
    for (auto& [item, model] : m_preloaded)
        if (model)
            model->Destroy();
    m_preloaded.clear();
}

// Only one walk runs at a time. It keeps the address of the list, so the list must outlive the
// walk or the walk must be stopped first. Models already in the table stay and are skipped;
// RestartPreloading is the way to begin with an empty table.
void RewardPreviewLoader::StartAsyncPreloadingItemsModels(const std::vector<const ItemConfig*>& items) {
    StopAsyncPreloadingItemsModels();
    m_asyncPreloadingItemsModelsProcessing = Start(PreloadProcess(&items));
}

void RewardPreviewLoader::StopAsyncPreloadingItemsModels() {
    m_asyncPreloadingItemsModelsProcessing.Stop();
    m_asyncPreloadingItemsModelsProcessing = {};
}

void RewardPreviewLoader::RestartPreloading(const std::vector<const ItemConfig*>& items) {
    ResetPreloader();
    StartAsyncPreloadingItemsModels(items);
}

Sequence RewardPreviewLoader::PreloadProcess(const std::vector<const ItemConfig*>* items) {
    // The list belongs to the reward manager, which may refill it: read it afresh at every step.
    for (std::size_t i = 0; i < items->size(); ++i) {
        // Null entries, stickers and models already in the table are passed over without spending
        // a frame. The check runs before the wait, so three emotions of one character cost a
        // single load.
        const ItemConfig* source = (*items)[i] ? ModelSource(*(*items)[i]) : nullptr;
        if (!source || m_preloaded.contains(source))
            continue;
        // One load a frame, so that a long list never stalls the presentation.
        co_await NextFrame();
        const Template* model =
            source->previewModelName.empty() ? nullptr : LoadAsset<Template>(source->previewModelName);
        if (!model) {
            // Nothing is stored for a failed model, so another entry with the same source, or a
            // later walk, tries it again.
            LogError("RewardPreviewLoader: the preview model '{}' of '{}' failed to load", source->previewModelName,
                     source->entityId);
            continue;
        }
        Transform& anchor = AnchorOf(*source);
        // Created switched off, so that it stays unseen until ShowModel activates it.
        GameObject& instance = Instantiate(*model, {.parent = &anchor, .active = false});
        instance.SetLocalPose(source->previewModelInGetScreenOffset, Quaternion::Identity(),
                              source->previewModelInGetScreenScale);
        // Copies of its materials of its own, so that the model fades in when it is shown.
        if (EntityPreview* preview = instance.Find<EntityPreview>()) {
            preview->SetRuntimeRewardMaterial().SetWorldSpaceUILayer();
            preview->SetActiveFakeShadow(false);
        }
        // Filed last, when pose, materials and layer are set, so a model found in the table is
        // ready to be shown.
        m_preloaded[source] = &instance;
    }
    m_asyncPreloadingItemsModelsProcessing = {};
}

// Clears the presses of the previous showing first, so that a caller polling them sees only new
// ones. A null item still opens the root, but leaves the name, icon and buttons as they were.
Sequence RewardPreviewLoader::Show(const ItemConfig* item, bool isFromSingleReward) {
    m_btnUsePressed = false;
    m_btnClosePressed = false;
    m_isCloseAllScreen = isFromSingleReward;
    m_root->SetActive(true);
    // A bought item alone is closed by use or close; the window's continue would be a third way to the same.
    if (m_coveredControls && isFromSingleReward)
        m_coveredControls->SetActive(false);
    m_itemConfig = item;
    if (!item)
        co_return;
    m_imgRareTriangleIcon->SetColor(Game::Config().rarityConfig->GetColorOfRarity(item->rarity));
    m_txtItemName->SetPlainText(item->itemName);
    m_btnUse->Object().SetActive(HasUseControl(item->entityCategory));

    if (item->entityCategory == EEntityCategory::Sticker) {
        m_iconStickerPreview->Object().SetActive(true);
        m_iconStickerPreview->SetSprite(item->icon);
        m_iconStickerPreview->SetColor(Color::White().WithAlpha(0));
        for (float t = 0; t < k_fadeDuration;) {
            // Capping the time makes the last step land on full opacity. With frames of 0.2 s and
            // a fade of 0.3 s, the alpha goes to about 0.67 and then to 1, as 0.4 is cut to 0.3.
            t = std::min(t + Time::Delta(), k_fadeDuration);
            m_iconStickerPreview->SetAlpha(std::clamp(t / k_fadeDuration, 0.0f, 1.0f));
            co_await NextFrame();
        }
        co_return;
    }
    if (item->entityCategory == EEntityCategory::Emotion) {
        // An emotion has no model of its own, so the character is the model and the emotion only
        // selects the animation.
        if (const CharacterConfig* character = ShownCharacter())
            co_await ShowModel(character, item->As<EmotionConfig>());
        co_return;
    }
    co_await ShowModel(item, nullptr);
}

Sequence RewardPreviewLoader::ShowModel(const ItemConfig* model, const EmotionConfig* emotion) {
    Transform& anchor = AnchorOf(*model);
    m_dragRotation->SetRotatedTransform(&anchor);
    const auto found = m_preloaded.find(model);
    // A model that failed or is still loading is not shown; the name and the controls still are.
    if (found == m_preloaded.end() || !found->second)
        co_return;
    GameObject& instance = *found->second;
    instance.SetActive(true);
    // Remembered for Hide, which has no other way to know which model is on.
    m_latestShowedEntity = &instance;
    EntityPreview* preview = instance.Find<EntityPreview>();
    if (!preview)
        co_return;
    const CharacterConfig* character = model->As<CharacterConfig>();
    if (emotion && character)
        preview->PlayEmotion(*emotion, character->gender);
    else
        preview->PlayPresentationAnim(/*randomNormalizeTime=*/false);
    co_await preview->TweenAlphaForRuntimeMatsProcess(0, 1, k_fadeDuration);
}

// Resets the pressed flags too, so a caller that wants to know which button ended the preview must
// read them before calling this.
void RewardPreviewLoader::Hide() {
    if (m_latestShowedEntity)
        m_latestShowedEntity->SetActive(false);
    m_iconStickerPreview->Object().SetActive(false);
    m_root->SetActive(false);
    if (m_coveredControls)
        m_coveredControls->SetActive(true);
    m_btnUsePressed = false;
    m_btnClosePressed = false;
}

// The choice is saved before the flag is raised and before any window closes, so whoever reacts to
// either finds the profile already updated. Categories without an equip action still count as a
// press.
void RewardPreviewLoader::OnBtnUse() {
    if (m_itemConfig) {
        switch (m_itemConfig->entityCategory) {
        case EEntityCategory::Weapon: UseWeaponSkin(*m_itemConfig); break;
        case EEntityCategory::SkydiveGadget: UseSkyGadgetSkin(*m_itemConfig); break;
        case EEntityCategory::Character: UseCharacter(*m_itemConfig); break;
        default: break;
        }
    }
    m_btnUsePressed = true;
    if (m_isCloseAllScreen)
        CloseAllScreens();
}

void RewardPreviewLoader::OnBtnClose() {
    m_btnClosePressed = true;
    if (m_isCloseAllScreen)
        CloseAllScreens();
}

void RewardPreviewLoader::CloseAllScreens() {
    if (RewardWindow* window = UI().Get<RewardWindow>())
        window->CloseWindow();
    UI().SetStateLayerMenuVFX(true, false);
}

void RewardPreviewLoader::UseCharacter(const ItemConfig& item) {
    if (item.entityCategory != EEntityCategory::Character)
        return;
    Profile().CurrentCharacterId.Set(item.entityId);
    // The profile is updated in every case; the party is told only while it is active and ready,
    // and the result of that call is ignored.
    IFriendsSystem& friends = Game::CoreHandle().FriendsSystem();
    if (friends.IsPartyActiveAndReady())
        (void)friends.UpdatePartyCharacter(item.entityId);
}

// A skin is itself a weapon config whose Origin is the base weapon. The entry with that weaponId
// gets the skin's id. Nothing is written if the profile has no such weapon or already wears the
// skin, which avoids a needless Set.
void RewardPreviewLoader::UseWeaponSkin(const ItemConfig& item) {
    const WeaponConfig* skin = item.As<WeaponConfig>();
    if (!skin)
        return;
    const std::string& parentId = skin->Origin().entityId;
    // A copy is edited and handed back through Set, so that the change reaches the profile as one
    // assignment.
    WeaponsData weapons = Profile().WeaponsData.Value();
    const auto found = std::ranges::find(weapons.weapons, parentId, &WeaponData::weaponId);
    if (found == weapons.weapons.end() || found->currentSkinId == item.entityId)
        return;
    found->currentSkinId = item.entityId;
    Profile().WeaponsData.Set(std::move(weapons));
}

// Works as UseWeaponSkin does, on the gadget list and matching by gadgetId.
void RewardPreviewLoader::UseSkyGadgetSkin(const ItemConfig& item) {
    const SkydiveGadgetConfig* skin = item.As<SkydiveGadgetConfig>();
    if (!skin)
        return;
    const std::string& parentId = skin->Origin().entityId;
    SkydiveGadgetsData gadgets = Profile().SkydiveGadgetsData.Value();
    const auto found = std::ranges::find(gadgets.skydiveGadgets, parentId, &SkydiveGadgetData::gadgetId);
    if (found == gadgets.skydiveGadgets.end() || found->currentSkinId == item.entityId)
        return;
    found->currentSkinId = item.entityId;
    Profile().SkydiveGadgetsData.Set(std::move(gadgets));
}

void ShakeEffect::Describe(Fields& fields) {
    fields.Optional("shakeDuration", m_shakeDuration);
    fields.Optional("shakeMagnitude", m_shakeMagnitude);
    fields.Optional("shakeOnShow", m_shakeOnShow);
    fields.Optional("targetObject", m_targetObject);
}

void ShakeEffect::Initialize() {
    m_targetTransform = m_targetObject ? m_targetObject.Get() : nullptr;
}

void ShakeEffect::OnEnable() {
    if (m_shakeOnShow)
        Shake();
}

// Without the flag test, an element that never shook would be given a pose that was never stored.
void ShakeEffect::OnDisable() {
    // A shake cut short by hiding still leaves the target where it stood.
    if (m_isShaking)
        ResetTransform();
}

void ShakeEffect::Shake() {
    if (!m_targetObject || !m_targetTransform)
        return;
    // A shake requested during another keeps the stored pose. Storing again would take the
    // displaced position for the resting one.
    if (!m_isShaking)
        StoreOriginalTransform();
    Start(ShakeProcess());
}

void ShakeEffect::StoreOriginalTransform() {
    m_originalPosition = m_targetTransform->LocalPosition();
    m_originalRotation = m_targetTransform->LocalRotation();
    m_originalScale = m_targetTransform->LocalScale();
}

void ShakeEffect::ResetTransform() {
    m_isShaking = false;
    m_targetTransform->SetLocalPose(m_originalPosition, m_originalRotation, m_originalScale);
}

Sequence ShakeEffect::ShakeProcess() {
    m_isShaking = true;
    // The seed follows the frame count, and adding 1 keeps it from being zero at frame 0. Shakes
    // begun in the same frame therefore move alike.
    Random random(static_cast<std::uint64_t>(Time::FrameCount()) * 2654435761u + 1);
    for (float elapsed = 0; elapsed < m_shakeDuration; elapsed += Time::Delta()) {
        Vector3 offset;
        // Draws again until the point lies within the unit sphere, so the target never strays
        // further than m_shakeMagnitude. (1, 1, 1) has squared length 3 and is rejected; (0.5,
        // 0.5, 0.5) has 0.75 and is kept.
        do
            offset = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        while (offset.SqrLength() > 1);
        // Offsets start from the stored position rather than the current one, so the steps do not
        // add up to a drift.
        m_targetTransform->SetLocalPosition(m_originalPosition + offset * m_shakeMagnitude);
        co_await NextFrame();
    }
    ResetTransform();
}

} // namespace game
