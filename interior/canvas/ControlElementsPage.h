#pragma once

#include <QHash>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QTableView;
class QTreeView;

namespace boxcraft {

namespace cad {
class CadLibrary;
}
class CatalogueTreeModel;
class ControlElements;
class LayoutCanvasPanel;
class LidElementsTool;
class MemTableColumns;
class TDM;
class TLibShowFrm;
struct AppState;

// The control elements page of a control station, above the layout canvas: the families of the
// catalogue as a tree, the library viewers (the chosen family's members and the interior parts),
// and the elements on the lid. A member dragged from the family viewer onto the canvas snaps to
// the nearest place of the lid.
class ControlElementsPage : public QWidget
{
    Q_OBJECT
public:
    // `libsFolder` holds the family libraries and components.lib.
    ControlElementsPage(TDM& dm, AppState& state, ControlElements& elements, LayoutCanvasPanel& canvas,
                        QString libsFolder, QWidget* parent = nullptr);

    QTreeView* DBGridEhRefCE;
    QWidget* PanelLib;
    TLibShowFrm* LibShowFrm;           // the chosen families' members
    TLibShowFrm* LibShowFrmComponents; // every interior part
    QTableView* DBGridChoosenCE;
    QPushButton* btDeleteComponent;
    QPushButton* btDeleteAllComponents;

    // A family of the tree (its row in the family data set): its library opened in the viewer.
    void chooseFamily(int familyRow);
    // The interior parts' viewer with components.lib loaded.
    void showComponentsViewer();
    // A row of the chosen-element grid clicked: the element's shapes selected on the canvas.
    void chosenRowClicked(int row);
    // Names in the interface language, the texts of messages as translated.
    void showLanguage(int language);

private:
    void deleteCurrentRow();
    LidElementsTool* tool() const;
    // A family library by its path or by its file name in the libraries' folder.
    const cad::CadLibrary* familyLibrary(const QString& file);

    TDM& m_dm;
    ControlElements& m_elements;
    LayoutCanvasPanel& m_canvas;
    QString m_libs;
    CatalogueTreeModel* m_families;
    MemTableColumns* m_chosen;
    QLabel* m_placeTaken;
    QLabel* m_deleteAllQuestion;
    QLabel* m_warningCaption;
    QHash<QString, std::shared_ptr<cad::CadLibrary>> m_drawnLibraries;
};

} // namespace boxcraft
