/*
 * Builds a project's bill of materials from its stored box rows, and moves boxes between the book
 * and a folder of .cfg configuration files. Both directions go through the pmrecords record texts:
 * stored rows are parsed into TRecDrawObject records for the bill and for export, and imported
 * configurations are turned back into record texts before storeBox(). Export stops at the first
 * file that cannot be saved; import skips bad files and lists them in the optional skipped list.
 */
#include "ProjectFiles.h"

#include "configuration/ConfigurationFile.h"
#include "documents/pmlink/ProjectManagerRecords.h"
#include "drawing/DrawObject.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

namespace boxcraft::pm {

// The tests run in order and the first match wins: type 53 lands in Glands even though it also
// lies within the Plates range 51 to 62. Any type that matches no test falls into Other.
BillGroup billGroupOf(int type)
{
    if (type >= 25 && type <= 27)
        return BillGroup::Enclosure;
    if (type == 1 || type == 5 || type == 6 || type == 10)
        return BillGroup::DinRailItems;
    if (type >= 600 && type <= 613)
        return BillGroup::Busbars;
    if (type >= 100 && type <= 400)
        return BillGroup::ControlElements;
    if ((type >= 30 && type <= 34) || type == 53)
        return BillGroup::Glands;
    if (type >= 41 && type <= 47)
        return BillGroup::GlandAccessories;
    if ((type >= 51 && type <= 62) || type == 801 || type == 802)
        return BillGroup::Plates;
    return BillGroup::Other;
}

// Totals are keyed by group, article and name, so equal items from different boxes merge. Each row
// counts nCount times its box's quantity: a row with nCount 2 in a box of quantity 3 adds 6.
QVector<BillLine> projectBill(const ProjectBook& book, qint64 projectId, const QStringList& groupNames)
{
    struct Key
    {
        int group;
        QString article;
        QString name;
        bool operator<(const Key& o) const
        {
            return std::tie(group, article, name) < std::tie(o.group, o.article, o.name);
        }
    };
    QMap<Key, double> totals;
    for (const StoredBox& box : book.boxes(projectId)) {
        for (const QByteArray& text : book.contents(box.id).rows) {
            const TRecDrawObject r = pmrecords::readRecord(QByteArrayView(text)).record;
            // Rows with no positive count are left out of the bill.
            if (r.nCount <= 0)
                continue;
            // The legend name when the row was sent with one, else its own name.
            const QString name =
                r.strValue[11].trimmed().isEmpty() ? r.strValue[0].trimmed() : r.strValue[11].trimmed();
            totals[{int(billGroupOf(r.nType)), r.strValue[3].trimmed(), name}] +=
                double(r.nCount) * box.quantity;
        }
    }
    QVector<BillLine> lines;
    int position = 0;
    // QMap keeps its keys sorted, so lines come out by group, then article, then name, and are
    // numbered 1, 2, 3 in that order. A group number past the end of groupNames gives an empty
    // group name.
    for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
        BillLine line;
        line.sort = it.key().group;
        line.group = groupNames.value(it.key().group);
        line.positions = QString::number(++position);
        line.name = it.key().name;
        line.article = it.key().article;
        line.quantity = it.value();
        lines.append(line);
    }
    return lines;
}

namespace {

// Characters that are not allowed in file names, and control characters, become "_"; an empty name
// or one starting with a dot gets "box" in front. Clashes are checked case-insensitively against
// taken: two boxes named "Main" give "Main.cfg" and "Main (2).cfg".
QString fileNameFor(const QString& name, QSet<QString>& taken)
{
    QString base = name.trimmed();
    base.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    if (base.isEmpty() || base.startsWith(u'.'))
        base.prepend(QStringLiteral("box"));
    QString candidate = base + QStringLiteral(".cfg");
    for (int n = 2; taken.contains(candidate.toLower()); ++n)
        candidate = QStringLiteral("%1 (%2).cfg").arg(base).arg(n);
    taken.insert(candidate.toLower());
    return candidate;
}

} // namespace

bool exportProjectFolder(const ProjectBook& book, qint64 projectId, const QString& folder, QString* error)
{
    // When the folder cannot be made, error receives only the folder's path, in native separators.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QDir::toNativeSeparators(folder);
        return false;
    }
    QSet<QString> taken;
    for (const StoredBox& box : book.boxes(projectId)) {
        const BoxContents c = book.contents(box.id);
        QList<TRecDrawObject> rows;
        for (const QByteArray& text : c.rows)
            rows.append(pmrecords::readRecord(QByteArrayView(text)).record);
        const ConfigurationData data =
            pmrecords::configurationFromRecords(pmrecords::readRecord(QByteArrayView(c.header)).record, rows);
        // The first box that cannot be saved ends the export, with the files written before it
        // left in the folder.
        if (!saveConfigurationFile(QDir(folder).filePath(fileNameFor(box.name, taken)), data, error))
            return false;
    }
    return true;
}

int importProjectFolder(ProjectBook& book, qint64 projectId, const QString& folder, QStringList* skipped)
{
    int stored = 0;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.cfg")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        const ConfigurationRead read = readConfigurationFile(file.absoluteFilePath());
        if (!read.ok()) {
            if (skipped)
                *skipped << file.fileName() + QStringLiteral(": ") + read.error;
            continue;
        }
        BoxContents c;
        c.header = pmrecords::recordText(pmrecords::headerFromConfiguration(read.data));
        for (const ConfigurationRow& row : read.data.rows)
            c.rows.append(pmrecords::recordText(pmrecords::rowRecord(row, 0)));
        if (book.storeBox(projectId, 0, file.completeBaseName(), QString(), 1, c))
            ++stored;
        else if (skipped)
            *skipped << file.fileName() + QStringLiteral(": ") + book.lastError();
    }
    return stored;
}

} // namespace boxcraft::pm
