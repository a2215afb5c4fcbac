#pragma once

#include "data/CatalogueConnection.h"
#include "data/MemTable.h"

#include <QObject>
#include <QSqlDatabase>

#include <array>

namespace boxcraft {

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

    // Empties the working set and re-reads the tables over it. Does nothing without a connection.
    bool ClearWorkingSet();
    void RefreshSpecification();

    // Opens the data sets the main window shows from the start.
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
    MemTable* makeTable(const QString& name, const QString& sql);
    void createCatalogueDataSets();
    void createWorkingSetDataSets();
    void afterConnect();
    bool reopen(MemTable* table);

    QSqlDatabase m_db;
    QString m_connectionName;
    QString m_lastError;
};

} // namespace boxcraft
