#pragma once

#include "platform/ui/graphics/box_style.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/layout/layout_element.h"
#include "platform/ui/text/text_layout.h"

namespace platform {

/// Text in a rectangle. What does not fit first shrinks, down to `minSize`, and is then cut short with "…".
class Label final : public Graphic, public ILayoutContent {
public:
    void Describe(Fields& fields) override;

    /// As it was set, tags included.
    const std::string& Text() const { return m_text; }
    /// Reads markup, unless that is switched off for this label.
    void SetText(std::string_view text) { Assign(text, false); }
    /// Never reads markup: for whatever a player typed.
    void SetPlainText(std::string_view text) { Assign(text, true); }
    void SetMarkupEnabled(bool enabled);
    /// Without the tags, and in the case in which it was set.
    std::string VisibleText() const;

    float FontSize() const { return m_size; }
    void SetFontSize(float size);
    void SetAlignment(Alignment alignment) { Change(m_alignment, alignment); }
    void SetOutline(Stroke outline) { Change(m_outline, outline); }

    /// The width of the text at full size on unbroken lines, and its height at the rectangle's present width.
    float PreferredSize(Axis axis) override;
    /// The size at which it is drawn, after shrinking.
    float FittedFontSize();
    /// The text broken into lines for the present rectangle.
    const TextLayout& FittedLayout();

    /// What the text takes at its fitted size, against the rectangle that it had, for tests of a layout.
    struct Fit {
        /// The whole block, before anything was cut.
        Vector2 measured;
        /// Cut short with "…", or, where it may overflow, larger than the rectangle.
        bool clipped = false;
    };
    Fit MeasureFit();
    Alignment GetAlignment() const { return m_alignment; }

    bool SnapsToPixels() const override { return true; }

private:
    void BuildMesh(UiMesh& mesh, const MeshContext& context) override;
    void OnEnable() override { Rectangle().InvalidateLayout(); }
    void Assign(std::string_view text, bool plain);
    void InvalidateShape();
    void Parse(StyledText& styled) const;
    TextLayout& Shaped();
    bool Fits(float fontSize);

    std::string m_text;
    const Font* m_font = nullptr;
    float m_size = 36;
    std::optional<float> m_minSize;
    Alignment m_alignment = Alignment::Center;
    TextLayout::Spacing m_spacing;
    bool m_wrap = false;
    bool m_overflow = false;
    bool m_capitals = false;
    bool m_markup = true;
    Stroke m_outline;
    std::optional<Shadow> m_shadow;

    bool m_textIsPlain = false;
    bool m_isShaped = false;
    StyledText m_styled;
    TextLayout m_layout;
};

} // namespace platform
