/*
 * Turns the pages' user requests into changes of AppState, GeneralParameters and the catalogue's
 * working set, passes them on to the subsystem ports and emits signals so that the views refresh.
 * The ContentsChanged flag is shared: SetBoxState raises it, and entering the Enclosure or Heat
 * page clears it after refiltering the enclosures. mayEnter is asked before a page is shown and
 * can send the user to the Enclosure page instead; entered runs after the switch.
 */
#include "app/MainController.h"

#include "common/CursorGuard.h"
#include "data/TDM.h"
#include "ports/EnclosurePort.h"
#include "ports/GlandsPort.h"
#include "ports/InteriorPort.h"
#include "ports/PlatesPort.h"

namespace boxcraft {

namespace {
// The catalogue's message for an enclosure on which the chosen glands do not fit.
constexpr int kGlandsDoNotFitMessage = 2;
} // namespace

MainController::MainController(AppState& state, GeneralParameters& parameters, TDM& dm,
                               const SubsystemPorts& ports, QObject* parent)
    : QObject(parent), m_state(state), m_parameters(parameters), m_dm(dm), m_ports(ports)
{}

void MainController::switchProductKind(bool controlStation)
{
    CursorGuard busy;
    // Clicking the kind already active skips the reset but still refreshes the gland schemas, the
    // temperatures and the enclosure list.
    if (controlStation != m_state.ControlStationMode) {
        {
            // Resetting the plates and clearing the working set happen inside one action,
            // committed only after both have run.
            ActionScope action = m_dm.action();
            m_ports.plates->initialStartPositions();
            m_dm.ClearWorkingSet();
            action.commit();
        }
        // Another product: the enclosure picked for the old one is not kept.
        m_state.enclosureChosenByUser = false;
        m_state.ControlStationMode = controlStation;
        // The Ex type list is replaced and its first entry selected, so an index from the other
        // kind's list is never carried over.
        m_parameters.exType.setItems(controlStation ? GeneralParameters::controlStationExTypes()
                                                    : GeneralParameters::junctionBoxExTypes());
        m_parameters.exType.select(0);
        m_ports.interior->clearCanvas();
        // Only a control station draws the canvas places and sets the mounting plate; for a
        // junction box the canvas stays cleared.
        if (controlStation) {
            m_ports.interior->drawCanvasPlaces();
            m_ports.plates->setMountingPlate();
        }
        emit productKindChanged(controlStation);
    }
    m_ports.glands->resetDefaultSideSchemas();
    // The upper temperatures are refilled for the current mode before the views and the enclosure
    // port are told.
    m_parameters.fillUpperTemperatures(m_state.ControlStationMode);
    emit generalParametersChanged();
    m_ports.enclosure->exTypeChanged();
}

void MainController::SetBoxState(int state)
{
    // Only states 1 to 4 are taken; 0 or 5, for example, change nothing and emit nothing.
    if (state < 1 || state > 4)
        return;
    // The raised flag makes the next visit to the Enclosure or Heat page refilter the enclosures.
    m_state.ContentsChanged = true;
    m_boxState = state;
    if (state == 2 || state == 3)
        m_ports.plates->setMountingPlate();
    emit boxStateChanged(state);
}

PageRefusal MainController::mayEnter(Page page) const
{
    // Only the Drawing page, and only with a bad enclosure selected, is refused; every other case
    // returns an empty refusal.
    if (page != Page::Drawing || !m_ports.enclosure->selectedEnclosureIsBad())
        return {};
    // The catalogue holds the message in both languages.
    TextMessage message = m_dm.isConnected()
                              ? m_dm.GetTextMessage(kGlandsDoNotFitMessage, m_state.CurrentLanguage)
                              : TextMessage{};
    // With no connection, or an empty text from the catalogue, the built-in English message is
    // used. Either way the refusal sends the user to the Enclosure page.
    if (message.text.isEmpty())
        message = {tr("Choosen box is not compatible with choosen glands."), tr("Warning!")};
    return {true, message.text, message.caption, Page::Enclosure};
}

void MainController::entered(Page page)
{
    if (page == Page::Enclosure)
        enclosurePageShown();
    // The check is made in the enclosure the list gives the configuration as it stands.
    if (page == Page::Heat)
        refilterEnclosuresWhenChanged();
}

void MainController::enclosurePageShown()
{
    m_state.EnclosureShown = true;
    m_ports.enclosure->rebuildTypeCode();
    refilterEnclosuresWhenChanged();
}

void MainController::refilterEnclosuresWhenChanged()
{
    // Clearing the flag at the end means repeated page visits refilter only once per change.
    if (!m_state.ContentsChanged)
        return;
    // Pending edits are posted first so that the material refilter sees them.
    m_ports.interior->postPendingEdits();
    m_ports.glands->postPendingEdits();
    m_ports.enclosure->materialChanged();
    m_state.ContentsChanged = false;
}

void MainController::selectExType(int index)
{
    m_parameters.exType.select(index);
    // The upper temperature list is refilled after the new Ex type is selected, and the enclosure
    // port hears of the change last.
    m_parameters.fillUpperTemperatures(m_state.ControlStationMode);
    emit generalParametersChanged();
    m_ports.enclosure->exTypeChanged();
}

void MainController::selectUpperTemperature(int index)
{
    // An upper temperature goes to the enclosure port, a lower one to the plates; in both cases
    // the views are signalled after the port.
    m_parameters.tempUp.select(index);
    m_ports.enclosure->upperTemperatureChanged();
    emit generalParametersChanged();
}

void MainController::selectLowerTemperature(int index)
{
    m_parameters.tempDown.select(index);
    m_ports.plates->temperatureLimitChanged();
    emit generalParametersChanged();
}

} // namespace boxcraft
