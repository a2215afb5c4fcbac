#pragma once

#include "interior/InteriorViews.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QSpinBox;
class QToolBar;

namespace boxcraft {

class ControlElements;
class EnclosurePort;
class LidElementsTool;
class TDM;
class TDinRails;
class TTerminalGroup;
struct AppState;
namespace cad {
class CadCanvas;
class CadLibrary;
class CadShape;
} // namespace cad

// The lower half of the DIN rail page: the layout canvas MyCAD1 with its ruler, its tool bar
// (arrange, zoom, the layer check boxes, the DIN rail menu) and the clearances A to D. Dragging a
// terminal group along or between rails moves its working-set row; rails stay where they are.
class LayoutCanvasPanel : public QWidget, public InteriorCanvasView
{
    Q_OBJECT
public:
    LayoutCanvasPanel(TDM& dm, AppState& state, EnclosurePort& enclosure, QWidget* parent = nullptr);
    ~LayoutCanvasPanel() override;

    cad::CadCanvas* MyCAD1;
    QAction* ActionArrange;
    QAction* ActionMarking;
    QCheckBox* cbBoxLayer;
    QCheckBox* cbCoverLayer;
    QGroupBox* gbSpaces;
    QSpinBox* edUpSpace;
    QSpinBox* edDownSpace;
    QSpinBox* edLeftSpace;
    QSpinBox* edRightSpace;

    // Builds the layout from the terminal rows and draws it; the rows it could not take come back
    // as texts for the user (and are shown to them).
    QStringList Arrange();
    // The layout built and drawn, without the enclosure list and without a message.
    QStringList arrangeTerminals() override;
    QStringList redrawControlElements() override;
    // The marking dialog over the layout (arranged first when it is out of date); afterwards the
    // placed bridges of the current rail number are written anew. The dialog's texts come from
    // the language file of the interface language.
    void Marking();
    void setDictionaryOf(std::function<QString(int language)> path) { m_dictionaryOf = std::move(path); }
    // The "Add DIN rail" items named as the catalogue names each type's default rail, in the
    // interface language (1 Russian), so that they read as the rail template list does.
    void showRailNames(int language);
    // Arrange and Marking move to the given tool bar (the terminals' own).
    void moveRailActionsTo(QToolBar* bar);
    // The library the canvas places label holders and interior parts from, read with the places.
    void setComponentsLibrary(const QString& path) { m_componentsPath = path; }
    const cad::CadLibrary& gComponentsLib() const { return *m_components; }
    // The control elements of the lid, placed on this canvas by its lid tool.
    void setControlElements(ControlElements& elements);
    LidElementsTool* lidTool() const { return m_lidTool; }
    // Adds a rail of the type to the layout and draws it in its slot.
    void AddAndDrawDinRail(int type);
    // The rail of a slot, drawn 520 mm long; a rail the slot already shows is drawn anew.
    void AddAndDrawDinRailEx(int type, int slot);
    // The rail of a slot taken out of the layout and off the canvas.
    void removeDinRail(int slot);
    // The selected rail: a new drawn length (mm) / deleted. Anything else is ignored.
    void setSelectedRailLength(double length);
    void deleteSelectedRail();
    // Shifts the lid's places and cover parts sideways.
    void MoveLayerControlElements(double dx);
    QAction* ActionMoveCoverLeft;
    QAction* ActionMoveCoverRight;
    // The inner page of the DIN rail page changed: 0 rails, 1 control elements.
    void innerPageChanged(int index);
    void showClearances();

    // InteriorCanvasView: the canvas steps of the start-up and the product kind switch.
    void drawCanvasPlaces() override;
    void clearCanvas() override;
    void ensureCanvasLayers(int currentLayer) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDinRails* layout() const;
    void dragging(cad::CadShape* shape, const QPointF& start, QPointF* end);
    void dropped(cad::CadShape* shape, const QPointF& start, QPointF* end);
    void askRailLength();
    void hovered(cad::CadShape* shape, bool entered);
    void showLidCorner();
    void scrollToLidCorner();
    // A group's name in the interface language.
    QString shownGroupName(const TTerminalGroup& group) const;
    // The canvas zoomed to the drawn rails once it is on screen with its size.
    void fitPending();

    TDM& m_dm;
    AppState& m_state;
    EnclosurePort& m_enclosure;
    QToolBar* m_bar;
    std::function<QString(int language)> m_dictionaryOf;
    QString m_componentsPath;
    std::unique_ptr<cad::CadLibrary> m_components;
    ControlElements* m_elements = nullptr;
    LidElementsTool* m_lidTool = nullptr;
    bool m_lidCornerPending = false;
    bool m_fitPending = false;
};

} // namespace boxcraft
