/*
 * Works out how often an item appears and where. OffsetsOf takes the first of `repeat`, `ring`,
 * `grid`, `each` and `scatter` that the item has and turns it into transforms; CopiesOf pairs each
 * of these with the item in a scope that knows the copy's index. Random choices are forked from
 * the item's own chance by attempt or by index, so copies differ from one another.
 */
#include "tools/bake/shapes/copies.h"

#include "platform/math/quaternion.h"
#include "platform/math/scalar.h"
#include "tools/bake/shapes/region.h"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

using Offsets = std::vector<Matrix4>;

Matrix4 Offset(Vector3 position, Vector3 angles = {}) {
    return Matrix4::FromPose(position, Quaternion::Euler(angles));
}

// Turns do not bend the line: copy i moves by i steps and then turns in place. In a ring without
// `step` the copies share one origin, and the item's `at` becomes the radius.
Offsets Line(int count, Vector3 step, Vector3 turn) {
    Offsets offsets;
    for (int i = 0; i < count; ++i)
        offsets.push_back(Offset(step * static_cast<float>(i), turn * static_cast<float>(i)));
    return offsets;
}

/// Centred on the item's place.
Offsets Grid(const Value& counts, Vector3 step) {
    const int columns = counts.At(0).Count(1), layers = counts.At(1).Count(1), rows = counts.At(2).Count(1);
    // Three places give -1, 0 and 1; two give -0.5 and 0.5.
    const auto centred = [](int index, int count) { return static_cast<float>(2 * index + 1 - count) / 2; };
    Offsets offsets;
    for (int y = 0; y < layers; ++y)
        for (int z = 0; z < rows; ++z)
            for (int x = 0; x < columns; ++x)
                offsets.push_back(Offset(Scale(step, {centred(x, columns), centred(y, layers), centred(z, rows)})));
    return offsets;
}

/// Places are `[x, z]`, `[x, y, z]` or `[x, y, z, yaw]`.
Offsets Each(const Value& places) {
    Offsets offsets;
    for (const Value& place : places.Items()) {
        // The second number is z in a pair and y in a longer place.
        const float x = place.At(0).Number(), second = place.At(1).Number();
        offsets.push_back(place.At(2) ? Offset({x, second, place.At(2).Number()}, {0, place.At(3).Number(0), 0})
                                      : Offset({x, 0, second}));
    }
    return offsets;
}

bool SuitsGround(const Value& scatter, Vector3 point, const GroundProbe& ground) {
    if (!scatter["on"] && !scatter["slope"])
        return true;
    const std::optional<SurfaceHit> hit = ground(point);
    // The normal's y is the cosine of the slope, so a `slope` of 30 needs at least about 0.87. A
    // miss counts as unsuitable.
    if (!hit || hit->normal.y < std::cos(scatter["slope"].Number(90) * k_degreesToRadians))
        return false;
    return !scatter["on"] || std::ranges::any_of(scatter["on"].Items(),
                                                 [&](const Value& color) { return hit->paint == color.AsColor(); });
}

Offsets Scatter(const Value& scatter, const GroundProbe& ground) {
    constexpr uint32_t k_triesEach = 200;
    scatter.AllowOnly(Region::KeysWith({"count", "spacing", "avoid", "on", "slope"}));
    const Region region(scatter);
    if (region.IsEverywhere())
        scatter.Fail("needs a circle, rect, path or polygon to scatter in");
    std::vector<Region> avoided;
    for (const Value& other : scatter["avoid"].Items())
        avoided.emplace_back(other);
    const auto count = static_cast<size_t>(scatter.Required("count").Count(1));
    const float spacing = scatter["spacing"].Number(0);

    std::vector<Vector3> points;
    for (uint32_t attempt = 0; points.size() < count; ++attempt) {
        // Gives up after 200 tries per wanted point, so a crowded region ends in an error and not
        // an endless loop.
        if (attempt == count * k_triesEach)
            scatter.Fail(fmt::format("there is room for only {} of {}", points.size(), count));
        const Vector3 point = region.RandomPointNear(scatter.Chance().Fork(attempt));
        // Distances to a region are negative inside it, so points within an avoided region are
        // turned down.
        const bool isFree =
            std::ranges::none_of(points, [&](Vector3 other) { return Distance(point, other) < spacing; }) &&
            std::ranges::none_of(avoided, [&](const Region& other) { return other.Distance(point) < 0; });
        // The random point may lie outside the region, hence the test. The ground comes last, so
        // rays are cast only for points that pass the rest.
        if (region.Distance(point) <= 0 && isFree && SuitsGround(scatter, point, ground))
            points.push_back(point);
    }
    Offsets offsets;
    for (const Vector3 point : points)
        offsets.push_back(Offset(point));
    return offsets;
}

std::optional<Offsets> OffsetsOf(const Value& item, const GroundProbe& ground) {
    if (const Value repeat = item["repeat"])
        return Line(repeat.Count(1, 0), item["step"].Triple(), item["turn"].Triple());
    // Spreads the copies over a full circle unless `turn` is given: a ring of 6 turns by 60
    // degrees.
    if (const Value ring = item["ring"])
        return Line(ring.Count(1), item["step"].Triple(), item["turn"].Triple({0, 360 / ring.Number(), 0}));
    if (const Value grid = item["grid"])
        return Grid(grid, item.Required("step").Triple());
    if (const Value each = item["each"])
        return Each(each);
    if (const Value scatter = item["scatter"])
        return Scatter(scatter, ground);
    return std::nullopt;
}

} // namespace

std::vector<Copy> CopiesOf(const Value& item, const GroundProbe& ground) {
    const std::optional<Offsets> offsets = OffsetsOf(item, ground);
    // No list at all means the item appears once; an empty list means it does not appear.
    if (!offsets)
        return {{item, Offset({})}};
    std::vector<Copy> copies;
    const auto count = static_cast<float>(offsets->size());
    for (uint32_t i = 0; i < offsets->size(); ++i) {
        const auto index = static_cast<float>(i);
        // `t` runs from 0 to 1: five copies get 0, 0.25, 0.5, 0.75 and 1. A single copy gets 0, as
        // the divisor is at least 1.
        const Scope scope =
            item.Variables().With("i", index).With("n", count).With("t", index / std::max(count - 1, 1.0f));
        copies.push_back({item.In(scope, item.Chance().Fork(i)), (*offsets)[i]});
    }
    return copies;
}

} // namespace bake
