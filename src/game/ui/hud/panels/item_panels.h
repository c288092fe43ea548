#pragma once

#include "game/core/prelude.h"
#include "platform/ui/pointer/pointer_listener.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

namespace game {

struct CharacterData;
struct ItemDataInStorage;
struct SubstitutiveItemPickupData;
enum class EResourceType;

/// The offer of a weapon underfoot in place of the latest firearm: both icons and whether the swap is allowed. A tap,
/// or the replace key, takes it.
class ChangeWeaponPresenter final : public Component, public IClickListener {
public:
    void OnPointerClick(const PointerData& pointer) override;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void FrameStep() override;

    void OnChangeIndexOfLatestRaycastWeaponActiveSlot(int index);
    void OnChangeDistractionMode(bool building);
    void OnChangeSubstitutiveItemPuckupData(const std::optional<SubstitutiveItemPickupData>& offer);
    void TryReplace();

    Ref<GameObject> m_goRoot;
    Ref<GameObject> m_goAllowed;
    Ref<GameObject> m_goDenied;
    Ref<Image> m_hitBox;
    Ref<Image> m_currentWeaponImage;
    Ref<Image> m_newWeaponImage;
    std::string m_onShowSound;
    Ref<CharacterData> m_character;
};

/// Asks whether to drop an item of the local character's: yes drops it, no or the cancel key keeps it.
class DropItemPresenter final : public Component {
public:
    Event<bool> OnActiveEvent;
    /// A slot asked for by number, for the slots bar to answer.
    Event<uint8_t> OnRequestDropItemFromSlotByIdEvent;

    bool IsActive() const;
    void Activate(ItemDataInStorage& item);
    void Deactivate(bool resetItemData);

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnDisable() override;
    void FrameStep() override;
    void OnBtnNo() { Deactivate(true); }
    void OnBtnYes();

    Ref<GameObject> m_goRoot;
    Ref<Button> m_btnNo;
    Ref<Button> m_btnYes;
    Ref<Image> m_itemToDropImage;
    std::string m_onShowSound;
    Ref<ItemDataInStorage> m_itemDataInStorage;
};

/// A short line for what the fight has just earned, such as "+ 30 XP": it fades in, holds and fades out, and a new
/// reward starts it afresh.
class InGameRewardDisplay final : public Component {
public:
    void ShowRewarding(std::string_view expirienceEvent, EResourceType rewardResource, int rewardAmount);
    void StopShowRewardingProcessing();
    bool IsShowing() const;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    Sequence ShowRewardingProcess();

    Ref<Label> m_txtRewardInfo;
    float m_showingFadeInDuration = 0.1f;
    float m_showingDuration = 2;
    float m_showingFadeOutDuration = 0.2f;
    SequenceHandle m_showRewardingRoutine;
};

} // namespace game
