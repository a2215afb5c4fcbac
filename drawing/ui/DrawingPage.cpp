/*
 * Builds the Drawing tab. DrawingPanel registers itself with DrawingController as the drawing host
 * when it is built and unregisters when it is destroyed. Through its EmbeddedWindow member it
 * embeds or releases the drawing program's window, and it reports every resize to the controller.
 * DrawingPage creates the named actions and wires each one to a single controller call. It lays
 * them out as tool buttons, a Pages menu and a start-point combo box on a bar above the panel.
 * Both widgets keep the controller by reference and call it from their slots and the panel's
 * destructor, so the controller must outlive them.
 */
#include "drawing/ui/DrawingPage.h"

#include "drawing/DrawingController.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace boxcraft {

DrawingPanel::DrawingPanel(DrawingController& controller, QWidget* parent)
    : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("PanelDrwBottom"));
    setMinimumSize(200, 150);
    setAutoFillBackground(true);
    // Auto-fill paints the palette's Window colour, so the panel shows this grey while nothing is
    // embedded.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(236, 236, 236));
    setPalette(p);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // From here on the controller can call back into this panel, for example embedWindow,
    // releaseWindow and clientSize.
    m_controller.setHost(this);
}

DrawingPanel::~DrawingPanel()
{
    // The controller is detached before the window is released, so it no longer addresses a panel
    // that is being torn down.
    m_controller.setHost(nullptr);
    releaseWindow();
}

void DrawingPanel::embedWindow(quint64 windowId)
{
    m_window.embed(this, windowId, QStringLiteral("DrawingProgramWindow"));
}

void DrawingPanel::releaseWindow()
{
    m_window.release();
}

void DrawingPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base handling runs first, then the new width and height go to the controller.
    m_controller.hostResized(event->size().width(), event->size().height());
}

namespace {

// SP_CustomBase serves as the "no icon" marker: the page-choice actions pass it and show text
// only. The parent owns each action.
QAction* makeAction(QObject* parent, const char* name, const QString& text, QStyle::StandardPixmap icon)
{
    auto* a = new QAction(text, parent);
    a->setObjectName(QLatin1String(name));
    if (icon != QStyle::SP_CustomBase)
        a->setIcon(QApplication::style()->standardIcon(icon));
    return a;
}

// With a default action, the button takes the action's text, icon and enabled state and triggers
// the action when clicked.
QToolButton* button(QAction* action, QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

} // namespace

DrawingPage::DrawingPage(DrawingController& controller, QWidget* parent)
    : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("TabSheet4"));
    ActionCreateDrw = makeAction(this, "ActionCreateDrw", tr("Create Drawing"), QStyle::SP_MediaPlay);
    ActionDrwOpen = makeAction(this, "ActionDrwOpen", tr("Open"), QStyle::SP_DialogOpenButton);
    ActionDrwSave = makeAction(this, "ActionDrwSave", tr("Save"), QStyle::SP_DialogSaveButton);
    ActionDrwPrint = makeAction(this, "ActionDrwPrint", tr("Print"), QStyle::SP_FileDialogDetailedView);
    ActionDrwZoomExtens =
        makeAction(this, "ActionDrwZoomExtens", tr("Zoom extens"), QStyle::SP_TitleBarMaxButton);
    ActionDrwPCFullView = makeAction(this, "ActionDrwPCFullView", tr("Full View"), QStyle::SP_CustomBase);
    ActionDrwPCSchema = makeAction(this, "ActionDrwPCSchema", tr("Schema"), QStyle::SP_CustomBase);
    ActionDrwPCSpecification =
        makeAction(this, "ActionDrwPCSpecification", tr("Specification"), QStyle::SP_CustomBase);
    ActionDrwPCAdditionaPage = makeAction(this, "ActionDrwPCAdditionaPage",
                                          tr("Mounting and offshore plates "), QStyle::SP_CustomBase);
    // The additional-components sheet exists only once a build made it.
    ActionDrwPCAdditionaPage->setEnabled(controller.additionalComponentsPage());
    // The action is the connection's context, so the link ends when the action is destroyed. Later
    // changes then keep the menu entry enabled in step with the controller.
    connect(&controller, &DrawingController::additionalComponentsPageChanged, ActionDrwPCAdditionaPage,
            &QAction::setEnabled);

    // The page is the context for every lambda, so these connections end with the page and never
    // call through a dangling `this`.
    connect(ActionCreateDrw, &QAction::triggered, this, [this] { m_controller.CreateDrawing(); });
    connect(ActionDrwOpen, &QAction::triggered, this, [this] { m_controller.OpenDrawing(); });
    connect(ActionDrwSave, &QAction::triggered, this, [this] { m_controller.SaveDrawing(); });
    connect(ActionDrwPrint, &QAction::triggered, this, [this] { m_controller.PrintDrawing(); });
    connect(ActionDrwZoomExtens, &QAction::triggered, this, [this] { m_controller.ZoomExtents(); });
    connect(ActionDrwPCFullView, &QAction::triggered, this,
            [this] { m_controller.ShowPage(DrawingPageChoice::FullView); });
    connect(ActionDrwPCSchema, &QAction::triggered, this,
            [this] { m_controller.ShowPage(DrawingPageChoice::Schema); });
    connect(ActionDrwPCSpecification, &QAction::triggered, this,
            [this] { m_controller.ShowPage(DrawingPageChoice::Specification); });
    connect(ActionDrwPCAdditionaPage, &QAction::triggered, this,
            [this] { m_controller.ShowPage(DrawingPageChoice::AdditionalComponents); });

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PanelDrwTop"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(button(ActionCreateDrw, bar, "tbCreateDrw"));
    row->addWidget(button(ActionDrwOpen, bar, "tbDrwOpen"));
    row->addWidget(button(ActionDrwSave, bar, "tbDrwSave"));
    row->addWidget(button(ActionDrwPrint, bar, "tbDrwPrint"));
    row->addWidget(button(ActionDrwZoomExtens, bar, "tbDrwZoomExtens"));
    // The menu reuses the same action objects, so a disabled additional-components action also
    // shows greyed in the menu.
    auto* pages = new QMenu(this);
    pages->setObjectName(QStringLiteral("PopupMenuDrwPages"));
    pages->setTitle(tr("Pages"));
    pages->addActions(
        {ActionDrwPCFullView, ActionDrwPCSchema, ActionDrwPCSpecification, ActionDrwPCAdditionaPage});
    auto* pageButton = new QToolButton(bar);
    pageButton->setObjectName(QStringLiteral("tbDrwPages"));
    pageButton->setMenu(pages);
    // With InstantPopup, a click opens the menu at once; the button has no action of its own.
    pageButton->setPopupMode(QToolButton::InstantPopup);
    pageButton->setText(tr("Pages"));
    pageButton->setAutoRaise(true);
    row->addWidget(pageButton);
    // Where the glands' dimension chains start; the next "Create Drawing" takes it.
    cbStartPoint = new QComboBox(bar);
    cbStartPoint->setObjectName(QStringLiteral("cbStartPoint"));
    cbStartPoint->addItems({tr("Start point: Bottom-Center"), tr("Start point: Corner")});
    // The index is set before the connection is made, so the initial selection does not call
    // setStartMode. Index 0 is bottom-centre and 1 is corner, the same integers the controller's
    // startMode uses.
    cbStartPoint->setCurrentIndex(controller.startMode());
    cbStartPoint->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(cbStartPoint, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_controller.setStartMode(index); });
    row->addWidget(cbStartPoint);
    // The stretch keeps the buttons packed at the left.
    row->addStretch();

    PanelDrwBottom = new DrawingPanel(controller, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    // Stretch factor 1 gives all extra height to the panel; the bar keeps its natural height.
    column->addWidget(PanelDrwBottom, 1);
}

} // namespace boxcraft
