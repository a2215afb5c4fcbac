#pragma once

#include "glands/EarthBolt.h"
#include "glands/GlandChoice.h"
#include "glands/GlandPlacement.h"
#include "glands/GlandsFit.h"
#include "glands/GlandsView.h"
#include "ports/GlandsPort.h"

#include <QObject>

#include <array>

namespace boxcraft {

class DrawingPort;
class PlatesPort;
class TDM;
struct AppState;

// The gland subsystem: its reactions to the chosen-gland table (a new gland goes to side A, every
// change renumbers the legend, refreshes the specification and recomputes the continuity plate),
// the placement of the glands on the four sides of the selected enclosure into the global gland
// array and the side previews, and the enclosure filter's fit check.
class GlandsController : public QObject, public GlandsPort
{
    Q_OBJECT
public:
    GlandsController(TDM& dm, AppState& state, DrawingPort& drawing, PlatesPort& plates,
                     QObject* parent = nullptr);

    GlandChoice& choice() { return m_choice; }
    // The window part (the gland page); until it is set the window steps do nothing.
    void setView(GlandsView* view) { m_view = view; }
    GlandsView* view() const { return m_view; }

    // GlandsPort. Start-up: an empty global gland array and empty previews.
    void createFormationWindow() override;
    void resetDefaultSideSchemas() override { SetDefaultSidesSchemas(); }
    void postPendingEdits() override
    {
        if (m_view)
            m_view->postPendingEdits();
    }
    void closeChooser() override
    {
        if (m_view)
            m_view->closeChooser();
    }
    void clearSidePreviews() override;
    void beginFitCheck() override;
    bool glandsFitEnclosure(const EnclosureSides& enclosure) override;

    // Places the four sides of the selected enclosure (the current row of the enclosure list)
    // into the global array and the previews. Nothing while the contents changed since the list
    // was filtered (the list is about to change); false then, and without a selected enclosure.
    bool SetDefaultSidesSchemas();
    // Places one side of `enclosure` from the chosen-gland rows into the global array and its
    // preview; false when not every piece found room.
    bool OpenGlandChoosePosForm(const QString& side, const EnclosureSides& enclosure,
                                const QList<QSqlRecord>& chosenGlands);

    // What the four previews show, sides A to D (an empty picture: nothing to show).
    const std::array<SidePicture, 4>& sidePictures() const { return m_pictures; }
    const TEarthBoltRecord& earthBolt() const;

    // The continuity plate chosen on the page (0 without, 1 all sides, …, 8 sides A-B-D).
    void setContinuityPlate(int index);

signals:
    void sidePicturesChanged();

private:
    void glandsChanged();
    TArrayTemplate& globalGlands();
    TEarthBoltRecord& bolt();

    TDM& m_dm;
    AppState& m_state;
    DrawingPort& m_drawing;
    PlatesPort& m_plates;
    GlandChoice m_choice;
    GlandsView* m_view = nullptr;
    std::array<SidePicture, 4> m_pictures;
    GlandFitCheck m_fit;
    bool m_fitRead = false;
};

} // namespace boxcraft
