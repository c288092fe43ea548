#pragma once

#include <unordered_map>

#include "game/data/api/item_config.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class Label;
} // namespace platform

namespace game {

struct CharacterConfig;
struct EmotionConfig;
class DragRotation;

/// A won or bought item as a model that the player turns, with its name and the use and close controls. The models of
/// a reward are loaded while its chest and cards play, one at a time, so that showing one only switches it on.
class RewardPreviewLoader final : public Component {
public:
    static constexpr float k_fadeDuration = 0.3f;

    bool BtnUsePressed() const { return m_btnUsePressed; }
    bool BtnClosePressed() const { return m_btnClosePressed; }

    /// Ends when the preview has appeared.
    Sequence Show(const ItemConfig* item, bool isFromSingleReward);
    void Hide();

    void ResetPreloader();
    /// Walks the list as it stands at each step, so the caller may keep filling the same list.
    void StartAsyncPreloadingItemsModels(const std::vector<const ItemConfig*>& items);
    void StopAsyncPreloadingItemsModels();
    void RestartPreloading(const std::vector<const ItemConfig*>& items);
    /// Whether a model of that item waits in the table.
    bool IsPreloaded(const ItemConfig& item) const { return m_preloaded.contains(&item); }
    GameObject* PreloadedModel(const ItemConfig& item) const {
        const auto found = m_preloaded.find(&item);
        return found == m_preloaded.end() ? nullptr : found->second.Get();
    }

    void OnBtnUse();
    void OnBtnClose();
    static void UseCharacter(const ItemConfig& item);
    static void UseSkyGadgetSkin(const ItemConfig& item);
    static void UseWeaponSkin(const ItemConfig& item);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    Sequence PreloadProcess(const std::vector<const ItemConfig*>* items);
    /// The model that stands for an item: an emotion is danced by the character that the preview will show.
    static const ItemConfig* ModelSource(const ItemConfig& item);
    Transform& AnchorOf(const ItemConfig& item) const;
    /// The model and the emotion are assets, which outlive the showing.
    Sequence ShowModel(const ItemConfig* model, const EmotionConfig* emotion);
    void CloseAllScreens();

    Ref<GameObject> m_root;
    /// The window's own continue control, put away while a bought item's use and close stand in its place.
    Ref<GameObject> m_coveredControls;
    Ref<Button> m_btnUse;
    Ref<Button> m_btnClose;
    Ref<DragRotation> m_dragRotation;
    Ref<Image> m_imgRareTriangleIcon;
    Ref<Label> m_txtItemName;
    Ref<Transform> m_parentPreviewWeaponSniperRifle;
    Ref<Transform> m_parentPreviewWeapon;
    Ref<Transform> m_parentPreviewWeaponMelee;
    Ref<Transform> m_parentPreviewCharacter;
    Ref<Transform> m_parentPreviewGlider;
    Ref<Image> m_iconStickerPreview;

    SequenceHandle m_asyncPreloadingItemsModelsProcessing;
    const ItemConfig* m_itemConfig = nullptr;
    Ref<GameObject> m_latestShowedEntity;
    std::unordered_map<const ItemConfig*, Ref<GameObject>> m_preloaded;
    bool m_btnUsePressed = false;
    bool m_btnClosePressed = false;
    bool m_isCloseAllScreen = false;
};

/// Shakes a UI element for a moment, and puts it back exactly where it stood.
class ShakeEffect final : public Component {
public:
    void Initialize();
    void Shake();
    void StoreOriginalTransform();
    void ResetTransform();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override { Initialize(); }
    void OnEnable() override;
    void OnDisable() override;
    Sequence ShakeProcess();

    float m_shakeDuration = 0.5f;
    float m_shakeMagnitude = 0.1f;
    bool m_shakeOnShow = false;
    Ref<GameObject> m_targetObject;
    Ref<Transform> m_targetTransform;
    Vector3 m_originalPosition;
    Quaternion m_originalRotation;
    Vector3 m_originalScale{1, 1, 1};
    bool m_isShaking = false;
};

} // namespace game
