/*
 * Walks each canvas's objects depth first and turns their meshes into screen triangles in the draw
 * list. The paint state is copied at each step down, so what Restyle does to it reaches an
 * object's own graphics and its children, but not its siblings. Draw sets the list and the model
 * layers that the other methods read, so those work only within it.
 */
#include "platform/ui/paint/ui_painter.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/graphics/model_view.h"

namespace platform {
namespace {

/// In UI units: how far shadows, glows and overflowing text may reach beyond their rectangle and not be culled.
constexpr float k_reach = 300;

// The reach is added before the transform and so grows with the scale: at a scale of 2 it is 600
// pixels.
bool MayShow(const Graphic& graphic, const PaintState& state, Rect visibleArea) {
    const Rect rect = graphic.Rectangle().LocalRect();
    const Vector2 reach = Vector2::One() * k_reach;
    const Rect reached = Rect::FromMinMax(rect.Min() - reach, rect.Max() + reach);
    return graphic.GetColor().a > 0 && Transformed(reached, state.toScreen).Overlaps(visibleArea);
}

// A tint above 1 brightens, so colour is capped: 0.8 times 1.5 gives 1, not 1.2. Alpha is not
// capped.
Color Tinted(Color color, Color tint) {
    const Color product = color * tint;
    return {std::min(product.r, 1.0f), std::min(product.g, 1.0f), std::min(product.b, 1.0f), product.a};
}

} // namespace

bool IsDrawnWithParent(const GameObject& child) {
    if (!child.IsActiveSelf())
        return false;
    const Canvas* canvas = child.Find<Canvas>();
    return !canvas || (canvas->IsEnabled() && !canvas->StandsAlone());
}

void UiPainter::Draw(std::span<Canvas* const> canvases, DrawList& list) {
    m_rasters.Trim();
    m_list = &list;
    for (const ModelView* view : m_modelViews)
        list.AddObjects(view->Object(), {}, 0, {});

    for (Canvas* canvas : canvases) {
        m_modelLayers = canvas->ModelLayers();
        DrawObject(canvas->Object(), {.toScreen = canvas->Object().LocalToWorld()},
                   canvas->Root().Rectangle().ScreenRect());
    }
}

void UiPainter::DrawObject(GameObject& object, PaintState state, Rect visibleArea) {
    ForEachEnabled<UiComponent>(object, [&](UiComponent& part) { part.Restyle(state); });
    // Has to follow Restyle, which is handed the state. The negated form also stops at values that
    // are not a number, and the children are skipped too.
    if (!(state.tint.a > 0 && state.PixelScale() > 0))
        return;

    ForEachEnabled<Graphic>(object, [&](Graphic& graphic) {
        if (MayShow(graphic, state, visibleArea))
            DrawGraphic(graphic, state);
    });

    // The object's own graphics are already recorded, so its mask does not clip them. Below a
    // model view no UI children are walked.
    if (const ModelView* view = FindEnabled<ModelView>(object)) {
        m_list->AddObjects(object, state.toScreen * view->WorldToView(), state.tint.a, m_modelLayers);
    } else if (const Mask* mask = FindEnabled<Mask>(object)) {
        const Rect clip = Transformed(mask->Rectangle().LocalRect(), state.toScreen);
        if (!clip.Overlaps(visibleArea))
            return;
        m_list->PushClip(clip, mask->CornerRadius() * state.PixelScale());
        DrawChildren(object, state, clip);
        m_list->PopClip();
    } else {
        DrawChildren(object, state, visibleArea);
    }
}

void UiPainter::DrawChildren(const GameObject& object, const PaintState& state, Rect visibleArea) {
    for (GameObject* child : object.Children()) {
        if (!IsDrawnWithParent(*child))
            continue;
        PaintState inherited = state;
        // Built on the passed matrix and not on the child's world matrix, so a change to the
        // parent's state carries over.
        inherited.toScreen =
            state.toScreen * Matrix4::FromPose(child->LocalPosition(), child->LocalRotation(), child->LocalScale());
        DrawObject(*child, inherited, visibleArea);
    }
}

void UiPainter::DrawGraphic(Graphic& graphic, PaintState state) {
    const UiMesh& mesh = graphic.MeshFor(state.PixelScale(), m_rasters);
    // Only this copy of the state is rounded: an origin of (10.4, 20.6) becomes (10, 21), while
    // the children still get the exact one.
    if (graphic.SnapsToPixels()) {
        Vector4& origin = state.toScreen.columns[3];
        origin = {Round(origin.x), Round(origin.y), origin.z, 1};
    }

    Paint paint = graphic.GetPaint();
    paint.grayscale |= state.grayscale;
    paint.shine = state.shine;
    for (std::size_t i = 0; i < mesh.RunCount(); ++i) {
        const UiMesh::Run run = mesh.RunAt(i);
        if (run.indices.empty())
            continue;
        // One buffer serves all runs and keeps its memory; the next run overwrites it.
        m_screenVertices.clear();
        for (const auto& [position, uv, color] : run.vertices)
            m_screenVertices.push_back(
                {state.toScreen.TransformPoint({position.x, position.y}).XY(), uv, Tinted(color, state.tint)});
        paint.texture = run.texture;
        m_list->AddTriangles(paint, m_screenVertices, run.indices);
    }
}

} // namespace platform
