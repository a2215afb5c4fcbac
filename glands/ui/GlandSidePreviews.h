#pragma once

#include <QWidget>

#include <array>

class QGroupBox;

namespace boxcraft {

class GlandsController;
class SidePreviewCanvas;

// The four side previews " Side A  " … " Side D  ": each a small canvas with the side's outline,
// usable zones and placed glands, drawn again whenever the placement runs and fitted to its box.
class GlandSidePreviews : public QWidget
{
    Q_OBJECT
public:
    explicit GlandSidePreviews(GlandsController& glands, QWidget* parent = nullptr);

    QGroupBox* sideBox(int side) const { return m_boxes[std::size_t(side)]; }
    SidePreviewCanvas* canvas(int side) const { return m_canvases[std::size_t(side)]; }

    // Draws the placement's pictures again.
    void redraw();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fit();

    GlandsController& m_glands;
    std::array<QGroupBox*, 4> m_boxes{};
    std::array<SidePreviewCanvas*, 4> m_canvases{};
};

} // namespace boxcraft
