#pragma once

#include <QObject>

class QAction;
class QActionGroup;
class QToolBar;

namespace boxcraft {

// The main tool bar's actions, in bar order. The eight page actions form one exclusive group;
// the two panel toggles are checked independently.
class MainActions : public QObject
{
    Q_OBJECT
public:
    explicit MainActions(QObject* parent);

    QAction* ActionProjectManagement;
    QAction* ActionGeneralParameters;
    QAction* ActionDinRails;
    QAction* ActionCableGlands;
    QAction* ActionPEandScreenBars;
    QAction* ActionEnclosure;
    QAction* ActionTitleBlock;
    QAction* ActionDrawing;
    QAction* ActionPassport;
    QAction* ActionSpecification;
    QActionGroup* pageControls;

    // The page actions in page order (the order of the main window's pages).
    QList<QAction*> pageActions() const;
    void addTo(QToolBar* bar) const;
};

} // namespace boxcraft
