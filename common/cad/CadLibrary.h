#pragma once

#include "common/cad/CadShape.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

class QIODevice;

namespace boxcraft::cad {

// One drawing primitive of a library shape, in the shape's own units around its origin.
struct LibraryPrimitive
{
    ShapeKind kind = ShapeKind::Rectangle;
    QPolygonF points;
    QColor fill = Qt::transparent;
    QColor pen = Qt::black;
    QString text;
    double textHeight = 10;
};

struct LibraryShape
{
    QString name;
    QList<LibraryPrimitive> primitives;
};

// A shape library in our text format (docs/shape-libraries.md): named shapes made of rectangles,
// lines, polygons, ellipses and texts. A line it cannot read is skipped and named in errors();
// the shapes it could read stay usable.
class CadLibrary
{
public:
    bool LoadFromFile(const QString& path);
    bool read(QIODevice& device);
    static CadLibrary fromText(const QString& text);

    const LibraryShape* find(const QString& name) const;
    QStringList names() const;
    // The shape drawn whole into a square picture of `size` pixels on `background`; a null image
    // when the library has no such shape.
    QImage preview(const QString& name, int size, const QColor& background) const;
    static QImage preview(const LibraryShape& shape, int size, const QColor& background);
    const QStringList& errors() const { return m_errors; }

private:
    QList<LibraryShape> m_shapes;
    QStringList m_errors;
};

} // namespace boxcraft::cad
