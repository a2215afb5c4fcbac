#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

namespace boxcraft {

class MemTable;
class Statement;

// One user action is one transaction. Every write of the data module and of its data sets runs
// inside an action; actions nest, and only the outermost one commits. The first failure ends
// the action: later statements of the same action are refused without reaching the database,
// the transaction is rolled back, the in-memory copies it touched are read again, and one
// message is reported, after the transaction has ended.
class DataSession : public QObject
{
    Q_OBJECT
public:
    explicit DataSession(QObject* parent = nullptr) : QObject(parent) {}

    // The connection the actions run on; a new one ends a lost connection's quiet state.
    void setDatabase(const QSqlDatabase& db)
    {
        m_db = db;
        m_lost = false;
    }
    QSqlDatabase database() const { return m_db; }

    // The connection is gone (the server stopped or restarted, the network dropped): from the
    // failure that showed it until a new connection is set, nothing reaches the database, every
    // action fails quietly, and the loss is announced once, by connectionDropped().
    bool connectionLost() const { return m_lost; }

    bool inAction() const { return m_depth > 0; }
    // The current action has failed: nothing more of it reaches the database.
    bool actionFailed() const { return m_depth > 0 && m_failed; }

    // Records a failure. Inside an action it is reported once the action has ended; outside
    // one (a read on its own) it is reported at once.
    void fail(const QString& message);
    // A data set read or written during the current action; it is read again on rollback.
    void touch(MemTable* table);
    // The current action wrote to the database: its commit is announced by committedWrites().
    void noteWrite()
    {
        if (m_depth > 0)
            m_wrote = true;
    }

    // Used by ActionScope.
    bool begin();
    bool finish(bool commit);

    // Used by Statement.
    struct Prepared
    {
        QSqlQuery query;
        bool ok = false;
        bool busy = false;
    };
    std::shared_ptr<Prepared> prepared(const QString& sql);

signals:
    // The one message of a failed action, or of a failed read outside an action.
    void failed(const QString& message);
    // An outermost action that wrote something has committed: what follows from the change can be
    // brought up to date once.
    void committedWrites();
    // The connection was found gone: announced once per loss, after the action that found it
    // has ended, instead of that action's failure.
    void connectionDropped(const QString& engineText);

private:
    // A failure that says the connection is gone starts the quiet state; true when it did.
    bool noteLoss(const QString& message);

    QSqlDatabase m_db;
    int m_depth = 0;
    bool m_failed = false;
    bool m_started = false;
    bool m_wrote = false;
    bool m_lost = false;
    // The current action found the connection gone: it ends with connectionDropped(), not failed().
    bool m_lostInAction = false;
    QString m_firstError;
    QList<QPointer<MemTable>> m_touched;
    // The statements prepared during the current outermost action, by their text.
    QHash<QString, std::shared_ptr<Prepared>> m_statements;
};

// One statement of the session, prepared once per action: a chain that runs the same statement
// many times (an id for every new row, a delete per item type, a copy read again) prepares it
// once, which for a statement over the catalogue's views costs more than running it. The driver
// ties a prepared statement to the transaction it was prepared in, so statements are kept only
// while the outermost action runs and dropped when it ends. Outside an action, and while the
// same statement is still being read by a caller further up, the statement is a fresh one.
// Every placeholder starts unbound (NULL) on each use, as on a fresh statement.
class Statement
{
public:
    Statement(DataSession& session, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // False when the statement could not be prepared; query().lastError() says why.
    bool prepared() const { return m_prepared->ok; }
    QSqlQuery& query() { return m_prepared->query; }

private:
    std::shared_ptr<DataSession::Prepared> m_prepared;
};

// Opens an action for its lifetime. commit() ends the outermost action (commit or, after a
// failure, rollback) and returns whether everything in it succeeded; a nested scope only
// reports whether the action is still good. A scope left without commit() rolls back.
class ActionScope
{
public:
    explicit ActionScope(DataSession& session) : m_session(session) { m_session.begin(); }
    ~ActionScope()
    {
        if (!m_done)
            m_session.finish(false);
    }
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

    bool ok() const { return !m_session.actionFailed(); }
    bool commit()
    {
        m_done = true;
        return m_session.finish(true);
    }

private:
    DataSession& m_session;
    bool m_done = false;
};

} // namespace boxcraft
