#pragma once

#include "platform/ui/ui_component.h"

namespace platform {

/// Shows the 3D models and particle effects below its object at this place in the UI's drawing order, seen along +Z
/// without perspective, faded by groups and cut by masks. They keep their own size in metres, with the origin on the
/// pivot. No other UI is drawn below it.
class ModelView final : public UiComponent {
public:
    void Describe(Fields& fields) override;

    float UnitsPerMetre() const { return m_unitsPerMetre; }
    void SetUnitsPerMetre(float units) { m_unitsPerMetre = units; }

    /// From world space to the units of the rectangle.
    Matrix4 WorldToView() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    float m_unitsPerMetre = 300;
};

} // namespace platform
