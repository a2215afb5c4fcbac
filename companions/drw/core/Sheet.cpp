/*
 * Turns draw-object records into DrawnObjects, choosing by nType. Dimension lines, leader notes,
 * texts and straight lines are built here as entities in drawing coordinates with an identity
 * transform. Every other kind, and a 300 or 400 that names a block, goes to block, which looks the
 * block up through BlockLibraries and places it with a translate, rotate and scale transform. When
 * the lookup fails, placeholder draws a dashed labelled box under the same kind of transform.
 * BlockLibraries opens each library once, merges its text styles as it opens, and caches block
 * entity lists so that repeated inserts share one list.
 */
#include "Sheet.h"

#include <QDir>
#include <QtMath>

namespace boxcraft::drw {

namespace {

// Bounds on what a draw object may ask for: a drawing is a few metres at most; beyond these
// values a number is a fault of the sender, clamped so that painting stays finite and fast.
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxSize = 1e5;
constexpr double kMaxScale = 1e3;
// This caps the number of terminals repeated in one terminal group.
constexpr int kMaxRepeat = 500;

double coord(long double v)
{
    return std::clamp(double(v), -kMaxCoordinate, kMaxCoordinate);
}
double size(long double v)
{
    return std::clamp(double(v), -kMaxSize, kMaxSize);
}
double scaleOf(const TRecDrawObject& r)
{
    const double s = std::abs(double(r.nScale));
    // Negative scales draw as positive. Magnitudes up to 1e-6 count as 1, and those above 1000 are
    // capped at 1000.
    return s > 1e-6 ? std::min(s, kMaxScale) : 1.0; // 0 means unscaled
}
double degrees(long double radians)
{
    // The clamp is applied in radians, before conversion. fmod keeps the sign, so 7π/2 gives 270
    // and −π/2 gives −90.
    return std::fmod(qRadiansToDegrees(double(std::clamp(radians, -1e6L, 1e6L))), 360.0);
}
QPointF point(const TPointExtended& p)
{
    return {coord(p.X), coord(p.Y)};
}

Entity line(QPointF a, QPointF b, const QString& layer = QStringLiteral("THIN"))
{
    Entity e;
    e.type = Entity::Line;
    e.layer = layer;
    e.p1 = a;
    e.p2 = b;
    return e;
}

Entity text(const QString& s, QPointF at, double height, int align, double rotation = 0,
            const QString& style = QStringLiteral("BOXCRAFT_ISO"))
{
    Entity e;
    e.type = Entity::Text;
    e.layer = QStringLiteral("TEXT");
    e.text = s;
    e.p1 = at;
    e.height = height;
    e.align = align;
    e.rotation = rotation;
    e.style = style;
    return e;
}

// An open arrowhead of 3 mm at `tip`, pointing along `direction` (unit vector).
void arrow(QList<Entity>& out, QPointF tip, QPointF direction, double s)
{
    const double length = 3 * s;
    const QPointF back = -direction * length;
    // The strokes run back along the direction and sideways by 0.27 of the length, so at s = 1
    // each ends 3 mm behind the tip and 0.81 mm to one side.
    const QPointF side(-direction.y() * length * 0.27, direction.x() * length * 0.27);
    out.append(line(tip, tip + back + side, QStringLiteral("DIM")));
    out.append(line(tip, tip + back - side, QStringLiteral("DIM")));
}

QString measured(double distance)
{
    // The value is rounded to 0.1 mm, and the 'g' format drops trailing zeros: −123.456 gives
    // "123.5" and 40.0 gives "40".
    return QString::number(std::round(std::abs(distance) * 10) / 10, 'g', 10);
}

bool plainFileName(const QString& name)
{
    // Rejecting empty names, both separators, "." and ".." and NUL keeps the path inside m_folder.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." &&
           name != u".." && !name.contains(QChar(0));
}

} // namespace

BlockLibraries::BlockLibraries(QString folder) : m_folder(std::move(folder)) {}

DxfBlockLibrary* BlockLibraries::library(const QString& file, QString* why)
{
    // why is written without a check, so callers must pass a non-null pointer.
    if (!plainFileName(file)) {
        *why = QStringLiteral("library name not allowed");
        return nullptr;
    }
    // The key is lower-cased, so "Boxes35.dxf" and "boxes35.dxf" share one entry; the file opened
    // is the spelling asked first.
    const QString key = file.toLower();
    auto it = m_libraries.find(key);
    if (it == m_libraries.end()) {
        auto library = std::make_shared<DxfBlockLibrary>(m_folder + u'/' + file);
        // Styles are taken when a library is first opened, and a style of the same name from a
        // later library overwrites the earlier one.
        for (auto s = library->styles().cbegin(); s != library->styles().cend(); ++s)
            m_styles.insert(s.key(), s.value());
        // A library is cached even when its error() is set, so later requests get the same failure
        // without constructing it again.
        it = m_libraries.insert(key, library);
    }
    if (!(*it)->error().isEmpty()) {
        *why = QStringLiteral("library %1 missing").arg(file);
        return nullptr;
    }
    return it->get();
}

const Block* BlockLibraries::find(const QString& file, const QString& block, QString* why)
{
    DxfBlockLibrary* library = this->library(file, why);
    if (!library)
        return nullptr;
    // An empty block name is reported as missing without asking the library.
    const Block* b = block.isEmpty() ? nullptr : library->block(block);
    if (!b)
        *why = QStringLiteral("no block %1 in %2").arg(block, file);
    return b;
}

const QHash<QString, TextStyle>& BlockLibraries::styles()
{
    // The flag is set before reading, so the title-block library is requested only once. If that
    // library fails, m_styles holds only what other libraries brought.
    if (!m_stylesRead) {
        m_stylesRead = true;
        QString ignored;
        library(QStringLiteral("box_options.dxf"), &ignored);
    }
    return m_styles;
}

DrawnObject SheetBuilder::own(const TRecDrawObject& r, QList<Entity> entities)
{
    DrawnObject d;
    d.id = r.nId;
    d.kind = r.nType;
    d.name = r.sName;
    // Bounds are taken before the list moves into the shared pointer. The transform stays
    // identity, because these entities are already in drawing coordinates.
    d.bounds = entitiesBounds(entities);
    d.entities = std::make_shared<const QList<Entity>>(std::move(entities));
    return d;
}

DrawnObject SheetBuilder::build(const TRecDrawObject& r)
{
    // Here s sizes only the decorations (overshoot, arrows, text, dot, shelf); the measured points
    // and distances are not scaled.
    const double s = scaleOf(r);
    const QPointF p = point(r.cPoint);
    switch (r.nType) {
    case 300:
        // A dimension that names a block falls through to block().
        if (!r.sTemplate.isEmpty())
            break;
        {
            // Dimension line: extension lines from both points to the line at nOffset (plus 2 mm
            // beyond it), the line with an arrow at each end, the text above it ("<>" = measured).
            const QPointF a = point(r.cPoint), b = point(r.cPoint1);
            const double o = std::clamp(r.nOffset, -kMaxCoordinate, kMaxCoordinate);
            QList<Entity> e;
            QPointF da, db;
            double length = 0, rotation = 0;
            // When bValue1 is true the dimension is horizontal, with its line at y = o; otherwise
            // it is vertical, at x = o.
            if (r.bValue1) {
                da = {a.x(), o};
                db = {b.x(), o};
                length = b.x() - a.x();
                // Extension lines overshoot on the side away from the points. With a.y = 0, b.y =
                // 10, o = 20 and s = 1, over is +2 and the lines end at y = 22.
                const double over = o >= std::max(a.y(), b.y()) ? 2 * s : -2 * s;
                e.append(line(a, da + QPointF(0, over), QStringLiteral("DIM")));
                e.append(line(b, db + QPointF(0, over), QStringLiteral("DIM")));
            } else {
                da = {o, a.y()};
                db = {o, b.y()};
                length = b.y() - a.y();
                rotation = 90;
                const double over = o >= std::max(a.x(), b.x()) ? 2 * s : -2 * s;
                e.append(line(a, da + QPointF(over, 0), QStringLiteral("DIM")));
                e.append(line(b, db + QPointF(over, 0), QStringLiteral("DIM")));
            }
            e.append(line(da, db, QStringLiteral("DIM")));
            // The max() avoids dividing by zero when da equals db; arrows are then skipped.
            const QPointF dir = (db - da) / std::max(1e-9, std::hypot((db - da).x(), (db - da).y()));
            if (std::abs(length) > 1e-9) {
                arrow(e, da, -dir, s);
                arrow(e, db, dir, s);
            }
            // "<>" in the first string value becomes the rounded distance, so "<> mm" with a
            // length of −45.04 becomes "45 mm".
            QString label = r.strValue[0];
            label.replace(QStringLiteral("<>"), measured(length));
            const QPointF mid = (da + db) / 2;
            const QPointF lift = r.bValue1 ? QPointF(0, 1 * s) : QPointF(-1 * s, 0);
            // Attachment 8 is bottom centre, so the text sits just above the line. A vertical
            // dimension's text is turned 90° and lifted to the left.
            e.append(text(label, mid + lift, 3.5 * s, 8, rotation));
            return own(r, e);
        }
    case 321: {
        // Leader note: a dot on the point, the leader along nAngle (radius nHeight), a shelf of
        // 12 mm and the two texts above and below it. The leader's length is where the note
        // points from, in the drawing's millimetres; the scale sizes the dot, shelf and texts, so
        // that they stay readable on paper without the leader reaching out of its view.
        const double radius = std::clamp(double(r.nHeight), 0.0, kMaxSize);
        // nAngle is used directly as radians here and at 443, not passed through degrees().
        const double a = double(std::clamp(r.nAngle, -1e6L, 1e6L));
        const QPointF end = p + QPointF(std::cos(a), std::sin(a)) * radius;
        // The shelf runs right when the leader heads right (cos ≥ 0) and left otherwise, and the
        // texts centre on its midpoint.
        const double shelf = (std::cos(a) >= 0 ? 12 : -12) * s;
        QList<Entity> e;
        Entity dot;
        dot.type = Entity::Circle;
        dot.layer = QStringLiteral("THIN");
        dot.p1 = p;
        dot.radius = 0.6 * s;
        e.append(dot);
        e.append(line(p, end));
        e.append(line(end, end + QPointF(shelf, 0)));
        const QPointF textAt = end + QPointF(shelf / 2, 0);
        if (!r.sName.isEmpty())
            e.append(text(r.sName, textAt + QPointF(0, 1 * s), 3 * s, 8, 0, QStringLiteral("_PM__CAL_090")));
        if (!r.strMark.isEmpty())
            e.append(
                text(r.strMark, textAt - QPointF(0, 1 * s), 2 * s, 2, 0, QStringLiteral("_PM__CAL_090")));
        return own(r, e);
    }
    case 400:
        if (!r.sTemplate.isEmpty())
            break;
        {
            // nCount carries the attachment, and values outside 0..9 become 0. An empty first
            // string value selects the "STANDARD" style.
            Entity t = text(r.sName, p, std::clamp(double(r.nHeight), 0.0, kMaxSize) * s,
                            r.nCount >= 0 && r.nCount <= 9 ? r.nCount : 0, degrees(r.nAngle),
                            r.strValue[0].isEmpty() ? QStringLiteral("STANDARD") : r.strValue[0]);
            t.wrapWidth = std::clamp(double(r.nWidth), 0.0, kMaxSize) * s;
            t.color = r.nColor;
            DrawnObject d = own(r, {t});
            return d;
        }
    case 1001: {
        const double length = size(r.nHeight) * s;
        const double a = double(std::clamp(r.nAngle, -1e6L, 1e6L));
        return own(r, {line(p, p + QPointF(std::cos(a), std::sin(a)) * length)});
    }
    default:
        break;
    }
    return block(r);
}

DrawnObject SheetBuilder::block(const TRecDrawObject& r)
{
    // An empty template file lets BlockLibraryForType choose the library by kind.
    const QString file = r.sTemplateFile.isEmpty() ? BlockLibraryForType(r.nType) : r.sTemplateFile;
    QString why;
    const Block* b = m_libraries.find(file, r.sTemplate, &why);
    if (!b)
        return placeholder(r, why);

    // The cache key is the lower-case file, a newline and the upper-case block name.
    const QString key = file.toLower() + u'\n' + r.sTemplate.toUpper();
    auto shared = m_libraries.m_shared.value(key);
    if (!shared) {
        shared = std::make_shared<const QList<Entity>>(b->entities);
        m_libraries.m_shared.insert(key, shared);
    }
    const double s = scaleOf(r);
    QTransform t;
    t.translate(coord(r.cPoint.X), coord(r.cPoint.Y));
    t.rotate(degrees(r.nAngle));
    // QTransform applies these to points in reverse order: scale first, then rotate about the
    // insertion point, then move to it.
    t.scale(s, s);

    DrawnObject d;
    d.id = r.nId;
    d.kind = r.nType;
    d.name = r.sName;
    d.unitScale = s;
    const double width = std::clamp(double(r.nWidth), 0.0, kMaxSize);
    // DIN rails and busbars have the length of the object: their block is stretched along X.
    const bool stretched =
        (r.nType == 10 || (r.nType >= 600 && r.nType <= 607)) && width > 0 && b->bounds.right() > 1e-6;
    // A terminal group is one block per terminal, side by side, each nWidth wide.
    const int repeat = r.nType == 1 && width > 0 ? std::clamp(r.nCount, 1, kMaxRepeat) : 1;
    if (stretched || repeat > 1) {
        QList<Entity> entities;
        for (int i = 0; i < repeat; ++i) {
            QTransform local;
            local.translate(i * width, 0);
            if (stretched)
                local.scale(width / b->bounds.right(), 1);
            for (const Entity& e : b->entities)
                entities.append(transformed(e, local));
        }
        // A stretched or repeated list belongs to this object alone and is not stored in m_shared.
        shared = std::make_shared<const QList<Entity>>(std::move(entities));
    }
    d.entities = shared;
    d.transform = t;
    // A plain insert uses the block's stored bounds, and a rebuilt list uses fresh bounds; either
    // is then mapped by t.
    d.bounds = t.mapRect(stretched || repeat > 1 ? entitiesBounds(*shared) : b->bounds);
    return d;
}

DrawnObject SheetBuilder::placeholder(const TRecDrawObject& r, const QString& reason)
{
    // Widths and heights at or below zero default to 40 and 20.
    const double w = r.nWidth > 0 ? std::min(double(r.nWidth), kMaxSize) : 40;
    const double h = r.nHeight > 0 ? std::min(double(r.nHeight), kMaxSize) : 20;
    // Title blocks hang from their top-left corner; everything else stands centred on its point.
    const QRectF box = r.nType == 310 ? QRectF(0, -h, w, h) : QRectF(-w / 2, -h / 2, w, h);
    Entity frame;
    frame.type = Entity::Polyline;
    frame.layer = QStringLiteral("PLACEHOLDER");
    frame.lineKind = LineKind::Hidden;
    frame.color = 1;
    frame.closed = true;
    frame.points = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    QString label = r.sTemplate.isEmpty() ? r.sName : r.sTemplate;
    if (label.isEmpty())
        label = QStringLiteral("kind %1").arg(r.nType);
    Entity name = text(label, box.center(),
                       std::clamp(std::min(h / 4, w / std::max<qsizetype>(4, label.size())), 0.5, 5.0), 5);
    name.color = 1;
    DrawnObject d = own(r, {frame, name});
    const double s = scaleOf(r);
    QTransform t;
    t.translate(coord(r.cPoint.X), coord(r.cPoint.Y));
    t.rotate(degrees(r.nAngle));
    t.scale(s, s);
    d.transform = t;
    d.unitScale = s;
    // own measured the bounds in own coordinates, so they are mapped here to match the transform.
    d.bounds = t.mapRect(d.bounds);
    d.placeholder = true;
    d.reason = reason;
    return d;
}

} // namespace boxcraft::drw
