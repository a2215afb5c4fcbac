#pragma once

#include "configuration/ConfigurationFile.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace boxcraft {

class ConfigurationFiles;
class DocumentState;
class TDM;

// Keeps work going across a lost connection to the catalogue server. After every settled action
// the working rows are kept as that action left them; when the connection is found gone (the
// server stopped or restarted, the network dropped), the catalogue is opened again as soon as the
// server answers, and the kept rows are put back with the settings as they stand, so the
// configuration is what the last completed action made of it. The action under way when the
// connection went is not applied: the server rolled it back with the connection.
class ServerReconnection : public QObject
{
    Q_OBJECT
public:
    enum class Notice {
        Lost,            // gone, and the server does not answer yet: the program keeps trying
        LostAndRestored, // gone, and connected again at the first try
        Restored,        // connected again after the server had not answered
        RestoreFailed,   // connected again, but the kept rows could not be put back
    };
    // `tell` shows one notice to the user; it is called once per loss, and once more when the
    // connection comes back after the user was told it is gone.
    ServerReconnection(TDM& dm, ConfigurationFiles& files, DocumentState& document,
                       std::function<void(Notice, const QString& engineText)> tell,
                       QObject* parent = nullptr);

    // Keeps the working rows as they are now; called after each settled action.
    void keepCommittedRows();
    // The connection is gone and the program waits for the server.
    bool waiting() const { return m_waiting; }
    // How long between two tries while the server does not answer.
    void setRetryInterval(int milliseconds) { m_retry.setInterval(milliseconds); }
    // One try now: connected again and the configuration put back.
    bool tryNow();

signals:
    // Connected again with the configuration put back.
    void restored();

private:
    void lost(const QString& engineText);

    TDM& m_dm;
    ConfigurationFiles& m_files;
    DocumentState& m_document;
    std::function<void(Notice, const QString&)> m_tell;
    QList<ConfigurationRow> m_rows;
    QTimer m_retry;
    QString m_engineText;
    bool m_waiting = false;
    bool m_toldLost = false;
    bool m_restoring = false;
    bool m_modified = false;
};

} // namespace boxcraft
