#pragma once

#include "game/core/prelude.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"

namespace game {

/// A tab on a button. It only reports its click: its screen marks it. Hiding it leaves it unselected.
class TabButton : public Component {
public:
    Event<TabButton&> OnClickEvent;

    void MarkAsSelected(bool withAnimation) { Mark(true, withAnimation); }
    void MarkAsUnSelected(bool withAnimation) { Mark(false, withAnimation); }

    void Describe(Fields& fields) override;

protected:
    /// Everything but the caption.
    virtual void ShowState(bool isSelected, bool withAnimation) = 0;

    Ref<RectTransform> m_filler;
    float m_animationDuration = 0.3f;
    Ease m_animationEase = Ease::InOutSine;

private:
    void OnCreate() override;
    void OnDisable() override { MarkAsUnSelected(false); }
    void Mark(bool isSelected, bool withAnimation);

    Ref<Label> m_txtName;
    Color m_selectedNameColor{0.2156863f, 1, 0.5803922f, 1};
    Color m_unSelectedNameColor{0.007843138f, 0.1019608f, 0.4039216f, 1};
};

/// Shows its state by the upper edge of its filler.
class UIButtonGroupSwitcher final : public TabButton {
public:
    void Describe(Fields& fields) override;

private:
    void ShowState(bool isSelected, bool withAnimation) override;

    float m_selectedFillerStretchTop = 0;
    float m_unSelectedFillerStretchTop = 102.8653f;
};

/// Shows its state by a tint, and by swapping its filler for a background.
class UIButtonGroupSwitcherV2 final : public TabButton {
public:
    void Describe(Fields& fields) override;

private:
    void ShowState(bool isSelected, bool withAnimation) override;

    Ref<Image> m_mainPlaceholderImg;
    Ref<Image> m_selectBG;
    Color m_selectedMainPlaceholderColor{0.2117647f, 1, 0.5764706f, 1};
    Color m_unSelectedMainPlaceholderColor{0.4156863f, 0.3568628f, 0.8f, 1};
};

} // namespace game
