#pragma once

#include "ports/InteriorPort.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <utility>

namespace boxcraft {

class TDM;
struct AppState;

// A member of a control element family as the library list carries it.
struct TNodeDetails
{
    int nId = 0;          // N_COMPONENT_ID
    int nImageIndex = -1; // its picture in the list
    QString sName;        // VC_NAME
    QString sImgUp;       // cover part: shape of the family library
    QString sImgDown;     // interior part: shape of libs/components.lib
    QString sTemplate;    // VC_TEMPLATE_NAME
    int nType = 0;        // element type 100..400
    QString sOrderNo;     // VC_OWNER_CODE
};

// A member and the name the list shows for it in the interface language.
struct FamilyMember
{
    TNodeDetails details;
    QString shownName;
};

// Shape keys of the two parts of a placed element, named once.
namespace ce {
inline const QString kX = QStringLiteral("X");
inline const QString kY = QStringLiteral("Y");
inline const QString kPlaceRow = QStringLiteral("Place_X");    // the place's row i
inline const QString kPlaceColumn = QStringLiteral("Place_Y"); // the place's column j
inline const QString kItemId = QStringLiteral("nItemId");
inline const QString kName = QStringLiteral("sName");
inline const QString kTemplate = QStringLiteral("sTemplate");
inline const QString kType = QStringLiteral("nType");
inline const QString kChildShapeId = QStringLiteral("nChildShapeId"); // cover -> interior part
inline const QString kId = QStringLiteral("nId");                     // the working-set row
inline const QString kParentId = QStringLiteral("nParentId");         // interior part -> cover
} // namespace ce

// A place of the lid's grid: its row and column (1..10) and its centre on the canvas.
struct CEPlace
{
    int row = 0;
    int column = 0;
    QPointF centre;
};

// The lid's places on the layout canvas: 10 rows × 10 columns. Place (i, j) starts at
// (100 j, 120 + 150 (i - 1)): columns 100 units (50 mm) apart, rows on the centre lines of the
// rail slots. The whole grid may be shifted sideways.
class TCEPlaces
{
public:
    static constexpr int kRows = 10;
    static constexpr int kColumns = 10;

    TCEPlaces() { reset(); }
    // Back to the starting positions.
    void reset();
    // The place of row i and column j, both 1..10.
    QPointF at(int row, int column) const { return m_points[row - 1][column - 1]; }
    void shift(double dx);
    // The place nearest to the point; of places at the same distance the first in row order.
    CEPlace NearestCEPlace(const QPointF& point) const;

private:
    std::array<std::array<QPointF, kColumns>, kRows> m_points;
};

// One element's position for the lid drawing.
struct CEPosition
{
    double nX = 0;
    double nY = 0;
    double nRadius = 0; // above 0 when the slot is in use
};

// The positions of the elements on the lid, slots 1..100 as the drawing's arrays count them.
class TCEArray
{
public:
    static constexpr int kSize = 100;
    CEPosition& operator[](int slot) { return m_slots[slot - 1]; }
    const CEPosition& operator[](int slot) const { return m_slots[slot - 1]; }

private:
    std::array<CEPosition, kSize> m_slots{};
};

// The layout canvas as the control elements use it. Ids are shape ids; 0 is no shape.
class LidCanvas
{
public:
    enum class Part { Interior, Cover };
    virtual ~LidCanvas() = default;

    // The part's library shape (a plain placeholder when the library lacks it) centred on
    // `centre`, tagged with the element type and captioned with its name, on its layer.
    virtual int addElementPart(Part part, const TNodeDetails& element, const QPointF& centre) = 0;
    virtual void setShapeKey(int id, const QString& key, const QString& value) = 0;
    // Empty when the shape or the key is missing.
    virtual QString shapeKey(int id, const QString& key) const = 0;
    virtual void deleteShape(int id) = 0;
    // The top-level shapes in canvas order: (id, tag).
    virtual QList<std::pair<int, int>> shapes() const = 0;
    // The DIN rail behind a row of places: drawn when the row gets one, removed when it loses it.
    virtual void showRailBehindRow(int row, bool shown) = 0;
    // The lid plate around the occupied places; an empty rectangle removes it.
    virtual void showLid(const QRectF& plate, const LidSize& size) = 0;
    virtual void deselectAll() = 0;
    // The family library the next cover parts come from: a file name in the libraries' folder.
    virtual void useFamilyLibrary(const QString& file) { (void)file; }
};

// Control elements on the lid of a control station: the place grid, where a dropped element
// goes, its working-set row and the keys of its two shapes, the lid size the elements need, the
// DIN rails behind the rows, and the positions for the lid drawing. Each change is one action.
class ControlElements
{
public:
    enum class DropOutcome {
        Placed,
        PlaceTaken, // the nearest place already holds an element: nothing changes
        NoElement,  // the drag carried no member
        Failed,     // the database refused; nothing changes
    };
    struct DropResult
    {
        DropOutcome outcome = DropOutcome::NoElement;
        CEPlace place;
        int rowId = 0;
        int coverId = 0;
        int interiorId = 0;
        QString occupant; // the element already on the place
    };

    // Row pitch of the places on the lid, and half the column pitch, in millimetres.
    static constexpr double kRowPitch = 65;

    ControlElements(TDM& dm, AppState& state);

    TCEPlaces gCEPlaces;
    // (largest column, largest row) of the placed elements, as of the last size computation.
    QPoint gCEGridSize;

    // The members of a family, in catalogue order; family rows below it are not members.
    QList<FamilyMember> familyMembers(int familyId) const;

    // Offset in mm of a place row from the lid's centre line: the first row highest.
    static double CERowCentreOffset(int row, int rows);
    // Writes each element's position from the lid's left edge (N_VALUE_3) and gives the lid
    // size the elements need; updates gCEGridSize.
    LidSize GetSizesToFitCE();
    // The rows of places that hold an element, ascending.
    QList<int> occupiedRows() const;
    // The DIN rail row under the elements: one row of the first TH 35 rail type, one rail per
    // row of places in use; none without elements.
    bool AddDinRailsToSpecificationCE();
    // The elements' positions for the lid drawing: X from the lid's left edge, Y the lid's
    // reference Y plus the row's offset from the centre line.
    bool FillCEArray(TCEArray& ar, double lidReferenceY);

    // An element dropped at a canvas point goes to the nearest place: its two shapes, its row,
    // the lid size, the rail behind its row and the DIN rail row.
    DropResult drop(LidCanvas& canvas, const TNodeDetails& element, const QPointF& at);
    // Deletes the element of a shape (either part): both shapes and its row.
    bool deleteComponent(LidCanvas& canvas, int shapeId);
    // Deletes the element of a working-set row: its shapes when the canvas still shows them
    // (`coverShapeId` names its cover part), and the row.
    bool deleteElementRow(LidCanvas& canvas, int rowId, int coverShapeId);
    // Deletes every element: the shapes on the canvas and every element row.
    bool deleteAllComponents(LidCanvas& canvas);
    // Draws the elements of the working set anew, as after a loaded configuration: the element
    // shapes the canvas showed go, each element row gets its two shapes on its place and names its
    // new cover part (N_VALUE_4), then the lid and the rails behind its rows follow. Rows on no
    // place of the grid, or on a place an earlier row holds, are not drawn; the result names them.
    QStringList redrawLid(LidCanvas& canvas);
    // A fresh canvas: the places back where they start, no rails drawn behind rows.
    void resetLid();
    // The lid plate on the canvas around the occupied places, for the current sizes.
    QRectF lidPlate() const;

private:
    // The keys that tie an element's two shapes to its place, its member and each other.
    static void keyCoverShape(LidCanvas& canvas, int cover, int interior, const CEPlace& place,
                              const TNodeDetails& element);
    // Both shapes name the element's working-set row.
    static void keyRowOfShapes(LidCanvas& canvas, int cover, int interior, int rowId);
    void afterChange(LidCanvas& canvas, const LidSize& size);
    bool deleteElement(LidCanvas& canvas, int rowId, const QList<int>& shapeIds);
    QString elementAt(int row, int column) const;

    TDM& m_dm;
    AppState& m_state;
    QList<int> m_railRows; // rows that have a rail drawn behind them
    QList<int> m_occupied; // rows holding an element, as of the last rail row
};

} // namespace boxcraft
