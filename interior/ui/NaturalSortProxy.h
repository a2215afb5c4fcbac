#pragma once

#include <QSortFilterProxyModel>

#include <functional>

class QLineEdit;
class QWidget;

namespace boxcraft {

// Names with numbers in the order people read them: "AK 2.5" before "AK 10", "M16" before "M20"
// before "M100". Runs of digits (with a decimal part after "." or ",") compare as numbers, the
// text between them without regard to case. Negative, zero or positive as for QString::compare.
int naturalCompare(const QString& a, const QString& b);

// The sorting and filtering of every chooser and of the grids that sort: a click on a column title
// sorts in the natural order above (numbers by value), a search text keeps the rows whose search
// text (name and article, in both languages) holds every word of it, and a filter per column keeps
// the rows whose cell holds that column's text. In a tree a group stays while a row below it is
// kept, and a group that matches keeps all its rows.
class NaturalSortProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    // The text a row is searched in, from the source model's index of its first cell.
    using SearchText = std::function<QString(const QModelIndex& sourceIndex)>;

    explicit NaturalSortProxy(QObject* parent = nullptr);

    void setSearchText(SearchText text) { m_searchText = std::move(text); }
    void setSearch(const QString& words);
    QString search() const { return m_words.join(u' '); }
    void setColumnFilter(int column, const QString& text);
    QString columnFilter(int column) const { return m_columnFilters.value(column); }

    // The proxy's index of a source index and back, for code that keeps source rows.
    QModelIndex shown(const QModelIndex& sourceIndex) const { return mapFromSource(sourceIndex); }
    QModelIndex original(const QModelIndex& shownIndex) const { return mapToSource(shownIndex); }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    SearchText m_searchText;
    QStringList m_words;
    QHash<int, QString> m_columnFilters;
};

// The search box above a chooser's grid: every key typed filters the proxy at once; Down moves
// into the grid. Named "edSearch" so that the language files give its texts.
QLineEdit* makeSearchBox(NaturalSortProxy* proxy, QWidget* parent);

} // namespace boxcraft
