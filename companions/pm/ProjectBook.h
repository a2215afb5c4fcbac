#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace boxcraft::pm {

struct Project
{
    qint64 id = 0;
    QString name[3]; // the three parts of the title block's project name
    QString customer;
    QString notes;

    QString title() const;
};

struct StoredBox
{
    qint64 id = 0;
    qint64 projectId = 0;
    QString name;
    int quantity = 1;
    QString typeCode;
    QDateTime stored;
};

// A box's configuration as it was received: the header record and one record per row, as texts.
struct BoxContents
{
    QByteArray header;
    QList<QByteArray> rows;
};

// The project book: projects, each holding boxes with their stored configuration, in an SQLite
// file of the user's. Every change is one transaction: a crash leaves the book as it was before
// the change or after it, never between. The schema carries its version; a book of a later
// version is refused rather than misread.
class ProjectBook
{
public:
    static constexpr int kSchemaVersion = 1;

    ProjectBook();
    ~ProjectBook();
    ProjectBook(const ProjectBook&) = delete;
    ProjectBook& operator=(const ProjectBook&) = delete;

    // Opens (creating when missing) the book at `path`. False with the reason in lastError().
    bool open(const QString& path);
    bool isOpen() const;
    QString lastError() const { return m_error; }
    // Where the user's book lives: the program's data folder.
    static QString defaultPath();

    QList<Project> projects() const;
    Project project(qint64 id) const;
    // The project whose three-part name this is; 0 when there is none.
    qint64 findProject(const QString& name1, const QString& name2, const QString& name3) const;
    // 0 on failure.
    qint64 addProject(const Project& project);
    bool updateProject(const Project& project);
    bool deleteProject(qint64 id);

    QList<StoredBox> boxes(qint64 projectId) const;
    StoredBox box(qint64 id) const;
    BoxContents contents(qint64 boxId) const;
    // Stores a received box: into `replaceId` when it is a box of the project (its header, rows,
    // type code and quantity replaced; its name kept unless one is given), else as a new box of
    // the project. The box's id, 0 on failure (nothing changed).
    qint64 storeBox(qint64 projectId, qint64 replaceId, const QString& name, const QString& typeCode,
                    int quantity, const BoxContents& contents);
    bool renameBox(qint64 id, const QString& name);
    bool setQuantity(qint64 id, int quantity);
    // A copy of the box in the same project, named `name`; its id, 0 on failure.
    qint64 duplicateBox(qint64 id, const QString& name);
    bool deleteBox(qint64 id);

private:
    bool exec(const QString& sql, const QVariantList& values = {}) const;
    bool createSchema();
    QSqlDatabase db() const;

    QString m_connection;
    mutable QString m_error;
};

} // namespace boxcraft::pm
