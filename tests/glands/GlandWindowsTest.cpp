// Guards the gland windows over the running program: the chooser's accept rules, red rows and
// name column, the Cable gland page handing the user's edits to the logic, the continuity plate
// box, the side previews' drawing and zoom, and the windows' texts in both language files.
#include "tests/glands/GlandsFixture.h"

#include "common/IniFile.h"
#include "common/Translation.h"
#include "configuration/AppState.h"
#include "glands/ui/GlandSidePreviews.h"
#include "glands/ui/GlandsPage.h"
#include "glands/ui/SidePreviewDrawing.h"
#include "glands/ui/TfrmGlandChoose.h"
#include "interior/ui/CatalogueTreeModel.h"
#include "interior/ui/FilterHeader.h"
#include "interior/ui/MemTableColumns.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <memory>

using namespace boxcraft;

namespace {

class GlandWindows : public test::Glands
{
protected:
    void TearDown() override
    {
        page.reset();
        Glands::TearDown();
    }
    void startWithPage()
    {
        startProgram();
        page = std::make_unique<GlandsPage>(dm(), state(), root->parameters(), glands(), AppPaths(folder()));
        glands().setView(page.get());
        page->resize(1200, 500);
        page->show();
    }
    // Runs `step` once the drop-down's wait has begun.
    static void whenOpen(const std::function<void()>& step) { QTimer::singleShot(0, step); }
    static void doubleClick(QAbstractItemView* grid, const QModelIndex& index)
    {
        ASSERT_TRUE(index.isValid());
        grid->setCurrentIndex(index);
        emit grid->doubleClicked(index);
    }
    // The shown row of the chooser's tree for a catalogue id.
    QModelIndex chooserRow(int id)
    {
        TfrmGlandChoose* chooser = page->chooser();
        const int source = dm().glands().MemTableEhRefGlands->findRow(QStringLiteral("N_ID"), id);
        return chooser->shownIndexOfSourceRow(source);
    }
    QModelIndex cell(int row, const QString& field)
    {
        return page->gridModel()->index(row, page->gridModel()->columnOf(field));
    }

    std::unique_ptr<GlandsPage> page;
};

QString shippedFile(const char* name)
{
    return QStringLiteral(BOXCRAFT_TEST_RESOURCES "/Lang/") + QLatin1String(name);
}

// The entries a translation would add to a shipped file.
QStringList addedBy(const QString& file, const std::function<void(IniDocument&)>& translate)
{
    IniDocument dictionary = IniFile(file).load();
    const QString before = dictionary.toText();
    translate(dictionary);
    QStringList added;
    const QStringList old = before.split(u'\n');
    for (const QString& line : dictionary.toText().split(u'\n'))
        if (!line.isEmpty() && !old.contains(line))
            added << line;
    return added;
}

} // namespace

TEST_F(GlandWindows, TheChooserTakesGlandsNotGroupsAndShowsTheirLimitsInRed)
{
    startWithPage();
    ASSERT_EQ(page->addGland(), GlandEdit::Written);
    const int rowId = chosen()->value(0, wt::N_ID).toInt();
    TfrmGlandChoose* chooser = page->chooser();
    ASSERT_TRUE(chooser->prepare(60, -60));

    // A group row: cancel, the row keeps no gland.
    whenOpen([&] { doubleClick(chooser->grid(), chooserRow(400003)); });
    EXPECT_EQ(page->chooseGlandForRow(0), GlandEdit::NoRow);
    EXPECT_EQ(chosen()->value(0, wt::N_ID).toInt(), rowId);
    EXPECT_TRUE(chosen()->value(0, wt::N_TYPE).isNull());
    // "Save" on a group row takes nothing either.
    whenOpen([&] {
        chooser->grid()->setCurrentIndex(chooserRow(400002));
        chooser->saveAction()->trigger();
    });
    EXPECT_EQ(page->chooseGlandForRow(0), GlandEdit::NoRow);
    // A click elsewhere (the drop-down loses the user): cancel.
    whenOpen([&] { chooser->close(); });
    EXPECT_EQ(page->chooseGlandForRow(0), GlandEdit::NoRow);
    EXPECT_FALSE(chooser->isVisible());

    // A gland: written into the row, with a new id.
    whenOpen([&] { doubleClick(chooser->grid(), chooserRow(400073)); });
    EXPECT_EQ(page->chooseGlandForRow(0), GlandEdit::Written);
    EXPECT_EQ(chosen()->value(0, wt::N_ITEM_ID).toInt(), 400073);
    EXPECT_NE(chosen()->value(0, wt::N_ID).toInt(), rowId);

    // Red: every cell of a gland made for less than -60..60 (the page's limits), also one whose
    // catalogue row gives only its lowest temperature (-40); not a group row. A red row's tooltip
    // and the legend under the tree say why.
    root->parameters().tempUp.selectText(QStringLiteral("60"));
    root->parameters().tempDown.selectText(QStringLiteral("-60"));
    ASSERT_TRUE(chooser->prepare(60, -60));
    auto red = [&](int id, int column) {
        const QModelIndex i = chooserRow(id);
        return i.siblingAtColumn(column).data(Qt::ForegroundRole).isValid();
    };
    EXPECT_TRUE(red(400073, 0));
    EXPECT_TRUE(red(400073, 9));
    EXPECT_FALSE(red(400010, 0));
    EXPECT_TRUE(red(400070, 0));
    EXPECT_FALSE(red(400002, 0));
    const QString why = chooserRow(400073).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(why.contains(QStringLiteral("-60")) && why.contains(QStringLiteral("60")))
        << why.toStdString();
    EXPECT_EQ(why, chooser->redRowsLegend());
    EXPECT_EQ(chooserRow(400010).data(Qt::ToolTipRole).toString(), chooserRow(400010).data().toString())
        << "a gland that serves: its name, nothing about temperatures";
    ASSERT_TRUE(chooser->prepare(60, -20));
    EXPECT_FALSE(red(400073, 0));
    EXPECT_FALSE(red(400070, 0));
    EXPECT_TRUE(messages.none());
}

TEST_F(GlandWindows, TheChooserNamesGlandsInTheInterfaceLanguageAndKeepsToTheWorkArea)
{
    startWithPage();
    TfrmGlandChoose* chooser = page->chooser();
    state().CurrentLanguage = 1;
    ASSERT_TRUE(chooser->prepare(60, -60));
    EXPECT_EQ(chooserRow(400071).data().toString(), QStringLiteral("EX-P M16 синий"));
    state().CurrentLanguage = 2;
    ASSERT_TRUE(chooser->prepare(60, -60));
    EXPECT_EQ(chooserRow(400071).data().toString(), QStringLiteral("EX-P M16 blue"));
    // The tree: a maker, a series, the glands.
    EXPECT_EQ(chooserRow(400071).parent(), chooserRow(400006));
    EXPECT_EQ(chooserRow(400006).parent(), chooserRow(400005));

    whenOpen([&] {
        const QRect screen = chooser->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(chooser->geometry())) << "drop-down outside the work area";
        page->closeChooser();
    });
    EXPECT_EQ(page->chooseGlandForRow(-1), GlandEdit::NoRow);
    EXPECT_EQ(chosen()->count(), 0);
}

TEST_F(GlandWindows, ThePageHandsEveryEditToTheLogic)
{
    startWithPage();
    ASSERT_EQ(choice().writeGland(-1, glandFromCatalogue(catalogueRow(400011))), GlandEdit::Written);
    MemTableColumns* model = page->gridModel();
    // Column order and titles as the grid shows them.
    QStringList titles;
    for (int c = 0; c < 12; ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Cable gland", "Quantity", "Side", "Entry", "Across conrners",
                                   "Overall Cable Diameter ", "Armour Wire Diameter", "Armour Conduit",
                                   "Serrated washer", "Locknut", "Shroud", "Vexo code"}));
    EXPECT_EQ(model->headerData(16, Qt::Horizontal).toString(), QStringLiteral("Earth tag"));
    EXPECT_TRUE(page->grid()->isColumnHidden(7));
    EXPECT_TRUE(page->grid()->isColumnHidden(14));
    EXPECT_FALSE(model->flags(cell(0, wt::VC_VALUE_2)) & Qt::ItemIsEditable);

    ASSERT_TRUE(model->setData(cell(0, wt::V_VALUE_1), sides::kWithoutMounting));
    EXPECT_EQ(chosen()->value(0, wt::N_VALUE_5).toInt(), wt::GlandLoose);
    ASSERT_TRUE(model->setData(cell(0, wt::N_COUNT), 3));
    EXPECT_EQ(chosen()->value(0, wt::N_COUNT).toInt(), 3);
    EXPECT_TRUE(model->flags(cell(0, wt::B_VALUE_3)) & Qt::ItemIsUserCheckable);
    ASSERT_TRUE(model->setData(cell(0, wt::B_VALUE_3), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(chosen()->value(0, wt::B_VALUE_3).toInt(), 1);
    EXPECT_EQ(model->data(cell(0, wt::B_VALUE_3), Qt::CheckStateRole).toInt(), Qt::Checked);
    ASSERT_TRUE(model->setData(cell(0, wt::B_VALUE_3), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(chosen()->value(0, wt::B_VALUE_3).toInt(), 0);

    // "Add" appends a row on side A, "Delete" removes the current one.
    page->addGlandAction()->trigger();
    ASSERT_EQ(chosen()->count(), 2);
    EXPECT_EQ(chosen()->value(1, wt::V_VALUE_1).toString(), sides::kA);
    EXPECT_EQ(chosen()->currentRow(), 1);
    page->deleteGlandAction()->trigger();
    EXPECT_EQ(chosen()->count(), 1);
    page->deleteGlandAction()->trigger();
    EXPECT_EQ(chosen()->count(), 0);
    EXPECT_FALSE(page->deleteGlandAction()->isEnabled());
    EXPECT_TRUE(messages.none());
}

TEST_F(GlandWindows, TheContinuityPlateBoxShowsTheStateAndComesBackToThePage)
{
    startWithPage();
    QComboBox* plate = page->cbContinuityPlate();
    EXPECT_EQ(plate->count(), 9);
    state().options.continuityPlate = EnclosureOptions::SideB;
    state().options.continuityPlateEnabled = true;
    page->showState();
    EXPECT_EQ(plate->currentIndex(), 3);
    EXPECT_TRUE(plate->isEnabled());
    EXPECT_TRUE(ports.log.isEmpty());
    emit plate->activated(7);
    EXPECT_EQ(state().options.continuityPlate, 7);
    EXPECT_EQ(ports.log, QStringList{"plates.continuityPlateChanged"});

    // Another page borrows the box; showing this page takes it back.
    QWidget other;
    page->continuityPlateBox()->setParent(&other);
    page->takeBackContinuityPlateBox();
    EXPECT_EQ(page->continuityPlateBox()->parentWidget(), page.get());
    EXPECT_TRUE(page->isAncestorOf(plate));
}

TEST_F(GlandWindows, TheSidePreviewsDrawTheSidesAndFitThem)
{
    startProgram();
    selectEnclosure(QStringLiteral("BX1-300400150"));
    addGland(400011, sides::kA, 3);
    addGland(400013, sides::kA);
    addGland(400101, sides::kA);
    addGland(400018, sides::kC);
    GlandSidePreviews previews(glands());
    previews.resize(1000, 220);
    previews.show();
    EXPECT_EQ(previews.sideBox(0)->title(), QStringLiteral(" Side A  "));

    state().ContentsChanged = false;
    glands().resetDefaultSideSchemas();
    QCoreApplication::processEvents();
    cad::CadCanvas& a = *previews.canvas(0);
    QStringList names;
    for (cad::CadShape* s : a.MyShapes())
        names << s->Name;
    // Largest first: the M32 of row 2, the three M20 of row 1, the bolt of row 3.
    EXPECT_EQ(names, (QStringList{"rec1", "rec2", "rec3", "a2", "a1", "a1", "a1", "a3"}));
    EXPECT_EQ(a.GetLayersCount(), 4);
    EXPECT_EQ(a.layer(3)->name, QStringLiteral("CAD_LAYER_NONE"));
    EXPECT_EQ(a.currentLayerId(), 3);
    cad::CadShape* outline = a.MyShapes()[0];
    EXPECT_EQ(outline->number(QStringLiteral("Diameter")), 401);
    // An M32 piece: its body, hexagon, entry and number; 41 mm across corners.
    cad::CadShape* m32 = a.MyShapes()[3];
    EXPECT_EQ(m32->number(QStringLiteral("Diameter")), 41);
    QStringList parts;
    for (QGraphicsItem* child : m32->childItems())
        parts << static_cast<cad::CadShape*>(child)->Name;
    EXPECT_EQ(parts, (QStringList{"a2_outer", "a2_polyline", "a2_Entry", "a2_text"}));
    auto* text = static_cast<cad::CadShape*>(m32->childItems().last());
    EXPECT_TRUE(text->textBold());
    EXPECT_EQ(text->text(), QStringLiteral("2"));
    // A PG entry has no metric size: no entry circle.
    QStringList pg;
    for (QGraphicsItem* child : previews.canvas(2)->MyShapes().last()->childItems())
        pg << static_cast<cad::CadShape*>(child)->Name;
    EXPECT_EQ(pg, (QStringList{"a1_outer", "a1_polyline", "a1_text"}));
    // Fitted: every shape with a size lies inside the canvas.
    for (int s = 0; s < 3; ++s) {
        cad::CadCanvas* canvas = previews.canvas(s);
        const QRect view = canvas->viewport()->rect();
        for (cad::CadShape* shape : canvas->MyShapes()) {
            const QRect onScreen = canvas->mapFromScene(shape->sceneBoundingRect()).boundingRect();
            EXPECT_TRUE(view.adjusted(-2, -2, 2, 2).contains(onScreen))
                << s << ' ' << shape->Name.toStdString();
        }
    }
    EXPECT_EQ(previews.canvas(3)->MyShapes().size(), 2); // side D: its outline and its zone

    glands().clearSidePreviews();
    EXPECT_TRUE(previews.canvas(0)->MyShapes().isEmpty());
}

TEST_F(GlandWindows, TheWindowsTextsAreInBothLanguageFiles)
{
    startWithPage();
    // The main window's translation looks the program's title up too.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("boxcraft"));
    GlandSidePreviews previews(glands());
    for (const char* file : {"lang_eng.ini", "lang_rus.ini"}) {
        const QString path = shippedFile(file);
        EXPECT_EQ(
            addedBy(path, [&](IniDocument& d) { TranslateForm(page->chooser(), d, "frmGlandChoose."); }),
            QStringList())
            << file;
        // Both sit on main-window pages: their sections are their own names.
        EXPECT_EQ(addedBy(path, [&](IniDocument& d) { TranslateForm(&previews, d, QString()); }),
                  QStringList())
            << file;
    }
    QGuiApplication::setApplicationDisplayName(QString());
}

TEST_F(GlandWindows, TheChosenGlandGridSortsAndFiltersInItsTitlesWithoutMixingUpRows)
{
    startWithPage();
    for (int id : {400013, 400010, 400011})
        ASSERT_EQ(choice().writeGland(-1, glandFromCatalogue(catalogueRow(id))), GlandEdit::Written);
    QTableView* grid = page->grid();
    QAbstractItemModel* shown = grid->model();
    auto names = [&] {
        QStringList list;
        for (int r = 0; r < shown->rowCount(); ++r)
            list << shown->index(r, 0).data().toString();
        return list;
    };
    const QStringList asAdded = names();
    ASSERT_EQ(asAdded.size(), 3);
    EXPECT_TRUE(asAdded[0].endsWith(QStringLiteral("M32"))) << "the rows as added until a title is clicked";

    // A click on "Entry": M16, M20, M32 by the number, not as text.
    grid->sortByColumn(3, Qt::AscendingOrder);
    QStringList entries;
    for (int r = 0; r < shown->rowCount(); ++r)
        entries << shown->index(r, 3).data().toString();
    EXPECT_EQ(entries, (QStringList{"M16x1.5", "M20x1.5", "M32x1.5"}));

    // The cursor on a sorted row is that gland's row of the data set, and the drop-down of that
    // row opens over it.
    grid->setCurrentIndex(shown->index(0, 0));
    const int current = chosen()->currentRow();
    EXPECT_EQ(chosen()->value(current, wt::N_ITEM_ID).toInt(), 400010);

    // The filter in a title keeps the rows whose cell holds the text.
    auto* header = qobject_cast<FilterHeader*>(grid->horizontalHeader());
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->filterBox(3), nullptr);
    EXPECT_TRUE(header->filterBox(3)->isVisible());
    EXPECT_FALSE(header->filterBox(7)->isVisible()) << "a hidden column has no box";
    header->filterBox(3)->setText(QStringLiteral("m20"));
    ASSERT_EQ(shown->rowCount(), 1);
    EXPECT_EQ(sourceRowOf(shown->index(0, 0)), chosen()->findRow(wt::N_ITEM_ID, 400011));
    // An edit through the filtered grid reaches that gland.
    ASSERT_TRUE(shown->setData(shown->index(0, 1), 4));
    EXPECT_EQ(chosen()->value(chosen()->findRow(wt::N_ITEM_ID, 400011), wt::N_COUNT).toInt(), 4);
    header->filterBox(3)->clear();
    EXPECT_EQ(shown->rowCount(), 3);
    EXPECT_TRUE(messages.none());
}
