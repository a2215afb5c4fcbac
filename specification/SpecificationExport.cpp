/*
 * Turns the working set's specification into a purchasing bill and writes it as CSV or XLSX.
 * readBill runs two catalogue statements. The per-row specification gives the legend number of
 * each non-accessory row, pooled under a key of item, article, name and maker. The grouped bill
 * gives one BillLine per item, whose positions text is looked up by that same key. writeBillFile
 * then picks the CSV or XLSX writer; the XLSX writer builds the workbook in memory and checks that
 * it reads back before it hands the bytes to writeUserFile. exportSpecification chains the read
 * and the write.
 */
#include "specification/SpecificationExport.h"

#include "common/UserFile.h"
#include "data/CatalogueStatements.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlRecord>

#include <QXmlStreamReader>

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>

namespace boxcraft {

namespace {

// Maker id given to rows whose owner is null or 0, so rows from both statements fall under one key
// either way.
constexpr int kOwnMake = 10000;

// A grouped line totals the specification lines of one catalogue item, article, name and maker.
QString lineKey(const QVariant& itemId, const QVariant& code, const QVariant& name, const QVariant& owner)
{
    // Rows without a maker (or the unset 0) are the configurator maker's own, as the grouped bill
    // counts them.
    const int maker = owner.isNull() || owner.toInt() == 0 ? kOwnMake : owner.toInt();
    // The id goes through toLongLong and the texts are trimmed, so a row of the specification and
    // a row of the grouped bill for the same item give an identical key even if one side pads its
    // text. Example: item 42, code " A1 " and no owner give "42", "A1", the name and "10000",
    // joined by U+001F.
    return QString::number(itemId.toLongLong()) + u'\x1f' + code.toString().trimmed() + u'\x1f' +
           name.toString().trimmed() + u'\x1f' + QString::number(maker);
}

// Rows of these types are never put into legendOfRow, so in the second pass they find no legend
// and add no position to any line.
bool isAccessory(int type)
{
    return type == wt::EntrySeal || type == wt::Locknut || type == wt::EarthTag || type == wt::SerratedWasher;
}

QString csvField(const QString& text)
{
    // Only fields that hold the separator, a quote or a line break are quoted; all other fields go
    // out unchanged. Example: M20;x2 becomes "M20;x2", and a field holding a quote has that quote
    // doubled inside the outer quotes.
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString quantityText(double q)
{
    // Uses up to 12 significant digits, so 2.0 prints as 2 and a sum such as 0.1 + 0.2 prints as
    // 0.3 instead of a long binary tail.
    return QString::number(q, 'g', 12);
}

} // namespace

QString positionsText(QVector<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    // Sorting first lets unique drop every repeat, so a legend number shared by several rows of
    // one line is listed once.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QStringList parts;
    // Each pass finds the longest run of consecutive numbers that starts at i; j ends on the last
    // number of that run.
    for (int i = 0; i < numbers.size();) {
        int j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        // Only runs of three or more collapse to a range, and a pair stays as two numbers.
        // Example: {9, 3, 5, 7, 6, 10} sorts to 3, 5, 6, 7, 9, 10 and gives "3, 5-7, 9, 10".
        if (j - i >= 2) {
            parts << QStringLiteral("%1-%2").arg(numbers[i]).arg(numbers[j]);
        } else {
            for (int k = i; k <= j; ++k)
                parts << QString::number(numbers[k]);
        }
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

bool readBill(TDM& dm, int language, QVector<BillLine>* lines)
{
    lines->clear();
    // The output is cleared before anything else, so a failed read always leaves it empty.
    if (!dm.isConnected())
        return false;
    bool ok = false;
    const QList<QSqlRecord> specification = dm.records(sql::specification(), {}, &ok);
    if (!ok)
        return false;
    const QList<QSqlRecord> grouped = dm.records(sql::specificationByGroups(), {}, &ok);
    if (!ok)
        return false;

    // Legend numbers of the item lines by row; an accessory line has none of its own and is
    // counted under its gland's number.
    QHash<int, int> legendOfRow;
    // First pass: the legend numbers of non-accessory rows, keyed by row id. A legend that is not
    // a whole number (blank, or holding letters) leaves its row out.
    for (const QSqlRecord& r : specification)
        if (!isAccessory(r.value(QStringLiteral("N_TYPE")).toInt())) {
            bool numeric = false;
            const int legend = r.value(QStringLiteral("VC_LEGEND_NO")).toString().trimmed().toInt(&numeric);
            if (numeric)
                legendOfRow.insert(r.value(QStringLiteral("N_ID")).toInt(), legend);
        }
    QHash<QString, QVector<int>> positions;
    // Second pass: every row that has a numeric legend adds it under its line key, so rows of the
    // same item, article, name and maker pool their numbers.
    for (const QSqlRecord& r : specification) {
        const auto legend = legendOfRow.constFind(r.value(QStringLiteral("N_ID")).toInt());
        if (legend == legendOfRow.cend())
            continue;
        positions[lineKey(r.value(QStringLiteral("N_ITEM_ID")), r.value(QStringLiteral("VEXO_CODE")),
                          r.value(QStringLiteral("VC_NAME_FULL")), r.value(QStringLiteral("N_OWNER_ID")))]
            .append(*legend);
    }

    // Any language other than 1 reads the English columns.
    const bool russian = language == 1;
    for (const QSqlRecord& r : grouped) {
        BillLine line;
        line.sort = r.value(QStringLiteral("N_SORT")).toInt();
        line.group = r.value(russian ? QStringLiteral("VC_GROUP_NAME_RUS") : QStringLiteral("VC_GROUP_NAME"))
                         .toString();
        QString name =
            r.value(russian ? QStringLiteral("VC_NAME_RUS_FULL") : QStringLiteral("VC_NAME_FULL")).toString();
        // An empty Russian name falls back to VC_NAME_FULL.
        if (name.trimmed().isEmpty())
            name = r.value(QStringLiteral("VC_NAME_FULL")).toString();
        line.name = name.trimmed();
        line.article = r.value(QStringLiteral("VEXO_CODE")).toString().trimmed();
        line.maker = r.value(QStringLiteral("VC_OWNER")).toString().trimmed();
        line.quantity = r.value(QStringLiteral("N_COUNT")).toDouble();
        // The key uses VC_NAME_FULL whatever the language, as the first pass did, so Russian names
        // still match. A line with no pooled numbers gets an empty positions text.
        line.positions = positionsText(positions.value(
            lineKey(r.value(QStringLiteral("N_ITEM_ID")), r.value(QStringLiteral("VEXO_CODE")),
                    r.value(QStringLiteral("VC_NAME_FULL")), r.value(QStringLiteral("N_OWNER_ID")))));
        lines->append(line);
    }
    // The grouped bill is ordered by group only; inside a group the lines follow the legend.
    auto firstPosition = [](const BillLine& l) {
        // Reads the first number, up to the first comma or hyphen. Example: "5-7, 9" gives 5.
        const int n = l.positions.section(QRegularExpression(QStringLiteral("[,-]")), 0, 0).trimmed().toInt();
        // Lines without positions sort after every numbered line of their group.
        return l.positions.isEmpty() ? INT_MAX : n;
    };
    // The sort is stable, so lines with the same sort and the same first position keep the grouped
    // statement's order.
    std::stable_sort(lines->begin(), lines->end(), [&](const BillLine& a, const BillLine& b) {
        if (a.sort != b.sort)
            return a.sort < b.sort;
        return firstPosition(a) < firstPosition(b);
    });
    return true;
}

bool writeBillCsv(const QVector<BillLine>& lines, const BillColumns& columns, QIODevice& out)
{
    // The whole text is built in memory and written in one call, so the result below covers the
    // complete file.
    QString text = QStringLiteral("\uFEFF");
    auto row = [&text](const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields)
            quoted << csvField(f);
        text += quoted.join(u';') + QStringLiteral("\r\n");
    };
    row({columns.group, columns.positions, columns.name, columns.article, columns.maker, columns.quantity});
    for (const BillLine& l : lines)
        row({l.group, l.positions, l.name, l.article, l.maker, quantityText(l.quantity)});
    const QByteArray bytes = text.toUtf8();
    // Succeeds only when the device accepts every byte; a short or failed write returns false.
    return out.write(bytes) == bytes.size();
}

namespace {

// Whether a workbook reads back whole: a zip file whose every XML part is well-formed.
// libxlsxwriter writes each part to a temporary file before it packs it, and checks none of those
// writes, so a full temporary folder (or a cut on the way into memory) would otherwise give a
// workbook with parts cut short.
bool workbookIsWhole(const QByteArray& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    // ZIP_CHECKCONS asks libzip to check the archive's directory against its entries, so a
    // truncated archive already fails to open here.
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    // When opening fails, the source is still owned here and must be freed. Once an archive is
    // open, zip_discard frees the source along with it.
    if (!archive) {
        if (source)
            zip_source_free(source);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // An archive with no entries does not count as whole.
    bool whole = count > 0;
    for (zip_int64_t i = 0; whole && i < count; ++i) {
        const QByteArray name = zip_get_name(archive, zip_uint64_t(i), 0);
        // Only XML and relationship parts are parsed; other entries are not read.
        if (!name.endsWith(".xml") && !name.endsWith(".rels"))
            continue;
        zip_stat_t st;
        zip_file_t* part = zip_stat_index(archive, zip_uint64_t(i), 0, &st) == 0
                               ? zip_fopen_index(archive, zip_uint64_t(i), 0)
                               : nullptr;
        if (!part) {
            whole = false;
            break;
        }
        QByteArray text(qsizetype(st.size), Qt::Uninitialized);
        // Reads the part at its recorded uncompressed size; getting fewer bytes marks it as cut
        // short.
        whole = zip_fread(part, text.data(), st.size) == zip_int64_t(st.size);
        zip_fclose(part);
        QXmlStreamReader reader(text);
        // Drives the reader to the end. Any well-formedness error, including a document that ends
        // early, sets hasError.
        while (whole && !reader.atEnd())
            reader.readNext();
        whole = whole && !reader.hasError();
    }
    zip_discard(archive);
    return whole;
}

} // namespace

bool writeBillXlsx(const QVector<BillLine>& lines, const BillColumns& columns, const QString& path,
                   QString* error)
{
    // libxlsxwriter writes the whole file at close, to a name, and not every one of its writes is
    // checked: it writes into memory, and the bytes then replace the file in one checked step.
    const MemoryFile workbook;
    // MemoryFile gives libxlsxwriter a name it can open. If it fails, the message comes from
    // errno.
    if (!workbook.isValid()) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const QByteArray workbookName = workbook.name();
    lxw_workbook_options options{};
    const QByteArray tmpdir = QFile::encodeName(QDir::tempPath());
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    lxw_workbook* book = workbook_new_opt(workbookName.constData(), &options);
    if (!book) {
        if (error)
            *error = QStringLiteral("The workbook could not be created.");
        return false;
    }
    // Sheet names: at most 31 characters, none of []:*?/\ .
    QString sheet = columns.sheet;
    sheet.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral(" "));
    sheet = sheet.left(31).trimmed();
    // Example: "Bill [v2]" becomes "Bill  v2 ", and trimming gives "Bill  v2". A title left empty
    // falls back to Sheet1.
    const QByteArray sheetBytes = (sheet.isEmpty() ? QStringLiteral("Sheet1") : sheet).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(book, sheetBytes.constData());
    // Four formats are used: a bold, shaded and underlined header; wrapped and top-aligned text
    // for names; top-aligned text for the other columns; and General top-aligned numbers for
    // quantities.
    lxw_format* header = workbook_add_format(book);
    format_set_bold(header);
    format_set_bottom(header, LXW_BORDER_THIN);
    format_set_bg_color(header, 0xDDE4EE);
    lxw_format* wrap = workbook_add_format(book);
    format_set_text_wrap(wrap);
    format_set_align(wrap, LXW_ALIGN_VERTICAL_TOP);
    lxw_format* top = workbook_add_format(book);
    format_set_align(top, LXW_ALIGN_VERTICAL_TOP);
    lxw_format* number = workbook_add_format(book);
    format_set_num_format(number, "General");
    format_set_align(number, LXW_ALIGN_VERTICAL_TOP);

    const QStringList titles = {columns.group,   columns.positions, columns.name,
                                columns.article, columns.maker,     columns.quantity};
    // Widths in characters: the longest text of the column, kept between a floor and a ceiling
    // (names wrap beyond it).
    double widths[6] = {};
    const double floors[6] = {12, 6, 30, 10, 12, 6};
    const double ceilings[6] = {36, 16, 90, 22, 28, 10};
    auto note = [&widths](int col, const QString& text) {
        // Each text widens its column to its length plus 2 characters of padding. Example: a
        // 40-character name gives 42.
        widths[col] = std::max(widths[col], double(text.size()) + 2);
    };
    // Only the first failure is kept. Once status is non-zero, each later write is skipped, and
    // status is reported after the close.
    lxw_error status = LXW_NO_ERROR;
    for (int c = 0; c < titles.size(); ++c) {
        const QByteArray t = titles[c].toUtf8();
        status = status ? status : worksheet_write_string(ws, 0, lxw_col_t(c), t.constData(), header);
        note(c, titles[c]);
    }
    lxw_row_t r = 1;
    for (const BillLine& l : lines) {
        const QString texts[5] = {l.group, l.positions, l.name, l.article, l.maker};
        for (int c = 0; c < 5; ++c) {
            const QByteArray t = texts[c].toUtf8();
            // Empty texts get no cell, but they are still noted, which keeps a width of at least
            // 2.
            if (!texts[c].isEmpty())
                status =
                    status ? status
                           : worksheet_write_string(ws, r, lxw_col_t(c), t.constData(), c == 2 ? wrap : top);
            note(c, texts[c]);
        }
        // The quantity is written as a number, not as text, so the spreadsheet can sum the column.
        status = status ? status : worksheet_write_number(ws, r, 5, l.quantity, number);
        note(5, quantityText(l.quantity));
        ++r;
    }
    for (int c = 0; c < 6; ++c) {
        // Example: a longest name of 120 characters gives 122, which is clamped to 90; a short
        // article gives 10 at the floor.
        widths[c] = std::clamp(widths[c], floors[c], ceilings[c]);
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
    }
    // A name wider than its column wraps; spreadsheets do not all grow such a row by themselves.
    for (int i = 0; i < lines.size(); ++i) {
        // Estimates the name's line count as its padded length over the column width, rounded up,
        // with 15 points per line. Example: a 200-character name in a 90-wide column gives
        // ceil(202 / 90) = 3, so the row is 45 points. Data rows start at i + 1 because row 0 is
        // the header.
        const int wrapped = int(std::ceil((lines[i].name.size() + 2) / widths[2]));
        if (wrapped > 1)
            worksheet_set_row(ws, lxw_row_t(i + 1), 15.0 * wrapped, nullptr);
    }
    // Freezes the header row only.
    worksheet_freeze_panes(ws, 1, 0);
    // Printed: landscape A4, one page wide, the header row on every page.
    worksheet_set_landscape(ws);
    worksheet_set_paper(ws, 9);
    worksheet_fit_to_pages(ws, 1, 0);
    worksheet_repeat_rows(ws, 0, 0);
    // The filter spans the header and every data row across all six columns. An empty bill gets no
    // filter.
    if (!lines.isEmpty())
        worksheet_autofilter(ws, 0, 0, lxw_row_t(lines.size()), 5);
    // The close is always called, even after a failed write, so the workbook is released. Its
    // result counts only when nothing failed before it.
    const lxw_error closed = workbook_close(book);
    if (status == LXW_NO_ERROR)
        status = closed;
    if (status != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(status));
        return false;
    }
    const QByteArray bytes = workbook.bytes();
    // The bytes are checked after the close and before path is touched, so a workbook that does
    // not read back is never handed on.
    if (!workbookIsWhole(bytes)) {
        if (error)
            *error = QStringLiteral("The workbook could not be written completely.");
        return false;
    }
    return writeUserFile(path, bytes, error);
}

BillFormat billFormatOf(const QString& path)
{
    // Only the extension decides, ignoring case: bill.XLSX gives Xlsx, while bill.xls or a name
    // without an extension gives Csv.
    return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? BillFormat::Xlsx : BillFormat::Csv;
}

bool writeBillFile(const QVector<BillLine>& lines, const BillColumns& columns, BillFormat format,
                   const QString& path, QString* error)
{
    if (format == BillFormat::Xlsx)
        return writeBillXlsx(lines, columns, path, error);
    // CSV goes through writeUserFile's device form; writeBillCsv's result inside the callback
    // decides success.
    return writeUserFile(
        path, [&](QIODevice& out) { return writeBillCsv(lines, columns, out); }, error);
}

bool exportSpecification(TDM& dm, int language, const BillColumns& columns, BillFormat format,
                         const QString& path, QString* error)
{
    QVector<BillLine> lines;
    // A failed read reports the data module's last error and writes nothing.
    if (!readBill(dm, language, &lines)) {
        if (error)
            *error = dm.lastError();
        return false;
    }
    return writeBillFile(lines, columns, format, path, error);
}

} // namespace boxcraft
