/*
 * Turns the raw surface of a shape kind into a coloured one, placed in the model. BuildShape runs
 * the steps in an order that matters: the geometry is deformed and cut first, then gets its
 * normals, then its colours. Paint only marks faces, Colorize puts that mark before the gradient
 * when it writes the corner colours, and Shade multiplies what Colorize wrote. Deform and Colorize
 * measure height along the shape's own Y axis, Shade along the model's.
 */
#include "tools/bake/shapes/finish.h"

#include "platform/math/scalar.h"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

constexpr float k_defaultShade = 0.12f;
constexpr float k_defaultSmoothAngle = 65;

/// From 0 at the bottom of the bounds to 1 at their top.
float HeightIn(const Bounds& bounds, Vector3 point) {
    // A flat surface has no height to divide by, so its points count as the top: full taper and
    // lean, the last colour and no shadow.
    return bounds.Size().y > 0 ? InverseLerp(bounds.Min().y, bounds.Max().y, point.y) : 1;
}

void Deform(Surface& surface, const Value& item) {
    // Taken once, before any point moves, so that all points are measured against the undeformed
    // shape.
    const Bounds bounds = surface.Extent();
    const Vector2 taper = item["taper"].Pair({1, 1});
    const Vector2 lean = item["lean"].Pair();
    const Vector2 bend = item["bend"].Pair();
    const float jitter = item["jitter"].Number(0);
    const float lift = item["stand"].Flag() ? -bounds.Min().y : 0;
    surface.MovePoints([&](Vector3 point) {
        const float height = HeightIn(bounds, point);
        const Vector2 width = Lerp(Vector2{1, 1}, taper, height);
        // Lean grows evenly with height and bend with its square: with both at 1, the shift is
        // 0.75 halfway up and 2 at the top.
        const Vector2 shift = (lean + bend * height) * height;
        // The dice depend on the position, so corners of different faces that meet in a point
        // stray together and the surface does not tear.
        const Dice dice = DiceAt(item.Chance(), point);
        const Vector3 stray{dice.Fork("x").Roll(-1, 1), dice.Fork("y").Roll(-1, 1), dice.Fork("z").Roll(-1, 1)};
        return Vector3{point.x * width.x + shift.x, point.y + lift, point.z * width.y + shift.y} + stray * jitter;
    });
}

// A point is inside when its dot product with `normal` is at most `distance`.
struct Plane {
    Vector3 normal;
    float distance = 0;
};

/// The planes around what `{x: [from, to], y: ..., z: ..., plane: [nx, ny, nz, distance]}` selects, facing out.
std::vector<Plane> ReadPlanes(const Value& selection) {
    constexpr std::array<std::pair<std::string_view, Vector3>, 3> k_axes{
        {{"x", {1, 0, 0}}, {"y", {0, 1, 0}}, {"z", {0, 0, 1}}}};
    std::vector<Plane> planes;
    for (const auto& [name, axis] : k_axes) {
        if (const Value range = selection[name]) {
            // The lower limit is the same test with both signs turned: `x: [1, 3]` becomes -x <=
            // -1 and x <= 3.
            planes.push_back({-axis, -range.At(0).Number()});
            planes.push_back({axis, range.At(1).Number()});
        }
    }
    // Only the normal is brought to length 1; the distance stays as written, so `[0, 2, 0, 3]`
    // means y <= 3.
    if (const Value plane = selection["plane"])
        planes.push_back({Vector3{plane.At(0).Number(), plane.At(1).Number(), plane.At(2).Number()}.Normalized(),
                          plane.At(3).Number()});
    return planes;
}

void Keep(Surface& surface, const Value& selection) {
    selection.AllowOnly({"x", "y", "z", "plane"});
    for (const auto& [normal, distance] : ReadPlanes(selection))
        surface.CutOff(normal, distance);
}

void Paint(Surface& surface, const Value& selection) {
    selection.AllowOnly({"x", "y", "z", "plane", "color"});
    // Each plane sends what lies outside it back to the surface unpainted, so that what is left at
    // the end is inside them all. Without planes that is the whole shape. Where selections
    // overlap, the later one wins.
    Surface selected = std::exchange(surface, {});
    for (const Plane& plane : ReadPlanes(selection)) {
        Surface inside = selected.TakeInside([&](Vector3 point) { return Dot(point, plane.normal) - plane.distance; });
        surface.Append(std::exchange(selected, std::move(inside)));
    }
    const Color color = selection.Required("color").AsColor();
    for (Face& face : selected.faces)
        face.paint = color;
    surface.Append(std::move(selected));
}

void Colorize(Surface& surface, const Value& color) {
    std::vector<Color> stops;
    for (const Value& stop : color.Items())
        stops.push_back(stop.AsColor());
    if (stops.empty())
        stops.push_back({1, 1, 1, 1});

    const Bounds bounds = surface.Extent();
    const size_t last = stops.size() - 1;
    for (Face& face : surface.faces) {
        for (Corner& corner : face.corners) {
            // With three stops, a height of 0.75 gives 1.5: halfway between the second and the
            // third. At the very top the next stop would be past the end, hence the `min` below.
            const float along = HeightIn(bounds, corner.position) * static_cast<float>(last);
            const auto stop = static_cast<size_t>(along);
            corner.color =
                face.paint.value_or(Lerp(stops[stop], stops[std::min(stop + 1, last)], along - std::floor(along)));
        }
        // With one stop the corners of a face agree, so the face can carry the colour itself, as
        // it is before shading. A painted face gets its own paint back.
        if (stops.size() == 1)
            face.paint = face.corners[0].color;
    }
}

/// Stands in for occlusion: a shape darkens, and cools a little, towards its lowest point.
void Shade(Surface& surface, float shade, float vary, Dice dice) {
    // Blue loses only 0.65 of the shadow: a shadow of 0.12 leaves 0.88 of red and green but 0.92
    // of blue.
    constexpr float k_blueKept = 0.35f;
    const Bounds bounds = surface.Extent();
    for (Face& face : surface.faces) {
        // One roll for the whole face, so that its corners brighten or darken together.
        const float brightness = DiceAt(dice, face.Center()).Roll(1 - vary, 1 + vary);
        for (auto& [position, normal, color] : face.corners) {
            const float shadow = shade * (1 - HeightIn(bounds, position));
            color = {Clamp01(color.r * brightness * (1 - shadow)), Clamp01(color.g * brightness * (1 - shadow)),
                     Clamp01(color.b * brightness * (1 - shadow * (1 - k_blueKept))), color.a};
        }
    }
}

// Exactly 1 stands for the default angle, so it cannot be asked for as an angle of its own.
float SmoothAngle(const Value& smooth) {
    const float angle = smooth.Number(0);
    return angle == 1 ? k_defaultSmoothAngle : angle;
}

} // namespace

Style Style::With(const Value& item) const {
    // A key is taken whole from one side or the other: an item's list of colours replaces the
    // inherited list.
    const auto pick = [&](std::string_view key, const Value& inherited) { return item[key] ? item[key] : inherited; };
    return {pick("color", color), pick("shade", shade), pick("vary", vary), pick("smooth", smooth),
            pick("material", material)};
}

Value::Keys StyleKeysWith(Value::Keys others) {
    others.insert(others.end(), {"color", "shade", "vary", "smooth", "material"});
    return others;
}

Value::Keys ShapeKeys(const ShapeKind& kind) {
    Value::Keys keys = kind.options;
    keys.insert(keys.end(), {kind.name, "taper", "lean", "bend", "jitter", "stand", "keep", "paint"});
    return keys;
}

Surface BuildShape(const ShapeKind& kind, const Value& item, const Style& style, const Matrix4& toModel) {
    Surface surface = kind.make(item[kind.name], item);
    Deform(surface, item);
    for (const Value& selection : item["keep"].Items())
        Keep(surface, selection);
    // After the last step that changes the form, and before Paint, which splits faces only to
    // colour them.
    surface.CalculateNormals(SmoothAngle(style.smooth));
    for (const Value& selection : item["paint"].Items())
        Paint(surface, selection);
    // Before the transform, so that a gradient still runs from foot to top of a shape that is then
    // tipped over. The shadow comes after it, and so falls on whatever end is lowest in the model.
    Colorize(surface, style.color);
    surface.Transform(toModel);
    Shade(surface, style.shade.Number(k_defaultShade), style.vary.Number(kind.vary), item.Chance());
    return surface;
}

} // namespace bake
