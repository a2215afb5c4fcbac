#include "common/Translation.h"

#include "common/IniFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWidgetAction>

namespace boxcraft {

namespace {

const QString kCaption = QStringLiteral("Caption");
const QString kHint = QStringLiteral("Hint");
const QString kPlaceholder = QStringLiteral("Placeholder");
// Its items name the languages themselves; translating them would rename the choice of language.
const QString kLanguageChoice = QStringLiteral("cbInterfaceLanguage");

// A dictionary value holds one line, so a line break of a text is stored as the two characters
// "\n" and read back as a line break.
QString toDictionary(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(u'\n', QLatin1String("\\n"));
}

QString fromDictionary(QString value)
{
    return value.replace(QLatin1String("\\n"), QLatin1String("\n"));
}

QString itemKey(const QList<int>& indices)
{
    QStringList parts;
    for (int i : indices)
        parts << QString::number(i);
    return QStringLiteral("Item[") + parts.join(u',') + u']';
}

QString columnKey(int column)
{
    return QStringLiteral("Column[") + QString::number(column) + u']';
}

// Qt names the parts it builds inside its widgets "qt_…": they are no components of the window.
bool isComponentName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Runs the look-ups of one translation and remembers whether any added an entry, so that a file
// is rewritten only when it gained something.
class Translator
{
public:
    explicit Translator(IniDocument& dictionary) : m_dictionary(dictionary) {}

    QString text(const QString& section, const QString& key, const QString& current)
    {
        if (current.isEmpty())
            return {};
        const QString stored = m_dictionary.value(section, key);
        if (!stored.isEmpty())
            return fromDictionary(stored);
        m_dictionary.setValue(section, key, toDictionary(current));
        m_changed = true;
        return current;
    }

    bool changed() const { return m_changed; }

private:
    IniDocument& m_dictionary;
    bool m_changed = false;
};

// The components of a window in child order, depth first. A dialog below the window is a window
// of its own, translated with its own prefix when it is created, so its parts are left out.
void collectParts(const QObject* parent, QList<QObject*>& parts)
{
    for (QObject* child : parent->children()) {
        if (qobject_cast<QDialog*>(child))
            continue;
        parts << child;
        collectParts(child, parts);
    }
}

// An action's tooltip defaults to its text without mnemonic and ellipsis: only one set on purpose
// (saying what the action does) is a text of its own.
bool hasOwnToolTip(const QAction* action)
{
    QString plain = action->text();
    plain.remove(QStringLiteral("..."));
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    plain.remove(u'&');
    plain.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return action->toolTip() != plain.trimmed() && !action->toolTip().isEmpty();
}

bool isTranslatableAction(const QAction* action)
{
    // A widget on a tool bar is translated as the widget it is; a separator has no text.
    return !action->isSeparator() && !qobject_cast<const QWidgetAction*>(action);
}

// Everything a tool bar shows is translated under the tool bar's keys: its actions, their menus,
// the menus' actions, and (untranslated) all that lies deeper. None of these gets a "Caption" too.
void markUnder(QAction* action, QSet<const QObject*>& onToolBars)
{
    if (onToolBars.contains(action))
        return;
    onToolBars.insert(action);
    if (QMenu* menu = action->menu()) {
        onToolBars.insert(menu);
        for (QAction* sub : menu->actions())
            markUnder(sub, onToolBars);
    }
}

void translateToolBar(QToolBar* bar, int b, const QString& section, Translator& t)
{
    const QList<QAction*> items = bar->actions();
    for (int i = 0; i < items.size(); ++i) {
        QAction* item = items[i];
        if (isTranslatableAction(item))
            item->setText(t.text(section, itemKey({b, i}), item->text()));
        QMenu* menu = item->menu();
        if (!menu)
            continue;
        const QList<QAction*> subItems = menu->actions();
        for (int k = 0; k < subItems.size(); ++k)
            if (isTranslatableAction(subItems[k]))
                subItems[k]->setText(t.text(section, itemKey({b, i, k}), subItems[k]->text()));
    }
}

void translateDataGrid(QAbstractItemModel* model, const QString& section, Translator& t)
{
    if (!model)
        return;
    for (int i = 0; i < model->columnCount(); ++i) {
        const QString title = model->headerData(i, Qt::Horizontal).toString();
        const QString translated = t.text(section, columnKey(i), title);
        if (translated != title)
            model->setHeaderData(i, Qt::Horizontal, translated);
    }
}

void translateStringGrid(QTableWidget* grid, const QString& section, Translator& t)
{
    // Column 0 holds the row titles of a string grid and is not translated.
    for (int c = 1; c < grid->columnCount(); ++c) {
        QTableWidgetItem* cell = grid->horizontalHeaderItem(c);
        if (!cell)
            continue;
        const QString translated = t.text(section, columnKey(c), cell->text());
        if (translated != cell->text())
            cell->setText(translated);
    }
}

void translateCombo(QComboBox* combo, const QString& section, Translator& t)
{
    // The items change under the shown choice; the choice stays and no change handler runs.
    const QSignalBlocker quiet(combo);
    const int chosen = combo->currentIndex();
    for (int i = 0; i < combo->count(); ++i) {
        const QString translated = t.text(section, itemKey({i}), combo->itemText(i));
        if (translated != combo->itemText(i))
            combo->setItemText(i, translated);
    }
    if (combo->currentIndex() != chosen)
        combo->setCurrentIndex(chosen);
}

void translatePart(QObject* part, const QString& prefix, const QSet<const QObject*>& onToolBars, int bar,
                   Translator& t)
{
    if (!isComponentName(part->objectName()))
        return;
    const QString section = prefix + part->objectName();

    if (auto* toolBar = qobject_cast<QToolBar*>(part))
        translateToolBar(toolBar, bar, section, t);

    if (auto* action = qobject_cast<QAction*>(part);
        action && isTranslatableAction(action) && !onToolBars.contains(action))
        action->setText(t.text(section, kCaption, action->text()));
    if (auto* menu = qobject_cast<QMenu*>(part); menu && !onToolBars.contains(menu))
        menu->setTitle(t.text(section, kCaption, menu->title()));

    // A tool button that shows an action takes its text from the action.
    auto* toolButton = qobject_cast<QToolButton*>(part);
    if (auto* button = qobject_cast<QAbstractButton*>(part);
        button && !(toolButton && toolButton->defaultAction()))
        button->setText(t.text(section, kCaption, button->text()));
    // Hidden labels too: they hold the texts of the program's messages.
    if (auto* label = qobject_cast<QLabel*>(part))
        label->setText(t.text(section, kCaption, label->text()));
    if (auto* group = qobject_cast<QGroupBox*>(part))
        group->setTitle(t.text(section, kCaption, group->title()));

    if (auto* tabs = qobject_cast<QTabWidget*>(part)) {
        for (int i = 0; i < tabs->count(); ++i) {
            const QString page = tabs->widget(i)->objectName();
            if (isComponentName(page))
                tabs->setTabText(i, t.text(prefix + page, kCaption, tabs->tabText(i)));
        }
    }

    if (auto* stringGrid = qobject_cast<QTableWidget*>(part))
        translateStringGrid(stringGrid, section, t);
    else if (qobject_cast<QTableView*>(part) || qobject_cast<QTreeView*>(part))
        translateDataGrid(static_cast<QAbstractItemView*>(part)->model(), section, t);

    if (auto* combo = qobject_cast<QComboBox*>(part); combo && combo->objectName() != kLanguageChoice)
        translateCombo(combo, section, t);

    // What a control does, said in the window's language.
    // A tool button that shows an action shows the action's tooltip: the action holds the text.
    if (auto* widget = qobject_cast<QWidget*>(part);
        widget && !widget->toolTip().isEmpty() && !(toolButton && toolButton->defaultAction()))
        widget->setToolTip(t.text(section, kHint, widget->toolTip()));
    if (auto* action = qobject_cast<QAction*>(part);
        action && isTranslatableAction(action) && hasOwnToolTip(action))
        action->setToolTip(t.text(section, kHint, action->toolTip()));
    if (auto* edit = qobject_cast<QLineEdit*>(part); edit && !edit->placeholderText().isEmpty())
        edit->setPlaceholderText(t.text(section, kPlaceholder, edit->placeholderText()));
}

void translateForm(QWidget* window, Translator& t, const QString& prefix)
{
    if (!window)
        return;
    if (prefix.isEmpty()) {
        const QString title = QGuiApplication::applicationDisplayName();
        const QString translated = t.text(QStringLiteral("Application"), QStringLiteral("Title"), title);
        if (translated != title)
            QGuiApplication::setApplicationDisplayName(translated);
    }
    if (isComponentName(window->objectName()))
        window->setWindowTitle(t.text(window->objectName(), kCaption, window->windowTitle()));

    QList<QObject*> parts;
    collectParts(window, parts);
    QSet<const QObject*> onToolBars;
    for (QObject* part : parts)
        if (auto* toolBar = qobject_cast<QToolBar*>(part))
            for (QAction* item : toolBar->actions())
                markUnder(item, onToolBars);

    // The tool bars of a window are the bars of one action manager, numbered in child order.
    int bar = -1;
    for (QObject* part : parts) {
        if (qobject_cast<QToolBar*>(part))
            ++bar;
        translatePart(part, prefix, onToolBars, bar, t);
    }
}

} // namespace

QString TranslateText(const QString& section, const QString& key, const QString& currentText,
                      IniDocument& dictionary)
{
    Translator t(dictionary);
    return t.text(section, key, currentText);
}

DictionaryFile::DictionaryFile(const QString& path) : m_file(path), m_dictionary(m_file.load(&m_readable)) {}

QString DictionaryFile::text(const QString& section, const QString& key, const QString& currentText)
{
    Translator t(m_dictionary);
    const QString result = t.text(section, key, currentText);
    m_changed = m_changed || t.changed();
    return result;
}

void DictionaryFile::translateForm(QWidget* window, const QString& prefix)
{
    Translator t(m_dictionary);
    boxcraft::translateForm(window, t, prefix);
    m_changed = m_changed || t.changed();
}

void DictionaryFile::save()
{
    // Nothing is reported: the texts are shown all the same.
    if (m_changed && m_readable && m_file.save(m_dictionary))
        m_changed = false;
}

QString TranslateTextFromFile(const QString& section, const QString& key, const QString& currentText,
                              const QString& dictionaryPath)
{
    DictionaryFile file(dictionaryPath);
    const QString result = file.text(section, key, currentText);
    file.save();
    return result;
}

void TranslateForm(QWidget* window, IniDocument& dictionary, const QString& prefix)
{
    Translator t(dictionary);
    translateForm(window, t, prefix);
}

void TranslateForm(QWidget* window, const QString& dictionaryPath, const QString& prefix)
{
    if (!window)
        return;
    DictionaryFile file(dictionaryPath);
    file.translateForm(window, prefix);
    file.save();
}

QVariant TranslatedHeaderProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        const auto title = m_titles.constFind(section);
        if (title != m_titles.constEnd())
            return *title;
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

bool TranslatedHeaderProxy::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                          int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0 ||
        section >= columnCount())
        return QIdentityProxyModel::setHeaderData(section, orientation, value, role);
    m_titles.insert(section, value.toString());
    emit headerDataChanged(orientation, section, section);
    return true;
}

void TranslatedHeaderProxy::setSourceModel(QAbstractItemModel* source)
{
    m_titles.clear();
    QIdentityProxyModel::setSourceModel(source);
}

} // namespace boxcraft
