#pragma once

#include "interior/ControlElements.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QMimeData;

namespace boxcraft {

class LayoutCanvasPanel;
namespace cad {
class CadCanvas;
class CadLibrary;
class CadShape;
} // namespace cad

// Control elements on the layout canvas: a member dragged from a library list is dropped onto
// the lid's places, its cover part on the cover layer and its interior part (the contact block)
// on the terminal layer; a right click on an element offers to delete it or all of them.
class LidElementsTool : public QObject, public LidCanvas
{
    Q_OBJECT
public:
    // Tags of the lid's own shapes.
    static constexpr int kLidTag = 2001;

    LidElementsTool(LayoutCanvasPanel& panel, ControlElements& elements, QObject* parent = nullptr);

    // Where the cover parts come from: the family library a member was dragged from (a path), or
    // the one its catalogue family names (a file name in the libraries' folder).
    std::function<const cad::CadLibrary*(const QString& file)> familyLibrary;
    // The user's answer to a question, and a warning shown; both with their caption.
    std::function<bool(const QString& text, const QString& caption)> ask;
    std::function<void(const QString& text, const QString& caption)> warn;
    // Texts the tool shows, set by the page that translates them: "%1" row, "%2" column,
    // "%3" the element already there.
    QString placeTakenText;
    QString deleteAllQuestion;
    QString warningCaption;

    QMenu* PopupMenuControlComponents;
    QAction* ActionDeleteComponent;
    QAction* ActionDeleteAllComponents;

    // A member dropped at a canvas point; a place already taken is refused with a warning.
    ControlElements::DropResult dropElement(const TNodeDetails& element, const QString& libraryFile,
                                            const QPointF& at);
    // The element of the selected shape (either part).
    bool deleteSelectedComponent();
    // Every element, once the user has said yes.
    bool deleteAllComponents();
    // An element's shapes selected (grid click): its cover part and its interior part.
    void selectElement(int coverShapeId);
    int lidShapeId() const { return m_lid; }
    // The elements of the working set drawn anew on their places; names the rows not drawn.
    QStringList redrawElements();

    // LidCanvas
    int addElementPart(Part part, const TNodeDetails& element, const QPointF& centre) override;
    void setShapeKey(int id, const QString& key, const QString& value) override;
    QString shapeKey(int id, const QString& key) const override;
    void deleteShape(int id) override;
    QList<std::pair<int, int>> shapes() const override;
    void showRailBehindRow(int row, bool shown) override;
    void showLid(const QRectF& plate, const LidSize& size) override;
    void deselectAll() override;
    void useFamilyLibrary(const QString& file) override { m_dragLibrary = file; }

signals:
    // A drop is about to be placed: the interior parts' viewer is shown.
    void dropStarted();
    // Elements were placed or deleted.
    void elementsChanged();

private:
    static bool isElement(const cad::CadShape* shape);
    void externalDrop(const QMimeData* data, const QPointF& at);
    void pressed(cad::CadShape* shape, Qt::MouseButton button, const QPoint& globalPos);

    LayoutCanvasPanel& m_panel;
    cad::CadCanvas& m_canvas;
    ControlElements& m_elements;
    QString m_dragLibrary; // the family library of the drop being placed
    int m_lid = 0;
};

} // namespace boxcraft
