#pragma once

#include "data/CatalogueConnection.h"
#include "data/DataSession.h"
#include "data/MemTable.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <array>
#include <functional>
#include <utility>

namespace boxcraft {

// The values AddOrReplaceItem writes into a working-set row.
struct ItemFields
{
    QString name;      // VC_NAME
    QString code;      // VEXO_CODE
    double count = 1;  // N_COUNT
    int type = 0;      // N_TYPE
    QString text;      // V_VALUE_1
    double value1 = 0; // N_VALUE_1
    bool replace = false;
    int sortKey = 0;   // the sort group whose row is replaced
    int owner = 0;     // N_OWNER_ID
    double value2 = 0; // N_VALUE_2
    double value3 = 0; // N_VALUE_3
    double value4 = 0; // N_VALUE_4
    int itemId = 0;    // N_ITEM_ID
    double value5 = 0; // N_VALUE_5
    double width = 0;  // N_WIDTH, written only when not 0
    // VC_VALUE_4, VC_VALUE_5, written only when not empty: the enclosure and plate rows keep
    // their name in English and in Russian there, for the legend of each language.
    QString text4;
    QString text5;
};

enum class DeleteBy { Id, Type };

struct TextMessage
{
    QString text;
    QString caption;
};

struct TerminalInfo
{
    double section = 0;
    double current = 0;
    int voltage = 0;
};

// Lookup sources that every subsystem's grids use.
struct ReferenceDataSets
{
    MemTable* MemTableEhOwners = nullptr;
    MemTable* MemTableEhGLOBAL_ITEM_TYPES = nullptr;
    MemTable* MemTableEhV_COLOR = nullptr;
};

// DIN rails, terminals, bridges, busbars and control elements.
struct InteriorDataSets
{
    MemTable* MemTableEhRefTerminals = nullptr;
    MemTable* MemTableEhRefDinRail = nullptr;
    MemTable* MemTableEhDinRails = nullptr;
    MemTable* MemTableEhDinRailsMaterials = nullptr;
    MemTable* ZTableDinRailsTemplates = nullptr;
    MemTable* ZReadOnlyQueryDinrails = nullptr;
    MemTable* ZQueryBridges = nullptr;
    MemTable* ZTableBridges = nullptr;
    // [bar kind][side]: kind 0 PE bar, 1 screen bar; side 0..3 = A..D
    std::array<std::array<MemTable*, 4>, 2> ZQueryRefBuses{};
    MemTable* ZTableMountsTerminals = nullptr;
    MemTable* MemTableEhRefCE = nullptr;
    MemTable* MemTableEhRefCE_Childs = nullptr;

    MemTable* MemTableEhChoosenTerminals = nullptr;
    MemTable* MemTableEhChoosenTerminalsFull = nullptr;
    MemTable* MemTableEhChoosenBridge = nullptr;
    MemTable* MemTableEhChoosenBridgeMounted = nullptr;
    MemTable* MemTableEhChoosenCE = nullptr;
    MemTable* ZQueryChoosenDinRails = nullptr;
    MemTable* ZQueryGroupedTerminalsByDin = nullptr;
};

struct GlandDataSets
{
    MemTable* MemTableEhRefGlands = nullptr;
    MemTable* ZTableMountsGlands = nullptr;
    MemTable* MemTableEhChoosenGlands = nullptr;
};

struct EnclosureDataSets
{
    // Its statement is built at run time from the current choices.
    MemTable* ZQueryEnclosures = nullptr;
    MemTable* ZQueryChoosenCE_Sum = nullptr;
};

// The bill of materials and the plates.
struct SpecificationDataSets
{
    MemTable* MemTableEhSpecification = nullptr;
    MemTable* ZQuerySpecificationByGroups = nullptr;
    MemTable* ZTableOffshorePlates = nullptr;
};

struct DrawingDataSets
{
    MemTable* ZQueryDrwBlockFields = nullptr;
};

// The working table as a whole: the generic routines' table and the export reader.
struct WorkingSetDataSets
{
    MemTable* MemTableEhChoosenItems = nullptr;
    MemTable* ZQueryPMExport = nullptr;
};

// The data module: owns the catalogue connection and every data set over the catalogue and the
// working set, shaped where they are made, and hands each subsystem its own group. All writes run
// in actions of its session (one user action, one transaction).
class TDM : public QObject
{
    Q_OBJECT
public:
    explicit TDM(QObject* parent = nullptr);
    ~TDM() override;

    // Opens the catalogue and runs the after-connect step (busbar references, bridge readers).
    bool connectCatalogue(const ConnectionSettings& settings);
    bool isConnected() const { return m_db.isOpen(); }
    const QString& lastError() const { return m_lastError; }
    // The catalogue is on a server (and can be lost and reconnected), not the embedded file.
    bool onServer() const { return m_settings.onServer(); }
    // The catalogue as the user names it ("host/port:path" on a server).
    QString shownName() const { return m_settings.shownName(); }
    // The connection to the server is gone: every action fails quietly until reconnect().
    bool connectionLost() const { return m_session.connectionLost(); }
    // Opens the catalogue on the server again, as the last connection did, after it was lost; the
    // old connection is let go. The new connection's working set starts empty: every copy over it
    // is read again when next used. False (lastError() says why) while the server does not answer.
    bool reconnect();

    DataSession& session() { return m_session; }
    // Opens one user action; everything written until it ends commits together or not at all.
    ActionScope action() { return ActionScope(m_session); }

    const ReferenceDataSets& reference() const { return m_reference; }
    const InteriorDataSets& interior() const { return m_interior; }
    const GlandDataSets& glands() const { return m_glands; }
    const EnclosureDataSets& enclosure() const { return m_enclosure; }
    const SpecificationDataSets& specification() const { return m_specification; }
    const DrawingDataSets& drawing() const { return m_drawing; }
    const WorkingSetDataSets& workingSet() const { return m_workingSet; }

    // Localised texts kept in the catalogue; language 1 Russian, 2 English.
    TextMessage GetTextMessage(int messageId, int language);
    QString GetGuiText(const QString& field, int itemId, int language);
    // Cross-section, voltage and current of a catalogue terminal; false when there is none.
    bool GetTerminalInfo(int terminalId, TerminalInfo* info);

    // Working set. Every add and delete renumbers the legend and refreshes the specification.
    // On a database error they return -1 or false, the working set keeps what it had before the
    // action, and one message is reported.
    int GetGLobalId();
    // The `count` smallest free ids, smallest first: the ids that `count` rows added one by one,
    // each with GetGLobalId, would take. Empty (and reported) on failure.
    QList<int> newIds(int count);
    int AddOrReplaceItem(const ItemFields& item);
    bool DeleteItems(DeleteBy by, int value);
    // Empties the working set and re-reads every open data set over it. Does nothing without a
    // connection.
    bool ClearWorkingSet();
    // Empties the working set for a chain that fills it again at once (a load): every open data
    // set over it is marked out of date instead, and read once when next used.
    bool clearWorkingSetForRefill();
    QString GetLegendNoByType(int type, int railNo);
    void SetDinrailNo(int rowId, int railNo);
    void RefreshSpecification();
    // Numbers the legend (every row in the legend's order); while numbering is held, only notes
    // that it is due.
    bool NumberLegend();
    // Holds the legend numbering until the outermost hold ends, and numbers once then if any step
    // asked for it: a load runs dozens of steps that each number, and each numbering reads every
    // row. Nothing between may read the legend numbers.
    void holdLegendNumbering() { ++m_legendHolds; }
    bool releaseLegendNumbering();
    // The DIN rail rows (type 10): one per rail in use, `railWidth` long, numbered and shown.
    bool AddDinRailsToSpecification(double railWidth);
    // The DIN rail rows alone, for a chain that numbers once at its end.
    bool replaceDinRailRows(double railWidth, bool* changed = nullptr);
    // After a change of the terminal rows: the DIN rail rows, the marker strips (kept where they
    // stand while still needed) and the legend numbers, which are numbered again when rows came,
    // went or `rowsMoved` (the terminal rows' order changed).
    bool renewRowsOfTerminals(double railWidth, bool rowsMoved);
    // Re-reads every open data set over the working table.
    bool reopenWorkingSetTables();
    // Marks every open data set over the working table out of date: each is read again when it is
    // next used (sync) or when control returns to the event loop, once for any number of changes.
    void invalidateWorkingSetTables();

    // Opens the data sets the main window shows from the start, those not open yet.
    void openStartupDataSets();

    // Runs one statement with bound parameters inside the current action (or one of its own);
    // false once the action has failed.
    bool execute(const QString& sql, const QVariantMap& parameters = {});
    bool runProcedure(const QString& name, const QVariantMap& parameters = {});
    // Every row of a query; empty (and reported) on failure.
    QList<QSqlRecord> records(const QString& sql, const QVariantMap& parameters = {}, bool* ok = nullptr);
    // Every row of a query handed to `visit` as it is fetched, with the statement's columns (for
    // their indexes): no record is made per row. False (and reported) on failure.
    bool forEachRow(const QString& sql, const QVariantMap& parameters,
                    const std::function<void(const QSqlRecord& columns, const QSqlQuery& row)>& visit);
    // The first column of every row of a query; empty (and reported) on failure.
    QVariantList column(const QString& sql, const QVariantMap& parameters = {}, bool* ok = nullptr);

signals:
    // One message per failed action or failed read; shown after the transaction has ended.
    void databaseError(const QString& message);
    // The working set changed in a way the enclosure choice must see again.
    void contentsChanged();
    // The connection to the server was found gone; once per loss. The working set went with it.
    void connectionDropped(const QString& engineText);

private:
    MemTable* make(MemTableShape shape, bool readsWorkingSet = false);
    void createCatalogueDataSets();
    void createWorkingSetDataSets();
    void afterConnect();
    bool report(const QString& message);

    DataSession m_session;
    int m_legendHolds = 0;
    bool m_legendDue = false;
    ReferenceDataSets m_reference;
    InteriorDataSets m_interior;
    GlandDataSets m_glands;
    EnclosureDataSets m_enclosure;
    SpecificationDataSets m_specification;
    DrawingDataSets m_drawing;
    WorkingSetDataSets m_workingSet;
    QList<MemTable*> m_tables;
    QList<MemTable*> m_workingSetTables;

    QSqlDatabase m_db;
    // How the catalogue was opened, to open it again after a lost connection. The password stays
    // in this process's memory only.
    ConnectionSettings m_settings;
    QString m_connectionName;
    QString m_lastError;
};

// Holds the legend numbering of `dm` while it lives, or until released (see holdLegendNumbering).
class LegendHold
{
public:
    explicit LegendHold(TDM& dm) : m_dm(&dm) { dm.holdLegendNumbering(); }
    ~LegendHold() { release(); }
    LegendHold(const LegendHold&) = delete;
    LegendHold& operator=(const LegendHold&) = delete;

    // Numbers the legend now if a step asked for it; false when that failed.
    bool release() { return m_dm ? std::exchange(m_dm, nullptr)->releaseLegendNumbering() : true; }

private:
    TDM* m_dm;
};

} // namespace boxcraft
