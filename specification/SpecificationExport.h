#pragma once

#include <QString>
#include <QVector>

class QIODevice;

namespace boxcraft {

class TDM;

// One line of the bill of materials as purchasing orders from it: an item of the grouped bill with
// the legend numbers of the specification lines it totals.
struct BillLine
{
    int sort = 0;      // the grouped bill's order
    QString group;     // item group
    QString positions; // legend numbers, "3, 5-7"
    QString name;
    QString article;
    QString maker;
    double quantity = 0;
};

// Column titles of an exported bill.
struct BillColumns
{
    QString group = QStringLiteral("Group");
    QString positions = QStringLiteral("Pos.");
    QString name = QStringLiteral("Name");
    QString article = QStringLiteral("Article");
    QString maker = QStringLiteral("Manufacturer");
    QString quantity = QStringLiteral("Qty.");
    // The sheet of an XLSX file.
    QString sheet = QStringLiteral("Specification");
};

enum class BillFormat { Csv, Xlsx };

// The bill of the current working set: the lines of the grouped bill in its order, names in the
// language given (1 Russian, 2 English). False (and the data module's message) when a statement
// fails.
bool readBill(TDM& dm, int language, QVector<BillLine>* lines);

// "3, 5-7": legend numbers in ascending order, runs of three or more joined.
QString positionsText(QVector<int> numbers);

// CSV for spreadsheets: UTF-8 with a byte order mark, ";" between fields, a header row, fields
// quoted where they hold a separator, a quote or a line break.
bool writeBillCsv(const QVector<BillLine>& lines, const BillColumns& columns, QIODevice& out);
// One sheet, named `columns.sheet`: the header row bold and frozen, columns sized to their texts.
// Written beside `path` and renamed over it, so a failed write never leaves half a file.
bool writeBillXlsx(const QVector<BillLine>& lines, const BillColumns& columns, const QString& path,
                   QString* error);

// Reads the bill and writes it to `path` as `format`. `error` says why when it fails.
// The bill as a CSV or XLSX file: the file is replaced whole or, on any failure, left as it was.
bool writeBillFile(const QVector<BillLine>& lines, const BillColumns& columns, BillFormat format,
                   const QString& path, QString* error);

bool exportSpecification(TDM& dm, int language, const BillColumns& columns, BillFormat format,
                         const QString& path, QString* error);
// The format a file name asks for: ".xlsx" gives XLSX, everything else CSV.
BillFormat billFormatOf(const QString& path);

} // namespace boxcraft
