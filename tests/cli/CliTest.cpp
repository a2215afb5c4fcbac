// Guards boxcraft-cli as a script sees it: its command line, its exit statuses, what goes to
// standard output and standard error, and that it reads a configuration as boxcraft does.
#include "support/ConfiguratorFixture.h"
#include "support/FileBytes.h"

#include "app/ConfigurationFiles.h"
#include "app/TfrmMain.h"
#include "core/DrawnSheet.h"
#include "core/Dxf.h"
#include "documents/DocxReader.h"
#include "drawing/DrawingController.h"
#include "enclosure/EnclosureController.h"
#include "specification/PlatesController.h"
#include "thermal/ThermalController.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>

#include <algorithm>
#include <csignal>
#include <functional>
#include <utility>

using namespace boxcraft;

namespace {

// Outcome of one run of the command-line program. The status is the exit code, or -1 when the
// process did not exit normally, for example a crash or a kill, so a signal can never pass for a
// real exit code.
struct CliRun
{
    int status = -1;
    QString out;
    QString err;
    QByteArray bytes; // standard output as it came
};

// Runs the built boxcraft-cli as a separate process and writes its input files into the fixture's
// folder(). Tests that also need the configurator inside the test process call start() or build()
// themselves and release it with root.reset() before the command line reads the same files.
class Cli : public test::RunningConfigurator
{
protected:
    // Starts the program with exactly these arguments and this environment, then waits up to 60 s.
    // A run that does not finish in time fails the test through EXPECT, but the method still
    // returns whatever was read. Standard output is read once, because reading empties Qt's
    // channel, and it is kept both decoded and raw.
    CliRun cli(const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setProcessEnvironment(environment);
        p.setProgram(QStringLiteral(BOXCRAFT_CLI));
        p.setArguments(arguments);
        p.start();
        EXPECT_TRUE(p.waitForFinished(60000));
        const QByteArray out = p.readAllStandardOutput();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(out),
                QString::fromUtf8(p.readAllStandardError()), out};
    }
    // A command on a file, over the tests' own catalogue.
    CliRun cli(const QString& command, const QString& file, const QStringList& more = {},
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        // The catalogue option always follows the command and the file always comes last. So
        // cli("bom", f, {"--csv"}) runs: bom --catalogue <tests' catalogue> --csv f.
        return cli(
            QStringList{command, QStringLiteral("--catalogue"), QStringLiteral(BOXCRAFT_TEST_CATALOGUE)} +
                more + QStringList{file},
            environment);
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        // Writes the bytes as given, with no encoding step, and opening WriteOnly truncates any
        // file of that name. The full path is returned even if opening failed, so the later
        // assertions report the failure.
        QFile f(folder() + u'/' + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // A configuration saved by the program itself, with glands-free plates and painting.
    QString savedConfiguration(QString* code = nullptr)
    {
        // Builds a fresh configurator and turns on tag plate 1 at 20 by 60 with the text JB-7,
        // plus painting. It then enters the Enclosure page before the type code is read, so the
        // code already holds the tag part "-(TAG1;20;60;". The configurator is released once the
        // file is saved, so a later start() gets a new one.
        start();
        root->plates().tagPlateClicked(1, true);
        root->plates().tagPlateHeightEdited(1, QStringLiteral("20"));
        root->plates().tagPlateWidthEdited(1, QStringLiteral("60"));
        root->plates().tagPlateTextEdited(1, QStringLiteral("JB-7"));
        root->plates().paintingClicked(true);
        root->controller().entered(Page::Enclosure);
        if (code)
            *code = root->enclosure().typeCode();
        const QString file = folder() + QStringLiteral("/saved.cfg");
        EXPECT_TRUE(root->files().SaveToXML(file));
        root.reset();
        return file;
    }
};

} // namespace

TEST_F(Cli, TheCommandLineIsCheckedBeforeAnythingIsRead)
{
    // --help is the one call that answers with status 0. Its usage text goes to standard output
    // and nothing goes to standard error.
    const CliRun help = cli({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: boxcraft-cli COMMAND")));
    EXPECT_TRUE(help.err.isEmpty());

    // An existing file, so every case below is refused for its arguments alone. The exceptions are
    // the two cases that name missing.cfg on purpose.
    const QString file = write(QStringLiteral("x.cfg"), "<Configurator/>");
    // Each case holds the arguments, the expected status and a piece of the message on standard
    // error. Status 2 means a command-line mistake, 3 means a configuration file that is not
    // there.
    const struct
    {
        QStringList arguments;
        int status;
        const char* says;
    } cases[] = {
        {{}, 2, "no command given"},
        {{QStringLiteral("frob"), file}, 2, "unknown command"},
        {{QStringLiteral("code")}, 2, "needs a configuration file"},
        {{QStringLiteral("code"), file, file}, 2, "one configuration file at a time"},
        {{QStringLiteral("code"), QStringLiteral("--csv"), file}, 2, "--csv and --xlsx go with bom"},
        {{QStringLiteral("code"), QStringLiteral("--language"), QStringLiteral("de"), file}, 2, "en or ru"},
        {{QStringLiteral("bom"), QStringLiteral("--xlsx")}, 2, "--xlsx needs a value"},
        {{QStringLiteral("bom"), QStringLiteral("--csv"), QStringLiteral("--xlsx"), QStringLiteral("b.xlsx"),
          file},
         2,
         "choose one"},
        {{QStringLiteral("code"), QStringLiteral("--verbose"), file}, 2, "unknown option"},
        {{QStringLiteral("drawing"), QStringLiteral("--start-point"), QStringLiteral("left"),
          QStringLiteral("--pdf"), QStringLiteral("/tmp/x.pdf"), file},
         2,
         "centre or corner"},
        {{QStringLiteral("drawing"), QStringLiteral("--box-state"), QStringLiteral("5"),
          QStringLiteral("--pdf"), QStringLiteral("/tmp/x.pdf"), file},
         2,
         "1, 2, 3 or 4"},
        {{QStringLiteral("code"), QStringLiteral("--box-state"), QStringLiteral("2"), file},
         2,
         "--start-point and --box-state go with drawing"},
        {{QStringLiteral("code"), folder() + QStringLiteral("/missing.cfg")}, 3, "no such file"},
        {{QStringLiteral("drawing"), file}, 2, "drawing needs --pdf, --svg or --dxf"},
        {{QStringLiteral("drawing"), QStringLiteral("--pdf")}, 2, "--pdf needs a value"},
        {{QStringLiteral("drawing"), QStringLiteral("--pdf"), QStringLiteral("a.pdf"),
          QStringLiteral("--dxf"), QStringLiteral("a.dxf"), file},
         2,
         "--pdf, --svg and --dxf: choose one"},
        {{QStringLiteral("code"), QStringLiteral("--svg"), QStringLiteral("a.svg"), file},
         2,
         "--pdf, --svg and --dxf go with drawing"},
        {{QStringLiteral("drawing"), QStringLiteral("--png"), QStringLiteral("a.png"), file},
         2,
         "unknown option"},
        {{QStringLiteral("drawing"), QStringLiteral("--pdf"), folder() + QStringLiteral("/a.pdf"),
          folder() + QStringLiteral("/missing.cfg")},
         3,
         "no such file"},
        {{QStringLiteral("passport"), file}, 2, "passport needs --docx FILE, --pdf FILE or both"},
        {{QStringLiteral("code"), QStringLiteral("--docx"), QStringLiteral("a.docx"), file},
         2,
         "--docx goes with passport"},
        {{QStringLiteral("passport"), QStringLiteral("--svg"), QStringLiteral("a.svg"), file},
         2,
         "--svg and --dxf go with drawing"},
    };
    // Every refused run leaves standard output empty and explains itself only on standard error.
    // SCOPED_TRACE puts the joined arguments into any failure report.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun r = cli(c.arguments);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
    }
}

TEST_F(Cli, PassportIsWrittenAsTheProgramMakesItOrNotAtAll)
{
    const QString example = QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg");
    const QString docx = folder() + QStringLiteral("/jb.docx");
    // A passport written as .docx only. Success means status 0 and nothing printed.
    const CliRun r = cli(QStringLiteral("passport"), example, {QStringLiteral("--docx"), docx});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    QFile f(docx);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    DocxContents c;
    QString error;
    ASSERT_TRUE(readDocx(f.readAll(), &c, &error)) << error.toStdString();
    // The same example is loaded in the test's own configurator. The expected type name and Ex
    // marking therefore come from the program itself and not from fixed text.
    start();
    ASSERT_TRUE(root->loadConfiguration(example).loaded());
    const QString all = c.paragraphTexts().join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("Type: ") + root->snapshot()->enclosure.listedName));
    EXPECT_TRUE(all.contains(root->enclosure().GetExMarking()));

    // A path under folders that do not exist. The run must end with status 5, the status for an
    // output that cannot be written, and leave no file there.
    const QString nowhere = folder() + QStringLiteral("/no/such/folder/jb.docx");
    const CliRun failed = cli(QStringLiteral("passport"), example, {QStringLiteral("--docx"), nowhere});
    EXPECT_EQ(failed.status, 5);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("The passport could not be written to")))
        << failed.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

TEST_F(Cli, AFileThatIsNotAConfigurationIsRefusedWithWhereAndWhy)
{
    // Well-formed XML whose DOCTYPE, on its second line, declares an entity. The reader refuses it
    // with status 3, names the DTD and gives the line, so a script's user learns both where and
    // why.
    const QString file =
        write(QStringLiteral("entities.cfg"), "<?xml version=\"1.0\"?>\n<!DOCTYPE c [<!ENTITY a \"b\">]>\n"
                                              "<Configurator><Parameters/><TitleData/></Configurator>");
    const CliRun r = cli(QStringLiteral("code"), file);
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("DTD"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("(line 2, column"))) << r.err.toStdString();
}

TEST_F(Cli, ItsTypeCodeIsTheProgramsAndCheckPassesOnlyAFileAppliedWhole)
{
    QString code;
    const QString file = savedConfiguration(&code);
    // Guards the premise: the tag plate set in savedConfiguration shows in the code the window
    // would display.
    ASSERT_TRUE(code.contains(QStringLiteral("-(TAG1;20;60;")));

    const CliRun printed = cli(QStringLiteral("code"), file);
    EXPECT_EQ(printed.status, 0) << printed.err.toStdString();
    // The printed code is the program's own code followed by exactly one newline.
    EXPECT_EQ(printed.out, code + u'\n');
    EXPECT_TRUE(printed.err.isEmpty()) << printed.err.toStdString();

    const CliRun clean = cli(QStringLiteral("check"), file);
    EXPECT_EQ(clean.status, 0);
    EXPECT_TRUE(clean.out.contains(QStringLiteral("loads cleanly"))) << clean.out.toStdString();

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    // Two faults are put into an otherwise good file: an element the reader does not know (Colour)
    // and a height that is not a number. Check must count exactly these two and name each by its
    // path.
    bytes.replace("<TitleData>", "<TitleData><Colour>green</Colour>");
    bytes.replace("<Tag1Height>20</Tag1Height>", "<Tag1Height>twenty</Tag1Height>");
    const CliRun unclean = cli(QStringLiteral("check"), write(QStringLiteral("unclean.cfg"), bytes));
    EXPECT_EQ(unclean.status, 1);
    EXPECT_TRUE(unclean.out.contains(QStringLiteral("2 not applied"))) << unclean.out.toStdString();
    EXPECT_TRUE(unclean.out.contains(QStringLiteral("TitleData/Colour")));
    EXPECT_TRUE(unclean.out.contains(QStringLiteral("TitleData/Tag1Height")));
    // Other commands still answer, with a warning.
    const CliRun warned = cli(QStringLiteral("code"), folder() + QStringLiteral("/unclean.cfg"));
    EXPECT_EQ(warned.status, 0);
    // The height that was refused is skipped, not guessed. The tag field stays empty, giving
    // -(TAG1;;60; instead of -(TAG1;20;60;.
    EXPECT_TRUE(warned.out.contains(QStringLiteral("-(TAG1;;60;"))) << "the height that was skipped";
    EXPECT_TRUE(warned.err.contains(QStringLiteral("warning"))) << warned.err.toStdString();
}

TEST_F(Cli, EnclosuresMarkingAndBillOfMaterials)
{
    const QString file = savedConfiguration();
    const CliRun list = cli(QStringLiteral("enclosures"), file);
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    const QStringList lines = list.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(u'#') && lines[0].contains(QStringLiteral("Size (without cover)")))
        << lines[0].toStdString();
    // Row 1 fits and is both preselected and chosen, because the saved file kept the preselected
    // enclosure.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1 ")) && lines[1].contains(QStringLiteral(" fit ")) &&
                lines[1].endsWith(QStringLiteral("preselected, chosen")))
        << list.out.toStdString();

    const CliRun marking = cli(QStringLiteral("marking"), file);
    EXPECT_EQ(marking.status, 0);
    EXPECT_TRUE(marking.out.contains(QStringLiteral("ATEX, gas:")));
    EXPECT_TRUE(marking.out.contains(QStringLiteral("Document marking:")));
    // One or more spaces between the label and 1000, so the check holds whatever column width the
    // output aligns to.
    EXPECT_TRUE(marking.out.contains(QRegularExpression(QStringLiteral("Minimum voltage, V: +1000\n"))))
        << marking.out.toStdString();

    const CliRun text = cli(QStringLiteral("bom"), file);
    EXPECT_EQ(text.status, 0);
    EXPECT_TRUE(text.out.startsWith(QStringLiteral("Group"))) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("JB-7"))) << text.out.toStdString();
    const CliRun russian =
        cli(QStringLiteral("bom"), file, {QStringLiteral("--language"), QStringLiteral("ru")});
    // --language ru changes the table's header as well, not only the item texts.
    EXPECT_TRUE(russian.out.startsWith(QStringLiteral("Группа"))) << russian.out.toStdString();

    const CliRun csv = cli(QStringLiteral("bom"), file, {QStringLiteral("--csv")});
    EXPECT_EQ(csv.status, 0);
    // The CSV output is checked as raw bytes: three leading bytes, then a semicolon-separated
    // header ending in CR LF. Only the first 80 bytes are printed on failure.
    EXPECT_TRUE(csv.bytes.startsWith("\xEF\xBB\xBFGroup;Pos.;Name;Article;Manufacturer;Qty.\r\n"))
        << csv.bytes.left(80).toStdString();

    const QString xlsx = folder() + QStringLiteral("/bill.xlsx");
    const CliRun book = cli(QStringLiteral("bom"), file, {QStringLiteral("--xlsx"), xlsx});
    EXPECT_EQ(book.status, 0) << book.err.toStdString();
    QFile written(xlsx);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // An xlsx workbook is a zip archive, and a zip archive begins with the two bytes PK.
    EXPECT_TRUE(written.read(2) == "PK");
    const CliRun unwritable =
        cli(QStringLiteral("bom"), file,
            {QStringLiteral("--xlsx"), folder() + QStringLiteral("/no/such/bill.xlsx")});
    // As with the passport and the drawing, a path under missing folders gives status 5.
    EXPECT_EQ(unwritable.status, 5);
}

// The junction box's main sheet in each format, made without a display and without drw: the sheet
// the program composes, whole (the page spans it), with the enclosure's cover as its block draws it.
TEST_F(Cli, DrawingOfTheJunctionBoxInEachFormat)
{
    const QString example = QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg");
    // What the program composes for it, drawn here as drw draws it.
    start();
    ASSERT_TRUE(root->loadConfiguration(example).loaded());
    // Draws what ComposeWithoutProgram emits into an in-process sheet built from the same block
    // libraries the drawing program uses. This sheet is the reference that every format below is
    // measured against.
    drw::DrawnSheet expected(QStringLiteral(BOXCRAFT_DRW_LIBS));
    root->drawing().ComposeWithoutProgram([&expected](const TRecDrawObject& r) { expected.draw(r); });
    ASSERT_FALSE(expected.objects().isEmpty());
    EXPECT_EQ(expected.placeholderCount(), 0);
    // The first drawn object is taken as the enclosure cover. Its name is asserted before anything
    // relies on that.
    const drw::DrawnObject cover = expected.objects().first();
    ASSERT_TRUE(cover.name.startsWith(QStringLiteral("Ex-Enclosure "))) << cover.name.toStdString();
    QList<QLineF> coverLines;
    // Only the cover's straight lines are kept, mapped through its placement transform into sheet
    // millimetres. The DXF check can then compare them with the file's coordinates directly.
    for (const drw::Entity& e : *cover.entities)
        if (e.type == drw::Entity::Line)
            coverLines << QLineF(cover.transform.map(e.p1), cover.transform.map(e.p2));
    ASSERT_FALSE(coverLines.isEmpty());
    // A 5 mm margin on every side, in sheet units with Y pointing up. The PDF and SVG page sizes
    // are measured against this rectangle, not against the drawing's bare bounds.
    const QRectF page = expected.bounds().adjusted(-5, -5, 5, 5); // millimetres, Y up
    // The in-process configurator is released before the command line runs on the same example.
    root.reset();

    // Millimetres of the sheet to pixels of a picture of the page at `k` pixels per millimetre.
    auto onPicture = [&page](const QRectF& r, double k) {
        // Flips Y, because the sheet counts upwards and the picture downwards. Example: a page
        // from y 0 to 300 mm (bottom() is 300) and a rectangle from y 250 to 270 mm at k = 2 give
        // picture y (300 - 270) * 2 = 60 and height 40.
        return QRectF((r.left() - page.left()) * k, (page.bottom() - r.bottom()) * k, r.width() * k,
                      r.height() * k);
    };
    auto inked = [](const QImage& image, const QRect& area) {
        // Counts the pixels darker than mid-grey inside the area, clipped to the image. An area
        // wholly outside the image counts 0.
        int n = 0;
        for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
            for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
                n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return n;
    };
    // One entry per output option: the option, the file name in folder(), and a check run on the
    // written bytes.
    const struct
    {
        const char* option;
        const char* name;
        std::function<void(const QByteArray&)> check;
    } formats[] = {
        {"--pdf", "sheet.pdf",
         [&](const QByteArray& bytes) {
             EXPECT_TRUE(bytes.startsWith("%PDF-1.")) << bytes.left(16).toStdString();
             EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
             // One page, the sheet at 1:1: its size in points.
             const QRegularExpressionMatch box =
                 QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                     .match(QString::fromLatin1(bytes));
             ASSERT_TRUE(box.hasMatch());
             // The MediaBox is in points, 72 to the inch, and 25.4 mm make an inch. A 420 mm wide
             // page must read about 420 / 25.4 * 72 = 1190.55, within 1.5 points.
             EXPECT_NEAR(box.captured(1).toDouble(), page.width() / 25.4 * 72, 1.5);
             EXPECT_NEAR(box.captured(2).toDouble(), page.height() / 25.4 * 72, 1.5);
         }},
        {"--svg", "sheet.svg",
         [&](const QByteArray& bytes) {
             QXmlStreamReader xml(bytes);
             ASSERT_TRUE(xml.readNextStartElement());
             EXPECT_EQ(xml.name().toString(), QStringLiteral("svg"));
             EXPECT_EQ(xml.namespaceUri().toString(), QStringLiteral("http://www.w3.org/2000/svg"));
             // The SVG states its width in millimetres. After "mm" is cut off, the number must
             // match the page width within 0.1 mm, which shows the sheet is at 1:1.
             QString width = xml.attributes().value(QStringLiteral("width")).toString();
             ASSERT_TRUE(width.endsWith(QStringLiteral("mm"))) << width.toStdString();
             width.chop(2);
             EXPECT_NEAR(width.toDouble(), page.width(), 0.1);
             // Painted at 2 pixels per millimetre, the cover's place holds its outline and the
             // sheet's corner stays white.
             QSvgRenderer svg(bytes);
             ASSERT_TRUE(svg.isValid());
             // Two pixels per millimetre. A page of 430 by 307 mm gives an 860 by 614 picture on a
             // white ground, so only what the SVG draws can count as ink.
             QImage picture((page.size() * 2).toSize(), QImage::Format_RGB32);
             picture.fill(Qt::white);
             QPainter painter(&picture);
             svg.render(&painter, QRectF(QPointF(), picture.size()));
             painter.end();
             // The cover's area must hold more dark pixels than its width plus height in
             // millimetres. For a 100 by 60 mm cover, that means over 160 dark pixels in a 200 by
             // 120 pixel area.
             EXPECT_GT(inked(picture, onPicture(cover.bounds, 2).toAlignedRect()),
                       int(cover.bounds.width() + cover.bounds.height()))
                 << "the cover is drawn";
             // The 5 mm margin is 10 pixels at this scale, so the 8 by 8 corner lies wholly inside
             // it and must hold no ink.
             EXPECT_EQ(inked(picture, QRect(0, 0, 8, 8)), 0) << "the margin is empty";
         }},
        {"--dxf", "sheet.dxf",
         [&](const QByteArray& bytes) {
             // The DXF group-code layout: the first 100 bytes open the HEADER section, an ENTITIES
             // section follows, and the file ends with EOF.
             EXPECT_TRUE(bytes.left(100).contains("  0\nSECTION\n  2\nHEADER\n"))
                 << bytes.left(40).toStdString();
             EXPECT_TRUE(bytes.contains("\n  2\nENTITIES\n"));
             EXPECT_TRUE(bytes.endsWith("\n  0\nEOF\n"));
             // Every line of the cover's block, where the cover stands on the sheet.
             const drw::DxfDocument read = drw::readDxf(bytes);
             ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
             // Points within 0.001 mm count as the same, which absorbs rounding in the numbers
             // written to the file.
             auto same = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 1e-3; };
             int found = 0;
             // Each line of the cover counts once if any LINE entity in the file joins the same
             // two points, in either direction. All of them must be found.
             for (const QLineF& l : coverLines)
                 found += std::any_of(read.model.cbegin(), read.model.cend(), [&](const drw::Entity& e) {
                     return e.type == drw::Entity::Line && ((same(e.p1, l.p1()) && same(e.p2, l.p2())) ||
                                                            (same(e.p1, l.p2()) && same(e.p2, l.p1())));
                 });
             EXPECT_EQ(found, coverLines.size());
         }},
    };
    // No display: the command needs none, whatever platform the environment names.
    QProcessEnvironment headless = QProcessEnvironment::systemEnvironment();
    // Both display variables are removed and the xcb platform is forced. Any attempt to open a
    // display therefore finds none, so status 0 and an empty standard error show that the drawing
    // is made without one.
    headless.remove(QStringLiteral("DISPLAY"));
    headless.remove(QStringLiteral("WAYLAND_DISPLAY"));
    headless.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const auto& f : formats) {
        SCOPED_TRACE(f.option);
        const QString out = folder() + u'/' + QLatin1String(f.name);
        const CliRun r = cli(QStringLiteral("drawing"), example, {QLatin1String(f.option), out}, headless);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        const QByteArray bytes = test::readBytes(out);
        ASSERT_FALSE(bytes.isEmpty());
        f.check(bytes);
    }

    // An output that cannot be written: the status says so and the message names it.
    const QString nowhere = folder() + QStringLiteral("/no/such/sheet.pdf");
    // Here the message must name the unwritable path itself, and no file may be left there.
    const CliRun unwritable = cli(QStringLiteral("drawing"), example, {QStringLiteral("--pdf"), nowhere});
    EXPECT_EQ(unwritable.status, 5);
    EXPECT_TRUE(unwritable.err.contains(nowhere)) << unwritable.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

// A drawing that meets a full disk leaves the file that was there as it was.
TEST_F(Cli, ADrawingThatDoesNotFitLeavesTheOldFile)
{
    QProcess probe;
    // unshare -rm runs true as a mapped root user in a new mount namespace. If that fails, the
    // system cannot mount the small file system, so the test is skipped rather than failed.
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        GTEST_SKIP() << "no private mount namespace can be made here";
    // A folder of 64 KB on a file system of its own, holding an old drawing; the new one is larger.
    QTemporaryDir small;
    QProcess p;
    // The script mounts a 64 KB tmpfs on the folder ($0), fills sheet.dxf with 40000 bytes, and
    // then runs the command ("$@"). It keeps the command's status, prints the file's size and the
    // folder's listing, and exits with that status.
    p.start(
        QStringLiteral("unshare"),
        QStringList{QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("mount -t tmpfs -o size=64k boxcraft-test \"$0\" && "
                                   "head -c 40000 /dev/zero | tr '\\0' x > \"$0/sheet.dxf\" && "
                                   "\"$@\"; status=$?; wc -c < \"$0/sheet.dxf\"; ls -A \"$0\"; exit $status"),
                    small.path(), QStringLiteral(BOXCRAFT_CLI), QStringLiteral("drawing"),
                    QStringLiteral("--catalogue"), QStringLiteral(BOXCRAFT_TEST_CATALOGUE),
                    QStringLiteral("--dxf"), small.path() + QStringLiteral("/sheet.dxf"),
                    QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(p.exitCode(), 5) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("sheet.dxf"))) << err.toStdString();
    // The old file whole, and nothing beside it.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).simplified(), QStringLiteral("40000 sheet.dxf"));
}

TEST_F(Cli, EverySampleConfigurationGivesTheWindowsTypeCode)
{
    // Written to the store before build(), so the configurator that build() creates reads it.
    store->writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    build();
    TfrmMain window(*root, messages);
    QLineEdit* code = window.findChild<QLineEdit*>(QStringLiteral("edCode"));
    ASSERT_TRUE(code);
    // Each sample is loaded into the window. The code shown in its edCode field must equal the
    // command line's output plus one newline.
    for (const char* name : {"junction-box.cfg", "control-station.cfg", "polyester-box.cfg"}) {
        SCOPED_TRACE(name);
        const QString example = QStringLiteral(BOXCRAFT_EXAMPLES "/") + QLatin1String(name);
        ASSERT_TRUE(window.loadConfiguration(example));
        ASSERT_FALSE(code->text().isEmpty());
        const CliRun printed = cli(QStringLiteral("code"), example);
        EXPECT_EQ(printed.status, 0) << printed.err.toStdString();
        EXPECT_TRUE(printed.err.isEmpty()) << printed.err.toStdString();
        EXPECT_EQ(printed.out, code->text() + u'\n');
    }
    // Loading all three samples in the window raised no error message.
    EXPECT_TRUE(messages.none()) << messages.errors.join(u'\n').toStdString();
}

TEST_F(Cli, CheckNamesEveryRowTheLoadLeftOutAndTheRestStays)
{
    QFile example(QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(example.readAll());
    // The first terminal row without quantity, and the first gland of an item the catalogue lacks.
    auto editItem = [&text](int item, const QString& column, const QString& value) {
        // Replaces a column's value only inside the block between <ItemN> and </ItemN>. The
        // closing ">" keeps Item2 from matching Item20. Example: <N_COUNT>3</N_COUNT> inside Item2
        // becomes <N_COUNT>0</N_COUNT>, and every element of that column in the block is replaced.
        const QString open = QStringLiteral("<Item%1>").arg(item),
                      close = QStringLiteral("</Item%1>").arg(item);
        const qsizetype from = text.indexOf(open), to = text.indexOf(close);
        ASSERT_TRUE(from >= 0 && to > from);
        QString block = text.mid(from, to - from);
        block.replace(QRegularExpression(QStringLiteral("<%1>[^<]*</%1>").arg(column)),
                      QStringLiteral("<%1>%2</%1>").arg(column, value));
        text.replace(from, to - from, block);
    };
    // A terminal row with a quantity of 0, which the load leaves out.
    editItem(2, QStringLiteral("N_COUNT"), QStringLiteral("0"));
    // A gland whose item id is not in the tests' catalogue.
    editItem(5, QStringLiteral("N_ITEM_ID"), QStringLiteral("499999"));
    const QString file = write(QStringLiteral("dropped.cfg"), text.toUtf8());

    const CliRun check = cli(QStringLiteral("check"), file);
    // Status 1 with both rows named, and none of the text that check prints for a file applied
    // whole.
    EXPECT_EQ(check.status, 1) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(QStringLiteral("a quantity of 0"))) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(QStringLiteral("no item 499999"))) << check.out.toStdString();
    EXPECT_FALSE(check.out.contains(QStringLiteral("every element applied")));

    // The rows left out take nothing else with them: the enclosure and its plates stay.
    const CliRun bom = cli(QStringLiteral("bom"), file, {QStringLiteral("--csv")});
    EXPECT_EQ(bom.status, 0) << bom.err.toStdString();
    // The enclosure still appears in the bill, under either of two name forms. The rows left out
    // take nothing else with them.
    EXPECT_TRUE(bom.out.contains(QStringLiteral("BX5-330230111")) ||
                bom.out.contains(QStringLiteral("05.330.230")))
        << bom.out.toStdString();
    EXPECT_TRUE(bom.err.contains(QStringLiteral("not applied"))) << bom.err.toStdString();
}

TEST_F(Cli, ASignalEndsTheRunWithItsStatusAndTakesTheCatalogueCopyWithIt)
{
    const QString file = savedConfiguration();
    // Each signal is paired with the status of a run ended by it: 130 = 128 + 2 for SIGINT and 143
    // = 128 + 15 for SIGTERM.
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        SCOPED_TRACE(signal);
        QTemporaryDir tmp;
        QProcess p;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A fresh TMPDIR per signal, so the catalogue copy and anything left behind can only land
        // in this folder. The runtime folder variable is removed from the inherited environment.
        environment.insert(QStringLiteral("TMPDIR"), tmp.path());
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        p.setProcessEnvironment(environment);
        p.start(QStringLiteral(BOXCRAFT_CLI), {QStringLiteral("bom"), QStringLiteral("--catalogue"),
                                               QStringLiteral(BOXCRAFT_TEST_CATALOGUE), file});
        ASSERT_TRUE(p.waitForStarted());
        // Once the copy is there, the run is in the middle of its work.
        QElapsedTimer waited;
        waited.start();
        bool copied = false;
        // Polls every 5 ms, for at most 30 s, and only while the process runs, looking for the
        // catalogue copy anywhere under the folder. Its appearance is the sign that the run is in
        // the middle of its work when the signal arrives.
        while (!copied && waited.elapsed() < 30000 && p.state() == QProcess::Running) {
            QDirIterator it(tmp.path(), {QStringLiteral("VEXO2.FDB")}, QDir::Files,
                            QDirIterator::Subdirectories);
            copied = it.hasNext();
            if (!copied)
                QThread::msleep(5);
        }
        ASSERT_TRUE(copied) << "the run never copied the catalogue";
        ::kill(pid_t(p.processId()), signal);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        // A normal exit with the signal's status, which shows the program catches the signal,
        // cleans up and exits itself.
        EXPECT_EQ(p.exitCode(), status);
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("interrupted")));
        QStringList left;
        // Recursive, and hidden and system entries are included. Any file the run leaves, such as
        // a lock or the copied catalogue, therefore shows in the failure message.
        QDirIterator all(tmp.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
        while (all.hasNext())
            left << all.next();
        EXPECT_TRUE(left.isEmpty()) << "left in the temporary folder: " << left.join(u' ').toStdString();
    }
}

TEST_F(Cli, AFullTemporaryOrRuntimeFolderIsNamedInsteadOfEndingTheRun)
{
    // Small file systems of their own, mounted in a private namespace that ends with the run;
    // where the system allows no such namespace, there is nothing to mount them in.
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        GTEST_SKIP() << "no private mount namespace can be made here";

    const QString file = savedConfiguration();
    struct Case
    {
        const char* what;
        const char* variable; // the folder that lies on the small file system
        QString size;
        const char* named; // what the message names
    };
    // Room for the catalogue's copy and 64 KB more: the engine's mapped lock files then find no
    // room (the old SIGBUS); a runtime folder of 64 KB, the same for the lock files alone.
    const qint64 catalogue = QFileInfo(QStringLiteral(BOXCRAFT_TEST_CATALOGUE)).size();
    // The temporary folder case must name the temporary folder. The runtime folder case, with only
    // 64 KB, must say there is no room.
    const Case cases[] = {
        {"temporary folder", "TMPDIR", QStringLiteral("%1k").arg(catalogue / 1024 + 64), "temporary folder"},
        {"runtime folder", "XDG_RUNTIME_DIR", QStringLiteral("64k"), "no room"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir small;
        QProcess p;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both variables are cleared from the inherited environment, so only the variable the
        // script exports points at the small file system.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.remove(QStringLiteral("FIREBIRD_LOCK"));
        p.setProcessEnvironment(environment);
        // The script mounts the tmpfs on $0, exports the case's variable as that path, and then
        // replaces itself with the command through exec. The exit status seen here is therefore
        // the command's own.
        p.start(QStringLiteral("unshare"),
                QStringList{
                    QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("mount -t tmpfs -o size=%1 boxcraft-test \"$0\" && export %2=\"$0\" && "
                                   "exec \"$@\"")
                        .arg(c.size, QLatin1String(c.variable)),
                    small.path(), QStringLiteral(BOXCRAFT_CLI), QStringLiteral("code"),
                    QStringLiteral("--catalogue"), QStringLiteral(BOXCRAFT_TEST_CATALOGUE), file});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
        // Status 4 for a folder that runs out of room, and the message must contain the mounted
        // folder's own path.
        EXPECT_EQ(p.exitCode(), 4) << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String(c.named))) << err.toStdString();
        EXPECT_TRUE(err.contains(small.path())) << err.toStdString();
    }
}

TEST_F(Cli, HeatPrintsTheCheckAndFailsWhenTheTypeCodesClassDoesNotHold)
{
    // The junction-box example with 10 A, then 14 A through every terminal: 61 %, then 120 % of T6.
    start();
    ASSERT_TRUE(root->files().LoadFromXML(QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg")).loaded());
    // Gives every terminal circuit the same current and resets its section and length, then saves
    // the result under the given name in folder(). Both files are saved before the configurator is
    // released.
    auto withCurrent = [&](double current, const QString& name) {
        for (const heat::Circuit& c : heat::Result(root->thermal().result()).circuits)
            if (c.entry.kind == HeatEntry::Kind::Terminal) {
                HeatEntry e = c.entry;
                e.section.reset();
                e.length.reset();
                e.current = current;
                root->thermal().setEntry(e);
            }
        const QString file = folder() + u'/' + name;
        EXPECT_TRUE(root->files().SaveToXML(file));
        return file;
    };
    const QString holds = withCurrent(10, QStringLiteral("holds.cfg"));
    const QString fails = withCurrent(14, QStringLiteral("fails.cfg"));
    root.reset();

    const CliRun ok = cli(QStringLiteral("heat"), holds);
    EXPECT_EQ(ok.status, 0) << ok.err.toStdString();
    EXPECT_TRUE(ok.out.contains(QStringLiteral("AK 2.5 grey"))) << ok.out.toStdString();
    // 15.0 W dissipated against 24.5 W allowed for T6 is about 61 %, reported as a class that
    // holds.
    EXPECT_TRUE(ok.out.contains(QRegularExpression(QStringLiteral("T6 +15\\.0 W +24\\.5 W +61 % +holds"))))
        << ok.out.toStdString();
    EXPECT_TRUE(ok.out.contains(QStringLiteral("The filled enclosure keeps T6")));

    const CliRun failed = cli(QStringLiteral("heat"), fails);
    // At 14 A the same check ends with status 1. The output says T6 is not kept and lists larger
    // enclosures with the "  - enclosure " prefix.
    EXPECT_EQ(failed.status, 1) << failed.err.toStdString();
    EXPECT_TRUE(failed.out.contains(QStringLiteral("does not keep T6"))) << failed.out.toStdString();
    EXPECT_TRUE(failed.out.contains(QStringLiteral("  - enclosure "))) << "the larger enclosures advised";
}
