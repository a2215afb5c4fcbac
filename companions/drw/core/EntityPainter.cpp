/*
 * Paints line, circle, arc, polyline and text entities with a QPainter whose transform takes
 * drawing coordinates with Y up. planPainting groups non-text entities by pen so that one pen
 * paints many of them, and the single-entity paint draws the same shapes one at a time. Texts use
 * a font cached per style in m_fonts, which fontFor fills on first use and which is therefore
 * mutable. textExtent and paintText share wrappedLines and the scale k (entity height over cap
 * height), so measured bounds match what is painted.
 */
#include "EntityPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace boxcraft::drw {

QColor colorOf(int c)
{
    switch (c) {
    case 1:
        return Qt::red;
    case 2:
        return QColor(200, 160, 0);
    case 3:
        return QColor(0, 150, 0);
    case 4:
        return QColor(0, 150, 170);
    case 5:
        return Qt::blue;
    case 6:
        return Qt::magenta;
    case 8:
        return QColor(128, 128, 128);
    case 9:
        return QColor(170, 170, 170);
    default:
        return Qt::black; // 0 (by block), 7 and the rest: black on paper
    }
}

QString displayedText(const QString& text)
{
    if (!text.contains(QLatin1String("%%")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The i + 2 check keeps a trailing "%%" as it is. An unknown code copies only the first
        // '%' and looks again from the second: "%%%d" becomes "%°".
        if (text[i] == u'%' && i + 2 < text.size() && text[i + 1] == u'%') {
            const char16_t code = text[i + 2].toLower().unicode();
            const char16_t shown = code == u'c'   ? u'\u2300'
                                   : code == u'd' ? u'\u00B0'
                                   : code == u'p' ? u'\u00B1'
                                                  : 0;
            if (shown) {
                out += QChar(shown);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

const EntityPainter::FontInfo& EntityPainter::fontFor(const QString& style) const
{
    // Upper-casing matches the keys of m_styles, so style names compare without case; an unknown
    // style falls back to a default TextStyle.
    const QString key = style.toUpper();
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
        return *it;
    const TextStyle s = m_styles.value(key, TextStyle{});
    FontInfo f;
    f.font = QFont(s.family);
    // A pixel size is a size in the painter's own units on every device (screen, PDF, SVG);
    // a point size would follow each device's resolution.
    f.font.setPixelSize(100);
    f.font.setStyleStrategy(QFont::PreferOutline);
    f.widthFactor = s.widthFactor;
    const QFontMetricsF m(f.font);
    // k = height / capHeight later makes capitals exactly the entity's height: a cap height of 70
    // at pixel size 100 and a text height of 3.5 give k = 0.05. When the font reports no cap
    // height, 0.7 of the ascent stands in.
    f.capHeight = m.capHeight() > 0 ? m.capHeight() : m.ascent() * 0.7;
    return *m_fonts.insert(key, f);
}

QStringList EntityPainter::wrappedLines(const Entity& e, const FontInfo& f, double k) const
{
    // Paragraphs break at the two characters \P, and wrapping applies only when wrapWidth is
    // positive.
    const QStringList paragraphs = displayedText(e.text).split(QStringLiteral("\\P"));
    if (e.wrapWidth <= 0)
        return paragraphs;
    const QFontMetricsF m(f.font);
    // The wrap width is turned from drawing units into unscaled font units: 50 / (0.05 × 1) gives
    // a limit of 1000.
    const double limit = e.wrapWidth / (k * f.widthFactor);
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        QString line;
        for (const QString& word : paragraph.split(u' ')) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            // A word always goes onto an empty line, so a word wider than the limit stays whole on
            // its own line.
            if (!line.isEmpty() && m.horizontalAdvance(candidate) > limit) {
                lines.append(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.append(line);
    }
    return lines;
}

QSizeF EntityPainter::textExtent(const Entity& e) const
{
    const FontInfo& f = fontFor(e.style);
    const double k = e.height / f.capHeight;
    const QFontMetricsF m(f.font);
    double width = 0;
    const QStringList lines = wrappedLines(e, f, k);
    for (const QString& l : lines)
        width = std::max(width, m.horizontalAdvance(l) * k * f.widthFactor);
    // Each line after the first adds 1.6 heights, matching paintText's pitch of 1.6 cap heights
    // scaled by k. Three lines of height 2.5 give 2.5 × 4.2 = 10.5.
    return {width, e.height * (1 + 1.6 * (lines.size() - 1))};
}

namespace {

// The outline of a line, circle, arc or polyline, added to a path as a subpath of its own.
void addOutline(QPainterPath& path, const Entity& e)
{
    switch (e.type) {
    case Entity::Line:
        path.moveTo(e.p1);
        path.lineTo(e.p2);
        break;
    case Entity::Circle:
        path.addEllipse(e.p1, e.radius, e.radius);
        break;
    case Entity::Arc: {
        double span = e.endAngle - e.startAngle;
        // A non-positive span wraps around: 350° to 10° gives 20°, and equal angles give a full
        // circle.
        if (span <= 0)
            span += 360;
        const QRectF r(e.p1.x() - e.radius, e.p1.y() - e.radius, 2 * e.radius, 2 * e.radius);
        // Y is up in drawing coordinates, so Qt's angles (counted for Y down) turn the other way.
        path.arcMoveTo(r, -e.startAngle);
        path.arcTo(r, -e.startAngle, -span);
        break;
    }
    case Entity::Polyline:
        // An empty polyline adds nothing to the path.
        if (e.points.isEmpty())
            break;
        path.moveTo(e.points.first());
        for (qsizetype i = 1; i < e.points.size(); ++i)
            path.lineTo(e.points[i]);
        if (e.closed)
            path.closeSubpath();
        break;
    case Entity::Text:
        break;
    }
}

} // namespace

std::shared_ptr<const PaintPlan> planPainting(const QList<Entity>& entities)
{
    auto plan = std::make_shared<PaintPlan>();
    for (const Entity& e : entities) {
        if (e.type == Entity::Text) {
            plan->texts.append(e);
            continue;
        }
        const double weight = layerWeight(e.layer);
        // The linear search merges entities with equal weight, line kind and colour into one
        // stroke, so strokes keep the order in which their pens first appear.
        auto stroke =
            std::find_if(plan->strokes.begin(), plan->strokes.end(), [&](const PaintPlan::Stroke& s) {
                return s.weight == weight && s.lineKind == e.lineKind && s.color == e.color;
            });
        if (stroke == plan->strokes.end()) {
            plan->strokes.append(PaintPlan::Stroke{weight, e.lineKind, e.color, {}, {}});
            stroke = plan->strokes.end() - 1;
        }
        // Straight lines are drawn from the list as they are: a path would cost an allocation
        // and a conversion per object drawn of its own (a line, a dimension).
        if (e.type == Entity::Line)
            stroke->lines.append(QLineF(e.p1, e.p2));
        else
            addOutline(stroke->curves, e);
    }
    return plan;
}

QPen EntityPainter::pen(double weight, LineKind kind, int color, double unitScale)
{
    // A non-positive unitScale counts as 1. Dividing by it keeps the sheet width: 0.25 mm at
    // unitScale 2 becomes 0.125 units, which the transform doubles back.
    const double scale = unitScale > 0 ? unitScale : 1;
    const double width = weight / scale;
    QPen pen(colorOf(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Dash lengths in millimetres of the sheet, written in pen widths as Qt counts them.
    if (kind == LineKind::Hidden)
        pen.setDashPattern({3.0 / weight, 1.5 / weight});
    else if (kind == LineKind::Center)
        pen.setDashPattern({12.0 / weight, 2.0 / weight, 1.0 / weight, 2.0 / weight});
    return pen;
}

void EntityPainter::paint(QPainter& painter, const QList<Entity>& entities, double unitScale) const
{
    for (const Entity& e : entities)
        paint(painter, e, unitScale);
}

void EntityPainter::paint(QPainter& painter, const PaintPlan& plan, double unitScale) const
{
    // With no brush, closed polylines and circles are outlined, not filled.
    painter.setBrush(Qt::NoBrush);
    for (const PaintPlan::Stroke& s : plan.strokes) {
        painter.setPen(pen(s.weight, s.lineKind, s.color, unitScale));
        if (!s.lines.isEmpty())
            painter.drawLines(s.lines.constData(), int(s.lines.size()));
        if (!s.curves.isEmpty())
            painter.drawPath(s.curves);
    }
    // Texts are painted after every stroke of the plan.
    for (const Entity& e : plan.texts)
        paintText(painter, e);
}

void EntityPainter::paint(QPainter& painter, const Entity& e, double unitScale) const
{
    if (e.type == Entity::Text) {
        paintText(painter, e);
        return;
    }
    painter.setPen(pen(layerWeight(e.layer), e.lineKind, e.color, unitScale));
    painter.setBrush(Qt::NoBrush);
    if (e.type == Entity::Line) {
        painter.drawLine(e.p1, e.p2);
        return;
    }
    QPainterPath path;
    addOutline(path, e);
    painter.drawPath(path);
}

void EntityPainter::paintText(QPainter& painter, const Entity& e) const
{
    // Empty texts and non-positive heights are skipped; the latter would otherwise make k zero or
    // negative.
    if (e.text.isEmpty() || e.height <= 0)
        return;
    const FontInfo& f = fontFor(e.style);
    const double k = e.height / f.capHeight;
    const QStringList lines = wrappedLines(e, f, k);
    const QFontMetricsF m(f.font);
    const double pitch = f.capHeight * 1.6;
    // Alignment 0 is left on the baseline (row 3). Values 1–9 run left to right, then top to
    // bottom: 5 gives column 1, row 1, which is middle centre.
    const int column = e.align == 0 ? 0 : (e.align - 1) % 3;
    const int row = e.align == 0 ? 3 : (e.align - 1) / 3;
    const double blockHeight = f.capHeight + pitch * (lines.size() - 1);
    // Text coordinates: Y down from the insertion point, in font units.
    const double top = row == 0 ? 0 : row == 1 ? -blockHeight / 2 : row == 2 ? -blockHeight : -f.capHeight;
    // Only the transform is saved and restored, not the whole painter state, so the pen and font
    // stay as this text set them.
    const QTransform world = painter.worldTransform();
    painter.translate(e.p1);
    painter.rotate(e.rotation);
    // The width factor stretches only X, and the negative Y scale flips the glyphs upright again.
    painter.scale(k * f.widthFactor, -k); // back to Y down for the glyphs
    painter.setFont(f.font);
    painter.setPen(QPen(colorOf(e.color)));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Left-aligned lines need no measuring.
        const double lineWidth = column == 0 ? 0 : m.horizontalAdvance(lines[i]);
        const double x = column == 0 ? 0 : column == 1 ? -lineWidth / 2 : -lineWidth;
        // Line i's baseline lies one cap height below the block's top, plus i pitches.
        painter.drawText(QPointF(x, top + f.capHeight + pitch * i), lines[i]);
    }
    painter.setWorldTransform(world);
}

} // namespace boxcraft::drw
