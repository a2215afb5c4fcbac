#include "DrawnSheet.h"

#include "Dxf.h"
#include "common/UserFile.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>

namespace boxcraft::drw {

namespace {
// Around the drawing on a page, millimetres.
constexpr double kMargin = 5;
} // namespace

DrawnSheet::DrawnSheet(const QString& libraryFolder) : m_libraries(libraryFolder), m_builder(m_libraries)
{
    // The title-block library names the styles every sheet uses; it is read at once.
    m_painter.setStyles(m_libraries.styles());
    m_styleCount = m_libraries.styles().size();
}

void DrawnSheet::adopt(DrawnObject object)
{
    // The inserts of one block share its entities, and so its plan.
    std::shared_ptr<const PaintPlan>& plan = m_plans[object.entities.get()];
    if (!plan)
        plan = planPainting(*object.entities);
    m_objects.append(std::move(object));
}

const DrawnObject& DrawnSheet::draw(const TRecDrawObject& record)
{
    adopt(m_builder.build(record));
    // A library read for this object may have brought text styles.
    if (m_libraries.styles().size() != m_styleCount) {
        m_styleCount = m_libraries.styles().size();
        m_painter.setStyles(m_libraries.styles());
    }
    return m_objects.constLast();
}

const DrawnObject& DrawnSheet::add(DrawnObject object, const QHash<QString, TextStyle>& styles)
{
    if (!styles.isEmpty()) {
        m_libraries.mergeStyles(styles);
        m_styleCount = m_libraries.styles().size();
        m_painter.setStyles(m_libraries.styles());
    }
    adopt(std::move(object));
    return m_objects.constLast();
}

void DrawnSheet::clear()
{
    m_objects.clear();
    m_plans.clear();
}

int DrawnSheet::placeholderCount() const
{
    return int(std::count_if(m_objects.cbegin(), m_objects.cend(),
                             [](const DrawnObject& o) { return o.placeholder; }));
}

std::shared_ptr<const PaintPlan> DrawnSheet::plan(const DrawnObject& object) const
{
    return m_plans.value(object.entities.get());
}

QRectF DrawnSheet::bounds() const
{
    QRectF r;
    for (const DrawnObject& o : m_objects)
        r = r.isNull() ? o.bounds : r.united(o.bounds);
    return r;
}

void DrawnSheet::paintObject(QPainter& painter, const DrawnObject& object) const
{
    const std::shared_ptr<const PaintPlan> plan = this->plan(object);
    if (!plan)
        return;
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(object.transform * world);
    m_painter.paint(painter, *plan, object.unitScale);
    painter.setWorldTransform(world);
}

void DrawnSheet::paint(QPainter& painter, const QRectF& target) const
{
    const QRectF sheet = bounds().adjusted(-kMargin, -kMargin, kMargin, kMargin);
    if (m_objects.isEmpty() || target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(target, Qt::IntersectClip);
    const double k = std::min(target.width() / sheet.width(), target.height() / sheet.height());
    // Drawing coordinates have Y up: the sheet's upper left corner (left, largest Y) lands on the
    // upper left corner of the sheet's place, centred in the target.
    const QPointF corner(target.center().x() - sheet.width() * k / 2,
                         target.center().y() - sheet.height() * k / 2);
    painter.setWorldTransform(
        QTransform(k, 0, 0, -k, corner.x() - sheet.left() * k, corner.y() + sheet.bottom() * k), true);
    painter.fillRect(sheet, Qt::white);
    for (const DrawnObject& o : m_objects)
        paintObject(painter, o);
    painter.restore();
}

bool DrawnSheet::writePdf(QIODevice& out, const QString& title) const
{
    const QRectF sheet = bounds().adjusted(-kMargin, -kMargin, kMargin, kMargin);
    if (m_objects.isEmpty())
        return false;
    QPdfWriter pdf(&out);
    pdf.setCreator(QStringLiteral("drw"));
    pdf.setTitle(title);
    // The page is the drawing at full size: a sheet prints 1:1 in millimetres.
    pdf.setPageSize(QPageSize(sheet.size(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(600);
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    paint(painter, QRectF(0, 0, pdf.width(), pdf.height()));
    return painter.end();
}

bool DrawnSheet::writeSvg(QIODevice& out, const QString& title) const
{
    const QRectF sheet = bounds().adjusted(-kMargin, -kMargin, kMargin, kMargin);
    if (m_objects.isEmpty())
        return false;
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setTitle(title);
    // One user unit per tenth of a millimetre, the size in millimetres.
    const QRectF units(0, 0, sheet.width() * 10, sheet.height() * 10);
    svg.setSize(units.size().toSize());
    svg.setViewBox(units);
    svg.setResolution(254);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    paint(painter, units);
    return painter.end();
}

bool DrawnSheet::writeDxf(QIODevice& out) const
{
    QList<Entity> model;
    for (const DrawnObject& o : m_objects)
        for (const Entity& e : *o.entities)
            model.append(transformed(e, o.transform));
    return drw::writeDxf(out, {}, model, m_painter.styles().values());
}

bool DrawnSheet::write(QIODevice& out, SheetFormat format, const QString& title) const
{
    switch (format) {
    case SheetFormat::Pdf:
        return writePdf(out, title);
    case SheetFormat::Svg:
        return writeSvg(out, title);
    case SheetFormat::Dxf:
        return writeDxf(out);
    }
    return false;
}

bool DrawnSheet::save(const QString& path, SheetFormat format, QString* error) const
{
    // Written into memory first: a drawing that cannot be made leaves the file as it was.
    const QString title = QFileInfo(path).completeBaseName();
    return writeUserFile(
        path, [&](QIODevice& out) { return write(out, format, title); }, error);
}

SheetFormat DrawnSheet::formatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"svg")
        return SheetFormat::Svg;
    if (suffix == u"dxf")
        return SheetFormat::Dxf;
    return SheetFormat::Pdf;
}

} // namespace boxcraft::drw
