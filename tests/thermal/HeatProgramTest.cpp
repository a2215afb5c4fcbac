// Guards the heat check inside the program: the sample catalogue's figures on the junction-box
// example, the heat inputs saved in the configuration file and read back (and files without
// them as before), and the Heat page's edits, verdict and enclosure advice.
#include "support/ConfiguratorFixture.h"

#include "app/ConfigurationFiles.h"
#include "app/DocumentState.h"
#include "app/MainController.h"
#include "configuration/ConfigurationFile.h"
#include "data/MemTable.h"
#include "enclosure/EnclosureController.h"
#include "ports/EnclosurePort.h"
#include "thermal/ThermalController.h"
#include "thermal/ui/HeatPage.h"
#include "thermal/ui/HeatTableModel.h"

#include <QBuffer>
#include <QFile>
#include <QListWidget>
#include <QTableView>

#include <gtest/gtest.h>

using namespace boxcraft;

namespace {

const QString kExample = QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg");

class HeatInProgram : public test::RunningConfigurator
{
protected:
    void SetUp() override
    {
        RunningConfigurator::SetUp();
        start();
        const LoadOutcome loaded = root->files().LoadFromXML(kExample);
        ASSERT_TRUE(loaded.loaded()) << loaded.error.toStdString();
    }
    ThermalController& thermal() { return root->thermal(); }
    // The example's terminal groups at `current` A each.
    void setCurrents(double current)
    {
        for (const heat::Circuit& c : heat::Result(thermal().result()).circuits)
            if (c.entry.kind == HeatEntry::Kind::Terminal) {
                HeatEntry e = c.entry;
                e.section.reset();
                e.length.reset();
                e.current = current;
                thermal().setEntry(e);
            }
    }
    QString save(const QString& name)
    {
        const QString path = folder() + u'/' + name;
        QString error;
        EXPECT_TRUE(root->files().SaveToXML(path, &error)) << error.toStdString();
        return path;
    }
};

} // namespace

TEST_F(HeatInProgram, TheExampleIsCheckedWithTheCatalogueFigures)
{
    const heat::Result& r = thermal().result();
    ASSERT_TRUE(r.enclosurePresent);
    EXPECT_TRUE(r.enclosureHasFigures);
    EXPECT_EQ(r.required, heat::T6);
    // Three groups of AK 2.5 terminals (10, 4 and 6) and the two bars, none carrying a current yet.
    int terminals = 0, bars = 0;
    for (const heat::Circuit& c : r.circuits) {
        terminals += c.entry.kind == HeatEntry::Kind::Terminal ? c.count : 0;
        bars += c.entry.kind == HeatEntry::Kind::Busbar ? 1 : 0;
        if (c.entry.kind == HeatEntry::Kind::Terminal) {
            EXPECT_EQ(c.ratedCurrent, 24);
            EXPECT_EQ(*c.entry.section, 4);        // the largest the terminal takes
            EXPECT_EQ(*c.entry.length, 216 + 316); // inner width and height of the 330 x 230 body
        }
    }
    EXPECT_EQ(terminals, 20);
    EXPECT_EQ(bars, 2);
    EXPECT_EQ(r.totalLoss(), 0);
    EXPECT_TRUE(r.requiredHolds);
    // 24.5 W at T6 for its 0.292 m2 of aluminium.
    EXPECT_NEAR(r.classes[heat::T6].allowed, 24.5, 1e-9);

    setCurrents(10);
    const heat::Result& loaded = thermal().result();
    const double r80 = 4.95e-3 * (1 + 0.00393 * 60);
    EXPECT_NEAR(loaded.terminalLoss, 20 * 100 * 0.001, 1e-9);
    EXPECT_NEAR(loaded.conductorLoss, 20 * 2 * 0.532 * 100 * r80, 1e-9);
    EXPECT_NEAR(loaded.classes[heat::T6].utilisation, (2 + 20 * 2 * 0.532 * 100 * r80) / 24.5, 1e-9);
    EXPECT_TRUE(loaded.requiredHolds);
    setCurrents(14);
    EXPECT_FALSE(thermal().result().requiredHolds);
    EXPECT_TRUE(root->document().isModified());
    // Every listed enclosure has its figure in the list's column.
    const MemTable* list = root->enclosure().enclosureList();
    ASSERT_GT(list->count(), 0);
    for (int row = 0; row < list->count(); ++row)
        EXPECT_TRUE(thermal()
                        .listedEnclosureUtilisation(
                            list->value(row, QStringLiteral("VC_NAME_INT")).toString().trimmed())
                        .has_value());
}

TEST_F(HeatInProgram, InputsTravelWithTheFileAndAFileWithoutThemLoadsAsBefore)
{
    // Saved without heat inputs, the file has no element of them, as the example has none.
    const ConfigurationRead example = readConfigurationFile(kExample);
    ASSERT_TRUE(example.ok());
    EXPECT_FALSE(example.data.heatPresent);
    const QString plain = save(QStringLiteral("plain.cfg"));
    QFile plainFile(plain);
    ASSERT_TRUE(plainFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(plainFile.readAll().contains("HeatData"));

    setCurrents(12);
    HeatEntry bar;
    for (const heat::Circuit& c : thermal().result().circuits)
        if (c.entry.kind == HeatEntry::Kind::Busbar)
            bar = c.entry;
    bar.section.reset();
    bar.length = 150;
    bar.current = 3.5;
    bar.loadFactor = 0.6;
    thermal().setEntry(bar);
    const HeatInputs entered = state().heat;
    const double loss = thermal().result().totalLoss();
    const QString withHeat = save(QStringLiteral("heat.cfg"));
    const ConfigurationRead read = readConfigurationFile(withHeat);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.data.heatPresent);
    EXPECT_TRUE(read.data.skipped.isEmpty()) << read.data.skipped.join(u'\n').toStdString();
    EXPECT_EQ(read.data.heat.entries.size(), 4); // three terminal groups and the bar

    // A new configuration forgets them; the file brings them back on the same rows.
    root->newConfiguration();
    EXPECT_TRUE(state().heat.entries.isEmpty());
    ASSERT_TRUE(root->files().LoadFromXML(withHeat).loaded());
    EXPECT_EQ(state().heat, entered);
    EXPECT_NEAR(thermal().result().totalLoss(), loss, 1e-9);

    // The file without them replaces the configuration's rows: their inputs go with them.
    ASSERT_TRUE(root->files().LoadFromXML(plain).loaded());
    EXPECT_TRUE(state().heat.entries.isEmpty());
    EXPECT_EQ(thermal().result().totalLoss(), 0);
}

TEST(HeatFile, TheElementIsReadAfterTheRowsAndBadValuesAreNamed)
{
    const QByteArray bytes =
        "<Configurator><Parameters><Version>v</Version></Parameters><TitleData/>"
        "<DetailData><DetailCount>0</DetailCount></DetailData>"
        "<HeatData>"
        "<Circuit><Kind>Terminal</Kind><Key>3</Key><ItemId>10</ItemId><Current>12,5</Current>"
        "<Section>4</Section><Stranding>2</Stranding><Length>300</Length><Conductors>1</Conductors>"
        "<LoadFactor>0.8</LoadFactor><DeviceLoss>0.2</DeviceLoss></Circuit>"
        "<Circuit><Kind>Busbar</Kind><Key>0</Key><ItemId>3</ItemId><Current>5</Current>"
        "<LoadFactor>1.5</LoadFactor><Stranding>3</Stranding></Circuit>"
        "<Circuit><Kind>Kettle</Kind><Key>1</Key></Circuit>"
        "<Circuit><Kind>Terminal</Kind><Key>3</Key><ItemId>10</ItemId></Circuit>"
        "</HeatData></Configurator>";
    const ConfigurationRead read = readConfiguration(bytes);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_TRUE(read.data.heatPresent);
    ASSERT_EQ(read.data.heat.entries.size(), 2);
    const HeatEntry& t = read.data.heat.entries[0];
    EXPECT_EQ(t, (HeatEntry{HeatEntry::Kind::Terminal, 3, 10, 12.5, 4.0, 2, 300.0, 1, 0.8, 0.2}));
    const HeatEntry& b = read.data.heat.entries[1];
    EXPECT_EQ(b.current, 5);
    EXPECT_EQ(b.loadFactor, 1); // 1.5 is no share of a current
    EXPECT_EQ(b.stranding, 5);
    // The load factor, the stranding, the circuit of no known kind and the repeated one are named.
    EXPECT_EQ(read.data.skipped.size(), 4) << read.data.skipped.join(u'\n').toStdString();

    // Written back and read again, the same inputs; the element after the rows.
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeConfiguration(read.data, out, u','));
    EXPECT_GT(written.indexOf("<HeatData>"), written.indexOf("</DetailData>"));
    const ConfigurationRead again = readConfiguration(written);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.data.heat, read.data.heat);
    EXPECT_TRUE(again.data.skipped.isEmpty());
}

TEST_F(HeatInProgram, ThePageShowsTheVerdictAndTakesAnAdvisedEnclosure)
{
    root->controller().entered(Page::Heat);
    HeatPage page(thermal(), *root->ports().enclosure);
    page.show();
    auto* model = qobject_cast<HeatTableModel*>(page.grid()->model());
    ASSERT_NE(model, nullptr);
    EXPECT_NE(page.verdict().indexOf(QStringLiteral("keeps T6")), -1) << page.verdict().toStdString();

    // 16 A on the first group through the grid, as the user types it.
    ASSERT_GT(model->rowCount(), 0);
    ASSERT_TRUE(model->setData(model->index(0, HeatTableModel::Current), 16.0));
    ASSERT_FALSE(model->setData(model->index(0, HeatTableModel::LoadFactor), 1.5)); // refused
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->circuit(row)->entry.kind == HeatEntry::Kind::Terminal)
            model->setData(model->index(row, HeatTableModel::Current), 16.0);
    EXPECT_EQ(model->index(0, HeatTableModel::Current).data().toString(), QStringLiteral("16.0"));
    EXPECT_NE(page.verdict().indexOf(QStringLiteral("does not keep T6")), -1) << page.verdict().toStdString();

    // The first enclosure advised is taken through the enclosure choice: the check then holds
    // in it (as advised) and the list names it as the configuration's.
    QListWidget* advice = page.adviceList();
    int enclosureItem = -1;
    for (int i = 0; i < advice->count() && enclosureItem < 0; ++i)
        if (!advice->item(i)->data(Qt::UserRole + 1).toString().isEmpty())
            enclosureItem = i;
    ASSERT_GE(enclosureItem, 0);
    const QString advised = advice->item(enclosureItem)->data(Qt::UserRole + 1).toString();
    advice->setCurrentRow(enclosureItem);
    ASSERT_TRUE(page.chooseSelectedEnclosure());
    const MemTable* list = root->enclosure().enclosureList();
    EXPECT_EQ(list->value(root->enclosure().selectedEnclosureRow(), QStringLiteral("VC_NAME_INT"))
                  .toString()
                  .trimmed(),
              advised);
    EXPECT_TRUE(thermal().result().requiredHolds);
    EXPECT_NE(page.verdict().indexOf(QStringLiteral("keeps T6")), -1) << page.verdict().toStdString();
}
