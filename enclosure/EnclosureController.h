#pragma once

#include "enclosure/EnclosureFilter.h"
#include "enclosure/ExMarking.h"
#include "enclosure/TypeCode.h"
#include "ports/EnclosurePort.h"

#include <QObject>
#include <QString>

#include <optional>

namespace boxcraft {

class GlandsPort;
class InteriorPort;
class MemTable;
class PlatesPort;
class SnapshotSource;
class TDM;
struct AppState;

// The enclosure choice: the enclosure list filtered from the configuration with the gland check
// of every candidate, the type code and the Ex marking. Works on the state and the data module
// only, so the window and the command line share it.
class EnclosureController : public QObject, public EnclosurePort
{
    Q_OBJECT
public:
    EnclosureController(AppState& state, TDM& dm, GlandsPort& glands, PlatesPort& plates,
                        QObject* parent = nullptr);
    // The interior is made after the enclosure choice (it asks it for the rail width).
    void setInterior(InteriorPort& interior) { m_interior = &interior; }
    // The configuration's read model, which the type code is built from.
    void setSnapshotSource(SnapshotSource& snapshots) { m_snapshots = &snapshots; }

    // EnclosurePort
    void computeExMarking() override;
    void exTypeChanged() override;
    void materialChanged() override;
    void rebuildTypeCode() override;
    void settleTypeCode() override;
    void defer(Deferred what) override { m_deferred = what; }
    // A filtering asked for while the list was deferred and not done since.
    bool listStale() const { return m_listStale; }
    bool selectedEnclosureIsBad() const override;
    double enclosureDinRailWidth() const override;

    // The list statement from the current configuration, and the whole filter: statement, read,
    // gland check, preselection, the rows that follow the enclosure, the type code.
    EnclosureFilterInputs filterInputs() const;
    bool FilterForKorobka();
    bool listBeingFilled() const { return m_listFilling; }
    MemTable* enclosureList() const;

    bool KorobkaIsBad(const QString& name) const { return m_bad.KorobkaIsBad(name); }
    const QString& firstFitName() const { return m_firstFit; }
    // Moves the list to the first enclosure the glands fit and rewrites the rows that follow it.
    void ChooseGreenKorobka();

    // A move to another row of the enclosure list; `listBeingFilled` while the filter fills it.
    // Outside filling it is the user's choice of that enclosure.
    void enclosureRowChanged(bool listBeingFilled);
    // A click in the enclosure list: the rows that follow the enclosure and the type code.
    void enclosureCellClicked();
    // The user's (or a loaded file's) choice of the listed enclosure at `row`, or of the one whose
    // catalogue name is `nameInt`: the state names it, the rows that follow it are rewritten in one
    // action and the type code follows. A later filtering keeps it while it still fits.
    bool chooseEnclosureAt(int row);
    bool chooseEnclosureByCode(const QString& nameInt) override;
    // The list row of the configuration's enclosure (the state's id); -1 when it is not listed.
    int selectedEnclosureRow() const override;
    const QString& selectedEnclosureName() const { return m_selectedName; }
    // The user picked a material (0..4): the options, the list and the rows that follow.
    void cbMaterialChange(int materialIndex);
    // The upper temperature changed: marking texts and the tag plates.
    void upperTemperatureChanged() override;

    const QString& typeCode() const { return m_code; }
    // The type code as it would be built now, without touching the working set.
    QString GenerateCodeText() const;

    // The combined gas marking of the documents (rewrites the three gas fields).
    QString GetExMarking();
    // Over the chosen terminals of type 1 or 2: lowest voltage (1000 without any) and largest
    // cross-section (0 without any). The current enclosure's largest current.
    double GetMinVoltage() const;
    double GetMaxCrossSection() const;
    double GetMaxCurrent() const;

    // The continuity plate article of the current enclosure for the current choice, and the
    // item type of that choice's rows.
    QString GetCPCodeByComboChoose() const;
    static int GetCPGlobalItemByComboChoose(int choice);

signals:
    void listAboutToChange();
    void listChanged();
    void typeCodeChanged(const QString& code);
    void markingChanged();
    // The user's enclosure no longer fits after a change: which one took its place (empty: none)
    // and why (glandsDoNotFit: it is still listed, but the glands do not fit on its sides).
    void enclosureReplaced(const QString& previous, const QString& replacement, bool glandsDoNotFit);
    // The configuration's enclosure changed by the user's choice.
    void selectionChanged();

private:
    ExMarkingInputs markingInputs() const;
    int materialNumber() const;
    // Rows of the list the glands were checked on; the first fitting one becomes the reference.
    void checkGlands();
    // The rows that follow the enclosure after the list was filled.
    void rewriteFollowingItems();
    int rowOfEnclosure(int enclosureId) const;
    // Makes `row` (-1: none) the configuration's enclosure; the list's cursor follows.
    void selectRow(int row, bool byUser);
    QVariant selectedValue(const char* field) const;

    AppState& m_state;
    TDM& m_dm;
    GlandsPort& m_glands;
    PlatesPort& m_plates;
    InteriorPort* m_interior = nullptr;
    SnapshotSource* m_snapshots = nullptr;

    BadEnclosures m_bad;
    QString m_firstFit;
    bool m_listFilling = false;
    bool m_filtering = false;
    Deferred m_deferred = Deferred::Nothing;
    bool m_listStale = false;
    QString m_selectedName;
    struct Replacement
    {
        QString previous, replacement;
        bool glandsDoNotFit = false;
    };
    std::optional<Replacement> m_replacement;
    QString m_code;
};

} // namespace boxcraft
