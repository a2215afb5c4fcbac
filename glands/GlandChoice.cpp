/*
 * Turns gland page actions into edits of the chosen-glands table of the working set, and adds a
 * few read-only helpers over catalogue rows. Each editing method checks the row, opens an action
 * scope on TDM, changes one record and reports through GlandEdit whether the commit held. setSide,
 * setCount and setFlag share update, which copies the row's record, lets a lambda change it and
 * writes it back. writeGland and addRow draw a fresh global id and, after the commit, find the row
 * by that id to make it current.
 */
#include "glands/GlandChoice.h"

#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "glands/GlandTypes.h"

namespace boxcraft {

namespace {

// A missing accessory id (0 or below) is written as a null of integer type rather than as 0.
QVariant idOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::Int));
}

} // namespace

ChosenGland glandFromCatalogue(const QSqlRecord& row)
{
    ChosenGland g;
    // The type name and the name are joined by a blank. An empty type name still leaves the
    // leading blank.
    g.name = row.value(QStringLiteral("VC_TYPE_NAME")).toString() + u' ' +
             row.value(QStringLiteral("VC_NAME")).toString();
    g.id = row.value(QStringLiteral("N_ID")).toInt();
    g.count = 1;
    g.acrossCorners = row.value(QStringLiteral("OUTER_DIAMETR")).toDouble();
    g.code = row.value(QStringLiteral("VEXO_CODE")).toString();
    // An empty VEXO_CODE falls back to VC_OWNER_CODE.
    if (g.code.isEmpty())
        g.code = row.value(QStringLiteral("VC_OWNER_CODE")).toString();
    g.entry = row.value(QStringLiteral("RAZMER")).toString();
    g.cableDiameter = row.value(QStringLiteral("DIAMETR")).toString();
    g.armourWire = row.value(QStringLiteral("OUTER_DIAMETR_KABEL")).toString();
    g.armourConduit = row.value(QStringLiteral("DIAMETR_METAL")).toString();
    g.owner = row.value(QStringLiteral("MANUFACTURER")).toInt();
    g.type = row.value(QStringLiteral("N_TYPE")).toInt();
    g.sealId = row.value(QStringLiteral("N_SEAL_ID")).toInt();
    g.locknutId = row.value(QStringLiteral("N_LOCKNUT_ID")).toInt();
    g.earthTagId = row.value(QStringLiteral("N_EARTHTAG_ID")).toInt();
    g.innerLength = row.value(QStringLiteral("N_INNER_LENGTH")).toDouble();
    return g;
}

bool glandTakesOnDoubleClick(const QSqlRecord& row)
{
    return row.value(QStringLiteral("N_TYPE")).toInt() != 0;
}

bool glandOutsideTemperatures(const QSqlRecord& row, double tempUp, double tempDown)
{
    // Each limit the catalogue gives is checked on its own: a gland rated down to -20 °C with no
    // upper limit still cannot serve at -40 °C.
    const QVariant up = row.value(QStringLiteral("TEMP_UP"));
    const QVariant down = row.value(QStringLiteral("TEMP_DOWN"));
    // A null limit skips its test. For example, TEMP_UP 60 against a tempUp of 70 is outside, and
    // so is TEMP_DOWN -20 against a tempDown of -40.
    return (!up.isNull() && up.toDouble() < tempUp) || (!down.isNull() && down.toDouble() > tempDown);
}

GlandChoice::GlandChoice(TDM& dm) : m_dm(dm), m_sets(dm.glands()) {}

int GlandChoice::mountingFor(const QString& side)
{
    // Only an exact match with the without-mounting text gives GlandLoose. Any other text, an
    // empty one included, gives GlandOnSide.
    return side == sides::kWithoutMounting ? wt::GlandLoose : wt::GlandOnSide;
}

bool GlandChoice::openGlandCatalogue()
{
    // The manufacturer's name is looked up in the owners.
    MemTable* owners = m_dm.reference().MemTableEhOwners;
    // The owners table is opened when it is closed, but a failure there does not make the result
    // false. Only the catalogue decides the result.
    if (!owners->isOpen())
        owners->open();
    MemTable* catalogue = m_sets.MemTableEhRefGlands;
    return catalogue->isOpen() || catalogue->open();
}

GlandEdit GlandChoice::writeGland(int row, const ChosenGland& gland)
{
    MemTable* glands = m_sets.MemTableEhChoosenGlands;
    const bool newRow = row < 0;
    // A new row needs the table open or openable. An existing row must lie below count; a negative
    // index means a new row, so it never reaches the range test.
    if (newRow ? (!glands->isOpen() && !glands->open()) : row >= glands->count())
        return newRow ? GlandEdit::Failed : GlandEdit::NoRow;
    ActionScope action = m_dm.action();
    // The id is drawn inside the action, after the checks. A negative id ends the call as Failed
    // before any record changes.
    const int id = m_dm.GetGLobalId();
    if (id < 0)
        return GlandEdit::Failed;
    // An existing row's record is read first, so fields not set below, such as the side in
    // V_VALUE_1, keep their values.
    QSqlRecord r = newRow ? glands->newRecord() : glands->record(row);
    r.setValue(wt::N_ID, id);
    r.setValue(wt::VC_NAME, gland.name);
    r.setValue(wt::N_ITEM_ID, gland.id);
    r.setValue(wt::N_COUNT, 1);
    r.setValue(wt::N_TYPE, gland.type);
    r.setValue(wt::N_COLOR, wt::kNoColour);
    r.setValue(wt::N_VALUE_1, gland.acrossCorners);
    r.setValue(wt::VC_VALUE_2, gland.entry);
    r.setValue(wt::VC_VALUE_3, gland.cableDiameter);
    r.setValue(wt::VC_VALUE_4, gland.armourWire);
    r.setValue(wt::VC_VALUE_5, gland.armourConduit);
    r.setValue(wt::VEXO_CODE, gland.code);
    r.setValue(wt::N_OWNER_ID, gland.owner);
    r.setValue(wt::N_VALUE_2, idOrNull(gland.sealId));
    r.setValue(wt::N_VALUE_3, idOrNull(gland.locknutId));
    r.setValue(wt::N_VALUE_4, idOrNull(gland.earthTagId));
    r.setValue(QStringLiteral("N_INNER_LENGTH"), gland.innerLength);
    // All four accessory flags are cleared, so a newly chosen gland starts without accessories.
    for (const QString& flag : {wt::B_VALUE_1, wt::B_VALUE_2, wt::B_VALUE_3, wt::B_VALUE_4})
        r.setValue(flag, 0);
    // A gland supplied loose stays loose: the mounting follows the side the row keeps.
    r.setValue(wt::N_VALUE_5, mountingFor(r.value(wt::V_VALUE_1).toString()));
    if (newRow)
        glands->appendRecord(r);
    else
        glands->updateRecord(row, r);
    // Written is reported only when the commit succeeds.
    if (!action.commit())
        return GlandEdit::Failed;
    // The row is found again by its new N_ID rather than by index, and it is made current only
    // when it is found.
    const int shown = glands->findRow(wt::N_ID, id);
    if (shown >= 0)
        glands->setCurrentRow(shown);
    return GlandEdit::Written;
}

GlandEdit GlandChoice::addRow()
{
    MemTable* glands = m_sets.MemTableEhChoosenGlands;
    if (!glands->isOpen() && !glands->open())
        return GlandEdit::Failed;
    ActionScope action = m_dm.action();
    const int id = m_dm.GetGLobalId();
    if (id < 0)
        return GlandEdit::Failed;
    QSqlRecord r = glands->newRecord();
    r.setValue(wt::N_ID, id);
    glands->appendRecord(r);
    if (!action.commit())
        return GlandEdit::Failed;
    const int shown = glands->findRow(wt::N_ID, id);
    if (shown >= 0)
        glands->setCurrentRow(shown);
    return GlandEdit::Written;
}

GlandEdit GlandChoice::deleteRow(int row)
{
    MemTable* glands = m_sets.MemTableEhChoosenGlands;
    // Out-of-range rows, negative ones included, return NoRow without opening an action; update
    // checks the same way.
    if (row < 0 || row >= glands->count())
        return GlandEdit::NoRow;
    ActionScope action = m_dm.action();
    glands->removeRecord(row);
    return action.commit() ? GlandEdit::Written : GlandEdit::Failed;
}

GlandEdit GlandChoice::update(int row, const std::function<void(QSqlRecord&)>& change)
{
    MemTable* glands = m_sets.MemTableEhChoosenGlands;
    if (row < 0 || row >= glands->count())
        return GlandEdit::NoRow;
    ActionScope action = m_dm.action();
    QSqlRecord r = glands->record(row);
    // The lambda edits a copy. Nothing reaches the table until updateRecord, and the commit
    // decides whether the change holds.
    change(r);
    glands->updateRecord(row, r);
    return action.commit() ? GlandEdit::Written : GlandEdit::Failed;
}

GlandEdit GlandChoice::setSide(int row, const QString& side)
{
    return update(row, [&side](QSqlRecord& r) {
        r.setValue(wt::V_VALUE_1, side);
        // The mounting code is recomputed together with the side, so the two fields agree after
        // this call.
        r.setValue(wt::N_VALUE_5, mountingFor(side));
    });
}

GlandEdit GlandChoice::setCount(int row, int count)
{
    // A typed quantity of 0 or below is stored as 1; for example, -3 becomes max(1, -3) = 1.
    return update(row, [count](QSqlRecord& r) { r.setValue(wt::N_COUNT, std::max(1, count)); });
}

GlandEdit GlandChoice::setFlag(int row, const QString& field, bool on)
{
    // A field that is not one of the four flags reports NoRow without touching the table.
    if (field != wt::B_VALUE_1 && field != wt::B_VALUE_2 && field != wt::B_VALUE_3 && field != wt::B_VALUE_4)
        return GlandEdit::NoRow;
    return update(row, [&field, on](QSqlRecord& r) { r.setValue(field, on ? 1 : 0); });
}

} // namespace boxcraft
