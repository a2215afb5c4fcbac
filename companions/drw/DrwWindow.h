#pragma once

#include "core/DrawnSheet.h"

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

    int objectCount() const { return int(m_sheet.objects().size()); }
    int placeholderCount() const { return m_sheet.placeholderCount(); }
    const QList<DrawnObject>& objects() const { return m_sheet.objects(); }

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
    void addItem(const DrawnObject& object);
    void holdPainting();
    void resumePainting();
    QRectF sceneBounds() const;
    void applyZoom();
    void askSave();
    void askOpen();
    void askPrint();

    // What is drawn; the scene shows it, printing and saving paint it themselves.
    DrawnSheet m_sheet;
    QGraphicsScene* m_scene;
    SheetView* m_view;
    QTimer m_paintHold;
    bool m_embedded = false;
    // What the view was last asked to show, shown again after a change of size.
    std::optional<QRectF> m_zoomWindow;
    bool m_zoomExtents = false;
};

} // namespace boxcraft::drw
