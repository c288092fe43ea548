/*
 * Draws a tab as chosen or unchosen. The base class passes on the click of the button on its own
 * object, with the tab as argument, and colours the caption; each derived kind draws the rest in
 * `ShowState`, which `Mark` calls last. A click changes no look by itself, so the owner has to
 * mark the tabs in answer to it.
 */
#include "game/ui/framework/widgets/tab_buttons.h"

#include "platform/ui/ui_tweens.h"
#include "platform/ui/widgets/control.h"

namespace game {

void TabButton::Describe(Fields& fields) {
    fields.Required("filler", m_filler);
    fields.Required("txtName", m_txtName);
    fields.Optional("selectedNameColor", m_selectedNameColor);
    fields.Optional("unSelectedNameColor", m_unSelectedNameColor);
    fields.Optional("animationDuration", m_animationDuration);
    fields.Optional("animationEase", m_animationEase);
}

void TabButton::OnCreate() {
    Object().Require<Button>().OnClickEvent.Add(this, [this] { OnClickEvent(*this); });
}

void TabButton::Mark(bool isSelected, bool withAnimation) {
    // A tween left from an earlier mark would go on writing over the new state, so both end first,
    // even when the new look is set at once. The filler's tween is started by a derived
    // `ShowState` but ended here.
    KillTweens(*m_filler);
    KillTweens(*m_txtName);
    const Color color = isSelected ? m_selectedNameColor : m_unSelectedNameColor;
    if (withAnimation)
        TweenColor(*m_txtName, color, m_animationDuration).SetEase(m_animationEase);
    else
        m_txtName->SetColor(color);
    ShowState(isSelected, withAnimation);
}

void UIButtonGroupSwitcher::Describe(Fields& fields) {
    TabButton::Describe(fields);
    fields.Optional("selectedFillerStretchTop", m_selectedFillerStretchTop);
    fields.Optional("unSelectedFillerStretchTop", m_unSelectedFillerStretchTop);
}

void UIButtonGroupSwitcher::ShowState(bool isSelected, bool withAnimation) {
    // Only y tells the states apart: 0 when chosen and 102.8653 when not, by default. x is read
    // back from the filler so that its right edge stays put.
    const Vector2 offset{m_filler->OffsetMax().x,
                         isSelected ? m_selectedFillerStretchTop : m_unSelectedFillerStretchTop};
    if (withAnimation)
        TweenOffsetMax(*m_filler, offset, m_animationDuration).SetEase(m_animationEase);
    else
        m_filler->SetOffsetMax(offset);
}

void UIButtonGroupSwitcherV2::Describe(Fields& fields) {
    TabButton::Describe(fields);
    fields.Required("mainPlaceholderImg", m_mainPlaceholderImg);
    fields.Required("selectBG", m_selectBG);
    fields.Optional("selectedMainPlaceholderColor", m_selectedMainPlaceholderColor);
    fields.Optional("unSelectedMainPlaceholderColor", m_unSelectedMainPlaceholderColor);
}

// The flag is ignored: the swap and the tint come at once, and only the caption fades.
void UIButtonGroupSwitcherV2::ShowState(bool isSelected, bool) {
    m_filler->Object().SetActive(!isSelected);
    m_selectBG->Object().SetActive(isSelected);
    m_mainPlaceholderImg->SetColor(isSelected ? m_selectedMainPlaceholderColor : m_unSelectedMainPlaceholderColor);
}

} // namespace game
