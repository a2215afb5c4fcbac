/*
 * Runs the command-line program. parseArguments turns the words into CliArguments in one pass,
 * recording the first error it finds. run then checks that the file and, for a drawing, the block
 * libraries exist. It copies the catalogue and the language and settings files into a temporary
 * workspace and builds a Configurator on that copy. It loads the configuration file and hands it
 * to the printer or writer for the command, returning that function's exit status. printTable lays
 * out the text tables of enclosures, heat and the text bill, and ErrorStreamMessages sends the
 * configurator's message boxes to standard error.
 */
#include "cli/CliProgram.h"

#include "app/ConfigurationFiles.h"
#include "app/Configurator.h"
#include "app/PassportBuild.h"
#include "app/UserMessages.h"
#include "cli/Interrupts.h"
#include "common/UserSettingsStore.h"
#include "core/DrawnSheet.h"
#include "data/CatalogueFile.h"
#include "data/TDM.h"
#include "documents/PassportFiles.h"
#include "drawing/DrawingController.h"
#include "enclosure/EnclosureController.h"
#include "enclosure/EnclosureFilter.h"
#include "specification/SpecificationExport.h"
#include "thermal/HeatVerdict.h"
#include "thermal/ThermalController.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace boxcraft::cli {

namespace {

// parseArguments rejects any first positional word not in this list, and run's dispatch handles
// "check" on its own and each of the others by name.
const QStringList kCommands = {
    QStringLiteral("code"),  QStringLiteral("marking"), QStringLiteral("enclosures"), QStringLiteral("bom"),
    QStringLiteral("check"), QStringLiteral("drawing"), QStringLiteral("passport"),   QStringLiteral("heat")};

// Messages the configurator would show in a box go to standard error.
class ErrorStreamMessages : public UserMessages
{
public:
    // Holds a reference to the error stream, so that stream must outlive this object; in run both
    // live until run returns.
    explicit ErrorStreamMessages(QTextStream& err) : m_err(err) {}
    void warning(const QString& text, const QString& caption) override { write(caption, text); }
    void error(const QString& text, const QString& caption) override { write(caption, text); }

private:
    // Warnings and errors print alike, e.g. caption "Load" and text "bad" give "boxcraft-cli:
    // Load: bad", and an empty caption gives "boxcraft-cli: bad".
    void write(const QString& caption, const QString& text)
    {
        m_err << "boxcraft-cli: " << (caption.isEmpty() ? QString() : caption + QStringLiteral(": ")) << text
              << Qt::endl;
    }
    QTextStream& m_err;
};

// A folder of the program's own for one run: a copy of the catalogue (so that a running boxcraft,
// which holds its catalogue exclusively, is never disturbed and never sees our working set), the
// language files and the settings file.
// The user's copy of a file where an installed program has made one, else the installed file.
QString ownOrInstalled(const AppPaths& paths, const QString& relative)
{
    // Only the user's copy is tested for existence; the installed path is returned unchecked, and
    // callers test it themselves.
    const QString own = paths.userFile(relative);
    return QFileInfo::exists(own) ? own : paths.file(relative);
}

// On failure the reason goes to *error and the result is false; the checks run in the order
// existence, free space, copy, so the cheapest failures come first.
bool prepareWorkspace(const AppPaths& paths, const QString& catalogue, const QString& workspace,
                      QString* error)
{
    // An empty --catalogue value means the program's own catalogue, the user's copy when there is
    // one.
    const QString source = catalogue.isEmpty() ? ownOrInstalled(paths, AppPaths::catalogueName()) : catalogue;
    const QString target = workspace + u'/' + AppPaths::catalogueName();
    if (!QFileInfo::exists(source)) {
        *error = QStringLiteral("no catalogue at %1").arg(QDir::toNativeSeparators(source));
        return false;
    }
    // The copy and the engine's files beside it need room; a folder that fills up under the
    // engine's mapped files would end the run with SIGBUS instead of a message.
    const qint64 needed = QFileInfo(source).size() + kEngineLockRoomBytes;
    // A negative result from freeBytes means the free space is unknown, and the check is then
    // skipped rather than failing the run.
    const qint64 available = freeBytes(workspace);
    // Free megabytes are rounded down and the needed ones up, e.g. needed 1.5 MB shows as 2 MB and
    // 0.9 MB free shows as 0 MB.
    if (available >= 0 && available < needed) {
        *error = QStringLiteral(
                     "the temporary folder %1 is full: %2 MB free, %3 MB needed for the catalogue's copy")
                     .arg(QDir::toNativeSeparators(QFileInfo(workspace).absolutePath()))
                     .arg(available / (1024 * 1024))
                     .arg((needed + 1024 * 1024 - 1) / (1024 * 1024));
        return false;
    }
    // QFile::copy does not overwrite an existing file; the temporary folder is new for each run,
    // so the target is not there yet.
    if (!QFile::copy(source, target)) {
        *error = QStringLiteral("the catalogue %1 could not be copied").arg(QDir::toNativeSeparators(source));
        return false;
    }
    // The copy is made readable and writable by its owner whatever the source allowed, so the
    // engine can write the working set into it.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir().mkpath(workspace + QStringLiteral("/Lang"));
    // Language and settings files that exist in neither place are skipped without an error; only
    // the catalogue is required.
    for (const QString& name :
         {AppPaths::languageFileName(1), AppPaths::languageFileName(2), QStringLiteral("options.ini")}) {
        const QString file = ownOrInstalled(paths, name);
        if (QFileInfo::exists(file))
            QFile::copy(file, workspace + u'/' + name);
    }
    return true;
}

// leftJustified pads and never truncates (its default), e.g. "ab" at width 4 gives "ab  ", and a
// longer text is kept whole.
QString padded(const QString& text, int width)
{
    return text.leftJustified(width, u' ');
}

// Each column's width is the longest of its header and cells, columns are separated by two spaces
// and the last cell is not padded, e.g. header {"#","Name"} and row {"12","ab"} give widths 2 and
// 4 and the lines "#   Name" and "12  ab".
void printTable(QTextStream& out, const QStringList& header, const QList<QStringList>& rows)
{
    QList<int> widths;
    for (const QString& h : header)
        widths << int(h.size());
    for (const QStringList& r : rows)
        for (int i = 0; i < r.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], int(r[i].size()));
    auto line = [&](const QStringList& cells) {
        QString text;
        for (int i = 0; i < cells.size(); ++i)
            text += (i + 1 < cells.size() ? padded(cells[i], widths[i]) + QStringLiteral("  ") : cells[i]);
        // Trailing blanks come from empty final cells, such as the unnamed last column of the
        // enclosure and heat tables, and are cut so no line ends in spaces.
        while (text.endsWith(u' '))
            text.chop(1);
        out << text << Qt::endl;
    };
    line(header);
    for (const QStringList& r : rows)
        line(r);
}

void printCode(Configurator& root, QTextStream& out)
{
    // The type code is generated from a fresh snapshot of the loaded configuration, so it reflects
    // everything the file applied.
    out << GenerateCode(typeCodeInputs(*root.snapshot())).code << Qt::endl;
}

void printMarking(Configurator& root, QTextStream& out)
{
    EnclosureController& enclosure = root.enclosure();
    // The five texts as the configuration holds them (a file brings its own); the document
    // marking is computed afterwards, as it rewrites the gas texts.
    const ExMarkingFields fields = root.snapshot()->general.marking;
    // The labels are padded to 24 characters so the five texts start in one column under the
    // computed lines below.
    const std::pair<const char*, QString> lines[] = {{"TR TS, gas", fields.edTRTS},
                                                     {"ATEX, gas", fields.edATEX},
                                                     {"IECEx, gas", fields.edIEC},
                                                     {"TR TS, dust", fields.edCertificate_DustTRTS},
                                                     {"ATEX, dust", fields.edCertificate_DustATEX}};
    for (const auto& [label, text] : lines)
        out << padded(QLatin1String(label) + u':', 24) << text << Qt::endl;
    out << padded(QStringLiteral("Document marking:"), 24) << enclosure.GetExMarking() << Qt::endl;
    // The rated values come from the enclosure controller, not from the snapshot's marking texts.
    out << padded(QStringLiteral("Minimum voltage, V:"), 24) << enclosure.GetMinVoltage() << Qt::endl;
    out << padded(QStringLiteral("Largest section, mm2:"), 24) << enclosure.GetMaxCrossSection() << Qt::endl;
    out << padded(QStringLiteral("Maximum current, A:"), 24) << enclosure.GetMaxCurrent() << Qt::endl;
}

void printEnclosures(Configurator& root, QTextStream& out)
{
    EnclosureController& enclosure = root.enclosure();
    const MemTable* list = enclosure.enclosureList();
    // A missing, closed or empty list prints a sentence instead of a table, and the run still ends
    // with status 0.
    if (!list || !list->isOpen() || list->count() == 0) {
        out << "No enclosure of the catalogue holds this configuration." << Qt::endl;
        return;
    }
    auto name = [list](int row) { return list->value(row, QStringLiteral("VC_NAME")).toString(); };
    // The gland check run again over the list with its own results: which rows it looked at.
    QSet<int> checked;
    BadEnclosures replayed;
    // The replay gets the row count, a builder of each row's name and sizes, and a predicate; the
    // predicate records every row it is asked about, so rows the check never reached can be
    // reported as unchecked.
    checkGlandsOverList(
        list->count(),
        [&](int row) {
            return ListedEnclosure{name(row), list->value(row, QStringLiteral("HEIGHT")).toDouble(),
                                   list->value(row, QStringLiteral("WIDTH")).toDouble(),
                                   list->value(row, QStringLiteral("DEPTH")).toDouble()};
        },
        [&](int row) {
            checked.insert(row);
            return !enclosure.KorobkaIsBad(name(row));
        },
        replayed);
    QList<QStringList> rows;
    for (int row = 0; row < list->count(); ++row) {
        const QString n = name(row);
        // A visited row is judged again by name through KorobkaIsBad: a bad name means the glands
        // do not fit, any other visited row means they fit.
        QString glands = !checked.contains(row)      ? QStringLiteral("unchecked")
                         : enclosure.KorobkaIsBad(n) ? QStringLiteral("do not fit")
                                                     : QStringLiteral("fit");
        QStringList marks;
        // The preselected mark compares by name and the chosen mark by row index; one row can
        // carry both, printed as "preselected, chosen".
        if (n == enclosure.firstFitName())
            marks << QStringLiteral("preselected");
        if (row == enclosure.selectedEnclosureRow())
            marks << QStringLiteral("chosen");
        // Rows are numbered from 1 for the reader, while the list is read from row 0.
        rows << QStringList{QString::number(row + 1),
                            n,
                            list->value(row, QStringLiteral("VC_SIZES")).toString(),
                            list->value(row, QStringLiteral("VC_SIZESFULL")).toString(),
                            list->value(row, QStringLiteral("MAX_CURRENT")).toString(),
                            glands,
                            marks.join(QStringLiteral(", "))};
    }
    printTable(out,
               {QStringLiteral("#"), QStringLiteral("Enclosure"), QStringLiteral("Size (without cover)"),
                QStringLiteral("Size (with cover)"), QStringLiteral("Max current, A"),
                QStringLiteral("Glands"), QString()},
               rows);
}

// The heat check: a row per circuit row with the values it was computed with, each class's
// utilisation, the verdict and the advice. Exit status 1 when the type code's class does not hold.
int printHeat(Configurator& root, QTextStream& out)
{
    ThermalController& thermal = root.thermal();
    // The result is printed as the thermal controller holds it after loading; nothing here
    // computes it again.
    const heat::Result& r = thermal.result();
    // Busbar entries use their key 0..7 to pick the slot prefix; a key outside that range prints
    // the name alone.
    static const char* const barSlots[] = {"PE bar A", "Screen bar A", "PE bar B", "Screen bar B",
                                           "PE bar C", "Screen bar C", "PE bar D", "Screen bar D"};
    QList<QStringList> rows;
    for (const heat::Circuit& c : r.circuits) {
        const HeatEntry& e = c.entry;
        const bool device = e.kind == HeatEntry::Kind::Device;
        // Names in the language asked for, as the catalogue gives them.
        const QString russian = root.state().CurrentLanguage == 1
                                    ? thermal.catalogue().russianName(int(e.kind), e.itemId)
                                    : QString();
        const QString own = russian.isEmpty() ? c.name : russian;
        const QString name = e.kind == HeatEntry::Kind::Busbar && e.key >= 0 && e.key < 8
                                 ? QLatin1String(barSlots[e.key]) + QStringLiteral(": ") + own
                                 : own;
        // Fixed decimals, e.g. 3.14159 with 2 gives "3.14" and 12.0 with 0 gives "12".
        auto n = [](double v, int decimals) { return QString::number(v, 'f', decimals); };
        // Device rows leave the conductor columns empty; the conductor cell reads like "2.5 cl. 5"
        // from section 2.5 and stranding 5, and when a row is both over rated current and missing
        // data only the rated-current note is shown.
        rows << QStringList{name,
                            QString::number(c.count),
                            device ? QString() : n(e.current, 1),
                            device || !e.section ? QString()
                                                 : QString::number(*e.section) + QStringLiteral(" cl. ") +
                                                       QString::number(e.stranding),
                            device ? QString() : n(e.length.value_or(0), 0),
                            device ? QString() : QString::number(e.conductors),
                            device ? QString() : n(e.loadFactor, 2),
                            n(e.deviceLoss, 2),
                            device || c.ratedCurrent <= 0 ? QString() : QString::number(c.ratedCurrent),
                            n(c.loss(), 2),
                            c.overRated     ? QStringLiteral("above rated current")
                            : c.missingData ? QStringLiteral("no resistance in the catalogue")
                                            : QString()};
    }
    // The header line names the class the type code asks for, which is the class the exit status
    // is judged on.
    out << "Enclosure: " << (r.enclosurePresent ? r.enclosureName : QStringLiteral("none"))
        << ", upper ambient " << r.ambient << " °C, class of the type code " << heat::className(r.required)
        << Qt::endl
        << Qt::endl;
    printTable(out,
               {QStringLiteral("Circuits"), QStringLiteral("Count"), QStringLiteral("Current, A"),
                QStringLiteral("Conductor, mm2"), QStringLiteral("Length, mm"), QStringLiteral("Conductors"),
                QStringLiteral("Load factor"), QStringLiteral("Device loss, W"), QStringLiteral("Rated, A"),
                QStringLiteral("Loss, W"), QString()},
               rows);
    out << Qt::endl
        << "Losses at " << heat::className(r.required) << ": terminals " << heat::watts(r.terminalLoss)
        << ", bars " << heat::watts(r.busbarLoss) << ", conductors " << heat::watts(r.conductorLoss)
        << ", devices " << heat::watts(r.deviceLoss) << "; in all " << heat::watts(r.totalLoss()) << Qt::endl
        << Qt::endl;
    QList<QStringList> classes;
    // One row per temperature class, from 0 up to kClasses - 1, each with its loss, allowance,
    // utilisation and whether it holds.
    for (int cls = 0; cls < heat::kClasses; ++cls) {
        const heat::ClassResult& k = r.classes[size_t(cls)];
        classes << QStringList{heat::className(cls), heat::watts(k.loss), heat::watts(k.allowed),
                               heat::percent(k.utilisation),
                               k.holds ? QStringLiteral("holds") : QStringLiteral("fails")};
    }
    printTable(out,
               {QStringLiteral("Class"), QStringLiteral("Loss"), QStringLiteral("Allowed"),
                QStringLiteral("Utilisation"), QString()},
               classes);
    out << Qt::endl << heat::verdict(r) << Qt::endl;
    // Each advice kind prints its own sentence: another enclosure, thicker conductors for one
    // circuit row found by index, or a lower class to mark.
    for (const heat::Advice& a : r.advice) {
        out << "  - ";
        switch (a.kind) {
        case heat::Advice::Enclosure:
            out << "enclosure " << a.enclosureName << ": " << heat::percent(a.utilisationAfter) << " of "
                << heat::className(a.cls);
            break;
        case heat::Advice::Conductor:
            out << r.circuits[a.circuit].name << ": conductors of " << a.section
                << " mm2: " << heat::percent(a.utilisationAfter) << " of " << heat::className(a.cls);
            break;
        case heat::Advice::LowerClass:
            out << "mark the enclosure " << heat::className(a.cls) << ": "
                << heat::percent(a.utilisationAfter);
            break;
        }
        out << Qt::endl;
    }
    // Only the required class decides the status; another class failing still returns kOk.
    return r.requiredHolds ? kOk : kHeatFails;
}

BillColumns billColumns(int language)
{
    BillColumns c;
    // Language 1 gets Russian headings; any other language keeps the defaults BillColumns comes
    // with.
    if (language == 1) {
        c.group = QStringLiteral("Группа");
        c.positions = QStringLiteral("Поз.");
        c.name = QStringLiteral("Наименование");
        c.article = QStringLiteral("Артикул");
        c.maker = QStringLiteral("Производитель");
        c.quantity = QStringLiteral("Кол.");
        c.sheet = QStringLiteral("Спецификация");
    }
    return c;
}

int printBill(Configurator& root, const CliArguments& a, QTextStream& out, QTextStream& err)
{
    QVector<BillLine> lines;
    // A bill that cannot be read ends the run with the not-loaded status before any output.
    if (!readBill(root.dm(), a.language, &lines))
        return kNotLoaded;
    const BillColumns columns = billColumns(a.language);
    switch (a.bill) {
    case BillOutput::Csv: {
        QByteArray bytes;
        // The CSV writer wants a device, so it writes into memory first and the bytes are then
        // decoded as UTF-8 onto the text stream.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        writeBillCsv(lines, columns, buffer);
        // The byte order mark spreadsheets look for stays in front, as in an exported file.
        out << QChar(0xFEFF) << QString::fromUtf8(bytes);
        return kOk;
    }
    case BillOutput::Xlsx: {
        QString error;
        // The workbook goes to the path given with --xlsx; on failure the path and reason go to
        // standard error.
        if (!writeBillXlsx(lines, columns, a.xlsxPath, &error)) {
            err << "boxcraft-cli: " << QDir::toNativeSeparators(a.xlsxPath) << ": " << error << Qt::endl;
            return kNotWritten;
        }
        return kOk;
    }
    case BillOutput::Text:
        // The text form leaves the switch and is printed as a table below.
        break;
    }
    QList<QStringList> rows;
    for (const BillLine& l : lines)
        rows << QStringList{l.group,   l.positions, l.name,
                            l.article, l.maker,     QString::number(l.quantity, 'g', 12)};
    printTable(
        out,
        {columns.group, columns.positions, columns.name, columns.article, columns.maker, columns.quantity},
        rows);
    return kOk;
}

// The main assembly sheet as "Create Drawing" composes it, drawn here by the drawing program's own
// core instead of the program.
int writeDrawing(Configurator& root, const CliArguments& a, const QString& libraries, QTextStream& err)
{
    drw::DrawnSheet sheet(libraries);
    // Start mode and box state are set before composing, and ComposeWithoutProgram hands each
    // record straight to the sheet.
    root.drawing().setStartMode(a.startMode);
    root.controller().SetBoxState(a.boxState);
    root.drawing().ComposeWithoutProgram([&sheet](const TRecDrawObject& r) { sheet.draw(r); });
    // What could not be drawn stands in the drawing as a marked placeholder: said once per reason.
    QStringList reasons;
    // Reasons are kept once each in order of first appearance, while the number printed counts
    // every placeholder, e.g. three placeholders with one reason print "3 objects" and one reason.
    for (const drw::DrawnObject& o : sheet.objects())
        if (o.placeholder && !reasons.contains(o.reason))
            reasons << o.reason;
    if (!reasons.isEmpty())
        err << "boxcraft-cli: warning: " << sheet.placeholderCount()
            << " objects drawn as placeholders: " << reasons.join(QStringLiteral("; ")) << Qt::endl;
    // Anything other than SVG or DXF is written as PDF; parseArguments only lets the drawing
    // command through with one of the three.
    const drw::SheetFormat format = a.drawing == DrawingOutput::Svg   ? drw::SheetFormat::Svg
                                    : a.drawing == DrawingOutput::Dxf ? drw::SheetFormat::Dxf
                                                                      : drw::SheetFormat::Pdf;
    QString error;
    if (!sheet.save(a.drawingPath, format, &error)) {
        err << "boxcraft-cli: " << error << Qt::endl;
        return kNotWritten;
    }
    return kOk;
}

// The passport as "Generate passport file" makes it, written to the files asked for.
int writePassport(Configurator& root, const CliArguments& a, const QString& templates, QTextStream& err)
{
    PassportFailure failure;
    // The passport data is built from the loaded configuration and the installed templates folder,
    // then written to whichever of the DOCX and PDF paths were given.
    if (!writePassportFiles(passportData(root, templates), a.docxPath, a.pdfPath, &failure)) {
        err << "boxcraft-cli: " << passportFailureText(failure) << Qt::endl;
        return kNotWritten;
    }
    return kOk;
}

} // namespace

CliArguments parseArguments(const QStringList& arguments)
{
    CliArguments a;
    QStringList positional;
    // Arguments are read in order, and the check at the end of each step stops at the first error,
    // so only one error is ever reported.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // value consumes the next word as the option's value by advancing i; with no word left it
        // sets the error and leaves the target unchanged.
        auto value = [&](QString* target) {
            if (i + 1 >= arguments.size()) {
                a.error = QStringLiteral("%1 needs a value").arg(arg);
                return;
            }
            *target = arguments[++i];
        };
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            a.help = true;
        } else if (arg == QLatin1String("--csv") || arg == QLatin1String("--xlsx")) {
            // Repeating the same bill option is allowed, e.g. "--csv --csv"; mixing --csv and
            // --xlsx is an error.
            const BillOutput wanted = arg == QLatin1String("--csv") ? BillOutput::Csv : BillOutput::Xlsx;
            // One bill a run: a second form would be dropped without a word.
            if (a.bill != BillOutput::Text && a.bill != wanted && a.error.isEmpty())
                a.error = QStringLiteral("--csv and --xlsx: choose one");
            a.bill = wanted;
            if (wanted == BillOutput::Xlsx)
                value(&a.xlsxPath);
        } else if (arg == QLatin1String("--pdf") || arg == QLatin1String("--svg") ||
                   arg == QLatin1String("--dxf")) {
            // One drawing a run, in one format.
            if (a.drawing != DrawingOutput::None) {
                a.error = QStringLiteral("--pdf, --svg and --dxf: choose one");
                return a;
            }
            a.drawing = arg == QLatin1String("--pdf")   ? DrawingOutput::Pdf
                        : arg == QLatin1String("--svg") ? DrawingOutput::Svg
                                                        : DrawingOutput::Dxf;
            value(&a.drawingPath);
        } else if (arg == QLatin1String("--start-point")) {
            a.drawingLayoutGiven = true;
            QString start;
            value(&start);
            // Both spellings of centre give mode 0 and corner gives mode 1; the flag marks that a
            // drawing option was given, for the pairing check below.
            if (start == QLatin1String("centre") || start == QLatin1String("center"))
                a.startMode = 0;
            else if (start == QLatin1String("corner"))
                a.startMode = 1;
            else if (a.error.isEmpty())
                a.error = QStringLiteral("--start-point takes centre or corner, not \"%1\"").arg(start);
        } else if (arg == QLatin1String("--box-state")) {
            a.drawingLayoutGiven = true;
            QString state;
            value(&state);
            bool number = false;
            // A word that is not a number gives 0, which then fails the 1..4 range check.
            a.boxState = state.toInt(&number);
            if ((!number || a.boxState < 1 || a.boxState > 4) && a.error.isEmpty())
                a.error = QStringLiteral("--box-state takes 1, 2, 3 or 4, not \"%1\"").arg(state);
        } else if (arg == QLatin1String("--docx")) {
            value(&a.docxPath);
        } else if (arg == QLatin1String("--catalogue")) {
            value(&a.catalogue);
        } else if (arg == QLatin1String("--language")) {
            QString language;
            value(&language);
            // en is language 2 and ru is language 1, matching billColumns, where 1 chooses the
            // Russian headings.
            if (language == QLatin1String("en"))
                a.language = 2;
            else if (language == QLatin1String("ru"))
                a.language = 1;
            else if (a.error.isEmpty())
                a.error = QStringLiteral("--language takes en or ru, not \"%1\"").arg(language);
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            a.error = QStringLiteral("unknown option %1").arg(arg);
        } else {
            positional << arg;
        }
        if (!a.error.isEmpty())
            return a;
    }
    // Help skips the command checks; run also tests help before error, so a help flag prints usage
    // even when a later option set an error.
    if (a.help)
        return a;
    if (positional.isEmpty()) {
        a.error = QStringLiteral("no command given");
        return a;
    }
    // The first positional word is the command and exactly one more must follow as the file.
    a.command = positional.takeFirst();
    if (!kCommands.contains(a.command)) {
        a.error = QStringLiteral("unknown command \"%1\"").arg(a.command);
        return a;
    }
    if (positional.size() != 1) {
        a.error = positional.isEmpty() ? QStringLiteral("%1 needs a configuration file").arg(a.command)
                                       : QStringLiteral("one configuration file at a time");
        return a;
    }
    a.file = positional.first();
    // For passport, --pdf names the passport's PDF, e.g. "passport --pdf out.pdf a.cfg" moves
    // out.pdf to pdfPath and clears the drawing.
    if (a.command == QLatin1String("passport")) {
        // A passport's PDF is the passport's, not a drawing's.
        if (a.drawing == DrawingOutput::Pdf) {
            a.pdfPath = a.drawingPath;
            a.drawing = DrawingOutput::None;
            a.drawingPath.clear();
        } else if (a.drawing != DrawingOutput::None) {
            a.error = QStringLiteral("--svg and --dxf go with drawing");
            return a;
        }
        if (a.docxPath.isEmpty() && a.pdfPath.isEmpty()) {
            a.error = QStringLiteral("passport needs --docx FILE, --pdf FILE or both");
            return a;
        }
    } else if (!a.docxPath.isEmpty()) {
        a.error = QStringLiteral("--docx goes with passport");
        return a;
    }
    // Options given to the wrong command are reported one at a time, in this order of checks.
    if (a.bill != BillOutput::Text && a.command != QLatin1String("bom"))
        a.error = QStringLiteral("--csv and --xlsx go with bom");
    else if (a.drawing != DrawingOutput::None && a.command != QLatin1String("drawing"))
        a.error = QStringLiteral("--pdf, --svg and --dxf go with drawing");
    else if (a.drawingLayoutGiven && a.command != QLatin1String("drawing"))
        a.error = QStringLiteral("--start-point and --box-state go with drawing");
    else if (a.drawing == DrawingOutput::None && a.command == QLatin1String("drawing"))
        a.error = QStringLiteral("drawing needs --pdf, --svg or --dxf and the file to write");
    return a;
}

bool usesGui(const CliArguments& arguments)
{
    // True only for a valid, non-help drawing command; every other run, including a failed parse,
    // gets false.
    return arguments.error.isEmpty() && !arguments.help && arguments.command == QLatin1String("drawing");
}

QString usage()
{
    return QStringLiteral(
        "Usage: boxcraft-cli COMMAND [OPTIONS] FILE.cfg\n"
        "\n"
        "Reads a boxcraft configuration file without opening a window, on a copy of the catalogue\n"
        "of its own (it runs beside an open boxcraft), and prints what boxcraft shows for it.\n"
        "\n"
        "Commands:\n"
        "  code         the type code\n"
        "  marking      the Ex marking texts, the document marking and the rated values\n"
        "  enclosures   the enclosures that hold the configuration, smallest first: whether the\n"
        "               glands fit (fit, do not fit, unchecked), the preselected and the chosen one\n"
        "  bom          the bill of materials as text, or with --csv as CSV on standard output,\n"
        "               or with --xlsx FILE as an XLSX workbook\n"
        "  check        loads the file and names every element that was not applied and why;\n"
        "               exit status 0 only when everything was applied\n"
        "  heat         the heat check: the losses of every row of circuits, the utilisation of\n"
        "               each temperature class, the verdict and the advice; exit status 1 when\n"
        "               the class of the type code does not hold\n"
        "  drawing      the drawing as \"Create Drawing\" composes it (the main assembly sheet,\n"
        "               the specification sheets, the labels), written with --pdf, --svg or\n"
        "               --dxf FILE (no window, no drawing program)\n"
        "  passport     the passport as \"Generate passport file\" makes it, written with\n"
        "               --docx FILE and/or --pdf FILE (the PDF through LibreOffice, headless)\n"
        "\n"
        "Options:\n"
        "  --language en|ru   names in the bill and the program's words (default en)\n"
        "  --catalogue FILE   the catalogue to copy instead of the program's own\n"
        "  --csv              bom: CSV (UTF-8, \";\" between fields)\n"
        "  --xlsx FILE        bom: write an XLSX workbook to FILE\n"
        "  --pdf FILE         drawing: a PDF page the size of the sheet, 1:1 in millimetres\n"
        "  --svg FILE         drawing: the same as SVG\n"
        "  --dxf FILE         drawing: DXF R12, every block exploded into model space\n"
        "  --docx FILE        passport: write the passport as a Word document to FILE\n"
        "  --pdf FILE         passport: write it as PDF (needs LibreOffice's soffice)\n"
        "  --start-point S    drawing: the glands' dimension chains from the side's centre\n"
        "                     (centre, the default) or as baselines from its corner (corner)\n"
        "  --box-state N      drawing: the enclosure's orientation, 1 (the default) to 4, as the\n"
        "                     pictures of the Cable gland page give it\n"
        "  -h, --help         this text\n"
        "\n"
        "Exit status: 0 done; 1 check found elements that were not applied, or heat found that the\n"
        "type code's class does not hold; 2 wrong command line;\n"
        "3 the file is not a configuration or could not be loaded; 4 no catalogue (drawing: or no\n"
        "block libraries); 5 the XLSX, drawing or passport file could not be made or written (an\n"
        "existing file is then left as it was); 130, 143, 129 ended by Ctrl-C, SIGTERM, SIGHUP.\n"
        "Output goes to standard output, errors to standard error.\n");
}

int run(const CliArguments& a, const AppPaths& paths, QTextStream& out, QTextStream& err)
{
    // The order of checks decides the exit status when several things are wrong: help, then the
    // command line, then the file, then the libraries, then the catalogue.
    if (a.help) {
        out << usage();
        return kOk;
    }
    if (!a.error.isEmpty()) {
        err << "boxcraft-cli: " << a.error << Qt::endl << "Try boxcraft-cli --help." << Qt::endl;
        return kUsage;
    }
    // The file is checked before any catalogue copy, so a mistyped path costs no copy.
    if (!QFileInfo(a.file).isFile()) {
        err << "boxcraft-cli: " << QDir::toNativeSeparators(a.file) << ": no such file" << Qt::endl;
        return kNotLoaded;
    }
    const QString libraries = paths.file(QStringLiteral("libs"));
    // The block libraries are needed only for drawing; other commands run without them.
    if (a.command == QLatin1String("drawing")) {
        if (!QFileInfo(libraries).isDir()) {
            err << "boxcraft-cli: no block libraries at " << QDir::toNativeSeparators(libraries) << Qt::endl;
            return kNoCatalogue;
        }
    }

    // QTemporaryDir removes its folder when run returns, on every path, including the early
    // returns below.
    QTemporaryDir workspace;
    // A signal that ends the run takes the copy of the catalogue with it.
    if (workspace.isValid())
        removeOnInterrupt(workspace.path());
    // Forget is declared after the workspace, so it is destroyed first: the interrupt registration
    // is cleared before the folder it names is removed.
    struct Forget
    {
        ~Forget() { removeOnInterrupt({}); }
    } forget;
    QString error;
    // An empty message means the temporary folder itself could not be made, so its own error
    // string is printed.
    if (!workspace.isValid() || !prepareWorkspace(paths, a.catalogue, workspace.path(), &error)) {
        err << "boxcraft-cli: " << (error.isEmpty() ? workspace.errorString() : error) << Qt::endl;
        return kNoCatalogue;
    }
    // Settings of this run only: the user's own are neither read nor changed.
    UserSettingsStore store(workspace.filePath(QStringLiteral("user/registry.ini")));
    // The language is stored before the Configurator that reads this store is built, so it starts
    // in the language asked for.
    store.writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), QString::number(a.language));
    ErrorStreamMessages messages(err);
    int status = kOk;
    {
        // Paths point at the workspace, so the copied catalogue, language files and options.ini
        // are the ones found.
        Configurator root({AppPaths(workspace.path()), &store, &messages, {}});
        root.FormCreate();
        // A catalogue the Configurator could not open counts as no catalogue.
        if (root.state().DatabaseUnavailable)
            return kNoCatalogue;

        const LoadOutcome loaded = root.files().LoadFromXML(a.file);
        const QString file = QDir::toNativeSeparators(a.file);
        if (!loaded.loaded()) {
            err << "boxcraft-cli: " << file << ": " << loaded.error;
            // Line and column are added only when the loader gives a line above 0.
            if (loaded.line > 0)
                err << QStringLiteral(" (line %1, column %2)").arg(loaded.line).arg(loaded.column);
            err << Qt::endl;
            return kNotLoaded;
        }
        if (a.command == QLatin1String("check")) {
            // check prints the skipped elements on standard output and returns status 1 only when
            // there are any.
            if (loaded.skipped.isEmpty()) {
                out << file << ": loads cleanly, every element applied." << Qt::endl;
            } else {
                out << file << ": " << loaded.skipped.size() << " not applied:" << Qt::endl;
                for (const QString& s : loaded.skipped)
                    out << "  " << s << Qt::endl;
                status = kCheckFound;
            }
        } else {
            // Other commands go on despite skipped elements; the warning goes to standard error
            // and leaves the exit status alone.
            if (!loaded.skipped.isEmpty())
                err << "boxcraft-cli: warning: " << file << ": " << loaded.skipped.size()
                    << " not applied (boxcraft-cli check names them)" << Qt::endl;
            // code, marking and enclosures keep status 0, while the other commands return the
            // status of their own writer.
            if (a.command == QLatin1String("code"))
                printCode(root, out);
            else if (a.command == QLatin1String("marking"))
                printMarking(root, out);
            else if (a.command == QLatin1String("enclosures"))
                printEnclosures(root, out);
            else if (a.command == QLatin1String("bom"))
                status = printBill(root, a, out, err);
            else if (a.command == QLatin1String("drawing"))
                status = writeDrawing(root, a, libraries, err);
            else if (a.command == QLatin1String("passport"))
                status = writePassport(root, a, paths.file(QStringLiteral("templates")), err);
            else if (a.command == QLatin1String("heat"))
                status = printHeat(root, out);
        }
        // The working set of the copy goes with the copy; nothing to close but the connection.
    }
    return status;
}

} // namespace boxcraft::cli
