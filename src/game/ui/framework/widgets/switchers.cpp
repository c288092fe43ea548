/*
 * Implements three controls for choosing. UIEnumSwitcher runs a row of UIButtonEnumSwitcher: a
 * button reports its click, the switcher updates every button through Select and then raises its
 * own event. UISwitcherVariant steps through a list of texts with two arrows, and Refresh redraws
 * the text and arrows from the selected index. UISwitchedSpriteButton shows its state by swapping
 * a sprite. Setting the state from code is silent in all of them except
 * UISwitcherVariant::SetSelectedVariantIndex.
 */
#include "game/ui/framework/widgets/switchers.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/game.h"
#include "game/ui/framework/widgets/pop.h"
#include "platform/ui/graphics/sprite.h"

namespace game {

void UIButtonEnumSwitcher::Describe(Fields& fields) {
    fields.Required("visibleImage", m_visibleImage);
    fields.Optional("soundName", m_soundName);
    fields.Optional("durationAnim", m_durationAnim);
}

void UIButtonEnumSwitcher::OnCreate() {
    Object().Require<Button>().OnClickEvent.Add(this, [this] { OnClickedEvent(*this); });
}

void UIButtonEnumSwitcher::OnDisable() {
    // Hiding the button during a pop must not leave its image half grown.
    SettleScale(*m_visibleImage, 1);
}

void UIButtonEnumSwitcher::SetIsSelected(bool selected, bool playAnim, bool firstInit) {
    if (!selected || !playAnim) {
        // Scale doubles as the mark of selection: 1 is selected, 0 is invisible.
        SettleScale(*m_visibleImage, selected ? 1 : 0);
    } else if (firstInit || m_visibleImage->LocalScale().x != 1) {
        Game::CoreHandle().AudioManager().PlaySound(m_soundName);
        PopIn(*m_visibleImage, m_durationAnim);
    }
}

void UIEnumSwitcher::OnStart() {
    // Each handler captures its own copy of the index, so the order of m_variants is the meaning
    // of the number sent to listeners.
    for (int i = 0; i < std::ssize(m_variants); ++i)
        m_variants[i]->OnClickedEvent.Add(this, [this, i] {
            // The buttons are updated first, so listeners already see the new selection.
            Select(i, true);
            OnChangedSelectedVariantEvent(i);
        });
}

void UIEnumSwitcher::SetCurrentActiveVariantIndex(int variantIndex) {
    if (variantIndex >= 0 && variantIndex < std::ssize(m_variants))
        Select(variantIndex, false);
    else
        LogError("UIEnumSwitcher:SetCurrentActiveVariantIndex: variantIndex must be zero or within the maximum variant "
                 "array index limit");
}

void UIEnumSwitcher::Select(int index, bool byClick) {
    // Goes over all the variants, so the previous choice is cleared without having to be
    // remembered.
    for (int i = 0; i < std::ssize(m_variants); ++i)
        m_variants[i]->SetIsSelected(i == index, byClick, !byClick);
}

void UISwitcherVariant::Describe(Fields& fields) {
    fields.Required("txtCurrentVariantIndicator", m_indicator);
    fields.Required("btnNext", m_btnNext);
    fields.Required("btnPrev", m_btnPrev);
    fields.Optional("speedAnim", m_speedAnim);
    fields.Optional("variants", m_variants);
}

void UISwitcherVariant::OnCreate() {
    // With no variants there is no valid index; Refresh then shows the placeholder text instead of
    // reading the list.
    if (m_variants.empty())
        m_selectedVariantIndex = -1;
    Refresh();
    m_btnNext->OnClickEvent.Add(this, &UISwitcherVariant::OnBtnNext);
    m_btnPrev->OnClickEvent.Add(this, &UISwitcherVariant::OnBtnPrev);
}

void UISwitcherVariant::SetSelectedVariantIndex(int index) {
    // Choosing the current index again, or one outside the list, does nothing: no animation and no
    // event.
    if (index == m_selectedVariantIndex || !TrySetVariantWithoutNotify(index))
        return;
    // An earlier animation still running would write the same scale in the same frames.
    m_currentAnimRoutine.Stop();
    m_currentAnimRoutine = Start(ApproachScale(&m_indicator->Object(), 0, 1, m_speedAnim));
    OnValueChangedEvent(index);
}

// Changes the text and arrows but raises no event. An index outside the list returns false and
// leaves the selection as it was.
bool UISwitcherVariant::TrySetVariantWithoutNotify(int index) {
    if (index < 0 || index >= std::ssize(m_variants))
        return false;
    m_selectedVariantIndex = index;
    Refresh();
    return true;
}

void UISwitcherVariant::Refresh() {
    // Needs a valid index whenever the list has entries.
    m_indicator->SetText(m_variants.empty() ? "NO OPTIONS" : m_variants[m_selectedVariantIndex]);
    m_btnNext->Object().SetActive(NextVariantsExists());
    m_btnPrev->Object().SetActive(PrevVariantsExists());
}

void UISwitchedSpriteButton::Describe(Fields& fields) {
    fields.Required("button", m_button);
    fields.Required("imgStateButton", m_imgStateButton);
    fields.Required("activeStateSprite", m_activeStateSprite);
    fields.Required("notActiveStateSprite", m_notActiveStateSprite);
}

void UISwitchedSpriteButton::SetIsActive(bool isActive) {
    m_isActive = isActive;
    m_imgStateButton->SetSprite(isActive ? m_activeStateSprite : m_notActiveStateSprite);
}

} // namespace game
