#include "ProjectBook.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

namespace boxcraft::pm {

namespace {

// One transaction for a change: committed when the scope ends ok, rolled back otherwise.
class Transaction
{
public:
    // The transaction begins in the constructor; if it cannot begin, m_open stays false, so
    // commit() reports failure and the destructor issues no rollback.
    explicit Transaction(QSqlDatabase db) : m_db(std::move(db)) { m_open = m_db.transaction(); }
    ~Transaction()
    {
        // Only a transaction that is still open is rolled back, so returning before commit()
        // undoes every statement run since construction.
        if (m_open)
            m_db.rollback();
    }
    bool open() const { return m_open; }
    bool commit()
    {
        // m_open is cleared whether or not the commit succeeds, so a second commit() returns false
        // and the destructor does nothing afterwards.
        const bool ok = m_open && m_db.commit();
        m_open = false;
        return ok;
    }

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

// A text as the book stores it: never NULL (an empty name is a name).
QString text(const QString& s)
{
    // A null QString would be bound as SQL NULL, which the NOT NULL text columns reject, so a null
    // string is turned into an empty one.
    return s.isNull() ? QStringLiteral("") : s;
}

} // namespace

// Non-empty parts are joined with "." before the second part and " " before the third, and a
// separator is added only when something comes before it: {"A12","3","Hall"} gives "A12.3 Hall",
// and {"","3","Hall"} gives "3 Hall".
QString Project::title() const
{
    QString t = name[0];
    if (!name[1].isEmpty())
        t += (t.isEmpty() ? QString() : QStringLiteral(".")) + name[1];
    if (!name[2].isEmpty())
        t += (t.isEmpty() ? QString() : QStringLiteral(" ")) + name[2];
    return t;
}

ProjectBook::ProjectBook()
    : m_connection(QStringLiteral("pm-book-") + QUuid::createUuid().toString(QUuid::Id128))
{}

// The inner scope makes the handle d go away before removeDatabase(), since Qt warns when a
// connection is removed while handles to it remain.
ProjectBook::~ProjectBook()
{
    {
        QSqlDatabase d = QSqlDatabase::database(m_connection, false);
        if (d.isValid())
            d.close();
    }
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::removeDatabase(m_connection);
}

QString ProjectBook::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/projects.sqlite");
}

QSqlDatabase ProjectBook::db() const
{
    return QSqlDatabase::database(m_connection, false);
}

bool ProjectBook::isOpen() const
{
    return db().isOpen();
}

bool ProjectBook::open(const QString& path)
{
    // Creates the parent folder so SQLite can create the file there; the result is ignored, and a
    // folder that cannot be made shows up as an open() error.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A second open() on the same object reuses the connection it already registered instead of
    // adding a duplicate name.
    QSqlDatabase d = QSqlDatabase::contains(m_connection)
                         ? db()
                         : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    // The handle is invalid when the QSQLITE driver cannot be loaded.
    if (!d.isValid()) {
        m_error = QStringLiteral("The SQLite driver of Qt is not installed.");
        return false;
    }
    d.setDatabaseName(path);
    if (!d.open()) {
        m_error = d.lastError().text();
        return false;
    }
    // The journal makes each transaction whole across a crash; foreign keys keep rows with their box.
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    // A second pm (another boxcraft of the same user) may be writing: wait for it a while.
    exec(QStringLiteral("PRAGMA busy_timeout=5000"));
    // The schema step can also fail, and for a book from a later version it closes the database
    // again.
    return createSchema();
}

// The values are bound positionally to the ? placeholders in list order. m_error is mutable so
// that const queries can still record their failure.
bool ProjectBook::exec(const QString& sql, const QVariantList& values) const
{
    QSqlQuery q(db());
    if (!q.prepare(sql)) {
        m_error = q.lastError().text();
        return false;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        m_error = q.lastError().text();
        return false;
    }
    return true;
}

// user_version holds the schema number, and it is 0 in a new file. A larger number is refused and
// the database closed, an equal one needs no work, and a smaller one gets the tables created and
// the number stamped in a single transaction.
bool ProjectBook::createSchema()
{
    QSqlQuery q(db());
    q.exec(QStringLiteral("PRAGMA user_version"));
    const int version = q.next() ? q.value(0).toInt() : 0;
    if (version > kSchemaVersion) {
        m_error =
            QStringLiteral("The project book was written by a later version of the program (schema %1).")
                .arg(version);
        db().close();
        return false;
    }
    if (version == kSchemaVersion)
        return true;
    // The && chain stops at the first failing statement, so the commit is never reached, the guard
    // rolls back, user_version keeps its old value and the next open() tries again.
    Transaction t(db());
    const bool ok =
        t.open() &&
        exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS projects (id INTEGER PRIMARY KEY, name1 TEXT NOT NULL, "
            "name2 TEXT NOT NULL, name3 TEXT NOT NULL, customer TEXT NOT NULL DEFAULT '', "
            "notes TEXT NOT NULL DEFAULT '')")) &&
        exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS boxes (id INTEGER PRIMARY KEY, project_id INTEGER NOT NULL "
            "REFERENCES projects(id) ON DELETE CASCADE, name TEXT NOT NULL, quantity INTEGER NOT "
            "NULL CHECK (quantity >= 0), type_code TEXT NOT NULL, stored TEXT NOT NULL, header BLOB "
            "NOT NULL)")) &&
        exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS box_rows (box_id INTEGER NOT NULL REFERENCES boxes(id) ON "
            "DELETE CASCADE, position INTEGER NOT NULL, record BLOB NOT NULL, PRIMARY KEY (box_id, "
            "position))")) &&
        exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
    return ok && t.commit();
}

QList<Project> ProjectBook::projects() const
{
    QList<Project> list;
    QSqlQuery q(db());
    // The id at the end gives projects with identical names a stable order.
    q.exec(QStringLiteral("SELECT id, name1, name2, name3, customer, notes FROM projects "
                          "ORDER BY name1, name2, name3, id"));
    while (q.next()) {
        Project p;
        p.id = q.value(0).toLongLong();
        for (int i = 0; i < 3; ++i)
            p.name[i] = q.value(1 + i).toString();
        p.customer = q.value(4).toString();
        p.notes = q.value(5).toString();
        list.append(p);
    }
    return list;
}

// Scans the whole list; an unknown id returns a default Project, whose id is 0.
Project ProjectBook::project(qint64 id) const
{
    for (const Project& p : projects())
        if (p.id == id)
            return p;
    return {};
}

// The arguments pass through text() so that null arguments match empty stored names; in SQL a
// comparison with NULL is never true. When several projects share the name, the lowest id is
// returned; a failed query also returns 0, without setting m_error.
qint64 ProjectBook::findProject(const QString& name1, const QString& name2, const QString& name3) const
{
    QSqlQuery q(db());
    q.prepare(
        QStringLiteral("SELECT id FROM projects WHERE name1 = ? AND name2 = ? AND name3 = ? ORDER BY id"));
    q.addBindValue(text(name1));
    q.addBindValue(text(name2));
    q.addBindValue(text(name3));
    return q.exec() && q.next() ? q.value(0).toLongLong() : 0;
}

// p.id is ignored: SQLite assigns the row id, which is read back through lastInsertId().
qint64 ProjectBook::addProject(const Project& p)
{
    QSqlQuery q(db());
    q.prepare(
        QStringLiteral("INSERT INTO projects (name1, name2, name3, customer, notes) VALUES (?, ?, ?, ?, ?)"));
    for (const QString& v : {p.name[0], p.name[1], p.name[2], p.customer, p.notes})
        q.addBindValue(text(v));
    if (!q.exec()) {
        m_error = q.lastError().text();
        return 0;
    }
    return q.lastInsertId().toLongLong();
}

bool ProjectBook::updateProject(const Project& p)
{
    return exec(QStringLiteral("UPDATE projects SET name1 = ?, name2 = ?, name3 = ?, customer = ?, notes = ? "
                               "WHERE id = ?"),
                {text(p.name[0]), text(p.name[1]), text(p.name[2]), text(p.customer), text(p.notes), p.id});
}

// The boxes and their rows go along through ON DELETE CASCADE, which acts only because open()
// turned foreign_keys on for this connection.
bool ProjectBook::deleteProject(qint64 id)
{
    Transaction t(db());
    return t.open() && exec(QStringLiteral("DELETE FROM projects WHERE id = ?"), {id}) && t.commit();
}

namespace {

// Reads the columns by position in the order of kBoxColumns, so the two must change together. A
// stored time that does not parse as ISO text gives an invalid QDateTime.
StoredBox boxFrom(const QSqlQuery& q)
{
    StoredBox b;
    b.id = q.value(0).toLongLong();
    b.projectId = q.value(1).toLongLong();
    b.name = q.value(2).toString();
    b.quantity = q.value(3).toInt();
    b.typeCode = q.value(4).toString();
    b.stored = QDateTime::fromString(q.value(5).toString(), Qt::ISODate);
    return b;
}

const QString kBoxColumns = QStringLiteral("id, project_id, name, quantity, type_code, stored");

} // namespace

// Boxes come back in id order; a failed query gives an empty list, the same as a project with no
// boxes.
QList<StoredBox> ProjectBook::boxes(qint64 projectId) const
{
    QList<StoredBox> list;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT %1 FROM boxes WHERE project_id = ? ORDER BY id").arg(kBoxColumns));
    q.addBindValue(projectId);
    if (q.exec())
        while (q.next())
            list.append(boxFrom(q));
    return list;
}

StoredBox ProjectBook::box(qint64 id) const
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT %1 FROM boxes WHERE id = ?").arg(kBoxColumns));
    q.addBindValue(id);
    // An unknown id gives StoredBox{}, whose id is 0.
    return q.exec() && q.next() ? boxFrom(q) : StoredBox{};
}

BoxContents ProjectBook::contents(qint64 boxId) const
{
    BoxContents c;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT header FROM boxes WHERE id = ?"));
    q.addBindValue(boxId);
    // When the box does not exist, empty contents are returned and its rows are not read.
    if (!q.exec() || !q.next())
        return c;
    c.header = q.value(0).toByteArray();
    QSqlQuery rows(db());
    rows.prepare(QStringLiteral("SELECT record FROM box_rows WHERE box_id = ? ORDER BY position"));
    rows.addBindValue(boxId);
    if (rows.exec())
        while (rows.next())
            c.rows.append(rows.value(0).toByteArray());
    return c;
}

qint64 ProjectBook::storeBox(qint64 projectId, qint64 replaceId, const QString& name, const QString& typeCode,
                             int quantity, const BoxContents& contents)
{
    Transaction t(db());
    if (!t.open())
        return 0;
    // The time is stored as ISO text in local time, the form boxFrom() parses back.
    const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
    // Replacing happens only when replaceId is a box of this same project; a box of another
    // project leads to a new box being inserted instead.
    qint64 id = replaceId > 0 && box(replaceId).projectId == projectId ? replaceId : 0;
    if (id) {
        // The name is overwritten only when one is given, and the old rows are deleted so the loop
        // below can write the new set. Any failing step returns 0 before the commit, so the guard
        // rolls back.
        if (!exec(QStringLiteral(
                      "UPDATE boxes SET type_code = ?, stored = ?, header = ?, quantity = ? WHERE id = ?"),
                  {text(typeCode), now, contents.header, quantity, id}) ||
            (!name.isEmpty() &&
             !exec(QStringLiteral("UPDATE boxes SET name = ? WHERE id = ?"), {name, id})) ||
            !exec(QStringLiteral("DELETE FROM box_rows WHERE box_id = ?"), {id}))
            return 0;
    } else {
        // The CHECK on quantity makes this insert fail for a negative quantity, and then 0 is
        // returned.
        QSqlQuery q(db());
        q.prepare(QStringLiteral("INSERT INTO boxes (project_id, name, quantity, type_code, stored, header) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"));
        for (const QVariant& v :
             QVariantList{projectId, text(name), quantity, text(typeCode), now, contents.header})
            q.addBindValue(v);
        if (!q.exec()) {
            m_error = q.lastError().text();
            return 0;
        }
        id = q.lastInsertId().toLongLong();
    }
    // One prepared statement is re-bound for each row, and positions are numbered from 1 in list
    // order: three rows become positions 1, 2 and 3, the order contents() reads back.
    QSqlQuery row(db());
    row.prepare(QStringLiteral("INSERT INTO box_rows (box_id, position, record) VALUES (?, ?, ?)"));
    for (int i = 0; i < contents.rows.size(); ++i) {
        row.bindValue(0, id);
        row.bindValue(1, i + 1);
        row.bindValue(2, contents.rows[i]);
        if (!row.exec()) {
            m_error = row.lastError().text();
            return 0;
        }
    }
    return t.commit() ? id : 0;
}

// exec() reports only SQL errors, so an unknown id still returns true.
bool ProjectBook::renameBox(qint64 id, const QString& name)
{
    return exec(QStringLiteral("UPDATE boxes SET name = ? WHERE id = ?"), {text(name), id});
}

// A negative quantity is refused before any SQL is run, matching the column's CHECK; m_error is
// left unchanged in that case.
bool ProjectBook::setQuantity(qint64 id, int quantity)
{
    return quantity >= 0 &&
           exec(QStringLiteral("UPDATE boxes SET quantity = ? WHERE id = ?"), {quantity, id});
}

// storeBox() is called with replaceId 0, so the copy is always a new box with the original's type
// code, quantity, header and rows.
qint64 ProjectBook::duplicateBox(qint64 id, const QString& name)
{
    const StoredBox b = box(id);
    if (!b.id)
        return 0;
    const qint64 copy = storeBox(b.projectId, 0, name, b.typeCode, b.quantity, contents(id));
    return copy;
}

bool ProjectBook::deleteBox(qint64 id)
{
    Transaction t(db());
    // The box's rows are removed with it through the cascade on box_rows.
    return t.open() && exec(QStringLiteral("DELETE FROM boxes WHERE id = ?"), {id}) && t.commit();
}

} // namespace boxcraft::pm
