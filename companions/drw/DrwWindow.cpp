#include "DrwWindow.h"

#include "drawing/DrawingCommands.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace boxcraft::drw {

namespace {

// Drawing coordinates have Y up, the scene Y down.
const QTransform kFlip(1, 0, 0, -1, 0, 0);

QRectF toScene(const QRectF& drawing)
{
    return kFlip.mapRect(drawing);
}

// One drawn object on the scene. It leaves the painter's transform as it found it; pens, brushes
// and fonts are set by whatever paints next, so the view need not save the whole painter state
// around every item (QGraphicsView::DontSavePainterState).
class ObjectItem : public QGraphicsItem
{
public:
    ObjectItem(const DrawnObject& object, std::shared_ptr<const PaintPlan> plan, const EntityPainter& painter)
        : m_plan(std::move(plan)), m_transform(object.transform * kFlip), m_unitScale(object.unitScale),
          m_painter(painter), m_bounds(toScene(object.bounds).adjusted(-1, -1, 1, 1))
    {
        setToolTip(object.placeholder ? object.name + QStringLiteral(" — ") + object.reason : object.name);
    }
    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QTransform world = painter->worldTransform();
        painter->setWorldTransform(m_transform * world);
        m_painter.paint(*painter, *m_plan, m_unitScale);
        painter->setWorldTransform(world);
    }

private:
    std::shared_ptr<const PaintPlan> m_plan;
    QTransform m_transform;
    double m_unitScale;
    const EntityPainter& m_painter;
    QRectF m_bounds;
};

} // namespace

void SheetView::wheelEvent(QWheelEvent* event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    const double factor = std::pow(1.2, steps);
    const double current = transform().m11();
    // Between a whole building site and a screw head.
    if ((current * factor) < 1e-4 || (current * factor) > 1e3)
        return;
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    scale(factor, factor);
    event->accept();
}

DrwWindow::DrwWindow(const QString& libraryFolder, QWidget* parent)
    : QWidget(parent), m_sheet(libraryFolder), m_scene(new QGraphicsScene(this)),
      m_view(new SheetView(m_scene, this))
{
    setObjectName(QStringLiteral("DrwWindow"));
    setWindowTitle(QStringLiteral("drw"));
    m_scene->setBackgroundBrush(Qt::white);
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_view->setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    m_view->setOptimizationFlag(QGraphicsView::DontSavePainterState);
    m_view->setFrameShape(QFrame::NoFrame);
    // Panning is by dragging; scroll bars would only take room from the sheet.
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_paintHold.setSingleShot(true);
    m_paintHold.setInterval(kPaintSettleMs);
    connect(&m_paintHold, &QTimer::timeout, this, &DrwWindow::resumePainting);
    resize(1000, 700);
}

DrwWindow::~DrwWindow() = default;

void DrwWindow::addItem(const DrawnObject& object)
{
    m_scene->addItem(new ObjectItem(object, m_sheet.plan(object), m_sheet.painter()));
}

void DrwWindow::holdPainting()
{
    m_view->viewport()->setUpdatesEnabled(false);
    m_paintHold.start();
}

void DrwWindow::resumePainting()
{
    m_paintHold.stop();
    // Enabling updates again repaints the whole view once.
    m_view->viewport()->setUpdatesEnabled(true);
}

qint32 DrwWindow::command(qint32 code, const QByteArray& text)
{
    if (code == ObjectCountQuery) {
        // The count stands for a drawn sheet: painting held back for the build is done first.
        if (m_paintHold.isActive()) {
            resumePainting();
            m_view->viewport()->repaint();
        }
        return qint32(m_sheet.objects().size());
    }
    // A build is hundreds of commands in quick succession, each of which would repaint
    // everything drawn so far: the view is painted once they have stopped coming.
    holdPainting();
    switch (code) {
    case DrawObjectCommand: {
        const DrawObjectParse parsed = TextToDrawObject(QByteArrayView(text));
        if (parsed.error != 0)
            return 0; // not a draw object: nothing is drawn
        addItem(m_sheet.draw(parsed.record));
        return 1;
    }
    case BuildEnd1Command:
        // The objects are complete: the scene spans them with a margin.
        m_scene->setSceneRect(sceneBounds().adjusted(-50, -50, 50, 50));
        return 1;
    case BuildEnd2Command:
        m_view->viewport()->update();
        return 1;
    case BuildEnd3Command:
        setWindowTitle(QStringLiteral("drw — %1 objects").arg(m_sheet.objects().size()));
        return 1;
    case ZoomExtentsCommand:
        zoomExtents();
        return 1;
    case ZoomWindowCommand: {
        const DrawObjectParse parsed = TextToDrawObject(QByteArrayView(text));
        if (parsed.error != 0)
            return 0;
        const QPointF a(double(parsed.record.cPoint.X), double(parsed.record.cPoint.Y));
        const QPointF b(double(parsed.record.cPoint1.X), double(parsed.record.cPoint1.Y));
        zoomWindow(QRectF(a, b).normalized());
        return 1;
    }
    case HostSizeCommand: {
        const QList<QByteArray> parts = text.split('|');
        if (parts.size() != 4)
            return 0;
        const int height = parts[2].trimmed().toInt(), width = parts[3].trimmed().toInt();
        // Embedded, the host's window container gives this window the panel's size; on its own
        // the window keeps the size its user gave it. Either way the view shows again what it
        // was last asked to show, fitted to the size there is.
        if (width <= 0 || height <= 0)
            return 0;
        applyZoom();
        return 1;
    }
    case PrintCommand:
        if (text.isEmpty()) {
            // A dialog must not hold the sender, who waits for this result within its bound.
            QTimer::singleShot(0, this, &DrwWindow::askPrint);
            return 1;
        }
        return printTo(QString::fromUtf8(text)) ? 1 : 0;
    case SaveCommand:
        if (text.isEmpty()) {
            QTimer::singleShot(0, this, &DrwWindow::askSave);
            return 1;
        }
        return save(QString::fromUtf8(text)) ? 1 : 0;
    case OpenCommand:
        if (text.isEmpty()) {
            QTimer::singleShot(0, this, &DrwWindow::askOpen);
            return 1;
        }
        return open(QString::fromUtf8(text)) ? 1 : 0;
    default:
        return 0;
    }
}

QRectF DrwWindow::sceneBounds() const
{
    return toScene(m_sheet.bounds());
}

void DrwWindow::zoomExtents()
{
    m_zoomExtents = true;
    m_zoomWindow.reset();
    applyZoom();
}

void DrwWindow::zoomWindow(const QRectF& drawingRect)
{
    if (drawingRect.width() <= 0 && drawingRect.height() <= 0)
        return;
    m_zoomExtents = false;
    m_zoomWindow = drawingRect;
    applyZoom();
}

void DrwWindow::applyZoom()
{
    QRectF target;
    if (m_zoomWindow)
        target = toScene(*m_zoomWindow);
    else if (m_zoomExtents)
        target = sceneBounds();
    if (target.isEmpty())
        return;
    const double margin = std::max(target.width(), target.height()) * 0.02;
    m_view->fitInView(target.adjusted(-margin, -margin, margin, margin), Qt::KeepAspectRatio);
}

void DrwWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyZoom();
}

void DrwWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Home)
        zoomExtents();
    else if (event->matches(QKeySequence::Save))
        askSave();
    else if (event->matches(QKeySequence::Open))
        askOpen();
    else if (event->matches(QKeySequence::Print))
        askPrint();
    else
        QWidget::keyPressEvent(event);
}

void DrwWindow::clear()
{
    m_scene->clear();
    m_sheet.clear();
    m_zoomWindow.reset();
    m_zoomExtents = false;
}

bool DrwWindow::savePdf(const QString& path)
{
    return m_sheet.save(path, SheetFormat::Pdf);
}

bool DrwWindow::saveSvg(const QString& path)
{
    return m_sheet.save(path, SheetFormat::Svg);
}

bool DrwWindow::saveDxf(const QString& path)
{
    return m_sheet.save(path, SheetFormat::Dxf);
}

bool DrwWindow::save(const QString& path)
{
    return m_sheet.save(path, DrawnSheet::formatOf(path));
}

bool DrwWindow::open(const QString& path)
{
    const DxfDocument doc = readDxfFile(path);
    if (!doc.error.isEmpty())
        return false;
    clear();
    DrawnObject d;
    d.name = QFileInfo(path).fileName();
    d.entities = std::make_shared<const QList<Entity>>(doc.model);
    d.bounds = entitiesBounds(doc.model);
    addItem(m_sheet.add(d, doc.styles));
    m_scene->setSceneRect(sceneBounds().adjusted(-50, -50, 50, 50));
    zoomExtents();
    return true;
}

bool DrwWindow::printTo(const QString& pdfPath)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    const QRectF bounds = m_sheet.bounds();
    printer.setPageOrientation(bounds.width() >= bounds.height() ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
    QPainter painter;
    if (bounds.isEmpty() || !painter.begin(&printer))
        return false;
    m_sheet.paint(painter, printer.pageRect(QPrinter::DevicePixel)
                               .translated(-printer.pageRect(QPrinter::DevicePixel).topLeft()));
    return painter.end();
}

void DrwWindow::askSave()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save drawing"), QString(),
                                                      tr("PDF (*.pdf);;SVG (*.svg);;DXF (*.dxf)"));
    if (!path.isEmpty())
        save(path);
}

void DrwWindow::askOpen()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open drawing"), QString(), tr("DXF (*.dxf)"));
    if (!path.isEmpty())
        open(path);
}

void DrwWindow::askPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    const QRectF bounds = m_sheet.bounds();
    printer.setPageOrientation(bounds.width() >= bounds.height() ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    m_sheet.paint(painter, printer.pageRect(QPrinter::DevicePixel)
                               .translated(-printer.pageRect(QPrinter::DevicePixel).topLeft()));
    painter.end();
}

} // namespace boxcraft::drw
