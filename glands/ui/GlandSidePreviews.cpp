/*
 * Builds four group boxes with one canvas each and keeps them in step with the controller's side
 * pictures. redraw draws every picture and then zooms each canvas to fit its box. Resize and show
 * events only schedule the zoom, and it runs from the event loop.
 */
#include "glands/ui/GlandSidePreviews.h"

#include "glands/GlandsController.h"
#include "glands/ui/SidePreviewDrawing.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace boxcraft {

GlandSidePreviews::GlandSidePreviews(GlandsController& glands, QWidget* parent)
    : QWidget(parent), m_glands(glands)
{
    setObjectName(QStringLiteral("PanelSidePreviews"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The order A to D matches the controller's pictures, so canvas s draws sidePictures()[s].
    const char* letters = "ABCD";
    for (int s = 0; s < 4; ++s) {
        const QChar letter = QLatin1Char(letters[s]);
        auto* box = new QGroupBox(tr(" Side %1  ").arg(letter), this);
        box->setObjectName(QStringLiteral("gbSidePreview") + letter);
        auto* inner = new QVBoxLayout(box);
        // The canvas fills its box but for a small rim.
        inner->setContentsMargins(1, 1, 2, 2);
        auto* canvas = new SidePreviewCanvas(box);
        canvas->setObjectName(QStringLiteral("MyCADSide") + letter);
        canvas->setMinimumSize(120, 90);
        inner->addWidget(canvas);
        layout->addWidget(box, 1);
        m_boxes[std::size_t(s)] = box;
        m_canvases[std::size_t(s)] = canvas;
    }
    connect(&glands, &GlandsController::sidePicturesChanged, this, &GlandSidePreviews::redraw);
    // Drawn once here, so the previews show the current pictures before any signal arrives.
    redraw();
}

void GlandSidePreviews::redraw()
{
    // All four sides are drawn again, including those whose picture is empty.
    for (int s = 0; s < 4; ++s)
        drawSidePicture(*m_canvases[std::size_t(s)], m_glands.sidePictures()[std::size_t(s)]);
    fit();
}

void GlandSidePreviews::fit()
{
    for (SidePreviewCanvas* canvas : m_canvases)
        zoomSidePreview(*canvas);
}

void GlandSidePreviews::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The boxes take their new sizes first.
    QTimer::singleShot(0, this, &GlandSidePreviews::fit);
}

void GlandSidePreviews::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // As on resize, the zoom waits for the event loop, so it uses the sizes the layout gives on
    // showing.
    QTimer::singleShot(0, this, &GlandSidePreviews::fit);
}

} // namespace boxcraft
