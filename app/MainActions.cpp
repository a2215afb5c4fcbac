/*
 * Creates the main window's actions as children of one MainActions object and arranges them. The
 * page actions join one exclusive group, and General parameters starts checked. The panel toggles
 * stay outside the group. The inert hidden actions and the configuration-file commands with
 * platform shortcuts are made here as well. addTo fixes the tool bar's order, and
 * showProjectManagerActions shows or hides the actions that depend on the project manager. The
 * three list methods give callers fixed orders to loop over.
 */
#include "app/MainActions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QStyle>
#include <QToolBar>

namespace boxcraft {

namespace {
// The icon comes from the running application's style, so it follows the platform theme. Every
// call in this file keeps the default checkable = true.
QAction* makeAction(QObject* parent, const char* name, const QString& caption, QStyle::StandardPixmap icon,
                    bool checkable = true)
{
    auto* a = new QAction(QApplication::style()->standardIcon(icon), caption, parent);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(checkable);
    return a;
}

// Hidden actions get no icon and are not checkable.
QAction* makeHidden(QObject* parent, const char* name, const QString& caption)
{
    auto* a = new QAction(caption, parent);
    a->setObjectName(QLatin1String(name));
    a->setVisible(false);
    return a;
}
} // namespace

MainActions::MainActions(QObject* parent) : QObject(parent)
{
    // ActionProjectManagement, ActionProductionProjections and ActionSpecification are checkable
    // but never join pageControls, so they toggle independently of the page selection.
    ActionProjectManagement =
        makeAction(this, "ActionProjectManagement", tr("Project management"), QStyle::SP_DirIcon);
    ActionGeneralParameters = makeAction(this, "ActionGeneralParameters", tr("General parameters"),
                                         QStyle::SP_FileDialogDetailedView);
    ActionDinRails = makeAction(this, "ActionDinRails", tr("Din rails"), QStyle::SP_FileDialogListView);
    ActionCableGlands = makeAction(this, "ActionCableGlands", tr("Cable glands"), QStyle::SP_DialogNoButton);
    ActionPEandScreenBars = makeAction(this, "ActionPEandScreenBars", tr("PE and screen bars"),
                                       QStyle::SP_ToolBarHorizontalExtensionButton);
    ActionEnclosure = makeAction(this, "ActionEnclosure", tr("Enclosure"), QStyle::SP_DriveHDIcon);
    ActionHeat = makeAction(this, "ActionHeat", tr("Heat"), QStyle::SP_MessageBoxWarning);
    ActionTitleBlock = makeAction(this, "ActionTitleBlock", tr("Title block"), QStyle::SP_FileDialogInfoView);
    ActionDrawing = makeAction(this, "ActionDrawing", tr("Drawing"), QStyle::SP_DesktopIcon);
    ActionPassport = makeAction(this, "ActionPassport", tr("Passport"), QStyle::SP_FileIcon);
    ActionProductionProjections = makeAction(this, "ActionProductionProjections",
                                             tr("Production projections"), QStyle::SP_FileDialogStart);
    ActionSpecification =
        makeAction(this, "ActionSpecification", tr("Specification"), QStyle::SP_FileDialogContentsView);

    // What each page and panel is for, rather than its caption again.
    const std::pair<QAction*, QString> tips[] = {
        {ActionProjectManagement, tr("Shows or hides the project manager beside the pages")},
        {ActionGeneralParameters, tr("Protection type, temperatures, IP class, certificates and material")},
        {ActionDinRails, tr("Terminals, bridges and their layout on the DIN rails")},
        {ActionCableGlands, tr("The cable glands of the four sides and their accessories")},
        {ActionPEandScreenBars, tr("PE and screen busbars on the sides of the enclosure")},
        {ActionEnclosure, tr("The enclosures that hold the configuration, plates and options")},
        {ActionTitleBlock, tr("Project, drawing and people texts of the title block; registration details")},
        {ActionDrawing, tr("Builds and shows the production drawing")},
        {ActionPassport, tr("Fills the passport document of the configuration")},
        {ActionProductionProjections, tr("Adds the production projections to the drawing")},
        {ActionSpecification, tr("Shows or hides the bill of materials beside the pages")},
    };
    for (const auto& [action, tip] : tips)
        action->setToolTip(tip);

    ActionConnect = makeHidden(this, "ActionConnect", tr("Connect"));
    ActionDisconnect = makeHidden(this, "ActionDisconnect", tr("Disconnect"));
    ActionNewEnclosure = makeHidden(this, "ActionNewEnclosure", tr("New enclosure"));
    ActionDeleteEnclosure = makeHidden(this, "ActionDeleteEnclosure", tr("Delete enclosure"));
    ActionLoadEnclosure = makeHidden(this, "ActionLoadEnclosure", tr("Load enclosure"));
    ActionSaveEnclosure = makeHidden(this, "ActionSaveEnclosure", tr("Save enclosure"));
    ActionBoxState = makeHidden(this, "ActionBoxState", tr("Box state"));
    ActionLanguage = makeHidden(this, "ActionLanguage", tr("Language"));
    // ActionAddBox is created hidden but is left out of hiddenActions(), so addTo never places it
    // on a bar.
    ActionAddBox = makeHidden(this, "ActionAddBox", tr("Add enclosure"));

    // Configuration-file actions are neither checkable nor given an icon. Their keys come from the
    // platform's standard binding, which can be an empty list.
    auto fileAction = [this](const char* name, const QString& caption, QKeySequence::StandardKey key) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcuts(key);
        return a;
    };
    ActionNewConfiguration = fileAction("ActionNewConfiguration", tr("New configuration"), QKeySequence::New);
    ActionSaveConfiguration =
        fileAction("ActionSaveConfiguration", tr("Save configuration"), QKeySequence::Save);
    ActionSaveConfigurationAs =
        fileAction("ActionSaveConfigurationAs", tr("Save configuration as…"), QKeySequence::SaveAs);
    // Some desktops bind no key to "save as"; Ctrl+Shift+S is the one users know.
    if (ActionSaveConfigurationAs->shortcuts().isEmpty())
        ActionSaveConfigurationAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ActionLoadConfiguration =
        fileAction("ActionLoadConfiguration", tr("Load configuration…"), QKeySequence::Open);

    // In the exclusive group, checking one page action unchecks the one checked before, so exactly
    // one page is marked at a time.
    pageControls = new QActionGroup(this);
    pageControls->setExclusive(true);
    for (QAction* a : pageActions())
        pageControls->addAction(a);
    // Checked after grouping, so General parameters is the page marked at start.
    ActionGeneralParameters->setChecked(true);
    // The project manager's actions start hidden until a caller reports that it is present.
    showProjectManagerActions(false);
}

QList<QAction*> MainActions::pageActions() const
{
    // The list includes ActionHeat, so it holds nine actions. Callers that index pages by position
    // depend on this order.
    return {ActionGeneralParameters, ActionDinRails,  ActionCableGlands,
            ActionPEandScreenBars,   ActionEnclosure, ActionTitleBlock,
            ActionDrawing,           ActionPassport,  ActionHeat};
}

QList<QAction*> MainActions::hiddenActions() const
{
    // ActionAddBox is deliberately not in this list.
    return {ActionConnect,       ActionDisconnect,    ActionNewEnclosure, ActionDeleteEnclosure,
            ActionLoadEnclosure, ActionSaveEnclosure, ActionBoxState,     ActionLanguage};
}

QList<QAction*> MainActions::configurationActions() const
{
    return {ActionNewConfiguration, ActionSaveConfiguration, ActionSaveConfigurationAs,
            ActionLoadConfiguration};
}

void MainActions::addTo(QToolBar* bar) const
{
    // Resulting bar order: project manager toggle, the page actions except Heat, production
    // projections, specification toggle, the eight hidden actions, then Heat. The hidden actions
    // take no room on the bar.
    bar->addAction(ActionProjectManagement);
    for (QAction* a : pageActions())
        if (a != ActionHeat)
            bar->addAction(a);
    bar->addAction(ActionProductionProjections);
    bar->addAction(ActionSpecification);
    for (QAction* a : hiddenActions())
        bar->addAction(a);
    // The heat check came after the bar's other entries: it keeps their places (and with them
    // their texts' keys in the language files).
    bar->addAction(ActionHeat);
}

// Only these two actions change; ActionPassport keeps its visibility.
void MainActions::showProjectManagerActions(bool present)
{
    // The passport is made without the project manager as well: its page stays reachable.
    for (QAction* a : {ActionProjectManagement, ActionProductionProjections})
        a->setVisible(present);
}

} // namespace boxcraft
