// Guards the language files: the key of each window text, self-filling, and rewrites that lose nothing.
#include "common/Translation.h"
#include "common/IniFile.h"
#include "support/FileBytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringDecoder>
#include <QStringListModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace boxcraft;

namespace {

using test::readBytes;
using test::writeBytes;

// Maps ASCII to itself, А to я (U+0410 to U+044F) onto 0xC0 to 0xFF in the same order, and Ё and ё
// onto 0xA8 and 0xB8. For example, К is U+041A and gives 0xC0 + 0x0A = 0xCA. Any other character
// fails the test and adds no byte.
QByteArray toWindows1251(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            bytes += char(c.unicode());
        else if (c.unicode() >= 0x0410 && c.unicode() <= 0x044F)
            bytes += char(0xC0 + (c.unicode() - 0x0410));
        else if (c == QChar(0x0401))
            bytes += char(0xA8);
        else if (c == QChar(0x0451))
            bytes += char(0xB8);
        else
            ADD_FAILURE() << "no Windows-1251 byte for this test text";
    }
    return bytes;
}

// Sets the application's display name for one test and puts the old one back.
class DisplayNameGuard
{
public:
    // The old name is read in the initialiser, before the new one replaces it.
    explicit DisplayNameGuard(const QString& name) : m_old(QGuiApplication::applicationDisplayName())
    {
        QGuiApplication::setApplicationDisplayName(name);
    }
    // Restores the name when the guard leaves scope, so a name set through translation does not
    // carry into the next test.
    ~DisplayNameGuard() { QGuiApplication::setApplicationDisplayName(m_old); }

private:
    QString m_old;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// One text

struct TextCase
{
    const char* name;
    const char* dictionary;
    // The text the component shows now, passed to TranslateText as the fallback.
    QString shown;
    // What TranslateText must return.
    QString expected;
    std::optional<QString> storedAfter; // nullopt: the key stays absent
};

// Every case uses the same section and key, so only the dictionary text and the shown text vary.
TEST(TranslateText, LooksUpOrFillsTheDictionary)
{
    const QString s = QStringLiteral("frmMain.btApply");
    const QString k = QStringLiteral("Caption");
    // An empty shown text is never looked up or stored, and it returns empty even when an entry
    // exists. A missing key, or one with an empty value, is filled with the shown text; any other
    // value wins. Names match in any case, a value keeps its blanks, quotes and '=' signs, and a
    // line break is stored as the two characters \n and turned back into a line break on reading.
    const TextCase cases[] = {
        {"empty text is not looked up", "", QString(), QString(), std::nullopt},
        {"empty text keeps a present entry", "[frmMain.btApply]\nCaption=Apply\n", QString(), QString(),
         QStringLiteral("Apply")},
        {"missing key takes the shown text", "", QStringLiteral("Применить"), QStringLiteral("Применить"),
         QStringLiteral("Применить")},
        {"missing key in a present section", "[frmMain.btApply]\nHint=x\n", QStringLiteral("Apply"),
         QStringLiteral("Apply"), QStringLiteral("Apply")},
        {"empty value is overwritten", "[frmMain.btApply]\nCaption=\n", QStringLiteral("Применить"),
         QStringLiteral("Применить"), QStringLiteral("Применить")},
        {"present value wins", "[frmMain.btApply]\nCaption=Apply\n", QStringLiteral("Применить"),
         QStringLiteral("Apply"), QStringLiteral("Apply")},
        {"names ignore case", "[FRMMAIN.BTAPPLY]\ncaption=Apply\n", QStringLiteral("x"),
         QStringLiteral("Apply"), QStringLiteral("Apply")},
        {"value kept with blanks and =", "[frmMain.btApply]\nCaption= a = \"b\" \n", QStringLiteral("x"),
         QStringLiteral(" a = \"b\" "), QStringLiteral(" a = \"b\" ")},
        {"line breaks stored as \\n", "", QStringLiteral("one\ntwo"), QStringLiteral("one\ntwo"),
         QStringLiteral("one\\ntwo")},
        {"\\n in a value reads as a line break", "[frmMain.btApply]\nCaption=one\\ntwo\n",
         QStringLiteral("x"), QStringLiteral("one\ntwo"), QStringLiteral("one\\ntwo")},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument dictionary = IniDocument::fromText(QString::fromUtf8(c.dictionary));
        EXPECT_EQ(TranslateText(s, k, c.shown, dictionary), c.expected);
        // hasValue must match whether a stored value is expected, so an empty shown text may not
        // leave even an empty key behind.
        EXPECT_EQ(dictionary.hasValue(s, k), c.storedAfter.has_value());
        if (c.storedAfter) {
            EXPECT_EQ(dictionary.value(s, k), *c.storedAfter);
        }
    }
}

TEST(TranslateTextFromFile, RussianTextEntersTheEnglishFileWhenMissing)
{
    QTemporaryDir dir;
    const QString english = dir.filePath(QStringLiteral("lang_eng.ini"));
    const QString section = QStringLiteral("frmTerminalsMarking.cbLMessages");
    const QString key = QStringLiteral("Item[3]");

    // The file does not exist yet. The call returns the shown text and writes it as the entry,
    // which creates the file.
    EXPECT_EQ(TranslateTextFromFile(section, key, QStringLiteral("Нет клемм"), english),
              QStringLiteral("Нет клемм"));
    ASSERT_TRUE(QFile::exists(english)) << "a missing dictionary is created";
    EXPECT_EQ(IniFile(english).readString(section, key), QStringLiteral("Нет клемм"));

    // Once the translator has edited the value, it is what the dialog shows.
    ASSERT_TRUE(IniFile(english).writeString(section, key, QStringLiteral("No terminals")));
    EXPECT_EQ(TranslateTextFromFile(section, key, QStringLiteral("Нет клемм"), english),
              QStringLiteral("No terminals"));
}

// ---------------------------------------------------------------------------------------------
// A whole window

namespace {

// A main window with one component of each kind that is translated, and a few that must not be.
struct TestWindow
{
    // Its object name "frmMain" is the section of the window caption.
    QMainWindow window;
    QAction* open = nullptr;
    QAction* tools = nullptr;
    QAction* subA = nullptr;
    QAction* subB = nullptr;
    QAction* deep = nullptr;
    QAction* zoom = nullptr;
    QAction* exit = nullptr;
    QMenu* fileMenu = nullptr;
    QComboBox* language = nullptr;
    QLabel* title = nullptr;
    QLabel* hiddenMessage = nullptr;
    QGroupBox* group = nullptr;
    QCheckBox* check = nullptr;
    QPushButton* button = nullptr;
    QTabWidget* tabs = nullptr;
    // Zero rows and two columns. The grid shows this model, and its two header labels are looked
    // up as the grid's Column keys.
    QStandardItemModel gridModel{0, 2};
    QTableView* grid = nullptr;
    QTableWidget* stringGrid = nullptr;
    QComboBox* material = nullptr;
    QComboBox* legend = nullptr;
    // Counts every index, text and activation signal of the three combos. Translation must leave
    // it at zero.
    int comboHandlerRuns = 0;

    // Tool bar keys are Item[bar,index]. Bars count in the order they were added, and the index
    // counts every action of a bar, separators and widget actions included; a sub-menu adds a
    // third number. Components outside tool bars are keyed by their object name.
    TestWindow()
    {
        window.setObjectName(QStringLiteral("frmMain"));
        window.setWindowTitle(QStringLiteral("Конфигуратор"));

        auto* bar = window.addToolBar(QStringLiteral("main"));
        bar->setObjectName(QStringLiteral("ActionToolBarMain"));
        // named sets the object name and returns the same pointer, so creating and naming fit on
        // one line.
        open = named(new QAction(QStringLiteral("Открыть"), &window), "actOpen");
        bar->addAction(open);                                                      // Item[0,0]
        bar->addSeparator();                                                       // index 1, no text
        tools = named(new QAction(QStringLiteral("Сервис"), &window), "actTools"); // Item[0,2]
        auto* toolsMenu = named(new QMenu(&window), "mnTools");
        subA = toolsMenu->addAction(QStringLiteral("Настройки")); // Item[0,2,0]
        toolsMenu->addSeparator();                                // index 1, no text
        auto* deeper = named(new QMenu(QStringLiteral("Ещё"), &window), "mnDeeper");
        // addMenu returns the action that carries the sub-menu's title, so subB's text is the
        // title "Ещё" under key Item[0,2,2].
        subB = toolsMenu->addMenu(deeper);                                     // Item[0,2,2]
        // An action inside deeper would sit at a fourth level; its keys Item[0,2,2,0] and actDeep
        // are both in kUntouched.
        deep = named(deeper->addAction(QStringLiteral("Глубоко")), "actDeep"); // not translated
        tools->setMenu(toolsMenu);
        bar->addAction(tools);
        language = named(new QComboBox, "cbInterfaceLanguage");
        language->addItems({QStringLiteral("Русский интерфейс"), QStringLiteral("English interface")});
        // Index 1 must survive translation, as the combo test checks.
        language->setCurrentIndex(1);
        // Index 3: translated as the combo it is, not by the text of its action.
        bar->addWidget(language)->setText(QStringLiteral("Язык"));

        auto* viewBar = window.addToolBar(QStringLiteral("view"));
        viewBar->setObjectName(QStringLiteral("tbView"));
        // This is the second bar, so its first action is Item[1,0].
        zoom = viewBar->addAction(QStringLiteral("Масштаб")); // Item[1,0]

        // A menu-bar menu has no tool bar key, so it is keyed by its object name with Caption.
        fileMenu = named(window.menuBar()->addMenu(QStringLiteral("Файл")), "mnFile");
        exit = named(new QAction(QStringLiteral("Выход"), &window), "actExit");
        fileMenu->addAction(exit);
        fileMenu->addAction(open); // also on the tool bar: its tool bar key is the one used

        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        title = add<QLabel>(layout, "lbTitle", QStringLiteral("Корпус"));
        // The label is hidden and its text equals its name. Neither keeps it from being
        // translated, as its entry in kEntries shows.
        hiddenMessage = add<QLabel>(layout, "LabelError1", QStringLiteral("LabelError1"));
        hiddenMessage->hide();
        group = add<QGroupBox>(layout, "gbSize", QStringLiteral("Размеры"));
        check = add<QCheckBox>(layout, "chkShow", QStringLiteral("Показать"));
        button = add<QPushButton>(layout, "btApply", QStringLiteral("Применить"));
        // The label has no object name and so no section; nothing of it may enter the dictionary.
        add<QLabel>(layout, "", QStringLiteral("без имени"));

        // Tab captions are keyed by the object name of each page widget, not by the name of the
        // tab widget.
        tabs = named(new QTabWidget, "pcPages");
        tabs->addTab(named(new QWidget, "tsGeneral"), QStringLiteral("Общие"));
        tabs->addTab(named(new QWidget, "tsInterior"), QStringLiteral("Внутри"));
        layout->addWidget(tabs);

        // QStandardItemModel stores header data, so translation can set the grid's headers
        // directly through the model.
        gridModel.setHorizontalHeaderLabels({QStringLiteral("Поз."), QStringLiteral("Наименование")});
        grid = named(new QTableView, "grSpec");
        grid->setModel(&gridModel);
        layout->addWidget(grid);

        // Two rows and three columns. Only columns 1 and 2 have entries; the header of column 0
        // must keep its text.
        stringGrid = named(new QTableWidget(2, 3), "sgParams");
        stringGrid->setHorizontalHeaderLabels(
            {QStringLiteral("Параметр"), QStringLiteral("Значение"), QStringLiteral("Ед.")});
        layout->addWidget(stringGrid);

        material = add<QComboBox>(layout, "cbMaterial", QString());
        material->addItems({QStringLiteral("Сталь"), QStringLiteral("Нерж."), QStringLiteral("Пластик")});
        // Index 2 must still be current after the items are retranslated.
        material->setCurrentIndex(2);
        legend = add<QComboBox>(layout, "cbLegendLabels", QString());
        legend->addItems({QStringLiteral("Поз."), QStringLiteral("Кол.")});
        // Hidden, yet still translated.
        legend->hide();
        for (QComboBox* c : {material, legend, language}) {
            QObject::connect(c, &QComboBox::currentIndexChanged, [this] { ++comboHandlerRuns; });
            QObject::connect(c, &QComboBox::currentTextChanged, [this] { ++comboHandlerRuns; });
            QObject::connect(c, &QComboBox::activated, [this] { ++comboHandlerRuns; });
        }
        window.setCentralWidget(central);
    }

    template <typename T> static T* named(T* object, const char* name)
    {
        object->setObjectName(QString::fromLatin1(name));
        return object;
    }
    template <typename W> static W* add(QVBoxLayout* layout, const char* name, const QString& text)
    {
        W* w = named(new W, name);
        // QGroupBox takes its text through setTitle and QComboBox takes none, so if constexpr
        // keeps the setText call from being compiled for either.
        if constexpr (std::is_same_v<W, QGroupBox>)
            w->setTitle(text);
        else if constexpr (!std::is_same_v<W, QComboBox>)
            w->setText(text);
        layout->addWidget(w);
        return w;
    }
};

struct Entry
{
    const char* section;
    const char* key;
    QString russian; // what the window shows before translation
    QString english;
    // Reads the text the component shows at the moment of the call, for comparison before and
    // after translation.
    QString (*shown)(const TestWindow&);
};

// Every entry a translation of TestWindow reads or writes, with the empty prefix.
const Entry kEntries[] = {
    {"frmMain", "Caption", QStringLiteral("Конфигуратор"), QStringLiteral("Configurator"),
     [](const TestWindow& w) { return w.window.windowTitle(); }},
    {"ActionToolBarMain", "Item[0,0]", QStringLiteral("Открыть"), QStringLiteral("Open"),
     [](const TestWindow& w) { return w.open->text(); }},
    {"ActionToolBarMain", "Item[0,2]", QStringLiteral("Сервис"), QStringLiteral("Tools"),
     [](const TestWindow& w) { return w.tools->text(); }},
    {"ActionToolBarMain", "Item[0,2,0]", QStringLiteral("Настройки"), QStringLiteral("Settings"),
     [](const TestWindow& w) { return w.subA->text(); }},
    {"ActionToolBarMain", "Item[0,2,2]", QStringLiteral("Ещё"), QStringLiteral("More"),
     [](const TestWindow& w) { return w.subB->text(); }},
    {"tbView", "Item[1,0]", QStringLiteral("Масштаб"), QStringLiteral("Zoom"),
     [](const TestWindow& w) { return w.zoom->text(); }},
    {"mnFile", "Caption", QStringLiteral("Файл"), QStringLiteral("File"),
     [](const TestWindow& w) { return w.fileMenu->title(); }},
    {"actExit", "Caption", QStringLiteral("Выход"), QStringLiteral("Exit"),
     [](const TestWindow& w) { return w.exit->text(); }},
    {"lbTitle", "Caption", QStringLiteral("Корпус"), QStringLiteral("Enclosure"),
     [](const TestWindow& w) { return w.title->text(); }},
    {"LabelError1", "Caption", QStringLiteral("LabelError1"),
     QStringLiteral("The catalogue cannot be opened"),
     [](const TestWindow& w) { return w.hiddenMessage->text(); }},
    {"gbSize", "Caption", QStringLiteral("Размеры"), QStringLiteral("Size"),
     [](const TestWindow& w) { return w.group->title(); }},
    {"chkShow", "Caption", QStringLiteral("Показать"), QStringLiteral("Show"),
     [](const TestWindow& w) { return w.check->text(); }},
    {"btApply", "Caption", QStringLiteral("Применить"), QStringLiteral("Apply"),
     [](const TestWindow& w) { return w.button->text(); }},
    {"tsGeneral", "Caption", QStringLiteral("Общие"), QStringLiteral("General"),
     [](const TestWindow& w) { return w.tabs->tabText(0); }},
    {"tsInterior", "Caption", QStringLiteral("Внутри"), QStringLiteral("Interior"),
     [](const TestWindow& w) { return w.tabs->tabText(1); }},
    {"grSpec", "Column[0]", QStringLiteral("Поз."), QStringLiteral("Pos."),
     [](const TestWindow& w) { return w.grid->model()->headerData(0, Qt::Horizontal).toString(); }},
    {"grSpec", "Column[1]", QStringLiteral("Наименование"), QStringLiteral("Name"),
     [](const TestWindow& w) { return w.grid->model()->headerData(1, Qt::Horizontal).toString(); }},
    {"sgParams", "Column[1]", QStringLiteral("Значение"), QStringLiteral("Value"),
     [](const TestWindow& w) { return w.stringGrid->horizontalHeaderItem(1)->text(); }},
    {"sgParams", "Column[2]", QStringLiteral("Ед."), QStringLiteral("Unit"),
     [](const TestWindow& w) { return w.stringGrid->horizontalHeaderItem(2)->text(); }},
    {"cbMaterial", "Item[0]", QStringLiteral("Сталь"), QStringLiteral("Steel"),
     [](const TestWindow& w) { return w.material->itemText(0); }},
    {"cbMaterial", "Item[1]", QStringLiteral("Нерж."), QStringLiteral("Stainless"),
     [](const TestWindow& w) { return w.material->itemText(1); }},
    {"cbMaterial", "Item[2]", QStringLiteral("Пластик"), QStringLiteral("Plastic"),
     [](const TestWindow& w) { return w.material->itemText(2); }},
    {"cbLegendLabels", "Item[0]", QStringLiteral("Поз."), QStringLiteral("Pos."),
     [](const TestWindow& w) { return w.legend->itemText(0); }},
    {"cbLegendLabels", "Item[1]", QStringLiteral("Кол."), QStringLiteral("Qty."),
     [](const TestWindow& w) { return w.legend->itemText(1); }},
};

// Keys that no translation of TestWindow may touch, even when the dictionary holds them.
const std::pair<const char*, const char*> kUntouched[] = {
    {"ActionToolBarMain", "Item[0,1]"},   // separator
    {"ActionToolBarMain", "Item[0,3]"},   // the widget action of the language combo
    {"ActionToolBarMain", "Item[0,2,1]"}, // separator in the sub-menu
    {"ActionToolBarMain", "Item[0,2,2,0]"},
    {"actDeep", "Caption"},  // below a sub-item: too deep
    {"mnDeeper", "Caption"}, // the sub-item itself, translated by its tool bar key
    {"actOpen", "Caption"},  // on the tool bar (and in a menu)
    {"actTools", "Caption"},
    {"sgParams", "Column[0]"},
    {"cbInterfaceLanguage", "Item[0]"},
    {"cbInterfaceLanguage", "Item[1]"},
    {"", "Caption"}, // a component without a name
};

// Fills a dictionary with each entry's English text and puts "WRONG" under every untouched key, so
// a translation that reads one of them shows it. The prefix goes before every section except
// "frmMain", whose caption section stays unprefixed. Untouched keys get the prefix too, so the
// nameless one lands under the bare prefix.
IniDocument englishDictionary(const QString& prefix)
{
    IniDocument d;
    for (const Entry& e : kEntries) {
        const QString section = QString::fromLatin1(e.section);
        d.setValue(section == u"frmMain" ? section : prefix + section, QString::fromLatin1(e.key), e.english);
    }
    for (const auto& [section, key] : kUntouched)
        d.setValue(prefix + QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("WRONG"));
    return d;
}

} // namespace

// displayName is declared before w, so the name is set before the window is built and restored
// after the window is gone.
class TranslateFormTest : public ::testing::Test
{
protected:
    // A known display name, so the Application Title entry can be checked.
    DisplayNameGuard displayName{QStringLiteral("Конфигуратор корпусов")};
    TestWindow w;
};

TEST_F(TranslateFormTest, EmptyDictionaryTakesEveryShownText)
{
    // With an empty dictionary, every text is stored as shown and the window keeps its Russian
    // texts.
    IniDocument dictionary;
    TranslateForm(&w.window, dictionary, QString());

    for (const Entry& e : kEntries) {
        SCOPED_TRACE(std::string(e.section) + " " + e.key);
        EXPECT_EQ(dictionary.value(QString::fromLatin1(e.section), QString::fromLatin1(e.key)), e.russian);
        EXPECT_EQ(e.shown(w), e.russian);
    }
    // Without a prefix, the application's display name is stored under Application Title.
    EXPECT_EQ(dictionary.value(QStringLiteral("Application"), QStringLiteral("Title")),
              QStringLiteral("Конфигуратор корпусов"));
    for (const auto& [section, key] : kUntouched)
        EXPECT_FALSE(dictionary.hasValue(QString::fromLatin1(section), QString::fromLatin1(key)))
            << section << " " << key;

    // These sections and no other: no internal part of a Qt widget enters the file.
    QStringList expectedSections{QStringLiteral("Application")};
    // The expected sections are Application plus each entry's section, counted once.
    for (const Entry& e : kEntries)
        if (!expectedSections.contains(QLatin1String(e.section)))
            expectedSections << QString::fromLatin1(e.section);
    // Both lists are sorted, because only the set of sections is checked, not their order.
    QStringList sections = dictionary.sections();
    sections.sort();
    expectedSections.sort();
    EXPECT_EQ(sections, expectedSections);
}

TEST_F(TranslateFormTest, FilledDictionaryTranslatesEveryComponent)
{
    IniDocument dictionary = englishDictionary(QString());
    // Application Title is set here because englishDictionary leaves it out.
    dictionary.setValue(QStringLiteral("Application"), QStringLiteral("Title"),
                        QStringLiteral("Enclosure configurator"));
    TranslateForm(&w.window, dictionary, QString());

    for (const Entry& e : kEntries) {
        SCOPED_TRACE(std::string(e.section) + " " + e.key);
        EXPECT_EQ(e.shown(w), e.english);
    }
    // The display name is taken from Application Title.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Enclosure configurator"));
    EXPECT_EQ(w.deep->text(), QStringLiteral("Глубоко")) << "sub-items of sub-items are not translated";
    // Column 0 of sgParams and the language combo's items keep their texts, though the dictionary
    // holds "WRONG" for them.
    EXPECT_EQ(w.stringGrid->horizontalHeaderItem(0)->text(), QStringLiteral("Параметр"));
    EXPECT_EQ(w.language->itemText(0), QStringLiteral("Русский интерфейс"));
    EXPECT_EQ(w.language->itemText(1), QStringLiteral("English interface"));
}

TEST_F(TranslateFormTest, CombosKeepTheirChoiceAndRunNoHandler)
{
    IniDocument dictionary = englishDictionary(QString());
    TranslateForm(&w.window, dictionary, QString());

    // The chosen item stays chosen and now shows its English text. The hidden legend keeps index 0
    // and the language combo keeps index 1.
    EXPECT_EQ(w.material->currentIndex(), 2);
    EXPECT_EQ(w.material->currentText(), QStringLiteral("Plastic"));
    EXPECT_EQ(w.legend->currentIndex(), 0);
    EXPECT_EQ(w.language->currentIndex(), 1);
    // No signal of the three combos fired during translation.
    EXPECT_EQ(w.comboHandlerRuns, 0);
}

TEST_F(TranslateFormTest, PrefixNamesComponentSectionsButNotTheWindowCaption)
{
    const QString prefix = QStringLiteral("frmMain.");
    IniDocument dictionary = englishDictionary(prefix);
    // With a prefix, component sections are looked up as the prefix plus the object name, while
    // the window caption stays in section "frmMain".
    TranslateForm(&w.window, dictionary, prefix);

    for (const Entry& e : kEntries) {
        SCOPED_TRACE(std::string(e.section) + " " + e.key);
        EXPECT_EQ(e.shown(w), e.english);
    }
    // With a prefix, the Application Title entry is neither read nor written, so the display name
    // keeps its value.
    EXPECT_FALSE(dictionary.hasValue(QStringLiteral("Application"), QStringLiteral("Title")))
        << "the application title belongs to the main window's translation";
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Конфигуратор корпусов"));
    // Neither a prefixed window section nor an unprefixed component section may be created.
    EXPECT_FALSE(dictionary.hasValue(QStringLiteral("frmMain.frmMain"), QStringLiteral("Caption")));
    EXPECT_FALSE(dictionary.hasValue(QStringLiteral("lbTitle"), QStringLiteral("Caption")));
}

TEST_F(TranslateFormTest, ModelWithoutHeaderStorageIsShownThroughTheProxy)
{
    QStringListModel plain({QStringLiteral("a")});
    // QStringListModel stores no header data, as asserted below. The proxy in front of it keeps
    // the translated header instead.
    TranslatedHeaderProxy proxy;
    proxy.setSourceModel(&plain);
    // The grid now shows the proxy, so translation has to reach the header through it.
    w.grid->setModel(&proxy);
    ASSERT_FALSE(plain.setHeaderData(0, Qt::Horizontal, QStringLiteral("x"))) << "the case the proxy is for";

    IniDocument dictionary;
    dictionary.setValue(QStringLiteral("grSpec"), QStringLiteral("Column[0]"), QStringLiteral("Name"));
    TranslateForm(&w.window, dictionary, QString());
    EXPECT_EQ(w.grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
}

// ---------------------------------------------------------------------------------------------
// Dictionary files

TEST_F(TranslateFormTest, FileRewriteKeepsEverythingItReadAndAddsTheMissing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lang_eng.ini"));
    // The text holds a comment, a stray line before any section, a key no component uses, blanks
    // around a key and a value, a line without '=', a value with quotes and '=', a trailing
    // comment and an unknown section. Every line must survive the rewrite.
    const QByteArray original = "; translated by hand\n"
                                "stray line before any section\n"
                                "\n"
                                "[ActionToolBarMain]\n"
                                "Item[0,0]=Open\n"
                                "Item[0,3,1]=kept though no item has it\n"
                                "  Item[0,2] =  Tools  \n"
                                "this line has no equals sign\n"
                                "\n"
                                "[lbTitle]\n"
                                "Caption=Enclosure \"EX\" = box\n"
                                "; trailing comment\n"
                                "\n"
                                "[Unknown section]\n"
                                "Key=Значение\n";
    writeBytes(path, original);

    // Translates from the file and adds the entries missing from it.
    TranslateForm(&w.window, path, QString());

    EXPECT_EQ(w.open->text(), QStringLiteral("Open"));
    // The key is found though it is written with blanks around it, and the value keeps its own
    // blanks, since everything after '=' is the value.
    EXPECT_EQ(w.tools->text(), QStringLiteral("  Tools  "));
    EXPECT_EQ(w.title->text(), QStringLiteral("Enclosure \"EX\" = box"));

    // The file is the original with the missing entries added: new keys after their section's last
    // entry, new sections at the end.
    const QString rewritten = QString::fromUtf8(readBytes(path));
    // Each original line must occur in the rewritten text after the line matched before it, so no
    // line is lost or moved; added lines may fall in between. The original ends with a line break,
    // so the last piece of both splits is empty and matches at the end.
    const QStringList lines = rewritten.split(u'\n');
    QStringList originalLines = QString::fromUtf8(original).split(u'\n');
    qsizetype at = 0;
    for (const QString& line : originalLines) {
        const qsizetype found = lines.indexOf(line, at);
        ASSERT_GE(found, 0) << "lost or moved: " << line.toStdString() << "\n" << rewritten.toStdString();
        at = found + 1;
    }
    // The two new sub-item keys follow the last entry of their section, and the line without '='
    // stays after them, so such a line does not count as an entry.
    EXPECT_TRUE(rewritten.contains(QStringLiteral("  Item[0,2] =  Tools  \nItem[0,2,0]=Настройки\n"
                                                  "Item[0,2,2]=Ещё\nthis line has no equals sign\n")))
        << rewritten.toStdString();
    // btApply has no section in the file, so a new section is added.
    EXPECT_TRUE(rewritten.contains(QStringLiteral("[btApply]\nCaption=Применить\n")));

    // A second translation finds everything and leaves the file as it is.
    TestWindow again;
    TranslateForm(&again.window, path, QString());
    EXPECT_EQ(QString::fromUtf8(readBytes(path)), rewritten);
}

TEST_F(TranslateFormTest, UnwritableFileLeavesTheWindowTranslated)
{
    QTemporaryDir dir;
    // A path below a plain file can be neither created nor written, whoever runs the test.
    const QString blocker = dir.filePath(QStringLiteral("Lang"));
    writeBytes(blocker, "not a folder");
    // The path lies below a plain file.
    const QString path = blocker + QStringLiteral("/lang_eng.ini");

    TranslateForm(&w.window, path, QString());
    // Nothing could be read, so the label keeps its text and the call raises no error.
    EXPECT_EQ(w.title->text(), QStringLiteral("Корпус"));
    // The single-text look-up also gives back the shown text.
    EXPECT_EQ(TranslateTextFromFile(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), path),
              QStringLiteral("c"));

    // A read-only dictionary that holds the texts still translates.
    const QString readOnly = dir.filePath(QStringLiteral("ro.ini"));
    writeBytes(readOnly, "[lbTitle]\nCaption=Enclosure\n");
    // With read permission only, the file cannot gain entries, yet its existing text is still
    // used.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    TranslateForm(&w.window, readOnly, QString());
    EXPECT_EQ(w.title->text(), QStringLiteral("Enclosure"));
}

struct FileCase
{
    const char* name;
    QByteArray bytes;
    QString expectedCaption; // of section lbTitle
    QString expectedOther;   // of section other, key Key
};

TEST(DictionaryFile, DamagedOrForeignFilesKeepWhatCanBeRead)
{
    const QString title = QStringLiteral("Корпус");
    // The cases are: a whole file in Windows-1251 with CRLF line ends; one Windows-1251 value in
    // an otherwise UTF-8 file; a last line with no line break; the last character cut in half,
    // where "Конец" is 10 bytes in UTF-8, so chopped(1) leaves a lone lead byte and the read gives
    // "Коне"; a UTF-8 byte order mark before the first header; NUL and other bytes around the
    // entries, hence the explicit lengths; and an empty file.
    const FileCase cases[] = {
        {"Windows-1251 file",
         toWindows1251(QStringLiteral("[lbTitle]\r\nCaption=Корпус\r\n[other]\r\nKey=Ёлка\r\n")), title,
         QStringLiteral("Ёлка")},
        {"one Windows-1251 line in a UTF-8 file",
         "[lbTitle]\nCaption=" + title.toUtf8() + "\n[other]\nKey=" + toWindows1251(QStringLiteral("Да")) +
             "\n",
         title, QStringLiteral("Да")},
        {"truncated after the last entry", "[lbTitle]\nCaption=" + title.toUtf8() + "\n[other]\nKey=Конец",
         title, QStringLiteral("Конец")},
        {"truncated inside a character",
         "[lbTitle]\nCaption=" + title.toUtf8() +
             "\n[other]\nKey=" + QStringLiteral("Конец").toUtf8().chopped(1),
         title, QStringLiteral("Коне")},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF[lbTitle]\nCaption=" + title.toUtf8() + "\n", title,
         QString()},
        {"binary garbage around entries",
         QByteArray("\x00\xFF\xFE\x01[\n=\n]]\n", 11) + "[lbTitle]\nCaption=" + title.toUtf8() + "\n" +
             QByteArray("\x00\x00\x9F\n", 4) + "[other]\nKey=x\n",
         title, QStringLiteral("x")},
        {"empty file", QByteArray(), QString(), QString()},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lang.ini"));
        writeBytes(path, c.bytes);

        // Reading straight from the damaged file gives what can be decoded.
        EXPECT_EQ(IniFile(path).readString(QStringLiteral("lbTitle"), QStringLiteral("Caption")),
                  c.expectedCaption);
        EXPECT_EQ(IniFile(path).readString(QStringLiteral("other"), QStringLiteral("Key")), c.expectedOther);

        // A rewrite (one entry added) keeps what was read, as UTF-8.
        EXPECT_EQ(TranslateTextFromFile(QStringLiteral("added"), QStringLiteral("Caption"),
                                        QStringLiteral("Новое"), path),
                  QStringLiteral("Новое"));
        const QByteArray rewritten = readBytes(path);
        // The decoder keeps state, so hasError reports on the bytes it has just decoded.
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString text = utf8(rewritten);
        EXPECT_FALSE(utf8.hasError()) << "a rewritten file is UTF-8";
        // Every read after the rewrite must match the read before it.
        EXPECT_EQ(IniFile(path).readString(QStringLiteral("lbTitle"), QStringLiteral("Caption")),
                  c.expectedCaption);
        EXPECT_EQ(IniFile(path).readString(QStringLiteral("other"), QStringLiteral("Key")), c.expectedOther);
        EXPECT_EQ(IniFile(path).readString(QStringLiteral("added"), QStringLiteral("Caption")),
                  QStringLiteral("Новое"));
    }
}

TEST(DictionaryFile, WhatIsNoOrdinaryFileIsNeitherWaitedForNorWrittenOver)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("huge.ini"));
    {
        // A valid dictionary, past the bound.
        QByteArray bytes = "[lbTitle]\nCaption=Enclosure\n";
        // Each filler block is a valid section with a 1000-character caption. The loop stops only
        // once the text is past IniFile::kMaxBytes, so the file is larger than the bound although
        // its first entry is well formed.
        const QByteArray filler = "[frmMain.Label]\nCaption=" + QByteArray(1000, 'x') + '\n';
        while (bytes.size() <= IniFile::kMaxBytes)
            bytes += filler;
        writeBytes(huge, bytes);
    }
    const QString pipe = dir.filePath(QStringLiteral("pipe.ini"));
    // A FIFO: opening it for reading blocks until a writer appears.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    for (const QString& path : {huge, pipe}) {
        SCOPED_TRACE(path.toStdString());
        // Recorded so that the end of the test can show nothing was written.
        const qint64 sizeBefore = QFileInfo(path).size();
        // A pipe with no writer would hold a plain open for ever: the look-ups run apart, and a
        // writer that comes after the time-out lets a hung read go.
        auto lookups = std::async(std::launch::async, [&] {
            bool readable = true;
            // load must report the file as unreadable and return an empty document.
            const IniDocument doc = IniFile(path).load(&readable);
            EXPECT_FALSE(readable);
            EXPECT_TRUE(doc.sections().isEmpty());
            // The shown text comes back, and nothing can be added because the write fails.
            EXPECT_EQ(TranslateTextFromFile(QStringLiteral("lbTitle"), QStringLiteral("Caption"),
                                            QStringLiteral("Корпус"), path),
                      QStringLiteral("Корпус"));
            EXPECT_FALSE(
                IniFile(path).writeString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
        });
        // After 20 seconds the run counts as a failure. The future's destructor would wait for the
        // hung task, so the loop keeps opening the path for writing without blocking. On a FIFO
        // that open succeeds only once a reader holds it, and closing it gives that reader end of
        // file.
        if (lookups.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the look-up waits for the file";
            while (lookups.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
                const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
            }
        }
        const QFileInfo after(path);
        EXPECT_EQ(after.size(), sizeBefore) << "never written over";
        // The pipe must still be a pipe and not be replaced by a plain file.
        EXPECT_EQ(after.isFile(), path == huge) << "a pipe stays a pipe";
    }
}

TEST(IniDocument, LookUpsFindTheFirstOccurrenceAlsoOfEntriesAddedSince)
{
    IniDocument doc =
        IniDocument::fromText(QStringLiteral("[A]\nk=1\nK=2\n; note\n\n[b]\nx=3\n[a]\nk=4\nm=5\n"));
    // "K" in "a" finds "k=1" in the first block, and m is found in the second block "[a]".
    EXPECT_EQ(doc.value(QStringLiteral("a"), QStringLiteral("K")), QStringLiteral("1"));
    EXPECT_EQ(doc.value(QStringLiteral("A"), QStringLiteral("m")), QStringLiteral("5"))
        << "a header that occurs twice is one section";
    // The new key joins the first block of A, after its last entry "K=2" and before the comment.
    doc.setValue(QStringLiteral("A"), QStringLiteral("new"), QStringLiteral("6"));
    // C is new and goes at the end after a blank line. The "c"/"Y" call then changes that same
    // line and keeps the spelling "y".
    doc.setValue(QStringLiteral("C"), QStringLiteral("y"), QStringLiteral("7"));
    doc.setValue(QStringLiteral("c"), QStringLiteral("Y"), QStringLiteral("8"));
    // "K" in "a" matches the first line "k=1", which becomes "k=9"; the line "K=2" is left as it
    // is.
    doc.setValue(QStringLiteral("a"), QStringLiteral("K"), QStringLiteral("9"));
    EXPECT_EQ(doc.value(QStringLiteral("a"), QStringLiteral("NEW")), QStringLiteral("6"));
    EXPECT_EQ(doc.value(QStringLiteral("c"), QStringLiteral("y")), QStringLiteral("8"));
    EXPECT_EQ(doc.value(QStringLiteral("b"), QStringLiteral("x")), QStringLiteral("3"));
    EXPECT_EQ(doc.toText(),
              QStringLiteral("[A]\nk=9\nK=2\nnew=6\n; note\n\n[b]\nx=3\n[a]\nk=4\nm=5\n\n[C]\ny=8\n"));
}
