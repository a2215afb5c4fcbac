#pragma once

#include <QObject>

class QAction;
class QActionGroup;
class QToolBar;

namespace boxcraft {

// The main window's actions. The main tool bar shows them in bar order: the project manager
// panel toggle, the eight page actions (one exclusive group), the production projections and the
// specification panel toggle; the project manager's menu actions, the box state and language
// actions sit on it hidden and do nothing; the heat check's page action follows them. ActionAddBox belongs to
// no bar: the project manager runs it by message.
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
    QAction* ActionHeat;
    QAction* ActionTitleBlock;
    QAction* ActionDrawing;
    QAction* ActionPassport;
    QAction* ActionProductionProjections;
    QAction* ActionSpecification;
    QActionGroup* pageControls;

    // Category "PM menus", the box state and the language actions: present, hidden, inert.
    QAction* ActionConnect;
    QAction* ActionDisconnect;
    QAction* ActionNewEnclosure;
    QAction* ActionDeleteEnclosure;
    QAction* ActionLoadEnclosure;
    QAction* ActionSaveEnclosure;
    QAction* ActionBoxState;
    QAction* ActionLanguage;

    QAction* ActionAddBox;

    // The configuration file's commands with their standard keys (Ctrl+N, Ctrl+S, Ctrl+Shift+S,
    // Ctrl+O). They sit on the window, not on a bar: the General parameters page has the buttons.
    QAction* ActionNewConfiguration;
    QAction* ActionSaveConfiguration;
    QAction* ActionSaveConfigurationAs;
    QAction* ActionLoadConfiguration;
    QList<QAction*> configurationActions() const;

    // The page actions in page order (the order of the main window's pages).
    QList<QAction*> pageActions() const;
    QList<QAction*> hiddenActions() const;
    void addTo(QToolBar* bar) const;
    // The actions that need the project manager program.
    void showProjectManagerActions(bool present);
};

} // namespace boxcraft
