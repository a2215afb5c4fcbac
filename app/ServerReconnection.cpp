#include "app/ServerReconnection.h"

#include "app/ConfigurationFiles.h"
#include "app/DocumentState.h"
#include "data/TDM.h"

namespace boxcraft {

ServerReconnection::ServerReconnection(TDM& dm, ConfigurationFiles& files, DocumentState& document,
                                       std::function<void(Notice, const QString&)> tell, QObject* parent)
    : QObject(parent), m_dm(dm), m_files(files), m_document(document), m_tell(std::move(tell))
{
    m_retry.setInterval(1000);
    connect(&m_retry, &QTimer::timeout, this, [this] { tryNow(); });
    connect(&m_dm, &TDM::connectionDropped, this, &ServerReconnection::lost);
}

void ServerReconnection::keepCommittedRows()
{
    if (m_waiting || m_dm.connectionLost())
        return;
    bool ok = false;
    QList<ConfigurationRow> rows = m_files.workingRows(&ok);
    if (ok)
        m_rows = std::move(rows);
}

void ServerReconnection::lost(const QString& engineText)
{
    if (m_waiting)
        return;
    m_waiting = true;
    m_engineText = engineText;
    // Lost again while putting back: the document's mark from before the first loss holds.
    if (!m_restoring) {
        m_toldLost = false;
        m_modified = m_document.isModified();
    }
    // The first try waits for the event loop: the action that found the loss is still unwinding.
    QTimer::singleShot(0, this, [this] {
        if (!m_waiting || tryNow())
            return;
        // Tries go on while the user reads the message.
        m_toldLost = true;
        m_retry.start();
        m_tell(Notice::Lost, m_engineText);
    });
}

bool ServerReconnection::tryNow()
{
    if (!m_waiting)
        return true;
    // A file being read goes on first; its load would be refused beside the putting back.
    if (m_files.loading() || !m_dm.reconnect())
        return false;
    m_waiting = false;
    m_retry.stop();
    m_restoring = true;
    const LoadOutcome outcome = m_files.load(m_files.configurationWithRows(m_rows));
    m_restoring = false;
    if (m_dm.connectionLost()) {
        // Gone again while putting back: the next loss starts over with the same rows.
        return false;
    }
    // Putting back what was there changes nothing the user has to save.
    if (!m_modified) {
        if (m_document.filePath().isEmpty())
            m_document.markNew();
        else
            m_document.markSaved(m_document.filePath());
    }
    const bool told = std::exchange(m_toldLost, false);
    if (!outcome.loaded())
        m_tell(Notice::RestoreFailed, outcome.error);
    else if (told)
        m_tell(Notice::Restored, m_engineText);
    else
        m_tell(Notice::LostAndRestored, m_engineText);
    if (outcome.loaded())
        emit restored();
    return outcome.loaded();
}

} // namespace boxcraft
