/*
 * Connects the chosen-gland table to the rest of the configurator and places the glands of the
 * selected enclosure. The constructor installs the table hooks and creates the global gland array
 * and the earth bolt record held in AppState; globalGlands() and bolt() also create them on first
 * use, while earthBolt() reads the record directly. SetDefaultSidesSchemas finds the selected
 * enclosure, reloads the table and calls OpenGlandChoosePosForm for sides A to D. Each call loads
 * that side's pieces, arranges them into the shared bolt record and the side's picture, then
 * writes them into the global array. The fit check reads the glands once into m_fit, and each
 * candidate enclosure is then checked against that snapshot.
 */
#include "glands/GlandsController.h"

#include "configuration/AppState.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "glands/SideGlands.h"
#include "ports/DrawingPort.h"
#include "ports/PlatesPort.h"

#include <QSqlRecord>

namespace boxcraft {

GlandsController::GlandsController(TDM& dm, AppState& state, DrawingPort& drawing, PlatesPort& plates,
                                   QObject* parent)
    : QObject(parent), m_dm(dm), m_state(state), m_drawing(drawing), m_plates(plates), m_choice(dm)
{
    MemTable* glands = dm.glands().MemTableEhChoosenGlands;
    // A new row starts on side A, which is written into V_VALUE_1, the column LoadSideGlands reads
    // as the side.
    glands->setNewRecordHook([](QSqlRecord& r) { r.setValue(wt::V_VALUE_1, sides::kA); });
    // An edited gland without a side goes to side A.
    glands->setBeforePostHook([](QSqlRecord& r) {
        if (r.value(wt::V_VALUE_1).toString().isEmpty())
            r.setValue(wt::V_VALUE_1, sides::kA);
    });
    // A posted edit and a deleted row both go to glandsChanged.
    connect(glands, &MemTable::rowPosted, this, &GlandsController::glandsChanged);
    connect(glands, &MemTable::rowDeleted, this, &GlandsController::glandsChanged);
    // The placed glands live as long as the program; nobody reads a missing array.
    globalGlands();
    bolt();
}

TArrayTemplate& GlandsController::globalGlands()
{
    // Made on first use so that every caller shares the one array in AppState.
    if (!m_state.gGlands)
        m_state.gGlands = std::make_shared<TArrayTemplate>();
    return *m_state.gGlands;
}

TEarthBoltRecord& GlandsController::bolt()
{
    if (!m_state.gEarthBolt)
        m_state.gEarthBolt = std::make_shared<TEarthBoltRecord>();
    return *m_state.gEarthBolt;
}

const TEarthBoltRecord& GlandsController::earthBolt() const
{
    return *m_state.gEarthBolt;
}

void GlandsController::glandsChanged()
{
    // Set first, so it holds even when the legend step below stops early; while it is set,
    // SetDefaultSidesSchemas places nothing.
    m_state.ContentsChanged = true;
    // When NumberLegend returns false, the specification and the continuity plate are left as they
    // were.
    if (!m_dm.NumberLegend())
        return;
    m_dm.RefreshSpecification();
    m_drawing.recomputeContinuityPlate();
}

void GlandsController::createFormationWindow()
{
    // Cleared in place, so anything else holding the AppState pointers sees the same, now empty,
    // objects.
    globalGlands().Clear();
    bolt().clear();
    clearSidePreviews();
}

void GlandsController::clearSidePreviews()
{
    // Default pictures have an empty side text, which is what SidePicture::isEmpty reports.
    m_pictures = {};
    emit sidePicturesChanged();
}

bool GlandsController::OpenGlandChoosePosForm(const QString& side, const EnclosureSides& enclosure,
                                              const QList<QSqlRecord>& chosenGlands)
{
    // The index picks both enclosure.sides and m_pictures. A negative index returns false before
    // the bolt or any array is touched.
    const int index = sides::indexOf(side);
    if (index < 0)
        return false;
    // A bolt this side had before is gone until the placement finds it again; the other sides'
    // bolt stays.
    if (bolt().fstr_SIDE_EarthBolt == side)
        bolt().clear();
    TArrayTemplate pieces;
    LoadSideGlands(chosenGlands, side, pieces);
    SidePicture picture;
    // ArrangeSide writes positions into the local `pieces` and may record this side's moved bolt
    // in the shared record. The global array is updated below even when `fits` is false, so the
    // result only reports the outcome.
    const bool fits = ArrangeSide(false, side, enclosure.sides[std::size_t(index)], enclosure.height,
                                  enclosure.width, enclosure.depth, pieces, bolt(), &picture);
    // Nothing is emitted here; the caller signals the change, as SetDefaultSidesSchemas does once
    // after all four sides.
    m_pictures[std::size_t(index)] = picture;
    SetGlandsBySide(pieces, globalGlands(), side);
    return fits;
}

bool GlandsController::SetDefaultSidesSchemas()
{
    // Returns before anything is cleared, so the previous previews, bolt and global array stay as
    // they were.
    if (m_state.ContentsChanged)
        return false;
    m_pictures = {};
    // The bolt belongs to the enclosure placed now.
    bolt().clear();
    // The configuration's enclosure, whatever row the list's cursor is on.
    const MemTable* enclosures = m_dm.enclosure().ZQueryEnclosures;
    // A closed list or a selected id of 0 counts as no enclosure, and so does an id that findRow
    // does not find.
    const int current =
        enclosures->isOpen() && m_state.selectedEnclosureId != 0
            ? enclosures->findRow(QStringLiteral("N_ENCLOSURE_ID"), m_state.selectedEnclosureId)
            : -1;
    if (current < 0) {
        // No enclosure: no side holds a gland.
        for (const QString& side : sides::kAll)
            SetGlandsBySide(TArrayTemplate(), globalGlands(), side);
        emit sidePicturesChanged();
        return false;
    }
    const EnclosureSides enclosure = EnclosureSides::fromRecord(enclosures->record(current));
    // Read again: the legend numbers the pieces carry are the database's.
    MemTable* glands = m_dm.glands().MemTableEhChoosenGlands;
    if (glands->isOpen())
        glands->refresh();
    else
        glands->open();
    // All four sides are placed from one snapshot of the rows. Each side's fit result is discarded
    // here, so `true` only means an enclosure was found.
    const QList<QSqlRecord> rows = chosenGlandRows(*glands);
    for (const QString& side : sides::kAll)
        OpenGlandChoosePosForm(side, enclosure, rows);
    emit sidePicturesChanged();
    return true;
}

void GlandsController::beginFitCheck()
{
    MemTable* glands = m_dm.glands().MemTableEhChoosenGlands;
    // An open table is synced only when it is stale.
    if (!glands->isOpen())
        glands->open();
    else if (glands->isStale())
        glands->sync();
    // glandsFitEnclosure reads this snapshot itself only when no check has begun. After that,
    // every call uses the same snapshot until beginFitCheck runs again, so table edits made in
    // between are not seen.
    m_fit = GlandFitCheck::read(chosenGlandRows(*glands), m_state.gDinRails.get());
    m_fitRead = true;
}

bool GlandsController::glandsFitEnclosure(const EnclosureSides& enclosure)
{
    if (!m_fitRead)
        beginFitCheck();
    return GlandsFitEnclosure(m_fit, enclosure);
}

void GlandsController::setContinuityPlate(int index)
{
    // Indices outside 0..8 and the current choice are ignored, so only a real change marks the
    // contents and notifies the plates.
    if (index < EnclosureOptions::Without || index > EnclosureOptions::SidesABD ||
        index == m_state.options.continuityPlate)
        return;
    m_state.options.continuityPlate = index;
    m_state.ContentsChanged = true;
    m_plates.continuityPlateChanged();
}

} // namespace boxcraft
