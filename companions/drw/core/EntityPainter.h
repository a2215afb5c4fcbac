#pragma once

#include "Geometry.h"

#include <QFont>
#include <QHash>
#include <QPainterPath>

#include <memory>

class QPainter;

namespace boxcraft::drw {

// Entities made ready for painting: the straight lines of one pen (line weight, line kind,
// colour) in one list, its arcs, circles and polylines in one path, in the order the pens first
// appear, and the texts as they are. A block of thirty entities then paints as a few calls
// instead of thirty pen changes and calls; one plan serves every insert of a block.
struct PaintPlan
{
    struct Stroke
    {
        double weight = 0.25; // millimetres of the sheet
        LineKind lineKind = LineKind::Continuous;
        int color = 7;
        QList<QLineF> lines;
        QPainterPath curves;
    };
    QList<Stroke> strokes;
    QList<Entity> texts;
};

std::shared_ptr<const PaintPlan> planPainting(const QList<Entity>& entities);

// Paints entities with a painter whose transform maps drawing coordinates (Y up) to the device.
// Line weights are millimetres of the sheet; unitScale is how many sheet millimetres one
// coordinate unit is under the painter's transform (a block inserted at scale 2 has 2), so a
// scaled block keeps the sheet's line weights. Painting leaves the painter's transform as it
// was and its pen, brush and font as the last entity set them: whoever paints next sets its own.
class EntityPainter
{
public:
    void setStyles(const QHash<QString, TextStyle>& styles) { m_styles = styles; }
    const QHash<QString, TextStyle>& styles() const { return m_styles; }
    void paint(QPainter& painter, const QList<Entity>& entities, double unitScale) const;
    void paint(QPainter& painter, const Entity& e, double unitScale) const;
    // The same drawing as painting the plan's entities one by one.
    void paint(QPainter& painter, const PaintPlan& plan, double unitScale) const;

    // Width and height of a text's lines, in drawing units, for bounds.
    QSizeF textExtent(const Entity& e) const;

private:
    static QPen pen(double weight, LineKind kind, int color, double unitScale);
    void paintText(QPainter& painter, const Entity& e) const;

    struct FontInfo
    {
        QFont font;
        double capHeight = 1;
        double widthFactor = 1;
    };
    const FontInfo& fontFor(const QString& style) const;
    QStringList wrappedLines(const Entity& e, const FontInfo& f, double k) const;

    QHash<QString, TextStyle> m_styles;
    mutable QHash<QString, FontInfo> m_fonts;
};

QColor colorOf(int dxfColor);

// A text as it reads on paper: DXF's special-character codes %%c (diameter), %%d (degree) and
// %%p (plus-minus), in either case, become the characters they stand for. Only painting (PDF,
// SVG, the screen) converts them; a DXF file keeps the codes, which are its own.
QString displayedText(const QString& text);

} // namespace boxcraft::drw
