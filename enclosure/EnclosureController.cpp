#include "enclosure/EnclosureController.h"

#include "configuration/AppState.h"
#include "glands/GlandsPort.h"
#include "specification/PlatesPort.h"

namespace boxcraft {

EnclosureController::EnclosureController(AppState& state, GlandsPort& glands, PlatesPort& plates,
                                         QObject* parent)
    : QObject(parent), m_state(state), m_glands(glands), m_plates(plates)
{}

void EnclosureController::enclosureRowChanged(bool listBeingFilled)
{
    m_state.ContentsChanged = false;
    if (listBeingFilled || selectedEnclosureIsBad())
        return;
    m_glands.resetDefaultSideSchemas();
    m_plates.rewriteEnclosureItem();
}

} // namespace boxcraft
