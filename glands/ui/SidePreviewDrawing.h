#pragma once

#include "common/cad/CadCanvas.h"
#include "glands/GlandPlacement.h"

namespace boxcraft {

// The layers every side preview has, in this order.
QStringList sidePreviewLayers();

// Draws what one side holds onto a canvas, in millimetres, x along the side and y across it: the
// side's outline ("rec1"), its usable zones dashed ("rec2", "rec3"), and every placed piece as a
// group "a<n>" (n its legend ordinal) of its across-corners circle, the hexagon of its body, its
// entry circle and the bold number. The outline and the groups carry their size as "Diameter".
void drawSidePicture(cad::CadCanvas& canvas, const SidePicture& picture);

// Zooms so that every shape that carries a "Diameter" fits the canvas, and centres the drawing.
void zoomSidePreview(cad::CadCanvas& canvas);

// A preview canvas: white, shows its drawing and takes no mouse input.
class SidePreviewCanvas : public cad::CadCanvas
{
    Q_OBJECT
public:
    explicit SidePreviewCanvas(QWidget* parent = nullptr);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace boxcraft
