// Guards the options panel and the specification panel as a user works them: every control
// shows the state and hands a change to the controller, lists show the interface language, and
// both language files hold every text the panels show.
#include "PlatesFixture.h"

#include "common/IniFile.h"
#include "common/Translation.h"
#include "data/WorkingTable.h"
#include "specification/ui/EnclosureOptionsPanel.h"
#include "specification/ui/SpecificationPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace boxcraft;
using test::PlatesTest;

namespace {

class PanelsTest : public PlatesTest
{
protected:
    void SetUp() override
    {
        PlatesTest::SetUp();
        panel = std::make_unique<EnclosureOptionsPanel>(*plates, state, dm->reference().MemTableEhV_COLOR);
        panel->resize(900, 420);
        panel->show();
    }
    void TearDown() override
    {
        panel.reset();
        PlatesTest::TearDown();
    }
    template <class T> T* find(const char* name)
    {
        T* w = panel->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    static QStringList items(QComboBox* c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
    // The lines a translation with the shipped file would add; empty when it holds every text.
    QStringList missingTexts(QWidget* w, const char* file)
    {
        IniDocument dictionary =
            IniFile(QStringLiteral(BOXCRAFT_TEST_RESOURCES "/Lang/") + QLatin1String(file)).load();
        const QStringList before = dictionary.toText().split(u'\n');
        TranslateForm(w, dictionary, QString());
        const QSet<QString> known(before.cbegin(), before.cend());
        QStringList added;
        for (const QString& line : dictionary.toText().split(u'\n'))
            if (!known.contains(line) && !line.isEmpty() && !line.startsWith(u'['))
                added << line;
        return added;
    }

    std::unique_ptr<EnclosureOptionsPanel> panel;
};

} // namespace

TEST_F(PanelsTest, BothLanguageFilesHoldEveryTextOfTheOptionsPanel)
{
    // The specification panel is checked in the main window (its tool bar is numbered there).
    for (const char* file : {"lang_eng.ini", "lang_rus.ini"})
        EXPECT_EQ(missingTexts(panel.get(), file), QStringList()) << file;
    // Every tag plate list has its items in both files, the items a page may add back included.
    for (const char* file : {"lang_eng.ini", "lang_rus.ini"}) {
        const IniDocument d =
            IniFile(QStringLiteral(BOXCRAFT_TEST_RESOURCES "/Lang/") + QLatin1String(file)).load();
        for (const char* section :
             {"cbTagPlate1Fixing", "cbTagPlate2Fixing", "cbTagPlate1Colors", "cbTagPlate2Colors"})
            EXPECT_TRUE(d.hasValue(QLatin1String(section), QStringLiteral("Item[2]")))
                << file << ' ' << section;
    }
}

TEST_F(PanelsTest, ATagPlateIsWrittenAsItIsFilledIn)
{
    QGroupBox* box = find<QGroupBox>("cbTagPlate1");
    QLineEdit* height = find<QLineEdit>("edTagPlate1Height");
    EXPECT_FALSE(height->isEnabled());
    box->setChecked(true);
    emit box->clicked(true);
    EXPECT_TRUE(state.options.tagPlates[0].checked);
    EXPECT_TRUE(height->isEnabled());
    QTest::keyClicks(height, QStringLiteral("20"));
    // Letters never reach the plate: the edit takes digits only.
    QTest::keyClicks(find<QLineEdit>("edTagPlate1Width"), QStringLiteral("8x0"));
    EXPECT_EQ(state.options.tagPlates[0].height, 20);
    EXPECT_EQ(state.options.tagPlates[0].width, 80);
    QTest::keyClicks(find<QLineEdit>("edTagPlate1Text"), QStringLiteral("JB-1"));
    ASSERT_EQ(countOf(wt::TagPlate1), 1);
    EXPECT_EQ(rowsOf(wt::TagPlate1)[0].value(wt::V_VALUE_1).toString(), QStringLiteral("JB-1"));

    // The controller's limit shows in the edit: a plastic plate on polyester, 20 cm².
    choose(3, QStringLiteral("BX4-120120090"));
    QLineEdit* width = find<QLineEdit>("edTagPlate1Width");
    width->clear();
    QTest::keyClicks(width, QStringLiteral("150"));
    EXPECT_EQ(width->text(), QStringLiteral("100"));
    EXPECT_EQ(rowsOf(wt::TagPlate1)[0].value(wt::N_WIDTH).toInt(), 100);
}

TEST_F(PanelsTest, ListsFollowTheStateInTheInterfaceLanguage)
{
    QComboBox* fixing = find<QComboBox>("cbTagPlate1Fixing");
    QComboBox* material = find<QComboBox>("cbTagPlate1Material");
    choose(4, QStringLiteral("BX5-100100081"));
    plates->materialChangedBeforeList();
    plates->materialChangedAfterList();
    EXPECT_EQ(items(fixing), TagPlate::fixings());
    EXPECT_EQ(material->currentText(), QStringLiteral("Plastic"));
    material->setCurrentIndex(TagPlate::Sticker);
    emit material->activated(TagPlate::Sticker);
    EXPECT_EQ(items(fixing), (QStringList{QStringLiteral("Screwed"), QStringLiteral("Riveted")}));

    // Painting offers "Glued" again and enables the colour.
    QCheckBox* painting = find<QCheckBox>("cbPaintBox");
    EXPECT_FALSE(panel->colourEdit()->isEnabled());
    EXPECT_EQ(panel->colourEdit()->text(), QStringLiteral("RAL 7001"));
    painting->click();
    EXPECT_TRUE(panel->colourEdit()->isEnabled());
    EXPECT_TRUE(panel->colourButton()->isEnabled());
    EXPECT_EQ(items(fixing), TagPlate::fixings());

    // Russian: the same items in Russian, the choices kept.
    state.CurrentLanguage = 1;
    panel->showState();
    EXPECT_EQ(items(fixing), (QStringList{QStringLiteral("На винтах"), QStringLiteral("На заклёпках"),
                                          QStringLiteral("На клею")}));
    EXPECT_EQ(material->currentText(), QStringLiteral("Наклейка"));

    // Stainless steel: one colour scheme, the surface shown, no lid screw.
    choose(0, QStringLiteral("BX1-150150080"));
    plates->materialChangedBeforeList();
    plates->materialChangedAfterList();
    EXPECT_EQ(items(find<QComboBox>("cbTagPlate2Colors")),
              QStringList{QStringLiteral("Белый фон, чёрные буквы")});
    EXPECT_TRUE(find<QGroupBox>("GroupBoxSurface")->isVisible());
    EXPECT_FALSE(find<QGroupBox>("GroupBoxFlanci")->isVisible());
    EXPECT_FALSE(find<QCheckBox>("cbSealableLidScrew")->isEnabled());
    EXPECT_TRUE(find<QCheckBox>("cbExternalHinge")->isEnabled());
}

TEST_F(PanelsTest, OptionBoxesWriteTheirRows)
{
    choose(4, QStringLiteral("BX5-120120081"));
    plates->SetAccessoriesCheckboxesEnable();
    panel->showState();
    find<QCheckBox>("cbExternalMountingBrackets")->click();
    find<QCheckBox>("cbSealableLidScrew")->click();
    find<QCheckBox>("cbMountingPlate")->click();
    EXPECT_EQ(countOf(wt::ExternalBrackets), 1);
    EXPECT_EQ(countOf(wt::SealableLidScrew), 1);
    EXPECT_EQ(countOf(wt::MountingPlate), 1);
    find<QCheckBox>("cbSealableLidScrew")->click();
    EXPECT_EQ(countOf(wt::SealableLidScrew), 0);
    EXPECT_FALSE(state.options.sealableLidScrew);
}

TEST_F(PanelsTest, SpecificationPanelListsNamesWithTheirArticles)
{
    choose(0, QStringLiteral("BX1-150150080"));
    ASSERT_TRUE(plates->AddBoxTOSpecification());
    SpecificationPanel specificationPanel(*dm, state);
    specificationPanel.resize(420, 500);
    specificationPanel.show();
    specification();
    SpecificationListModel* model = specificationPanel.model();
    ASSERT_GE(model->rowCount(), 4);
    EXPECT_EQ(model->columnCount(), 3);
    const int box = 0;
    EXPECT_EQ(model->index(box, 0).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(model->index(box, 1).data(SpecificationListModel::CodeRole).toString(),
              QStringLiteral("BX1-150150080"));
    model->setLanguage(2);
    EXPECT_EQ(model->index(box, 1).data().toString(),
              QStringLiteral("Enclosure, stainless steel 35.150.150.080, grinded, grain 240"));
    model->setLanguage(1);
    EXPECT_EQ(model->index(box, 1).data().toString(),
              QStringLiteral("Корпус из нержавеющей стали 35.150.150.080, шлифованная, зерно 240"));
    // The name and its article take two lines.
    const int rowHeight = specificationPanel.view()->rowHeight(box);
    EXPECT_GE(rowHeight, 2 * specificationPanel.view()->fontMetrics().height());

    // The note belongs to the state.
    EXPECT_TRUE(specificationPanel.note()->toPlainText().startsWith(QStringLiteral("Информация о кабелях")));
    specificationPanel.note()->setPlainText(QStringLiteral("Cables by the customer."));
    EXPECT_EQ(state.titleBlock.specificationNote, QStringLiteral("Cables by the customer."));

    // The export writes the titles of the interface language.
    QTemporaryDir dir;
    QString error;
    state.LegendLabels[0] = QStringLiteral("Поз.");
    ASSERT_TRUE(specificationPanel.exportTo(dir.filePath(QStringLiteral("bill.csv")), &error))
        << error.toStdString();
    QFile csv(dir.filePath(QStringLiteral("bill.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(csv.readLine()).contains(QStringLiteral("Group;Поз.;Name")));
}
