#pragma once

#include "platform/tween/tween.h"

// The component that is passed is the tween's target, for `KillTweens`. Scale and rotation belong to the object.
namespace platform {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollView;

Tween TweenAlpha(CanvasGroup& group, float end, float duration);
Tween TweenAlpha(Graphic& graphic, float end, float duration);
Tween TweenColor(Graphic& graphic, Color end, float duration);
Tween TweenFill(Image& image, float end, float duration);

Tween TweenAnchoredPosition(RectTransform& rectangle, Vector2 end, float duration);
Tween TweenAnchoredX(RectTransform& rectangle, float end, float duration);
Tween TweenAnchoredY(RectTransform& rectangle, float end, float duration);
Tween TweenSizeDelta(RectTransform& rectangle, Vector2 end, float duration);
Tween TweenOffsetMax(RectTransform& rectangle, Vector2 end, float duration);

Tween TweenHorizontalPosition(ScrollView& view, float end, float duration);
Tween TweenVerticalPosition(ScrollView& view, float end, float duration);

} // namespace platform
