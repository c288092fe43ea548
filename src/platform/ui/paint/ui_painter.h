#pragma once

#include "platform/ui/paint/paint_state.h"
#include "platform/ui/paint/raster_cache.h"
#include "platform/ui/paint/ui_mesh.h"

namespace platform {

class Canvas;
class Graphic;
class ModelView;

/// False for a child that is inactive, or whose own canvas hides it or draws it in another turn.
bool IsDrawnWithParent(const GameObject& child);

/// Walks the canvases, parents before children, and records what shows.
class UiPainter {
public:
    void Draw(std::span<Canvas* const> canvases, DrawList& list);

    /// The models below a view are kept from the cameras even while the view is not reached.
    void Add(ModelView& view) { m_modelViews.push_back(&view); }
    void Remove(ModelView& view) { std::erase(m_modelViews, &view); }

private:
    void DrawObject(GameObject& object, PaintState state, Rect visibleArea);
    void DrawGraphic(Graphic& graphic, PaintState state);
    void DrawChildren(const GameObject& object, const PaintState& state, Rect visibleArea);

    RasterCache m_rasters;
    std::vector<ModelView*> m_modelViews;
    std::vector<DrawVertex> m_screenVertices;
    DrawList* m_list = nullptr;
    LayerMask m_modelLayers;
};

} // namespace platform
