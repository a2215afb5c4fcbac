#pragma once

#include "EntityPainter.h"
#include "Sheet.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

class QIODevice;
class QPainter;

namespace boxcraft::drw {

enum class SheetFormat { Pdf, Svg, Dxf };

// The drawing as drawn: the objects in the order they came, each with the paint plan of its
// entities (made once per block and shared by its inserts), painted or written as PDF, SVG or
// DXF. Without widgets: drw shows it in its window and saves it from there, and boxcraft-cli
// renders a composed sheet with it in its own process.
class DrawnSheet
{
public:
    // Blocks come from the libraries in `libraryFolder`.
    explicit DrawnSheet(const QString& libraryFolder);

    // Draws one draw object: a block of the libraries, or what the drawing code makes of its
    // kind, or a placeholder with the reason it could not be drawn.
    const DrawnObject& draw(const TRecDrawObject& record);
    // An object made elsewhere (the whole of an opened DXF file), with the styles it brings.
    const DrawnObject& add(DrawnObject object, const QHash<QString, TextStyle>& styles = {});
    void clear();

    const QList<DrawnObject>& objects() const { return m_objects; }
    int placeholderCount() const;
    // The paint plan of a drawn object of this sheet.
    std::shared_ptr<const PaintPlan> plan(const DrawnObject& object) const;
    // Paints with the text styles of every library read so far.
    const EntityPainter& painter() const { return m_painter; }
    // Drawing coordinates (millimetres, Y up); empty while nothing is drawn.
    QRectF bounds() const;

    // One object, with the painter's transform mapping drawing coordinates to the device.
    void paintObject(QPainter& painter, const DrawnObject& object) const;
    // The whole sheet with a margin of 5 mm on white, as large as fits into `target` (device
    // coordinates) with its proportions kept, centred.
    void paint(QPainter& painter, const QRectF& target) const;

    // PDF: one page the size of the drawing and its margin, at 1:1 in millimetres, vector.
    // SVG: the same, one user unit per 0.1 mm. DXF: R12, every object exploded into model space.
    // False when there is nothing to write or the output failed.
    bool write(QIODevice& out, SheetFormat format, const QString& title) const;
    // The file replaced whole, or left as it was (common/UserFile.h); `error` says why not.
    bool save(const QString& path, SheetFormat format, QString* error = nullptr) const;

    // The format a file name asks for by its extension: .svg, .dxf, else PDF.
    static SheetFormat formatOf(const QString& path);

private:
    bool writePdf(QIODevice& out, const QString& title) const;
    bool writeSvg(QIODevice& out, const QString& title) const;
    bool writeDxf(QIODevice& out) const;
    void adopt(DrawnObject object);

    BlockLibraries m_libraries;
    SheetBuilder m_builder;
    EntityPainter m_painter;
    qsizetype m_styleCount = -1;
    QList<DrawnObject> m_objects;
    // Paint plans by the entity list they were made from; the lists live in m_objects.
    QHash<const QList<Entity>*, std::shared_ptr<const PaintPlan>> m_plans;
};

} // namespace boxcraft::drw
