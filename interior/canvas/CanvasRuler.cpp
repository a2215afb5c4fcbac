/*
 * Draws a horizontal millimetre ruler for a CAD canvas placed beside it. It follows the canvas's
 * horizontal scroll and zoom. At each paint it works out where millimetre 0 falls and how many
 * pixels one millimetre takes, then draws minor ticks and labelled major ticks across its width.
 */
#include "interior/canvas/CanvasRuler.h"

#include "common/cad/CadCanvas.h"

#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace boxcraft {

CanvasRuler::CanvasRuler(cad::CadCanvas* canvas, double unitsPerMillimetre, QWidget* parent)
    : QWidget(parent), m_canvas(canvas), m_unitsPerMm(unitsPerMillimetre)
{
    setObjectName(QStringLiteral("RulerLayout"));
    setFixedHeight(22);
    // Any scroll or zoom repaints the ruler, since both move millimetre 0 or change the scale.
    connect(canvas->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(canvas, &cad::CadCanvas::zoomChanged, this, qOverload<>(&QWidget::update));
}

void CanvasRuler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xf4, 0xf4, 0xf2));
    p.setPen(QColor(0x88, 0x88, 0x88));
    p.drawLine(0, height() - 1, width(), height() - 1);
    if (!m_canvas)
        return;
    // Where millimetre 0 and 1 lie on this widget, through the canvas's own mapping.
    // The ruler is the canvas's neighbour, not its parent: positions meet through the screen.
    const QPoint offset = mapFromGlobal(m_canvas->viewport()->mapToGlobal(QPoint(0, 0)));
    const double zero = m_canvas->mapFromScene(QPointF(0, 0)).x() + offset.x();
    // The distance is measured over 1000 scene units and divided back, then scaled by the units
    // per millimetre.
    const double pxPerMm =
        (m_canvas->mapFromScene(QPointF(1000, 0)).x() - m_canvas->mapFromScene(QPointF(0, 0)).x()) / 1000.0 *
        m_unitsPerMm;
    if (pxPerMm <= 0)
        return;
    // Labelled steps of 10, 50, 100 … mm, whichever keeps labels 60 pixels apart.
    int step = 10;
    // For 2 px per mm, 10 mm gives 20 px, too close, and 50 mm gives 100 px, so the step is 50
    // with a minor tick every 10. If no candidate reaches 60 px the step stays 10.
    for (int candidate : {10, 50, 100, 200, 500, 1000})
        if (candidate * pxPerMm >= 60) {
            step = candidate;
            break;
        }
    const int minor = step >= 100 ? step / 10 : step / 5;
    QFont f = font();
    f.setPixelSize(10);
    p.setFont(f);
    // The first minor tick at or left of the widget's left edge; ticks left of 0 px are then
    // skipped.
    const int first = int(std::floor((0 - zero) / pxPerMm / minor)) * minor;
    for (int mm = first;; mm += minor) {
        const double x = zero + mm * pxPerMm;
        if (x > width())
            break;
        if (x < 0)
            continue;
        // The remainder is also 0 for negative millimetres, so ticks left of 0 are labelled as
        // well.
        const bool major = mm % step == 0;
        p.drawLine(QPointF(x, height() - 1), QPointF(x, height() - (major ? 10 : 5)));
        if (major)
            p.drawText(QPointF(x + 2, 11), QString::number(mm));
    }
}

} // namespace boxcraft
