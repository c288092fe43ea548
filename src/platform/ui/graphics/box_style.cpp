/*
 * Turns a box's style into triangles, laid down from back to front: shadow, lip, then a ring or a
 * full fill, and the border last. Every layer comes from one shape made for the rectangle, or from
 * a copy of it shifted by the lip, which carries the lip and the shadow.
 */
#include "platform/ui/graphics/box_style.h"

#include "platform/assets/fields.h"

namespace platform {
namespace {

constexpr Color k_lipShade{0.66f, 0.58f, 0.66f, 1};

} // namespace

void Stroke::Describe(Fields& fields) {
    fields.Required("width", width);
    fields.Optional("color", color);
}

void Shadow::Describe(Fields& fields) {
    fields.Optional("offset", offset);
    fields.Optional("blur", blur);
    fields.Optional("color", color);
}

void BoxStyle::Describe(Fields& fields) {
    fields.Optional("radius", radius);
    fields.Optional("skew", skew);
    fields.Optional("gradient", gradient);
    fields.Optional("gradientDirection", gradientDirection);
    fields.Optional("ring", ring);
    fields.Optional("lip", lip);
    fields.Optional("border", border);
    fields.Optional("shadow", shadow);
}

void BoxStyle::Build(UiMesh& mesh, Rect rect, float pixelScale, Color tint) const {
    // Written as a negation so that a NaN size is turned away too.
    if (!(rect.width > 0 && rect.height > 0))
        return;
    const BoxShape shape = ShapeIn(rect, pixelScale);
    // With a lip of 10 and a skew of 0.2 the base moves by (-2, -10).
    const BoxShape base = shape.Moved({-lip * skew, -lip});
    const BoxGradient paint{gradient[0] * tint, gradient[1] * tint, gradientDirection};
    // Multiplying by white leaves a colour's hue alone and scales its alpha only.
    const Color fade = Color::White().WithAlpha(tint.a);

    if (shadow)
        base.Moved(shadow->offset).AddShadow(mesh, shadow->blur, shadow->color * fade);
    if (lip > 0)
        base.AddFill(mesh, {paint.to * k_lipShade, paint.to * k_lipShade});
    if (ring > 0)
        shape.AddRim(mesh, ring, paint);
    else
        shape.AddFill(mesh, paint);
    if (border.width > 0)
        shape.AddRim(mesh, border.width, {border.color * fade, border.color * fade});
}

} // namespace platform
