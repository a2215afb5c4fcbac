#pragma once

#include "enclosure/EnclosurePort.h"

#include <QObject>

namespace boxcraft {

class GlandsPort;
class PlatesPort;
struct AppState;

// The enclosure choice's reactions. A move to another enclosure of the list clears the
// changed-contents mark and, for an enclosure the glands fit, resets the side schemas and
// rewrites the enclosure row.
class EnclosureController : public QObject, public EnclosurePort
{
    Q_OBJECT
public:
    EnclosureController(AppState& state, GlandsPort& glands, PlatesPort& plates, QObject* parent = nullptr);

    // A move to another row of the enclosure list; `listBeingFilled` while the filter fills it.
    void enclosureRowChanged(bool listBeingFilled);

private:
    AppState& m_state;
    GlandsPort& m_glands;
    PlatesPort& m_plates;
};

} // namespace boxcraft
