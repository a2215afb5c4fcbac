#include "app/MainActions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QStyle>
#include <QToolBar>

namespace boxcraft {

namespace {
QAction* makeAction(QObject* parent, const char* name, const QString& caption, QStyle::StandardPixmap icon)
{
    auto* a = new QAction(QApplication::style()->standardIcon(icon), caption, parent);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(true);
    return a;
}
} // namespace

MainActions::MainActions(QObject* parent) : QObject(parent)
{
    ActionProjectManagement = makeAction(this, "ActionProjectManagement", tr("Project management"), QStyle::SP_DirIcon);
    ActionGeneralParameters = makeAction(this, "ActionGeneralParameters", tr("General parameters"),
                                         QStyle::SP_FileDialogDetailedView);
    ActionDinRails = makeAction(this, "ActionDinRails", tr("Din rails"), QStyle::SP_FileDialogListView);
    ActionCableGlands = makeAction(this, "ActionCableGlands", tr("Cable glands"), QStyle::SP_DialogNoButton);
    ActionPEandScreenBars = makeAction(this, "ActionPEandScreenBars", tr("PE and screen bars"), QStyle::SP_ToolBarHorizontalExtensionButton);
    ActionEnclosure = makeAction(this, "ActionEnclosure", tr("Enclosure"), QStyle::SP_DriveHDIcon);
    ActionTitleBlock = makeAction(this, "ActionTitleBlock", tr("Title block"), QStyle::SP_FileDialogInfoView);
    ActionDrawing = makeAction(this, "ActionDrawing", tr("Drawing"), QStyle::SP_DesktopIcon);
    ActionPassport = makeAction(this, "ActionPassport", tr("Passport"), QStyle::SP_FileIcon);
    ActionSpecification = makeAction(this, "ActionSpecification", tr("Specification"), QStyle::SP_FileDialogContentsView);

    pageControls = new QActionGroup(this);
    pageControls->setExclusive(true);
    for (QAction* a : pageActions())
        pageControls->addAction(a);
    ActionGeneralParameters->setChecked(true);
}

QList<QAction*> MainActions::pageActions() const
{
    return {ActionGeneralParameters, ActionDinRails, ActionCableGlands, ActionPEandScreenBars,
            ActionEnclosure,         ActionTitleBlock, ActionDrawing,   ActionPassport};
}

void MainActions::addTo(QToolBar* bar) const
{
    bar->addAction(ActionProjectManagement);
    for (QAction* a : pageActions())
        bar->addAction(a);
    bar->addAction(ActionSpecification);
}

} // namespace boxcraft
