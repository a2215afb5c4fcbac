#pragma once

#include <QHash>
#include <QIdentityProxyModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTableView;
class QToolBar;

namespace boxcraft {

class MemTable;
class TDM;
struct AppState;

// The specification as the side panel lists it, one line per specification line: the legend
// number, the name in the interface language with the article on a second line, and the
// quantity. Row changes of the specification pass through as they are, so the list keeps its
// selection and scroll position when the specification is read again.
class SpecificationListModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    enum Column { Position = 0, NameAndCode = 1, Quantity = 2, ColumnCount = 3 };
    // The article of the name column's second line.
    static constexpr int CodeRole = Qt::UserRole + 1;

    SpecificationListModel(MemTable* specification, QObject* parent = nullptr);

    void setLanguage(int language);
    int language() const { return m_language; }

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The translation of the grid sets the titles.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    QPointer<MemTable> m_source;
    int m_language = 1;
    QHash<int, QString> m_titles;
};

// The name column: the name, wrapped to the column's width, and the article on a line below it
// in a quieter colour.
class SpecificationNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The specification panel at the right of the main window: the specification grid with its tool
// bar (refresh, export) above the specification note, which goes with the project data.
class SpecificationPanel : public QWidget
{
    Q_OBJECT
public:
    SpecificationPanel(TDM& dm, AppState& state, QWidget* parent = nullptr);

    SpecificationListModel* model() const { return m_model; }
    QTableView* view() const { return m_view; }
    QPlainTextEdit* note() const { return m_note; }
    QAction* exportAction() const { return m_export; }
    QToolBar* toolBar() const { return m_bar; }
    // The least width the panel opens at: the names read, and the tool bar shows both its
    // commands (its texts follow the interface language).
    int openingWidth() const;
    // Never narrower than that: the main window's splitter keeps it, and a window too narrow for
    // the panel beside its pages grows.
    QSize minimumSizeHint() const override;

    // Shows the state's note again (a configuration or the project manager set it).
    void showState();
    // Writes the bill to `path`, CSV or XLSX by its suffix, with the column titles of the
    // interface language. `error` says why when it fails.
    bool exportTo(const QString& path, QString* error);
    // Where the export's file dialog starts, and what is told of the file chosen in it (the main
    // window keeps the folder last used per user). Without them: the documents folder.
    void setDialogFolder(std::function<QString()> startFolder, std::function<void(const QString&)> chosen);

signals:
    void refreshRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseExportFile();

    TDM& m_dm;
    AppState& m_state;
    bool m_readQueued = false;
    SpecificationListModel* m_model = nullptr;
    QTableView* m_view = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QToolBar* m_bar = nullptr;
    QAction* m_export = nullptr;
    QLabel* m_groupTitle = nullptr;
    QLabel* m_sheetTitle = nullptr;
    QLabel* m_exportFailed = nullptr;
    QLabel* m_fileTypes = nullptr;
    std::function<QString()> m_startFolder;
    std::function<void(const QString&)> m_chosen;
};

} // namespace boxcraft
