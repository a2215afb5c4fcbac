/*
 * Parses the shape-library text format into named shapes and draws any of them into a square
 * preview image. LoadFromFile and fromText both hand a QIODevice to read, which appends to
 * m_shapes and m_errors line by line. A "shape NAME" line opens a shape, "end" closes it, and each
 * line between them becomes one primitive with optional fill and pen colours. Neither list is
 * cleared, so a second read adds to the shapes and keeps earlier errors. find, names and preview
 * then work on the parsed shapes.
 */
#include "common/cad/CadLibrary.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>

namespace boxcraft::cad {

namespace {

// Splits a line into words; a text in double quotes is one word.
QStringList words(const QString& line)
{
    // Group 1 is quoted text without its quotes and group 2 a run of non-spaces; for example,
    // `text 0 0 10 "Hi there"` splits into text, 0, 0, 10 and Hi there.
    static const QRegularExpression word(QStringLiteral(R"re("([^"]*)"|(\S+))re"));
    QStringList out;
    for (auto it = word.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        // Group 1 is null when the unquoted alternative matched, which is how the two kinds of
        // word are told apart.
        out << (m.captured(1).isNull() ? m.captured(2) : m.captured(1));
    }
    return out;
}

} // namespace

bool CadLibrary::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The error names the path and the system's reason; nothing is read, and shapes from
        // earlier reads stay.
        m_errors << QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return read(file);
}

CadLibrary CadLibrary::fromText(const QString& text)
{
    CadLibrary library;
    // The text goes through an in-memory buffer so that strings and files share one reader; parse
    // errors stay readable through the returned library's errors().
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    library.read(buffer);
    return library;
}

bool CadLibrary::read(QIODevice& device)
{
    QTextStream in(&device);
    in.setEncoding(QStringConverter::Utf8);
    // Points into m_shapes and is taken again right after each append, so it never refers to
    // storage from before that append.
    LibraryShape* current = nullptr;
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNo;
        // Skipped lines are still counted, so the line numbers in errors match the source text.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        auto fail = [&](const QString& why) {
            m_errors << QStringLiteral("line %1: %2").arg(lineNo).arg(why);
        };
        // A shape with a name that is already used is kept too, but find only ever returns the
        // first one.
        if (line.startsWith(QLatin1String("shape "))) {
            m_shapes.append({line.mid(6).trimmed(), {}});
            current = &m_shapes.last();
            continue;
        }
        // Without an "end", the next "shape" line simply opens a new shape. A primitive after
        // "end" is reported as outside a shape.
        if (line == QLatin1String("end")) {
            current = nullptr;
            continue;
        }
        if (!current) {
            fail(QStringLiteral("outside a shape"));
            continue;
        }
        QStringList w = words(line);
        const QString verb = w.takeFirst();
        LibraryPrimitive p;
        // Trailing "fill #rrggbb" and "pen #rrggbb" options.
        for (const QString& option : {QStringLiteral("fill"), QStringLiteral("pen")}) {
            // Each option may stand anywhere after the verb and only its first occurrence is used.
            // For example, "rect 0 0 10 5 fill #ff0000" leaves the numbers 0 0 10 5. A colour name
            // QColor cannot read gives an invalid colour, not an error.
            const int at = int(w.indexOf(option));
            if (at >= 0 && at + 1 < w.size()) {
                const QColor c(w[at + 1]);
                (option == QLatin1String("fill") ? p.fill : p.pen) = c;
                w.remove(at, 2);
            }
        }
        if (verb == QLatin1String("text")) {
            bool okX = false, okY = false, okH = false;
            // Needs x, y, height and the text; words after the fourth are ignored.
            if (w.size() < 4) {
                fail(QStringLiteral("text needs x y height \"text\""));
                continue;
            }
            const double x = w[0].toDouble(&okX), y = w[1].toDouble(&okY);
            p.textHeight = w[2].toDouble(&okH);
            if (!okX || !okY || !okH) {
                fail(QStringLiteral("text position or height is not a number"));
                continue;
            }
            p.kind = ShapeKind::Text;
            p.points << QPointF(x, y);
            p.text = w[3];
            current->primitives << p;
            continue;
        }
        QList<double> numbers;
        bool allNumbers = true;
        for (const QString& n : std::as_const(w)) {
            bool ok = false;
            numbers << n.toDouble(&ok);
            allNumbers = allNumbers && ok;
        }
        if (!allNumbers) {
            fail(QStringLiteral("%1: a coordinate is not a number").arg(verb));
            continue;
        }
        // Two opposite corners in either order: "rect 10 5 0 0" gives the same rectangle as "rect
        // 0 0 10 5".
        if (verb == QLatin1String("rect") && numbers.size() == 4) {
            p.kind = ShapeKind::Rectangle;
            p.points = QPolygonF(
                QRectF(QPointF(numbers[0], numbers[1]), QPointF(numbers[2], numbers[3])).normalized());
        } else if (verb == QLatin1String("ellipse") && numbers.size() == 4) {
            // Centre and radii: "ellipse 5 5 2 1" becomes the rectangle from (3, 4) with size 4 by
            // 2.
            p.kind = ShapeKind::Ellipse;
            p.points = QPolygonF(
                QRectF(numbers[0] - numbers[2], numbers[1] - numbers[3], 2 * numbers[2], 2 * numbers[3]));
        } else if ((verb == QLatin1String("line") || verb == QLatin1String("polygon")) &&
                   numbers.size() >= 4 && numbers.size() % 2 == 0) {
            p.kind = verb == QLatin1String("line") ? ShapeKind::Line : ShapeKind::Polygon;
            for (int i = 0; i + 1 < numbers.size(); i += 2)
                p.points << QPointF(numbers[i], numbers[i + 1]);
        } else {
            fail(QStringLiteral("unknown or incomplete primitive \"%1\"").arg(verb));
            continue;
        }
        current->primitives << p;
    }
    // True only when no error was ever recorded in this library, earlier reads included.
    return m_errors.isEmpty();
}

const LibraryShape* CadLibrary::find(const QString& name) const
{
    // A linear search that returns the first shape with the name.
    for (const LibraryShape& s : m_shapes)
        if (s.name == name)
            return &s;
    return nullptr;
}

QImage CadLibrary::preview(const QString& name, int size, const QColor& background) const
{
    const LibraryShape* shape = find(name);
    return shape ? preview(*shape, size, background) : QImage();
}

QImage CadLibrary::preview(const LibraryShape& shape, int size, const QColor& background)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // Filled before any check, so an empty shape still gives a picture of the background.
    image.fill(background);
    auto textFont = [](const LibraryPrimitive& p) {
        QFont f;
        // The pixel size is at least 1, so heights below 1 still give a usable font.
        f.setPixelSize(std::max(1, int(p.textHeight)));
        return f;
    };
    QRectF bounds;
    for (const LibraryPrimitive& p : shape.primitives)
        bounds |= p.kind == ShapeKind::Text
                      ? QRectF(p.points.value(0),
                               QSizeF(QFontMetricsF(textFont(p)).horizontalAdvance(p.text), p.textHeight))
                      : p.points.boundingRect();
    // Empty means zero width or zero height, and then the plain background is returned.
    if (bounds.isEmpty())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The whole shape, its proportions kept, one pixel inside the edge.
    const double scale = (size - 2) / std::max(bounds.width(), bounds.height());
    // The translations apply in reverse order: the bounds' centre moves to the origin, is scaled,
    // then moves to the image centre.
    painter.translate(size / 2.0, size / 2.0);
    painter.scale(scale, scale);
    painter.translate(-bounds.center());
    for (const LibraryPrimitive& p : shape.primitives) {
        // Width 0 is a cosmetic pen: one pixel wide whatever the scale.
        painter.setPen(QPen(p.pen, 0));
        painter.setBrush(p.fill);
        switch (p.kind) {
        case ShapeKind::Line:
            painter.drawPolyline(p.points);
            break;
        case ShapeKind::Ellipse:
            painter.drawEllipse(p.points.boundingRect());
            break;
        case ShapeKind::Text:
            painter.setFont(textFont(p));
            // The box is twice the bounds' width and 1.4 times the text height, so the text is not
            // clipped; it is vertically centred.
            painter.drawText(QRectF(p.points.value(0), QSizeF(bounds.width() * 2, p.textHeight * 1.4)),
                             Qt::AlignLeft | Qt::AlignVCenter, p.text);
            break;
        // Rectangles and polygons, the only other kinds read produces.
        default:
            painter.drawPolygon(p.points);
            break;
        }
    }
    return image;
}

QStringList CadLibrary::names() const
{
    QStringList list;
    for (const LibraryShape& s : m_shapes)
        list << s.name;
    return list;
}

} // namespace boxcraft::cad
