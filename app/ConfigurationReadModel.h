#pragma once

#include "configuration/ConfigurationSnapshot.h"

#include <QHash>
#include <QSet>

#include <utility>

namespace boxcraft {

class EnclosurePort;
class TDM;
struct AppState;

// Builds the configuration's snapshot from the state, the working set and the layout objects.
// The working set's part (rows, terminals, glands, totals, the bill) is read once per change:
// `invalidate()` after every action that wrote, which the settle step calls.
class ConfigurationReadModel : public SnapshotSource
{
public:
    ConfigurationReadModel(AppState& state, TDM& dm, EnclosurePort& enclosure);

    SnapshotPtr snapshot(Contents contents = Contents::Everything) override;
    void invalidate()
    {
        m_stored.reset();
        m_bill.reset();
    }

private:
    // What the working set holds, read in one go.
    struct Stored
    {
        QList<ConfigurationSnapshot::Row> rows;
        QList<ConfigurationSnapshot::Row> terminals;
        QList<ConfigurationSnapshot::Row> glands;
        QList<ConfigurationSnapshot::ElementTotal> totals;
    };
    std::shared_ptr<const Stored> stored();
    std::shared_ptr<const QList<ConfigurationSnapshot::BillLine>> bill();
    void fillEnclosure(ConfigurationSnapshot& s) const;
    void fillLayout(ConfigurationSnapshot& s) const;

    AppState& m_state;
    TDM& m_dm;
    EnclosurePort& m_enclosure;
    std::shared_ptr<const Stored> m_stored;
    std::shared_ptr<const QList<ConfigurationSnapshot::BillLine>> m_bill;
    // Item types of glands, from the catalogue (read once).
    QSet<int> m_glandTypes;
    // Rated voltage and current of the catalogue terminals asked for so far.
    QHash<int, std::pair<double, double>> m_terminalRatings;
    bool m_glandTypesRead = false;
};

} // namespace boxcraft
