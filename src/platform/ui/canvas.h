#pragma once

#include "platform/scene/layers.h"
#include "platform/ui/ui_component.h"

#include <optional>

namespace platform {

/// The root of a UI tree: its rectangle covers the screen, and world space below it is screen pixels. Inside another
/// canvas it only hides its subtree when disabled and, if it has an order, lifts it out of the sibling order and masks.
class Canvas final : public UiComponent {
public:
    void Describe(Fields& fields) override;

    /// Screen pixels for each unit of the UI.
    float ScaleFactor() const;
    /// Higher ones are drawn later and take the pointer first.
    int Order() const { return m_order.value_or(0); }
    /// The outermost canvas, which may be this one.
    const Canvas& Root() const;
    bool IsRoot() const { return &Root() == this; }
    /// Whether it is drawn in its own turn rather than in its parent's.
    bool StandsAlone() const { return m_order || IsRoot(); }

    /// The layers of the 3D objects that its model views show.
    LayerMask ModelLayers() const { return m_modelLayers; }
    void SetModelLayers(LayerMask layers) { m_modelLayers = layers; }

    void FitToScreen();

private:
    void OnInstantiated() override { FitToScreen(); }
    void OnEnable() override;
    void OnDisable() override;

    std::optional<int> m_order;
    LayerMask m_modelLayers = LayerMask::All();
};

/// Scales the canvas beside it so that a design made for the reference resolution suits any screen.
class CanvasScaler final : public UiComponent {
public:
    void Describe(Fields& fields) override;

    Vector2 ReferenceResolution() const { return m_reference; }
    /// 0 keeps the reference width, 1 the height. Unset keeps whichever lets the whole reference fit.
    std::optional<float> Match() const { return m_match; }
    void SetMatch(std::optional<float> match);

    float ScaleFor(Vector2 screenSize) const;

private:
    Vector2 m_reference{2340, 1080};
    std::optional<float> m_match;
};

/// Fades, locks or opens to the pointer everything on and below its object. The three are independent: a group of
/// alpha 0 still takes the pointer.
class CanvasGroup final : public UiComponent {
public:
    /// Whether no group on or above the object locks it.
    static bool AllowsInteraction(const GameObject& object);

    void Describe(Fields& fields) override;

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = Clamp01(alpha); }
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksPointer() const { return m_blocksPointer; }
    void SetBlocksPointer(bool blocks) { m_blocksPointer = blocks; }

    void Restyle(PaintState& state) override;
    bool AdmitsPointer(Vector2) const override { return m_blocksPointer; }

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksPointer = true;
};

/// Cuts its children, their 3D models included, to its upright rectangle on the screen.
class Mask final : public UiComponent {
public:
    void Describe(Fields& fields) override;

    float CornerRadius() const { return m_cornerRadius; }
    bool AdmitsPointer(Vector2 point) const override { return Rectangle().ContainsScreenPoint(point); }

private:
    float m_cornerRadius = 0;
};

} // namespace platform
