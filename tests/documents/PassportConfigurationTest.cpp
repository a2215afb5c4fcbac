// Guards the passport of a real configuration: what the composition root gives it, the Passport
// page (fields bound to the state, a failure told once with the cursor back, the file opened),
// and the passports of the examples read by a second reader (LibreOffice, then pdftotext).
#include "support/ConfiguratorFixture.h"

#include "app/ConfigurationFiles.h"
#include "app/DrawingSources.h"
#include "app/PassportBuild.h"
#include "configuration/AppState.h"
#include "documents/DocxReader.h"
#include "documents/PassportFiles.h"
#include "documents/ui/PassportPage.h"
#include "enclosure/EnclosureController.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace boxcraft;

namespace {

// Runs a whole configurator through test::RunningConfigurator, loads the bundled example
// configurations and checks the passport at three levels. The first level is the
// TPassportExportData that passportData builds from the composition root. The second is the
// PassportPage widget, driven with simulated keys, with recording callbacks in place of its opener
// and warner. The third is the written files, converted to PDF and read back as plain text by
// pdftotext. kTemplates is the build's template folder, while the page looks under the fixture's
// folder(), which copyTemplates fills only when a test calls it.
const QString kTemplates = QStringLiteral(BOXCRAFT_TEMPLATES);

class PassportOfAConfiguration : public test::RunningConfigurator
{
protected:
    // start() must come first so that root exists. An ASSERT failure here returns only from load,
    // and the calling test carries on.
    void load(const char* example)
    {
        start();
        ASSERT_TRUE(
            root->loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/") + QLatin1String(example)).loaded());
    }
    // Places both templates in folder()/templates, where the page's generation finds them.
    // QFile::copy does not overwrite an existing file, so this can succeed once per fixture.
    void copyTemplates()
    {
        QDir().mkpath(folder() + QStringLiteral("/templates"));
        for (const char* name : {"JB_template.docx", "CS_template.docx"})
            ASSERT_TRUE(QFile::copy(kTemplates + u'/' + QLatin1String(name),
                                    folder() + QStringLiteral("/templates/") + QLatin1String(name)));
    }
};

// Text as compared with pdftotext's: lines run together, and hyphens dropped (it takes a hyphen
// at a line's end for a word's division and removes it).
QString simplified(QString text)
{
    // Hyphens are removed on both sides, so "Explosion-proof" and a line-split "Explosionproof"
    // compare equal.
    text.remove(u'-');
    // Every run of whitespace, line breaks included, becomes one space, so a value wrapped across
    // lines in the PDF still matches.
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

} // namespace

TEST_F(PassportOfAConfiguration, TakesTheConfigurationAsItStands)
{
    load("junction-box.cfg");
    state().passport.serialNumbers = QStringLiteral("S-17");
    const SnapshotPtr s = root->snapshot();
    const TPassportExportData p = passportData(*root, kTemplates);
    // A junction box takes JB_template.docx from the folder given.
    EXPECT_EQ(p.templateFile(), kTemplates + QStringLiteral("/JB_template.docx"));
    EXPECT_FALSE(p.isControlStation());
    EXPECT_EQ(p.boxType(), s->enclosure.listedName);
    EXPECT_FALSE(p.boxType().isEmpty());
    // The lower and upper temperature texts joined by two dots, for example "-60" and "+40" give
    // "-60..+40".
    EXPECT_EQ(p.temperatureRange(),
              s->general.tempDown.text() + QStringLiteral("..") + s->general.tempUp.text());
    EXPECT_EQ(p.quantity(), QStringLiteral("1"));
    EXPECT_EQ(p.marking(), root->enclosure().GetExMarking());
    // int() truncates the height, so 200.9 would give "200".
    EXPECT_EQ(p.sizeH(), QString::number(int(s->enclosure.height)));

    // There is one passport component per group of the specification, in the same order and
    // numbered from 1.
    const QList<GroupedSpecificationLine> grouped = readSpecificationByGroups(dm());
    ASSERT_FALSE(grouped.isEmpty());
    ASSERT_EQ(p.components().size(), grouped.size());
    for (int i = 0; i < grouped.size(); ++i) {
        EXPECT_EQ(p.components()[i].sItemNo, QString::number(i + 1));
        EXPECT_EQ(p.components()[i].sName, grouped[i].name);
        EXPECT_EQ(p.components()[i].sNameRus, grouped[i].nameRussian);
    }
}

TEST_F(PassportOfAConfiguration, ThePageWritesAndOpensThePassportOrSaysWhyNot)
{
    load("control-station.cfg");
    ConfiguratorPassport source(*root);
    PassportPage page(source, state().passport);
    QStringList opened, warnings;
    page.setOpener([&opened](const QString& path) { opened << path; });
    page.setWarner([&warnings](const QString& text) { warnings << text; });
    // With PDF off, generation writes only the .docx and needs no converter.
    page.cbPassportPdf->setChecked(false);
    EXPECT_EQ(page.edPassportQuantity->text(), QStringLiteral("1"));
    // The state changes as soon as keys are typed, with no apply step, so the page's fields write
    // straight into state().passport.
    QTest::keyClicks(page.edPassportSerialNumbers, QStringLiteral("CS-0042"));
    QTest::keyClicks(page.edPassportArticle, QStringLiteral("ART-9"));
    EXPECT_EQ(state().passport.serialNumbers, QStringLiteral("CS-0042"));
    EXPECT_EQ(state().passport.article, QStringLiteral("ART-9"));
    EXPECT_TRUE(page.suggestedFileName().contains(root->snapshot()->enclosure.listedName));

    // No templates beside this configurator's programs yet: one message, no file, the cursor back.
    const QString target = folder() + QStringLiteral("/out/passport.docx");
    QDir().mkpath(folder() + QStringLiteral("/out"));
    // This fails because folder() has no templates yet, and the single warning names the
    // control-station template.
    EXPECT_FALSE(page.generateTo(target));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("CS_template.docx")))
        << warnings.first().toStdString();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(opened.isEmpty());
    // After the failure no override cursor is left set.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    copyTemplates();
    EXPECT_TRUE(page.generateTo(target));
    // Success adds no warning, and the opener is called once with the target path.
    EXPECT_EQ(warnings.size(), 1);
    EXPECT_EQ(opened, QStringList{target});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    DocxContents c;
    QString error;
    ASSERT_TRUE(readDocx(f.readAll(), &c, &error));
    const QString all = c.paragraphTexts().join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("CS-0042")));
    // The article appears behind its label, so it was put in the order-number place.
    EXPECT_TRUE(all.contains(QStringLiteral("Order No.: ART-9")));
    EXPECT_TRUE(all.contains(QStringLiteral("Explosion-proof control station")));
}

TEST_F(PassportOfAConfiguration, WithoutLibreOfficeThePdfChoiceSaysWhy)
{
    start();
    // PATH points nowhere only while the page is built, and the disabled box shows that the office
    // program is looked for then. PATH is restored before the checks so later code sees it.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray("/nonexistent"));
    ConfiguratorPassport source(*root);
    PassportPage page(source, state().passport);
    qputenv("PATH", path);
    EXPECT_FALSE(page.cbPassportPdf->isEnabled());
    EXPECT_TRUE(page.cbPassportPdf->toolTip().contains(QStringLiteral("LibreOffice")));
}

// The passports of the examples as LibreOffice reads them: a second reader of what we write.
TEST_F(PassportOfAConfiguration, LibreOfficeReadsEveryValueOfTheExamplesPassports)
{
    // Without either external program the test is skipped, not failed.
    if (officeProgram().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    start();
    for (const char* example : {"junction-box.cfg", "control-station.cfg"}) {
        ASSERT_TRUE(
            root->loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/") + QLatin1String(example)).loaded());
        const TPassportExportData p = passportData(*root, kTemplates);
        const QString pdf = folder() + u'/' + QLatin1String(example) + QStringLiteral(".pdf");
        PassportFailure failure;
        // Given a .pdf target, writePassportFiles produces the PDF that pdftotext reads next.
        ASSERT_TRUE(writePassportFiles(p, {}, pdf, &failure)) << passportFailureText(failure).toStdString();
        QProcess text;
        // "-enc UTF-8" keeps the Cyrillic names intact, and "-" sends the text to standard output.
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        // Waits up to 60 seconds for pdftotext to finish.
        ASSERT_TRUE(text.waitForFinished(60000));
        const QString read = simplified(QString::fromUtf8(text.readAllStandardOutput()));
        QStringList wanted{
            p.boxType(), p.marking(), p.temperatureRange(),
            QStringLiteral("Dimensions (H x W x D): %1 x %2 x %3 mm").arg(p.sizeH(), p.sizeW(), p.sizeD()),
            p.isControlStation() ? QStringLiteral("Explosion-proof control station")
                                 : QStringLiteral("Explosion-proof junction box")};
        for (const TPassportComponents& c : p.components())
            wanted << c.sName << c.sNameRus;
        // More than three components, so the text check covers several table rows.
        ASSERT_GT(p.components().size(), 3) << example;
        for (const QString& w : wanted)
            EXPECT_TRUE(read.contains(simplified(w))) << example << ": " << w.toStdString();
    }
}
