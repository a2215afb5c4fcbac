#pragma once

#include "core/EntityPainter.h"
#include "core/Sheet.h"

#include <QGraphicsView>
#include <QTimer>
#include <QWidget>

#include <optional>

class QGraphicsScene;

namespace boxcraft::drw {

// The drawing view: wheel zoom about the cursor, drag to pan, Home for the whole drawing.
class SheetView : public QGraphicsView
{
    Q_OBJECT
public:
    using QGraphicsView::QGraphicsView;

protected:
    void wheelEvent(QWheelEvent* event) override;
};

// The drawing program's window: the sheet the configurator's commands build, and its views,
// printing, saving and opening.
class DrwWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DrwWindow(const QString& libraryFolder, QWidget* parent = nullptr);
    ~DrwWindow() override;

    // One command of the link (docs/drw.md); the result goes back to the sender.
    qint32 command(qint32 code, const QByteArray& text);

    // Whether this window was handed to a host to be embedded: then the host's size commands
    // set its size.
    void setEmbedded(bool embedded) { m_embedded = embedded; }

    int objectCount() const { return m_objects.size(); }
    int placeholderCount() const;
    const QList<DrawnObject>& objects() const { return m_objects; }

    bool savePdf(const QString& path);
    bool saveSvg(const QString& path);
    bool saveDxf(const QString& path);
    bool save(const QString& path); // by the file's extension
    bool open(const QString& path); // a DXF file, as this program saves it
    bool printTo(const QString& pdfPath);
    void clear();
    void zoomExtents();
    void zoomWindow(const QRectF& drawingRect);
    // Whether painting is held back while a build's commands come in.
    bool paintingHeld() const { return m_paintHold.isActive(); }

    // How long the commands must have stopped before a held view is painted.
    static constexpr int kPaintSettleMs = 50;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addObject(DrawnObject object);
    void holdPainting();
    void resumePainting();
    QRectF drawingBounds() const; // drawing coordinates
    QRectF sceneBounds() const;
    void render(QPainter& painter, const QRectF& target);
    void applyZoom();
    void askSave();
    void askOpen();
    void askPrint();

    BlockLibraries m_libraries;
    SheetBuilder m_builder;
    EntityPainter m_painter;
    QGraphicsScene* m_scene;
    SheetView* m_view;
    QList<DrawnObject> m_objects;
    // Paint plans by the entity list they were made from; the lists live in m_objects.
    QHash<const QList<Entity>*, std::shared_ptr<const PaintPlan>> m_plans;
    QTimer m_paintHold;
    bool m_embedded = false;
    qsizetype m_styleCount = -1;
    // What the view was last asked to show, shown again after a change of size.
    std::optional<QRectF> m_zoomWindow;
    bool m_zoomExtents = false;
};

} // namespace boxcraft::drw
