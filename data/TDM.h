#pragma once

#include "data/CatalogueConnection.h"
#include "data/MemTable.h"
#include "data/WorkingSetHooks.h"

#include <QObject>
#include <QSqlDatabase>

class QSqlQuery;

#include <array>

namespace boxcraft {

struct AppState;

// The values AddOrReplaceItem writes into a working-set row.
struct ItemFields
{
    QString name;       // VC_NAME
    QString code;       // VEXO_CODE
    double count = 1;   // N_COUNT
    int type = 0;       // N_TYPE
    QString text;       // V_VALUE_1
    double value1 = 0;  // N_VALUE_1
    bool replace = false;
    int sortKey = 0;    // the sort group whose row is replaced
    int owner = 0;      // N_OWNER_ID
    double value2 = 0;  // N_VALUE_2
    double value3 = 0;  // N_VALUE_3
    double value4 = 0;  // N_VALUE_4
    int itemId = 0;     // N_ITEM_ID
    double value5 = 0;  // N_VALUE_5
    double width = 0;   // N_WIDTH, written only when not 0
};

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

// The data module: owns the catalogue connection and every data set over the catalogue and the
// working set. All subsystems reach data through it. Data sets are created at construction and
// opened by whoever needs them (close-and-open just before use), except those opened on connect.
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
    QSqlDatabase database() const { return m_db; }

    // Localised texts kept in the catalogue; language 1 Russian, 2 English.
    TextMessage GetTextMessage(int messageId, int language);
    QString GetGuiText(const QString& field, int itemId, int language);
    // Cross-section, voltage and current of a catalogue terminal; false when there is none.
    bool GetTerminalInfo(int terminalId, TerminalInfo* info);

    // The run's shared flags the working-set events set, and the reactions they ask of others.
    void setAppState(AppState* state) { m_state = state; }
    void setWorkingSetHooks(WorkingSetHooks* hooks) { m_hooks = hooks ? hooks : &m_noHooks; }

    // Working set. Every add and delete renumbers the legend and refreshes the specification.
    // On a database error they return -1 or false, the working set keeps what it had before the
    // call, and databaseError() carries the message.
    int GetGLobalId();
    int AddOrReplaceItem(const ItemFields& item);
    bool DeleteItems(int id, int type, bool byId);
    // Empties the working set and re-reads the tables over it. Does nothing without a connection.
    bool ClearWorkingSet();
    QString GetLegendNoByType(int type, int railNo);
    void SetDinrailNo(int rowId, int railNo);
    void RefreshSpecification();
    bool NumberLegend();
    // The DIN rail rows (type 10): one per rail in use, with the enclosure's rail width.
    bool AddDinRailsToSpecification();
    // The user finished editing in the chosen-terminal grid: unmarked terminals get their marks.
    void terminalGridUpdated() { m_hooks->markUnmarkedTerminals(); }
    // A move to another row of the enclosure list.
    void enclosureRowChanged(bool listBeingFilled, bool enclosureIsBad);

    // The colour a new terminal row gets when the current rail shows `shownRows` terminals.
    static int terminalColour(int shownRows);
    // The catalogue DIN rail a terminal of the given DIN rail type goes on by default.
    static int defaultDinRailForType(int dinRailType);
    // What the last insert into the chosen-terminal table found: an empty table, and its rail.
    bool terminalInsertFoundEmpty() const { return m_terminalInsertWasEmpty; }
    int terminalInsertRail() const { return m_terminalInsertRail; }

    // Opens the data sets the main window shows from the start, those not open yet.
    void openStartupDataSets();

    // Runs one statement with bound parameters; false with lastError() set on a database error.
    bool execute(const QString& sql, const QVariantMap& parameters = {});

    // Catalogue data sets with an in-memory copy
    MemTable* MemTableEhRefTerminals;
    MemTable* MemTableEhRefGlands;
    MemTable* MemTableEhRefCE;
    MemTable* MemTableEhRefCE_Childs;
    MemTable* MemTableEhRefDinRail;
    MemTable* MemTableEhDinRails;
    MemTable* MemTableEhDinRailsMaterials;
    MemTable* MemTableEhGLOBAL_ITEM_TYPES;
    MemTable* MemTableEhV_COLOR;
    MemTable* MemTableEhOwners;

    // Catalogue data sets read directly
    MemTable* ZQueryEnclosures;
    MemTable* ZTableDinRailsTemplates;
    MemTable* ZReadOnlyQueryDinrails;
    MemTable* ZQueryBridges;
    MemTable* ZTableBridges;
    // [bar kind][side]: kind 0 PE bar, 1 screen bar; side 0..3 = A..D
    std::array<std::array<MemTable*, 4>, 2> ZQueryRefBuses;
    MemTable* ZTableMountsTerminals;
    MemTable* ZTableMountsGlands;
    MemTable* ZTableOffshorePlates;
    MemTable* ZQueryDrwBlockFields;

    // Working set
    MemTable* MemTableEhChoosenItems;
    MemTable* MemTableEhVirtChoosenItemsGlobalId;
    MemTable* MemTableEhChoosenTerminals;
    MemTable* MemTableEhChoosenTerminalsFull;
    MemTable* MemTableEhChoosenBridge;
    MemTable* MemTableEhChoosenBridgeMounted;
    MemTable* MemTableEhChoosenGlands;
    MemTable* MemTableEhChoosenCE;
    MemTable* ZQueryChoosenDinRails;
    MemTable* MemTableEhSpecification;
    MemTable* ZQuerySpecificationByGroups;
    MemTable* ZQueryChoosenCE_Sum;
    MemTable* ZQueryGroupedTerminalsByDin;
    MemTable* ZQueryPMExport;

signals:
    // A data set could not be read or written; the message names what failed.
    void databaseError(const QString& message);

private:
    void connectWorkingSetEvents();
    void terminalBeforePost(QSqlRecord& row);
    void terminalPosted();
    void terminalsChanged();
    void glandPosted(const QSqlRecord& row);
    void contentsChanged();
    bool runProcedure(const QString& name);
    MemTable* makeTable(const QString& name, const QString& sql);
    void createCatalogueDataSets();
    void createWorkingSetDataSets();
    void afterConnect();
    bool reopen(MemTable* table);
    // Records and reports a refused statement; returns false.
    bool report(const QSqlQuery& query);

    AppState* m_state = nullptr;
    WorkingSetHooks m_noHooks;
    WorkingSetHooks* m_hooks = &m_noHooks;
    bool m_terminalInsertWasEmpty = true;
    int m_terminalInsertRail = 1;

    QSqlDatabase m_db;
    QString m_connectionName;
    QString m_lastError;
};

} // namespace boxcraft
