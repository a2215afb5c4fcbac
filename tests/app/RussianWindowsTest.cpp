// Guards the Russian interface: every page and chooser of the main window, with a loaded
// configuration, shows no text that is left in English (articles, makers' names and standard
// designations excepted).
#include "support/ConfiguratorFixture.h"

#include "app/TfrmMain.h"
#include "data/MemTable.h"
#include "data/TDM.h"
#include "glands/ui/GlandsPage.h"
#include "glands/ui/TfrmGlandChoose.h"
#include "interior/ui/TerminalGridsPanel.h"
#include "interior/ui/TfrmBridgesChoose.h"
#include "interior/ui/TfrmColorChoose.h"
#include "interior/ui/TfrmTerminalChoose.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>

using namespace boxcraft;

namespace {

// A word of English: three lower-case Latin letters in a row ("Side", "grey", "mounting").
// Designations ("Ex e", "IP66", "TH 35x15", "M20x1.5", "mm") and articles have none.
const QRegularExpression kEnglishWord(QStringLiteral("[A-Za-z]*[a-z]{3,}[A-Za-z]*"));

// Fixture that writes FirstStart and language 1 before each test's build, so the window starts in
// Russian with no modal registration pass.
class RussianWindows : public test::RunningConfigurator
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it provides the store written below.
        RunningConfigurator::SetUp();
        store->writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
        store->writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), QStringLiteral("1"));
    }

    // Names that stay as they are in every language: the makers and the program.
    QSet<QString> properNames()
    {
        // The program name and every owner name in OWNERS are exempt. If the query fails, only the
        // two fixed names remain.
        QSet<QString> names{QStringLiteral("boxcraft"), QStringLiteral("Vexo")};
        QSqlQuery q(db());
        if (q.exec(QStringLiteral("SELECT VC_NAME FROM OWNERS")))
            while (q.next())
                names << q.value(0).toString().trimmed();
        return names;
    }

    // The English words of a text, those of proper names taken out.
    QStringList englishIn(const QString& text)
    {
        QString rest = text;
        // Names are removed wherever they occur before matching. For "boxcraft box", removing
        // "boxcraft" leaves " box", which is reported.
        for (const QString& name : std::as_const(m_names))
            if (!name.isEmpty())
                rest.remove(name);
        QStringList words;
        // A match needs three lower-case Latin letters in a row and captures the whole Latin run
        // around them: "IP66" gives nothing, while "Side" gives "Side".
        auto it = kEnglishWord.globalMatch(rest);
        while (it.hasNext())
            words << it.next().captured();
        return words;
    }

    void check(const QString& where, const QString& text)
    {
        // Blank texts are skipped.
        if (text.trimmed().isEmpty())
            return;
        const QStringList words = englishIn(text);
        if (!words.isEmpty())
            m_found << where + QStringLiteral(": \"") + text + QStringLiteral("\" (") + words.join(u' ') +
                           u')';
    }

    // Every text a user sees in `top` now: captions, titles, items, column titles and the rows
    // of the grids shown.
    void look(QWidget* top, const QString& where)
    {
        // findChildren is recursive, so every descendant widget is visited.
        const QList<QWidget*> widgets = top->findChildren<QWidget*>();
        for (QWidget* w : widgets) {
            // Skips widgets hidden relative to top and those whose own window is not showing.
            if (!w->isVisibleTo(top) || !w->window()->isVisible())
                continue;
            // Each language is named in itself; a combo's own list shows its items, seen above.
            if (w->objectName() == QLatin1String("cbInterfaceLanguage") || insideCombo(w))
                continue;
            const QString name = where + u'/' + w->objectName();
            if (auto* l = qobject_cast<QLabel*>(w))
                check(name, l->text());
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                check(name, b->text());
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                check(name, g->title());
            else if (auto* c = qobject_cast<QComboBox*>(w)) {
                for (int i = 0; i < c->count(); ++i)
                    check(name, c->itemText(i));
            } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
                for (int i = 0; i < t->count(); ++i)
                    check(name, t->tabText(i));
            } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                check(name, e->placeholderText());
            } else if (auto* bar = qobject_cast<QToolBar*>(w)) {
                for (QAction* a : bar->actions())
                    if (a->isVisible())
                        check(name, a->text());
            } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && !qobject_cast<QHeaderView*>(w)) {
                lookAtGrid(v, name);
            }
            // Tooltips are checked on every visited widget, whatever its type.
            if (!w->toolTip().isEmpty())
                check(name + QStringLiteral(" (tooltip)"), w->toolTip());
        }
    }

    static bool insideCombo(const QWidget* w)
    {
        // Walks the whole parent chain, not only the direct parent.
        for (const QObject* p = w->parent(); p; p = p->parent())
            if (qobject_cast<const QComboBox*>(p))
                return true;
        return false;
    }

    void lookAtGrid(QAbstractItemView* view, const QString& name)
    {
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        auto* table = qobject_cast<QTableView*>(view);
        auto* tree = qobject_cast<QTreeView*>(view);
        // Hidden columns are skipped for both table and tree views, in headers and rows alike.
        auto hidden = [&](int c) {
            return (table && table->isColumnHidden(c)) || (tree && tree->isColumnHidden(c));
        };
        for (int c = 0; c < model->columnCount(); ++c)
            if (!hidden(c))
                check(name + QStringLiteral(" column"), model->headerData(c, Qt::Horizontal).toString());
        std::function<void(const QModelIndex&)> rows = [&](const QModelIndex& parent) {
            // At most 300 rows are read per parent level; a tree descends into children from
            // column 0 only, so each child level is read once.
            for (int r = 0; r < model->rowCount(parent) && r < 300; ++r)
                for (int c = 0; c < model->columnCount(parent); ++c) {
                    if (hidden(c))
                        continue;
                    const QModelIndex i = model->index(r, c, parent);
                    check(name + QStringLiteral(" row %1").arg(r), i.data().toString());
                    if (c == 0 && model->hasChildren(i))
                        rows(i);
                }
        };
        rows({});
    }

    QSet<QString> m_names;
    QStringList m_found;
};

} // namespace

TEST_F(RussianWindows, EveryPageAndChooserShowsItsTextsInRussian)
{
    // Owner names are read before build, while the test still has the catalogue to itself.
    m_names = properNames(); // before the program opens the catalogue for itself
    build();
    TfrmMain window(*root, messages);
    // Shown at a fixed size so page widgets are visible to the visibility checks in look.
    window.resize(1600, 1000);
    window.show();
    root->createWindowsAfterMainWindow();
    ASSERT_EQ(state().CurrentLanguage, 1);
    ASSERT_TRUE(window.loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg")))
        << messages.errors.join(u'\n').toStdString() << messages.warnings.join(u'\n').toStdString();
    // Lets queued updates from the load reach the widgets before they are read.
    QApplication::processEvents();

    // The English page names only label the findings.
    const std::pair<Page, const char*> pages[] = {
        {Page::GeneralParameters, "General parameters"},
        {Page::DinRails, "DIN rails"},
        {Page::CableGlands, "Cable glands"},
        {Page::PEandScreenBars, "Busbars"},
        {Page::Enclosure, "Enclosure"},
        {Page::TitleBlock, "Title block"},
    };
    for (const auto& [page, what] : pages) {
        window.showPage(page);
        QApplication::processEvents();
        look(&window, QLatin1String(what));
    }
    root->toggleSpecificationPanel();
    QApplication::processEvents();
    look(&window, QStringLiteral("Specification"));

    // The choosers, as they open.
    TerminalGridsPanel* grids = window.terminalGrids();
    // Pairs a chooser form with its preparation, which must succeed before the form is shown.
    struct Chooser
    {
        QWidget* form;
        std::function<bool()> prepare;
    };
    // The first chosen terminal's item id, or 0 when none is chosen, prepares the bridges chooser.
    const int terminal =
        dm().interior().MemTableEhChoosenTerminals->count() > 0
            ? dm().interior().MemTableEhChoosenTerminals->value(0, QStringLiteral("N_ITEM_ID")).toInt()
            : 0;
    const Chooser choosers[] = {
        {grids->terminalChooser(), [&] { return grids->terminalChooser()->prepare(0); }},
        {grids->bridgesChooser(), [&] { return grids->bridgesChooser()->prepare(terminal); }},
        {grids->colourChooser(), [&] { return grids->colourChooser()->prepare(); }},
        {window.glandsPage()->chooser(), [&] { return window.glandsPage()->chooser()->prepare(60, -60); }},
    };
    for (const Chooser& c : choosers) {
        ASSERT_TRUE(c.prepare()) << c.form->objectName().toStdString();
        c.form->show();
        QApplication::processEvents();
        // Each chooser is its own top, since look only visits descendants of the widget given.
        look(c.form, c.form->objectName());
        c.form->hide();
    }
    // The "Add DIN rail" items read as the rail template list does: the catalogue's rails.
    auto* addTh35 = window.findChild<QAction*>(QStringLiteral("ActionAddDinRail1"));
    ASSERT_NE(addTh35, nullptr);
    // The first "Add DIN rail" action must read exactly like template row 0's VC_DIN_RAIL_RUS.
    EXPECT_EQ(addTh35->text(), QStringLiteral("TH 35x7.5, сталь, без перфорации"));
    const MemTable* templates = dm().interior().ZTableDinRailsTemplates;
    EXPECT_EQ(templates->value(0, QStringLiteral("VC_DIN_RAIL_RUS")).toString(), addTh35->text());
    // Every collected finding is reported at once.
    EXPECT_EQ(m_found, QStringList()) << m_found.join(u'\n').toStdString();
}
