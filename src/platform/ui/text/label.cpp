/*
 * Turns a label's text into textured rectangles, shrinking and cutting it to the rectangle on the
 * way. Changes to the text only mark the shape as stale, and Shaped parses and shapes it again at
 * the next need. Measuring, fitting and drawing all break the same layout anew, so its lines
 * belong to whichever call came last. Drawing therefore starts from FittedLayout, then places the
 * same lines once for each pass of ink.
 */
#include "platform/ui/text/label.h"

#include "platform/ui/graphics/picture.h"
#include "platform/ui/graphics/sprite.h"
#include "platform/ui/paint/raster_cache.h"

namespace platform {
namespace {

constexpr std::string_view k_defaultFont = "text";
// Used when no `minSize` is set: a label of size 36 shrinks to 21.6 at the least.
constexpr float k_defaultShrinkLimit = 0.6f;
/// In ems. Any further, and the shadow of small or shrunken text reads as a second text.
constexpr float k_furthestShadow = 0.09f;
constexpr float k_shrinkStep = 0.95f;
/// In pixels. Small letters are drawn for three positions within a pixel, which keeps their spacing even.
constexpr float k_smallText = 32;
// In pixels. Larger glyphs are rasterised at this size and stretched.
constexpr float k_largestGlyph = 480;

/// One pass over all glyphs: the shadow, the outline or the letters themselves.
struct Ink {
    Color color;
    float grow = 0;
    Vector2 offset;
    // Only this pass draws sprites and uses the colours set by tags.
    bool isFace = false;
};

class TextMesher {
public:
    TextMesher(UiMesh& mesh, const MeshContext& context, float fontSize, float capHeight)
        : m_mesh(mesh), m_context(context), m_fontSize(fontSize), m_capHeight(capHeight) {}

    void Add(const TextLayout::Item& item, Vector2 pen, const Ink& ink) {
        if (item.style.sprite) {
            // Sprites get neither shadow nor outline.
            if (ink.isFace)
                AddSprite(*item.style.sprite, pen, m_fontSize * item.style.scale, ink.color.a);
            return;
        }
        // Alpha 1 stands in where no tag sets a colour, so the ink's alpha counts once: 1 * 0.5
        // gives 0.5. A tag's alpha of 0.5 under the same ink gives 0.25, and it fades the shadow
        // and outline of its letters as well.
        const Color own = item.style.color.value_or(ink.color.WithAlpha(1));
        AddGlyph(item, pen + ink.offset, ink.grow, (ink.isFace ? own : ink.color).WithAlpha(own.a * ink.color.a));
    }

private:
    void AddGlyph(const TextLayout::Item& item, Vector2 pen, float grow, Color color) {
        const float size = m_fontSize * item.style.scale;
        // For size 300 at pixel scale 2, 600 pixels are too many, so the scale drops to 1.6.
        const float scale = std::min(m_context.pixelScale, k_largestGlyph / size);
        const float phases = size * scale < k_smallText ? 3 : 1;
        // Counts in thirds of a pixel for small text: x = 10.4 gives column 31, thus origin 10 and
        // a shift of 1/3. Rounding down keeps the shift from going negative left of zero: -0.4
        // gives column -1, origin -1 and a shift of 2/3.
        const float column = Round(pen.x * scale * phases);
        const Vector2 origin{std::floor(column / phases), Round(pen.y * scale)};

        const auto& [region, box] = m_context.rasters.GlyphFor(
            *item.face, item.glyph.id,
            {ToQuarters(size * scale), ToQuarters(grow * scale), (column - origin.x * phases) / phases});
        if (!region.texture)
            return;
        m_mesh.UseTexture(region.texture);
        // The box is in raster pixels, so dividing by the same scale brings it back to the label's
        // units, capped glyphs included.
        m_mesh.AddRect(Rect::FromMinMax((origin + box.Min()) / scale, (origin + box.Max()) / scale), color, region.uv);
    }

    void AddSprite(const Sprite& sprite, Vector2 pen, float size, float alpha) {
        const float height = TextLayout::k_spriteHeight * size;
        // Centres the sprite on the capitals: at size 40 and cap height 0.7 it is 46 high and
        // starts 9 below the baseline.
        const Rect rect{pen.x, pen.y + (m_capHeight * size - height) / 2, height * sprite.Aspect(), height};
        const TextureRegion region =
            m_context.rasters.RegionFor(sprite, height / sprite.Size().y * m_context.pixelScale);
        AddPicture(m_mesh, region, sprite.Size(), rect, PictureFit::Stretch, Color::White().WithAlpha(alpha));
    }

    // Steps of a quarter pixel let nearly equal sizes share a raster: 17.3 becomes 17.25.
    static float ToQuarters(float pixels) { return Round(pixels * 4) / 4; }

    UiMesh& m_mesh;
    const MeshContext& m_context;
    float m_fontSize;
    float m_capHeight;
};

} // namespace

void Label::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("text", m_text);
    fields.Optional("font", m_font);
    fields.Optional("size", m_size);
    fields.Optional("minSize", m_minSize);
    fields.Optional("align", m_alignment);
    fields.Optional("letterSpacing", m_spacing.letters);
    fields.Optional("lineHeight", m_spacing.lines);
    fields.Optional("wrap", m_wrap);
    fields.Optional("overflow", m_overflow);
    fields.Optional("capitals", m_capitals);
    fields.Optional("markup", m_markup);
    fields.Optional("outline", m_outline);
    fields.Optional("shadow", m_shadow);
}

void Label::Assign(std::string_view text, bool plain) {
    // The mode counts as well as the text, since the same string reads differently with and
    // without markup.
    if (m_text == text && m_textIsPlain == plain)
        return;
    m_text = text;
    m_textIsPlain = plain;
    InvalidateShape();
}

void Label::SetMarkupEnabled(bool enabled) {
    if (Change(m_markup, enabled))
        InvalidateShape();
}

// Reshapes, because lengths given in pixels by tags are stored as shares of this size.
void Label::SetFontSize(float size) {
    if (Change(m_size, size))
        InvalidateShape();
}

std::string Label::VisibleText() const {
    // Parsed afresh, as the shaped copy may be stale or in capitals.
    StyledText styled;
    Parse(styled);
    std::string text;
    for (std::size_t i = 0; i < styled.characters.size(); ++i)
        if (!styled.styles[i].sprite)
            AppendCodePoint(text, styled.characters[i]);
    return text;
}

float Label::PreferredSize(Axis axis) {
    if (axis == Axis::Horizontal)
        return Shaped().Break(m_size, k_infinity).x;
    // The height of wrapped text depends on the width, so the rectangle must have its final width
    // first.
    return Shaped().Break(m_size, m_wrap ? Rectangle().Width() : k_infinity).y;
}

float Label::FittedFontSize() {
    if (m_overflow)
        return m_size;
    const float smallest = std::max(m_minSize.value_or(m_size * k_defaultShrinkLimit), 1.0f);
    float size = m_size;
    // From 36 it tries 34.2, then 32.49 and so on. The smallest size is taken untested, and what
    // still does not fit is left to truncation.
    while (size > smallest && !Fits(size))
        size = std::max(size * k_shrinkStep, smallest);
    return size;
}

const TextLayout& Label::FittedLayout() {
    const float size = FittedFontSize();
    // Fitting may have left the lines of another size behind, and an earlier truncation may have
    // cut them.
    Shaped().Break(size, m_wrap ? Rectangle().Width() : k_infinity);
    if (!m_overflow)
        m_layout.Truncate(Rectangle().Size());
    return m_layout;
}

Label::Fit Label::MeasureFit() {
    const float size = FittedFontSize();
    const Vector2 room = Rectangle().Size();
    const Vector2 block = Shaped().Break(size, m_wrap ? room.x : k_infinity);
    const float tolerance = TextLayout::k_tolerance * size;
    if (m_overflow)
        return {block, block.x > room.x + tolerance || block.y - m_layout.Leading() > room.y + tolerance};
    // `block` was copied before this cut, so it still tells the full size.
    m_layout.Truncate(room);
    return {block, m_layout.IsCutShort()};
}

bool Label::Fits(float fontSize) {
    const Vector2 room = Rectangle().Size();
    const Vector2 block = Shaped().Break(fontSize, m_wrap ? room.x : k_infinity);
    // A split word counts as a misfit, so text shrinks before a word is cut through.
    return block.x <= room.x + TextLayout::k_tolerance * fontSize && block.y - m_layout.Leading() <= room.y &&
           !m_layout.SplitsAWord();
}

void Label::BuildMesh(UiMesh& mesh, const MeshContext& context) {
    // Written this way round to turn away NaN too, as the size is divided by later.
    if (m_text.empty() || !(m_size > 0))
        return;
    const TextLayout& layout = FittedLayout();
    TextMesher mesher(mesh, context, layout.FontSize(), layout.CapHeight());
    const auto addPass = [&](const Ink& ink) {
        layout.Place(context.rect, ToShares(m_alignment),
                     [&](const TextLayout::Item& item, Vector2 pen) { mesher.Add(item, pen, ink); });
    };

    // Whole passes from back to front keep one letter's outline from covering its neighbour.
    const Color fade = Color::White().WithAlpha(GetColor().a);
    if (m_shadow)
        addPass({.color = m_shadow->color * fade,
                 .grow = m_outline.width,
                 .offset = ClampLength(m_shadow->offset, k_furthestShadow * layout.FontSize())});
    if (m_outline.width > 0)
        addPass({.color = m_outline.color * fade, .grow = m_outline.width});
    addPass({.color = GetColor(), .isFace = true});
}

void Label::InvalidateShape() {
    m_isShaped = false;
    InvalidateMesh();
    // New text can change the preferred size, so the layout has to be worked out again.
    Rectangle().InvalidateLayout();
}

void Label::Parse(StyledText& styled) const {
    styled.Clear();
    if (m_markup && !m_textIsPlain)
        styled.AddMarkup(m_text, m_size, [](std::string_view name) { return LoadAsset<Sprite>(name); });
    else
        styled.AddPlain(m_text);
}

TextLayout& Label::Shaped() {
    if (m_isShaped)
        return m_layout;
    if (!m_font)
        m_font = &RequireAsset<Font>(k_defaultFont);
    Parse(m_styled);
    // Comes after parsing, so tags and sprite names are read as they were written.
    if (m_capitals)
        m_styled.Capitalise();
    m_layout.Shape(m_styled, *m_font, m_spacing);
    m_isShaped = true;
    return m_layout;
}

} // namespace platform
