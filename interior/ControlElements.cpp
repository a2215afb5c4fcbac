/*
 * Lays control elements out on a grid of places on the enclosure lid and keeps three things in
 * step: the shapes on the LidCanvas, the element rows of the working set, and the global grid size
 * gCEGridSize. An element row holds its place row in N_VALUE_1, its column in N_VALUE_2, its x
 * position in mm in N_VALUE_3 and its cover shape in N_VALUE_4. A change runs in one ActionScope:
 * the rows change, GetSizesToFitCE recomputes positions and grid size, and
 * AddDinRailsToSpecificationCE keeps one rail per occupied row. A failed commit leaves no shape
 * without its row and restores the grid size; afterwards afterChange shows the rails and the lid
 * plate. redrawLid rebuilds the element shapes from the rows.
 */
#include "interior/ControlElements.h"

#include "configuration/AppState.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

namespace boxcraft {

namespace {

// Place (i, j) has its centre at (100 + 100·(j - 1), 120 + 150·(i - 1)) canvas units, so place (2,
// 3) sits at (300, 270).
constexpr double kFirstColumnX = 100;
constexpr double kColumnPitchUnits = 100;
constexpr double kFirstRowY = 120;
constexpr double kRowPitchUnits = 150;
// Canvas units per millimetre.
constexpr double kUnitsPerMm = 2;
// The DIN rail type whose first catalogue row carries the elements' contact blocks.
constexpr int kElementRailType = 1;

// This is an inclusive range of element types, and the element-row queries here add it as their
// filter.
const QString kElementRows = QStringLiteral("N_TYPE BETWEEN 100 AND 400");

} // namespace

void TCEPlaces::reset()
{
    // Indices run from 1, as elsewhere in the grid, while the array itself is 0-based.
    for (int i = 1; i <= kRows; ++i)
        for (int j = 1; j <= kColumns; ++j)
            m_points[i - 1][j - 1] =
                QPointF(kFirstColumnX + kColumnPitchUnits * (j - 1), kFirstRowY + kRowPitchUnits * (i - 1));
}

// Moves every place sideways by dx units; reset puts them back.
void TCEPlaces::shift(double dx)
{
    for (auto& row : m_points)
        for (QPointF& p : row)
            p.rx() += dx;
}

CEPlace TCEPlaces::NearestCEPlace(const QPointF& point) const
{
    // best.row stays 0 until a place is taken, so the first place checked is always taken. From
    // point (160, 120), place (1, 1) is 60 away and (1, 2) is 40, so column 2 wins.
    CEPlace best;
    double bestDistance = 0;
    for (int i = 1; i <= kRows; ++i)
        for (int j = 1; j <= kColumns; ++j) {
            const QPointF d = at(i, j) - point;
            const double distance = std::hypot(d.x(), d.y());
            // Strictly nearer only: a tie keeps the place met first.
            if (best.row == 0 || distance < bestDistance) {
                best = {i, j, at(i, j)};
                bestDistance = distance;
            }
        }
    return best;
}

ControlElements::ControlElements(TDM& dm, AppState& state) : m_dm(dm), m_state(state) {}

QList<FamilyMember> ControlElements::familyMembers(int familyId) const
{
    QList<FamilyMember> members;
    if (!m_dm.isConnected())
        return members;
    // Only the leaf components of the family are read, in id order. The record indexes below
    // follow this SELECT's column order.
    const QList<QSqlRecord> rows = m_dm.records(
        QStringLiteral("SELECT N_COMPONENT_ID, VC_NAME, VC_NAME_RUS, VC_IMG_NAME_UP, VC_IMG_NAME_DOWN, "
                       "VC_TEMPLATE_NAME, N_TYPE, VC_OWNER_CODE FROM C_COMPONENTS "
                       "WHERE N_PARENT_ID = :FAMILY AND N_HAS_CHILD = 0 ORDER BY N_COMPONENT_ID"),
        {{QStringLiteral("FAMILY"), familyId}});
    for (const QSqlRecord& r : rows) {
        FamilyMember m;
        TNodeDetails& d = m.details;
        d.nId = r.value(0).toInt();
        // The image index is the member's position in the returned list, counting from 0.
        d.nImageIndex = int(members.size());
        d.sName = r.value(1).toString();
        d.sImgUp = r.value(3).toString();
        d.sImgDown = r.value(4).toString();
        d.sTemplate = r.value(5).toString();
        d.nType = r.value(6).toInt();
        d.sOrderNo = r.value(7).toString();
        const QString russian = r.value(2).toString();
        // The VC_NAME_RUS name is shown only when CurrentLanguage is 1 and the name is not empty;
        // details keep VC_NAME either way.
        m.shownName = m_state.CurrentLanguage == 1 && !russian.isEmpty() ? russian : d.sName;
        members << m;
    }
    return members;
}

double ControlElements::CERowCentreOffset(int row, int rows)
{
    // The offset is positive for rows above the middle. With 3 rows, row 1 gives +kRowPitch, row 2
    // gives 0 and row 3 gives -kRowPitch; with 4 rows, row 1 gives 1.5·kRowPitch.
    const double c = (rows - 1) / 2.0;
    return (c - (row - 1)) * kRowPitch;
}

LidSize ControlElements::GetSizesToFitCE()
{
    // Half the column pitch of the places, in millimetres: 100 units apart at 2 units per mm.
    const double p = (gCEPlaces.at(1, 2).x() - gCEPlaces.at(1, 1).x()) / 2;
    const int left = m_state.spaces.left, right = m_state.spaces.right;
    int cmax = 0, rmax = 0;
    MemTable* chosen = m_dm.interior().MemTableEhChoosenCE;
    if (m_dm.isConnected() && chosen->refresh()) {
        ActionScope action = m_dm.action();
        // The loop stops at the first failure inside the action.
        for (int row = 0; row < chosen->count() && action.ok(); ++row) {
            const int column = chosen->value(row, wt::N_VALUE_2).toInt();
            cmax = std::max(cmax, column);
            rmax = std::max(rmax, chosen->value(row, wt::N_VALUE_1).toInt());
            // Column 3 with a left space of 10 and p = 50 gives 2·50 + 40 = 140 mm.
            const double x = (column - 1) * p + (left + 30);
            // Only a position that moved is written again.
            if (chosen->value(row, wt::N_VALUE_3).toDouble() != x) {
                QSqlRecord r = chosen->record(row);
                r.setValue(wt::N_VALUE_3, x);
                chosen->updateRecord(row, r);
            }
        }
        action.commit();
    }
    // The largest column and row over the rows read; 0 and 0 when there are none or the table
    // cannot be read. FillCEArray and lidPlate rely on this value.
    gCEGridSize = QPoint(cmax, rmax);
    // With 3 columns, 2 rows, spaces of 10 and 10, and p = 50, the width is 10 + 10 + 50 + 100 =
    // 170 mm and the height is kRowPitch + 100.
    return {int(std::lround(left + right + 50 + (cmax - 1) * p)), (rmax - 1) * int(kRowPitch) + 100};
}

QList<int> ControlElements::occupiedRows() const
{
    QList<int> rows;
    if (!m_dm.isConnected())
        return rows;
    // N_VALUE_1 is cast to an integer. Rows outside 1..kRows are left out, and the rest come
    // sorted, each once.
    for (const QVariant& v : m_dm.column(QStringLiteral("SELECT DISTINCT CAST(N_VALUE_1 AS INTEGER) FROM "
                                                        "VIRT_CHOOSEN_ITEMS WHERE ") +
                                         kElementRows + QStringLiteral(" ORDER BY 1")))
        if (v.toInt() >= 1 && v.toInt() <= TCEPlaces::kRows)
            rows << v.toInt();
    return rows;
}

bool ControlElements::AddDinRailsToSpecificationCE()
{
    // This also refreshes m_occupied, which afterChange uses to show the rails.
    m_occupied = occupiedRows();
    const int rails = int(m_occupied.size());
    // A rail row that is already right stays: rewriting it would only number the legend again.
    const QVariantList counts =
        m_dm.column(QStringLiteral("SELECT N_COUNT FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = :T"),
                    {{QStringLiteral("T"), int(wt::DinRail)}});
    // One rail is needed per occupied row: elements in rows 1 and 3 need a single rail row with
    // N_COUNT 2, and no elements need no rail row at all.
    if (rails == 0 ? counts.isEmpty() : counts.size() == 1 && counts.first().toInt() == rails)
        return true;
    ActionScope action = m_dm.action();
    // Whether the delete worked is seen through action.ok() below.
    m_dm.execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = :T"),
                 {{QStringLiteral("T"), int(wt::DinRail)}});
    // Without elements no rail is needed: a row with quantity 0 would still be ordered.
    if (rails == 0) {
        m_dm.NumberLegend();
    } else if (action.ok()) {
        const QList<QSqlRecord> types = m_dm.records(
            QStringLiteral("SELECT FIRST 1 VC_NAME, VEXO_CODE FROM DIN_TYPES WHERE N_TYPE_ID = :T"),
            {{QStringLiteral("T"), kElementRailType}});
        // When DIN_TYPES has no row for the type, no rail row is written and the legend is
        // numbered as in the empty case.
        if (!types.isEmpty())
            m_dm.AddOrReplaceItem({.name = types.first().value(0).toString(),
                                   .code = types.first().value(1).toString(),
                                   .count = double(rails),
                                   .type = wt::DinRail,
                                   .owner = 1});
        else
            m_dm.NumberLegend();
    }
    m_dm.RefreshSpecification();
    return action.commit();
}

bool ControlElements::FillCEArray(TCEArray& ar, double lidReferenceY)
{
    // The array is indexed from 1 and emptied first, so a false return leaves each entry empty.
    for (int k = 1; k <= TCEArray::kSize; ++k)
        ar[k] = CEPosition{};
    MemTable* chosen = m_dm.interior().MemTableEhChoosenCE;
    if (!m_dm.isConnected() || !chosen->refresh())
        return false;
    const int rows = gCEGridSize.y();
    for (int k = 1; k <= std::min(chosen->count(), int(TCEArray::kSize)); ++k) {
        ar[k].nX = chosen->value(k - 1, wt::N_VALUE_3).toDouble();
        // X is the mm position GetSizesToFitCE wrote. Y is centred on lidReferenceY over
        // gCEGridSize.y() rows, so GetSizesToFitCE must have run for the current rows. At most
        // kSize rows are read.
        ar[k].nY = lidReferenceY + CERowCentreOffset(chosen->value(k - 1, wt::N_VALUE_1).toInt(), rows);
        ar[k].nRadius = 1.0;
    }
    return true;
}

QString ControlElements::elementAt(int row, int column) const
{
    const QVariantList names =
        m_dm.column(QStringLiteral("SELECT VC_NAME FROM VIRT_CHOOSEN_ITEMS WHERE ") + kElementRows +
                        QStringLiteral(" AND N_VALUE_1 = :R AND N_VALUE_2 = :C"),
                    {{QStringLiteral("R"), row}, {QStringLiteral("C"), column}});
    // Returns the first matching name, or an empty string for a free place.
    return names.isEmpty() ? QString() : names.first().toString();
}

ControlElements::DropResult ControlElements::drop(LidCanvas& canvas, const TNodeDetails& element,
                                                  const QPointF& at)
{
    DropResult result;
    // A null element or a lost connection places nothing: the result keeps its defaults and the
    // chosen list is only read again.
    if (element.nId == 0 || !m_dm.isConnected()) {
        m_dm.interior().MemTableEhChoosenCE->refresh();
        return result;
    }
    result.place = gCEPlaces.NearestCEPlace(at);
    const CEPlace& place = result.place;
    // A place holds one element: a second one would share its hole in the lid.
    result.occupant = elementAt(place.row, place.column);
    if (!result.occupant.isEmpty()) {
        result.outcome = DropOutcome::PlaceTaken;
        return result;
    }

    // Both parts are drawn before the row exists. keyCoverShape links the cover to its interior
    // part now; the row id is added after the commit.
    result.interiorId = canvas.addElementPart(LidCanvas::Part::Interior, element, place.centre);
    result.coverId = canvas.addElementPart(LidCanvas::Part::Cover, element, place.centre);
    const int cover = result.coverId, interior = result.interiorId;
    keyCoverShape(canvas, cover, interior, place, element);

    // GetSizesToFitCE changes the global grid size inside the action, and this copy restores it if
    // the action is not committed.
    const QPoint gridBefore = gCEGridSize;
    LidSize size;
    ActionScope action = m_dm.action();
    // Row and column go to N_VALUE_1 and N_VALUE_2, and the cover shape to N_VALUE_4. N_VALUE_3
    // starts at 0, and GetSizesToFitCE writes the x position into it.
    result.rowId = m_dm.AddOrReplaceItem({.name = element.sName,
                                          .code = element.sOrderNo,
                                          .count = 1,
                                          .type = element.nType,
                                          .value1 = double(place.row),
                                          .owner = 0,
                                          .value2 = double(place.column),
                                          .value3 = 0,
                                          .value4 = double(cover),
                                          .itemId = element.nId,
                                          .value5 = 0});
    // Sizes and rails are recomputed only for a row that was added, inside the same action.
    if (result.rowId > 0) {
        size = GetSizesToFitCE();
        AddDinRailsToSpecificationCE();
    }
    if (result.rowId <= 0 || !action.commit()) {
        // Nothing of the element stays: neither its shapes nor half of its rows.
        canvas.deleteShape(cover);
        canvas.deleteShape(interior);
        result.outcome = DropOutcome::Failed;
        result.rowId = result.coverId = result.interiorId = 0;
        gCEGridSize = gridBefore;
        return result;
    }
    // The shapes are keyed with the row id only once it is committed.
    keyRowOfShapes(canvas, cover, interior, result.rowId);
    result.outcome = DropOutcome::Placed;
    afterChange(canvas, size);
    canvas.deselectAll();
    return result;
}

void ControlElements::keyCoverShape(LidCanvas& canvas, int cover, int interior, const CEPlace& place,
                                    const TNodeDetails& element)
{
    // Only the cover part carries the place and element keys; kChildShapeId leads to the interior
    // part.
    const std::pair<QString, QString> keys[] = {
        {ce::kX, QString::number(place.centre.x())},
        {ce::kY, QString::number(place.centre.y())},
        {ce::kPlaceRow, QString::number(place.row)},
        {ce::kPlaceColumn, QString::number(place.column)},
        {ce::kItemId, QString::number(element.nId)},
        {ce::kName, element.sName},
        {ce::kTemplate, element.sTemplate},
        {ce::kType, QString::number(element.nType)},
        {ce::kChildShapeId, QString::number(interior)},
    };
    for (const auto& [key, value] : keys)
        canvas.setShapeKey(cover, key, value);
}

void ControlElements::keyRowOfShapes(LidCanvas& canvas, int cover, int interior, int rowId)
{
    const QString row = QString::number(rowId);
    // Both parts carry the row id and the interior part names its cover, so deleteComponent finds
    // the pair from either shape.
    canvas.setShapeKey(cover, ce::kId, row);
    canvas.setShapeKey(interior, ce::kId, row);
    canvas.setShapeKey(interior, ce::kParentId, QString::number(cover));
}

bool ControlElements::deleteComponent(LidCanvas& canvas, int shapeId)
{
    // Missing keys read as 0. From the cover, child is the interior part and parent is 0; from the
    // interior part, parent is the cover and child is 0. A shape without kId gives row 0, and no
    // row is deleted.
    const int child = canvas.shapeKey(shapeId, ce::kChildShapeId).toInt();
    const int row = canvas.shapeKey(shapeId, ce::kId).toInt();
    const int parent = canvas.shapeKey(shapeId, ce::kParentId).toInt();
    QList<int> shapes{shapeId};
    for (int id : {child, parent})
        if (id > 0)
            shapes << id;
    return deleteElement(canvas, row, shapes);
}

bool ControlElements::deleteElementRow(LidCanvas& canvas, int rowId, int coverShapeId)
{
    // The shape the row names is its own only while it carries the row's id: the canvas may have
    // been drawn anew since, and the id taken by another shape.
    if (coverShapeId > 0 && canvas.shapeKey(coverShapeId, ce::kId).toInt() == rowId)
        return deleteComponent(canvas, coverShapeId);
    return deleteElement(canvas, rowId, {});
}

bool ControlElements::deleteElement(LidCanvas& canvas, int rowId, const QList<int>& shapeIds)
{
    const QPoint gridBefore = gCEGridSize;
    LidSize size;
    ActionScope action = m_dm.action();
    // With rowId 0, only the positions and rails are recomputed.
    if (rowId > 0)
        m_dm.DeleteItems(DeleteBy::Id, rowId);
    if (action.ok()) {
        size = GetSizesToFitCE();
        AddDinRailsToSpecificationCE();
    }
    // A failed commit leaves the rows and shapes as they were; the shapes go only after their rows
    // are gone.
    if (!action.commit()) {
        gCEGridSize = gridBefore;
        return false;
    }
    for (int id : shapeIds)
        canvas.deleteShape(id);
    m_state.ContentsChanged = true;
    afterChange(canvas, size);
    return true;
}

bool ControlElements::deleteAllComponents(LidCanvas& canvas)
{
    const QPoint gridBefore = gCEGridSize;
    LidSize size;
    ActionScope action = m_dm.action();
    // Rows whose shapes are gone (a rearranged canvas) go as well.
    if (m_dm.execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS WHERE ") + kElementRows) &&
        m_dm.NumberLegend()) {
        // Positions and rails are recomputed only after both the delete and the renumbering
        // worked.
        size = GetSizesToFitCE();
        AddDinRailsToSpecificationCE();
    }
    if (!action.commit()) {
        gCEGridSize = gridBefore;
        return false;
    }
    // Only shapes tagged in the control-element range are removed; other shapes on the canvas
    // stay.
    for (const auto& [id, tag] : canvas.shapes())
        if (tag >= wt::ControlElementFirst && tag <= wt::ControlElementLast)
            canvas.deleteShape(id);
    m_state.ContentsChanged = true;
    m_dm.RefreshSpecification();
    afterChange(canvas, size);
    return true;
}

QStringList ControlElements::redrawLid(LidCanvas& canvas)
{
    QStringList notLaid;
    // The element shapes go first, even when the database is not connected, which then leaves the
    // lid without elements.
    for (const auto& [id, tag] : canvas.shapes())
        if (tag >= wt::ControlElementFirst && tag <= wt::ControlElementLast)
            canvas.deleteShape(id);
    if (!m_dm.isConnected())
        return notLaid;
    // The member's shapes and its family's library come from the catalogue; the row keeps its own
    // name and type, as the drop wrote them.
    const QList<QSqlRecord> rows = m_dm.records(
        QStringLiteral("SELECT v.N_ID, CAST(v.N_VALUE_1 AS INTEGER), CAST(v.N_VALUE_2 AS INTEGER), "
                       "v.N_ITEM_ID, v.VC_NAME, v.N_TYPE, v.VEXO_CODE, c.VC_IMG_NAME_UP, c.VC_IMG_NAME_DOWN, "
                       "c.VC_TEMPLATE_NAME, f.VC_FILE_NAME FROM VIRT_CHOOSEN_ITEMS v "
                       "LEFT JOIN C_COMPONENTS c ON c.N_COMPONENT_ID = v.N_ITEM_ID "
                       "LEFT JOIN C_COMPONENTS f ON f.N_COMPONENT_ID = c.N_PARENT_ID WHERE v.") +
        kElementRows + QStringLiteral(" ORDER BY v.N_ID"));
    QHash<int, int> covers; // row id -> cover shape
    QSet<int> taken;
    for (const QSqlRecord& r : rows) {
        const int row = r.value(1).toInt(), column = r.value(2).toInt();
        TNodeDetails element;
        element.nId = r.value(3).toInt();
        element.sName = r.value(4).toString();
        element.nType = r.value(5).toInt();
        element.sOrderNo = r.value(6).toString();
        element.sImgUp = r.value(7).toString();
        element.sImgDown = r.value(8).toString();
        element.sTemplate = r.value(9).toString();
        // A row off the grid, or a second row at a place already taken, is listed in the returned
        // text and not drawn, and its row stays. Row 2, column 5 is keyed as 205.
        const bool onGrid =
            row >= 1 && row <= TCEPlaces::kRows && column >= 1 && column <= TCEPlaces::kColumns;
        if (!onGrid || taken.contains(row * 100 + column)) {
            notLaid << QStringLiteral("%1 (%2, %3)").arg(element.sName).arg(row).arg(column);
            continue;
        }
        taken.insert(row * 100 + column);
        const CEPlace place{row, column, gCEPlaces.at(row, column)};
        // The family's library comes from the second join, trimmed, and is cleared after the loop.
        canvas.useFamilyLibrary(r.value(10).toString().trimmed());
        // The interior part is drawn first, then the cover, as in drop.
        const int interior = canvas.addElementPart(LidCanvas::Part::Interior, element, place.centre);
        const int cover = canvas.addElementPart(LidCanvas::Part::Cover, element, place.centre);
        keyCoverShape(canvas, cover, interior, place, element);
        keyRowOfShapes(canvas, cover, interior, r.value(0).toInt());
        covers.insert(r.value(0).toInt(), cover);
    }
    canvas.useFamilyLibrary({});

    LidSize size;
    {
        // Only laid rows get their N_VALUE_4 rewritten; rows listed as not laid keep their old
        // value.
        ActionScope action = m_dm.action();
        // A row names its cover part for the grid's selection; the shapes are new.
        for (auto it = covers.cbegin(); it != covers.cend() && action.ok(); ++it)
            m_dm.execute(QStringLiteral("UPDATE VIRT_CHOOSEN_ITEMS SET N_VALUE_4 = :S WHERE N_ID = :ID"),
                         {{QStringLiteral("S"), it.value()}, {QStringLiteral("ID"), it.key()}});
        if (action.ok()) {
            size = GetSizesToFitCE();
            // The rail row is not rewritten here; only m_occupied is refreshed, for afterChange.
            m_occupied = occupiedRows();
        }
        action.commit();
    }
    afterChange(canvas, size);
    canvas.deselectAll();
    return notLaid;
}

void ControlElements::resetLid()
{
    gCEPlaces.reset();
    gCEGridSize = {};
    // No rail is hidden here, so the next afterChange treats each occupied row as new and shows
    // its rail.
    m_railRows.clear();
}

void ControlElements::afterChange(LidCanvas& canvas, const LidSize& size)
{
    // What the canvas shows of the lid follows the rows.
    const QList<int> rows = m_occupied;
    // Rails go from the rows no longer occupied and come to the newly occupied ones: going from
    // rows {1, 2} to {2, 3} hides row 1 and shows row 3.
    for (int row : std::as_const(m_railRows))
        if (!rows.contains(row))
            canvas.showRailBehindRow(row, false);
    for (int row : rows)
        if (!m_railRows.contains(row))
            canvas.showRailBehindRow(row, true);
    m_railRows = rows;
    canvas.showLid(lidPlate(), size);
}

QRectF ControlElements::lidPlate() const
{
    const int columns = gCEGridSize.x(), rows = gCEGridSize.y();
    // There is no plate while the grid has no column or no row.
    if (columns < 1 || rows < 1)
        return {};
    // Elements stand C + 30 mm from the left edge and D + 20 mm from the right one; 50 mm above
    // the first row and below the last.
    const double left = gCEPlaces.at(1, 1).x() - (m_state.spaces.left + 30) * kUnitsPerMm;
    const double right = gCEPlaces.at(1, columns).x() + (m_state.spaces.right + 20) * kUnitsPerMm;
    const double top = gCEPlaces.at(1, 1).y() - 50 * kUnitsPerMm;
    const double bottom = gCEPlaces.at(rows, 1).y() + 50 * kUnitsPerMm;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace boxcraft
