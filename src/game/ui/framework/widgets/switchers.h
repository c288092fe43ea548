#pragma once

#include "game/core/prelude.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {

/// One button of a `UIEnumSwitcher`, with a mark that shows while it is the chosen one.
class UIButtonEnumSwitcher final : public Component {
public:
    Event<UIButtonEnumSwitcher&> OnClickedEvent;

    void SetIsSelected(bool selected, bool playAnim, bool firstInit);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;

    Ref<GameObject> m_visibleImage;
    std::string m_soundName = "click";
    float m_durationAnim = 0.25f;
};

/// A row of buttons of which one is chosen.
class UIEnumSwitcher final : public Component {
public:
    /// Raised by every click, even on the chosen one.
    Event<int> OnChangedSelectedVariantEvent;

    /// With no sound, animation or event.
    void SetCurrentActiveVariantIndex(int variantIndex);

    void Describe(Fields& fields) override { fields.Required("variants", m_variants); }

private:
    void OnStart() override;
    void Select(int index, bool byClick);

    std::vector<Ref<UIButtonEnumSwitcher>> m_variants;
};

/// Steps through a list of texts; the button at either end is hidden there.
class UISwitcherVariant final : public Component {
public:
    Event<int> OnValueChangedEvent;

    /// -1 for an empty list.
    int SelectedVariantIndex() const { return m_selectedVariantIndex; }
    /// An index outside the list changes nothing.
    void SetSelectedVariantIndex(int index);
    bool TrySetVariantWithoutNotify(int index);

    bool NextVariantsExists() const { return m_selectedVariantIndex + 1 < std::ssize(m_variants); }
    bool PrevVariantsExists() const { return m_selectedVariantIndex > 0; }
    void OnBtnNext() { SetSelectedVariantIndex(m_selectedVariantIndex + 1); }
    void OnBtnPrev() { SetSelectedVariantIndex(m_selectedVariantIndex - 1); }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override { m_indicator->Object().SetLocalScale(Vector3::One()); }
    void OnDisable() override { m_currentAnimRoutine.Stop(); }
    void Refresh();

    Ref<Label> m_indicator;
    Ref<Button> m_btnNext;
    Ref<Button> m_btnPrev;
    float m_speedAnim = 30;
    std::vector<std::string> m_variants;
    int m_selectedVariantIndex = 0;
    SequenceHandle m_currentAnimRoutine;
};

/// A button with a sprite for each of two states. Its owner handles the click.
class UISwitchedSpriteButton final : public Component {
public:
    Button& GetButton() const { return *m_button; }
    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool isActive);

    void Describe(Fields& fields) override;

private:
    Ref<Button> m_button;
    Ref<Image> m_imgStateButton;
    const Sprite* m_activeStateSprite = nullptr;
    const Sprite* m_notActiveStateSprite = nullptr;
    bool m_isActive = false;
};

} // namespace game
