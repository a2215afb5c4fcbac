#pragma once

#include "Geometry.h"

#include <QFont>
#include <QHash>

class QPainter;

namespace boxcraft::drw {

// Paints entities with a painter whose transform maps drawing coordinates (Y up) to the device.
// Line weights are millimetres of the sheet; unitScale is how many sheet millimetres one
// coordinate unit is under the painter's transform (a block inserted at scale 2 has 2), so a
// scaled block keeps the sheet's line weights.
class EntityPainter
{
public:
    void setStyles(const QHash<QString, TextStyle>& styles) { m_styles = styles; }
    void paint(QPainter& painter, const QList<Entity>& entities, double unitScale) const;
    void paint(QPainter& painter, const Entity& e, double unitScale) const;

    // Width and height of a text's lines, in drawing units, for bounds.
    QSizeF textExtent(const Entity& e) const;

private:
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

} // namespace boxcraft::drw
