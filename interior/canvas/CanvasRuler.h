#pragma once

#include <QPointer>
#include <QWidget>

namespace boxcraft {

namespace cad {
class CadCanvas;
}

// A millimetre scale above the layout canvas that follows its zoom and horizontal scrolling.
class CanvasRuler : public QWidget
{
    Q_OBJECT
public:
    CanvasRuler(cad::CadCanvas* canvas, double unitsPerMillimetre, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {200, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<cad::CadCanvas> m_canvas;
    double m_unitsPerMm;
};

} // namespace boxcraft
