/*
 * Places pictures in rectangles as textured quads. FitScale sets the enlargement, and AddPicture
 * centres the result and trims any overhang from both the quad and its texture part. AddNineSlice
 * lays out a grid of three by three, with lines taken once from the rectangle and once from the
 * picture.
 */
#include "platform/ui/graphics/picture.h"

namespace platform {
namespace {

Rect PartOf(Rect whole, Rect shares) {
    return {whole.x + shares.x * whole.width, whole.y + shares.y * whole.height, shares.width * whole.width,
            shares.height * whole.height};
}

Rect Centred(Vector2 centre, Vector2 size) {
    return Rect::FromMinMax(centre - size / 2, centre + size / 2);
}

/// The four lines that bound three slices, as shares of the length.
std::array<float, 4> SliceLines(float before, float after, float length) {
    length = std::max(length, before + after);
    return {0, before / length, 1 - after / length, 1};
}

} // namespace

Vector2 FitScale(Vector2 pictureSize, Vector2 room, PictureFit fit) {
    const Vector2 scale{room.x / pictureSize.x, room.y / pictureSize.y};
    if (fit == PictureFit::Stretch)
        return scale;
    // A picture of 100 by 50 in a room of 200 by 200 has the scales 2 and 4: Contain takes 2,
    // Cover 4.
    return Vector2::One() * (fit == PictureFit::Contain ? std::min(scale.x, scale.y) : std::max(scale.x, scale.y));
}

void AddPicture(UiMesh& mesh, const TextureRegion& picture, Vector2 pictureSize, Rect rect, PictureFit fit,
                Color color) {
    const Vector2 whole = Scale(pictureSize, FitScale(pictureSize, rect.Size(), fit));
    const Vector2 shown{std::min(whole.x, rect.width), std::min(whole.y, rect.height)};
    if (!(shown.x > 0 && shown.y > 0))
        return;
    mesh.UseTexture(picture.texture);
    // Covering in that example makes the picture 400 wide with 200 shown, so u runs from 0.25 to
    // 0.75 of the region.
    mesh.AddRect(Centred(rect.Center(), shown), color,
                 PartOf(picture.uv, Centred({0.5f, 0.5f}, {shown.x / whole.x, shown.y / whole.y})));
}

void AddNineSlice(UiMesh& mesh, const TextureRegion& picture, Vector2 pictureSize, Insets border, Rect rect,
                  Color color) {
    const auto xs = SliceLines(border.left, border.right, rect.width);
    const auto ys = SliceLines(border.top, border.bottom, rect.height);
    const auto us = SliceLines(border.left, border.right, pictureSize.x);
    const auto vs = SliceLines(border.top, border.bottom, pictureSize.y);
    mesh.UseTexture(picture.texture);
    // Rows count from the top, as v does, but the rectangle's y grows upward, hence the 1 - ys.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            mesh.AddRect(PartOf(rect, Rect::FromMinMax({xs[column], 1 - ys[row + 1]}, {xs[column + 1], 1 - ys[row]})),
                         color,
                         PartOf(picture.uv, Rect::FromMinMax({us[column], vs[row]}, {us[column + 1], vs[row + 1]})));
}

} // namespace platform
