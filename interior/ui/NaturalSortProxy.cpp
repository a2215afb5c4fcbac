/*
 * Orders text containing numbers by their value, and filters rows by per-column text and by a word
 * search. naturalCompare walks both strings together: it reads a whole number whenever both sides
 * are at a digit, and otherwise compares one character without regard to case. NaturalSortProxy
 * uses it in lessThan. filterAcceptsRow applies the column filters before the search words. Each
 * setter returns early on an unchanged value and otherwise re-filters the rows.
 */
#include "interior/ui/NaturalSortProxy.h"

#include <QLineEdit>

namespace boxcraft {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number that starts at `i` (digits, then a decimal part after "." or ","); `i` moves past it.
double readNumber(const QString& s, qsizetype& i)
{
    const qsizetype start = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    // A decimal part is read only when a digit follows the separator: in "M16." the number is 16
    // and the dot is left as text.
    if (i + 1 < s.size() && (s[i] == u'.' || s[i] == u',') && isDigit(s[i + 1])) {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
    }
    QString text = s.mid(start, i - start);
    text.replace(u',', u'.');
    return text.toDouble();
}

} // namespace

int naturalCompare(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // For "AK 2.5" against "AK 10", the numbers 2.5 and 10 are read, so 2.5 sorts first even
        // though '2' comes after '1' as a character.
        if (isDigit(a[i]) && isDigit(b[j])) {
            const double x = readNumber(a, i);
            const double y = readNumber(b, j);
            if (x != y)
                return x < y ? -1 : 1;
            // Equal numbers go on from the first characters after them; i and j can now differ
            // when one side spelled its number longer.
            continue;
        }
        const int c = QStringView(a).mid(i, 1).compare(QStringView(b).mid(j, 1), Qt::CaseInsensitive);
        if (c != 0)
            return c;
        ++i;
        ++j;
    }
    // The string that runs out first is smaller: "M1" sorts before "M1a".
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Equal but for case or the spelling of a number ("2.50", "2.5"): a fixed order all the same.
    return QString::compare(a, b);
}

NaturalSortProxy::NaturalSortProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    setRecursiveFilteringEnabled(true);
    setAutoAcceptChildRows(true);
    setSortRole(Qt::DisplayRole);
    setDynamicSortFilter(true);
}

void NaturalSortProxy::setSearch(const QString& words)
{
    // Words are split on spaces with empty parts dropped, so "a  b " and "a b" are the same search
    // and do not re-filter.
    const QStringList split = words.split(u' ', Qt::SkipEmptyParts);
    if (split == m_words)
        return;
    m_words = split;
    invalidateRowsFilter();
}

void NaturalSortProxy::setColumnFilter(int column, const QString& text)
{
    const QString trimmed = text.trimmed();
    // A column with no filter reads as an empty string, so clearing an absent filter does nothing.
    // An empty text removes the entry, so filterAcceptsRow skips that column entirely.
    if (m_columnFilters.value(column) == trimmed)
        return;
    if (trimmed.isEmpty())
        m_columnFilters.remove(column);
    else
        m_columnFilters.insert(column, trimmed);
    invalidateRowsFilter();
}

bool NaturalSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant l = left.data(sortRole());
    const QVariant r = right.data(sortRole());
    // Empty cells last, whatever the direction would make of them.
    if (l.isNull() || r.isNull() || l.toString().isEmpty() || r.toString().isEmpty())
        return !(l.isNull() || l.toString().isEmpty()) && (r.isNull() || r.toString().isEmpty());
    return naturalCompare(l.toString(), r.toString()) < 0;
}

bool NaturalSortProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* model = sourceModel();
    for (auto f = m_columnFilters.cbegin(); f != m_columnFilters.cend(); ++f) {
        const QString cell = model->index(sourceRow, f.key(), sourceParent).data().toString();
        if (!cell.contains(f.value(), Qt::CaseInsensitive))
            return false;
    }
    // Without a search-text function the words are ignored, and only the column filters count.
    if (m_words.isEmpty() || !m_searchText)
        return true;
    // The search text is built from the index of the row's first cell. Every word must appear in
    // it, in any order and any case.
    const QString text = m_searchText(model->index(sourceRow, 0, sourceParent));
    for (const QString& word : m_words)
        if (!text.contains(word, Qt::CaseInsensitive))
            return false;
    return true;
}

QLineEdit* makeSearchBox(NaturalSortProxy* proxy, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("edSearch"));
    box->setClearButtonEnabled(true);
    box->setPlaceholderText(QObject::tr("Search by name or article"));
    box->setToolTip(QObject::tr("Shows only the rows whose name (in either language) or article "
                                "contains every word typed here"));
    QObject::connect(box, &QLineEdit::textChanged, proxy, &NaturalSortProxy::setSearch);
    return box;
}

} // namespace boxcraft
