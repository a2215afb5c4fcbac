#include "app/MainController.h"

#include "common/CursorGuard.h"
#include "data/TDM.h"

namespace boxcraft {

MainController::MainController(AppState& state, GeneralParameters& parameters, TDM* dm, ConfiguratorHooks* hooks,
                               QObject* parent)
    : QObject(parent), m_state(state), m_parameters(parameters), m_dm(dm), m_hooks(hooks ? hooks : &m_noHooks)
{
}

void MainController::switchProductKind(bool controlStation)
{
    CursorGuard busy;
    if (controlStation != m_state.ControlStationMode) {
        m_hooks->initialStartPositions();
        if (m_dm)
            m_dm->ClearWorkingSet();
        m_state.ControlStationMode = controlStation;
        m_parameters.exType.setItems(controlStation ? GeneralParameters::controlStationExTypes()
                                                    : GeneralParameters::junctionBoxExTypes());
        m_parameters.exType.select(0);
        m_hooks->clearLayoutCanvas();
        if (controlStation) {
            m_hooks->drawLayoutCanvasPlaces();
            m_hooks->setMountingPlate();
        }
        emit productKindChanged(controlStation);
    }
    m_hooks->resetDefaultSideSchemas();
    m_parameters.fillUpperTemperatures(m_state.ControlStationMode);
    emit generalParametersChanged();
    m_hooks->exTypeChanged();
}

void MainController::SetBoxState(int state)
{
    if (state < 1 || state > 4)
        return;
    m_state.ContentsChanged = true;
    m_boxState = state;
    if (state == 2 || state == 3)
        m_hooks->setMountingPlate();
    emit boxStateChanged(state);
}

bool MainController::mayEnterDrawingPage() const
{
    return !m_hooks->selectedEnclosureIsBad();
}

void MainController::enclosurePageShown()
{
    m_enclosureShown = true;
    m_hooks->rebuildTypeCode();
    if (m_state.ContentsChanged) {
        m_hooks->postPendingEdits();
        m_hooks->materialChanged();
        m_state.ContentsChanged = false;
    }
}

void MainController::selectExType(int index)
{
    m_parameters.exType.select(index);
    m_parameters.fillUpperTemperatures(m_state.ControlStationMode);
    emit generalParametersChanged();
    m_hooks->exTypeChanged();
}

} // namespace boxcraft
