#pragma once

#include <QIdentityProxyModel>
#include <QPointer>
#include <QWidget>

class QTableView;
class QToolBar;

namespace boxcraft {

class MemTable;

// The specification as the side panel lists it: legend number, name in the interface language,
// article and quantity of every line. Row changes of the specification pass through as they
// are, so the list keeps its selection and scroll position when the specification is re-read.
class SpecificationListModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    SpecificationListModel(MemTable* specification, QObject* parent = nullptr);

    void setLanguage(int language);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QPointer<MemTable> m_source;
    int m_language = 1;
};

class SpecificationPanel : public QWidget
{
    Q_OBJECT
public:
    SpecificationPanel(MemTable* specification, QWidget* parent = nullptr);

    SpecificationListModel* model() const { return m_model; }
    QTableView* view() const { return m_view; }

signals:
    void refreshRequested();

private:
    SpecificationListModel* m_model;
    QTableView* m_view;
};

} // namespace boxcraft
