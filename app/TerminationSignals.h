#pragma once

#include <QObject>

class QSocketNotifier;

namespace boxcraft {

// Turns SIGTERM, SIGINT and SIGHUP (log-out, system shutdown, Ctrl+C in a terminal) into a normal
// close of the program, so the settings are written and the working set is emptied. The embedded
// database engine catches these signals for itself when it starts; installing this afterwards puts
// the program's own handling back.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace boxcraft
