#pragma once

#include "glands/GlandsPort.h"

#include <QObject>

namespace boxcraft {

class DrawingPort;
class TDM;
struct AppState;

// The gland subsystem's reactions to the chosen-gland table: a new gland goes to side A, every
// change renumbers the legend, refreshes the specification and recomputes the continuity plate.
class GlandsController : public QObject, public GlandsPort
{
    Q_OBJECT
public:
    GlandsController(TDM& dm, AppState& state, DrawingPort& drawing, QObject* parent = nullptr);

private:
    void glandsChanged();

    TDM& m_dm;
    AppState& m_state;
    DrawingPort& m_drawing;
};

} // namespace boxcraft
