#pragma once

#include "common/link/EmbeddedWindow.h"
#include "drawing/DrawingHost.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QComboBox;
class QWindow;

namespace boxcraft {

class DrawingController;

// The panel that shows the drawing program (PanelDrwBottom). On X11 the program's window is
// embedded in it; elsewhere the program keeps its own window and the panel stays empty. Every
// change of its size goes to the program (command 50).
class DrawingPanel : public QWidget, public DrawingHost
{
    Q_OBJECT
public:
    explicit DrawingPanel(DrawingController& controller, QWidget* parent = nullptr);
    ~DrawingPanel() override;

    QSize clientSize() const override { return size(); }
    int left() const override { return x(); }
    int top() const override { return y(); }
    void embedWindow(quint64 windowId) override;
    void releaseWindow() override;
    bool hasEmbeddedWindow() const { return m_window.embedded(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DrawingController& m_controller;
    link::EmbeddedWindow m_window;
};

// The Drawing page (TabSheet4): its actions on a row of buttons above the drawing panel.
class DrawingPage : public QWidget
{
    Q_OBJECT
public:
    explicit DrawingPage(DrawingController& controller, QWidget* parent = nullptr);

    DrawingPanel* PanelDrwBottom;
    QAction* ActionCreateDrw;
    QAction* ActionDrwOpen;
    QAction* ActionDrwSave;
    QAction* ActionDrwPrint;
    QAction* ActionDrwZoomExtens;
    QAction* ActionDrwPCFullView;
    QAction* ActionDrwPCSchema;
    QAction* ActionDrwPCSpecification;
    QAction* ActionDrwPCAdditionaPage;
    QComboBox* cbStartPoint;

private:
    DrawingController& m_controller;
};

} // namespace boxcraft
