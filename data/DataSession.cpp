/*
 * Keeps the bookkeeping for nested user actions over one database connection. begin() opens a
 * transaction only at the outermost level, and nested begin/finish pairs only count depth. fail()
 * keeps the first message of an action and reports it after the action ends, or reports it at once
 * outside an action. prepared() reuses statements only inside a started transaction, and finish()
 * drops them. The outermost finish() commits or rolls back, reads touched copies again after a
 * rollback, and emits at most one of connectionDropped(), failed() and committedWrites().
 */
#include "data/DataSession.h"

#include "data/CatalogueConnection.h"
#include "data/MemTable.h"

#include <QSqlError>

#include <utility>

namespace boxcraft {

bool DataSession::noteLoss(const QString& message)
{
    // connectionIsGone() judges the text. Only the first loss counts, so the loss is announced
    // once until setDatabase() clears m_lost.
    if (m_lost || !connectionIsGone(message))
        return false;
    m_lost = true;
    // Inside an action the announcement waits for finish(), which sends it after the transaction
    // has ended.
    if (m_depth == 0)
        emit connectionDropped(message);
    else
        m_lostInAction = true;
    return true;
}

void DataSession::fail(const QString& message)
{
    // Once the connection is lost, failed() is never emitted for a read outside an action;
    // connectionDropped() has already said it.
    const bool lost = m_lost || noteLoss(message);
    if (m_depth == 0) {
        if (!lost)
            emit failed(message);
        return;
    }
    // Only the first message of an action is kept; later failures are usually consequences of it.
    if (!m_failed) {
        m_failed = true;
        m_firstError = message;
    }
}

void DataSession::touch(MemTable* table)
{
    // Outside an action there is nothing to roll back, so nothing is tracked. The duplicate check
    // makes each table refresh once.
    if (m_depth == 0 || !table)
        return;
    for (const QPointer<MemTable>& t : std::as_const(m_touched))
        if (t == table)
            return;
    m_touched.append(table);
}

bool DataSession::begin()
{
    // A nested begin only counts depth and reports whether the action is still good.
    if (m_depth++ > 0)
        return !m_failed;
    m_failed = false;
    m_wrote = false;
    m_lostInAction = false;
    m_firstError.clear();
    m_touched.clear();
    if (m_lost) {
        // Nothing reaches a connection that is gone.
        m_started = false;
        m_failed = true;
        return false;
    }
    // A closed connection starts no transaction and records no failure here, so finish() has
    // nothing to commit or roll back.
    m_started = m_db.isOpen() && m_db.transaction();
    if (m_db.isOpen() && !m_started)
        fail(m_db.lastError().text());
    return !m_failed;
}

std::shared_ptr<DataSession::Prepared> DataSession::prepared(const QString& sql)
{
    const bool keep = m_depth > 0 && m_started;
    if (keep) {
        const auto it = m_statements.constFind(sql);
        // A busy statement is still being read by an outer caller. A fresh one is prepared and,
        // since the text is already cached, it is not cached.
        if (it != m_statements.cend() && !(*it)->busy) {
            const std::shared_ptr<Prepared>& p = *it;
            p->busy = true;
            const qsizetype bound = p->query.boundValues().size();
            // Clears the previous use's values so that each placeholder is NULL again.
            for (qsizetype i = 0; i < bound; ++i)
                p->query.bindValue(int(i), QVariant());
            return p;
        }
    }
    auto p = std::make_shared<Prepared>();
    p->query = QSqlQuery(m_db);
    // Every reader walks its rows once, from the first to the last.
    p->query.setForwardOnly(true);
    p->ok = p->query.prepare(sql);
    p->busy = true;
    // A failed prepare is not cached, so the next use prepares again.
    if (keep && p->ok && !m_statements.contains(sql))
        m_statements.insert(sql, p);
    return p;
}

Statement::Statement(DataSession& session, const QString& sql) : m_prepared(session.prepared(sql)) {}

Statement::~Statement()
{
    // Releases the cached statement for the next Statement of the same text in this action.
    m_prepared->busy = false;
}

bool DataSession::finish(bool commit)
{
    if (m_depth == 0)
        return false;
    if (--m_depth > 0) {
        if (!commit && !m_failed) {
            // A nested scope that gave up ends the whole action.
            m_failed = true;
            m_firstError = tr("The action was abandoned.");
        }
        return !m_failed;
    }
    // The statements belong to the transaction that ends here.
    m_statements.clear();
    // Commits only when nothing failed and the caller asked for it; finish(false) rolls back.
    bool ok = !m_failed && commit;
    if (m_started) {
        if (ok && !m_db.commit()) {
            ok = false;
            const QString text = m_db.lastError().text();
            noteLoss(text);
            if (m_firstError.isEmpty())
                m_firstError = text;
        }
        // Also rolls back after a failed commit.
        if (!ok && !m_db.rollback())
            noteLoss(m_db.lastError().text());
    }
    m_started = false;
    const QString message = m_firstError;
    // An abandoned action without a recorded failure (commit false) reports nothing.
    const bool report = m_failed || (!ok && commit);
    const bool wrote = std::exchange(m_wrote, false);
    const bool lostHere = std::exchange(m_lostInAction, false);
    m_failed = false;
    m_firstError.clear();
    const QList<QPointer<MemTable>> touched = std::exchange(m_touched, {});
    if (lostHere) {
        // The copies keep what they showed: nothing can be read until the connection is back.
        emit connectionDropped(message);
        return false;
    }
    // After a rollback the copies may show writes that were undone.
    if (!ok && !m_lost) {
        // The copies show what the database holds again.
        for (const QPointer<MemTable>& t : touched)
            if (t && t->isOpen())
                t->refresh();
    }
    if (report && !message.isEmpty() && !m_lost)
        emit failed(message);
    if (ok && wrote)
        emit committedWrites();
    return ok;
}

} // namespace boxcraft
