#pragma once

#include "platform/ui/paint/atlas.h"
#include "platform/ui/paint/ui_mesh.h"
#include "platform/ui/placement.h"

namespace platform {

/// How a picture meets a rectangle of other proportions: whole inside it, distorted, or cropped to cover it.
enum class PictureFit { Contain, Stretch, Cover };
ENUM_NAMES(PictureFit, Contain, Stretch, Cover);

/// By how much a picture of that size is enlarged along each axis.
Vector2 FitScale(Vector2 pictureSize, Vector2 room, PictureFit fit);

void AddPicture(UiMesh& mesh, const TextureRegion& picture, Vector2 pictureSize, Rect rect, PictureFit fit,
                Color color);
/// The corners keep their size, unless `rect` is too small for them; edges and middle stretch.
void AddNineSlice(UiMesh& mesh, const TextureRegion& picture, Vector2 pictureSize, Insets border, Rect rect,
                  Color color);

} // namespace platform
