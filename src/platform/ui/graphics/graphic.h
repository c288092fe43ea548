#pragma once

#include "platform/ui/paint/ui_mesh.h"
#include "platform/ui/ui_component.h"

namespace platform {

class RasterCache;

/// What a mesh is made for.
struct MeshContext {
    Rect rect;
    /// Screen pixels for each unit of `rect`.
    float pixelScale = 1;
    RasterCache& rasters;
};

/// Something drawn in its object's rectangle. For a custom mesh, derive from it and fill the mesh in `BuildMesh`, which
/// runs only when the graphic is drawn and its colour, size or scale changed or `InvalidateMesh` was called.
/// The graphics of one object are drawn in the order in which they are listed, and its children after them.
class Graphic : public UiComponent {
public:
    void Describe(Fields& fields) override;

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { Change(m_color, color); }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { SetColor(m_color.WithAlpha(alpha)); }
    void SetGrayscale(bool grayscale) { m_paint.grayscale = grayscale; }
    bool IsGrayscale() const { return m_paint.grayscale; }
    /// Whether it keeps the pointer from what lies behind, even at alpha 0. Listeners do so without this.
    bool BlocksPointer() const { return m_blocksPointer; }
    void SetBlocksPointer(bool blocks) { m_blocksPointer = blocks; }

    const Paint& GetPaint() const { return m_paint; }
    virtual bool SnapsToPixels() const { return false; }
    const UiMesh& MeshFor(float pixelScale, RasterCache& rasters);

protected:
    virtual void BuildMesh(UiMesh& mesh, const MeshContext& context) = 0;
    void InvalidateMesh() { m_meshIsStale = true; }
    void SetPaintMode(PaintMode mode) { m_paint.mode = mode; }

    /// Sets a field that the mesh depends on, and answers whether it differed.
    template <typename T>
    bool Change(T& field, const std::type_identity_t<T>& value) {
        if (field == value)
            return false;
        field = value;
        InvalidateMesh();
        return true;
    }

private:
    float ScaleToBuildFor(float pixelScale);

    Color m_color;
    Paint m_paint;
    bool m_blocksPointer = false;

    UiMesh m_mesh;
    bool m_meshIsStale = true;
    Rect m_meshRect;
    float m_meshScale = 0;
    int m_meshGeneration = 0;
    float m_lastDrawnScale = 0;
};

} // namespace platform
