#pragma once

#include "configuration/AppState.h"
#include "configuration/GeneralParameters.h"
#include "ports/SubsystemPorts.h"

#include <QObject>

namespace boxcraft {

class TDM;

// The main window's pages, in page order.
enum class Page {
    GeneralParameters,
    DinRails,
    CableGlands,
    PEandScreenBars,
    Enclosure,
    TitleBlock,
    Drawing,
    Passport,
    // The heat check (our own page, after the others in the registry).
    Heat
};

// Why a page may not be entered, and where the user goes instead.
struct PageRefusal
{
    bool refused = false;
    QString text;
    QString caption;
    Page instead = Page::GeneralParameters;
};

// The reactions of the main window that do not need a window: the product kind switch, the
// enclosure orientation, and the rules of entering a page. Widgets call these and show the state.
class MainController : public QObject
{
    Q_OBJECT
public:
    MainController(AppState& state, GeneralParameters& parameters, TDM& dm, const SubsystemPorts& ports,
                   QObject* parent = nullptr);

    AppState& state() { return m_state; }
    GeneralParameters& parameters() { return m_parameters; }

    // Both product kind buttons end here. The kind-specific steps run only when the kind changes;
    // the common steps (side schemas, temperature list, Ex type reaction) always run. One action:
    // the plates reset and the emptied working set commit together.
    void switchProductKind(bool controlStation);

    // Enclosure orientation 1..4 from the pictures of the Cable gland page.
    void SetBoxState(int state);
    int boxState() const { return m_boxState; }

    // The rules every change of page obeys, whichever control asked for it.
    PageRefusal mayEnter(Page page) const;
    void entered(Page page);
    bool enclosurePageWasShown() const { return m_state.EnclosureShown; }

    // A new Ex type chosen by the user.
    void selectExType(int index);
    // New temperature limits chosen by the user: the marking follows the upper one, the tag
    // plates both.
    void selectUpperTemperature(int index);
    void selectLowerTemperature(int index);
    // Filters the enclosure list again when the configuration changed since it was last filtered:
    // the edits being typed are posted first, then the material's options and the list follow.
    void refilterEnclosuresWhenChanged();

signals:
    void productKindChanged(bool controlStation);
    void generalParametersChanged();
    void boxStateChanged(int state);

private:
    void enclosurePageShown();

    AppState& m_state;
    GeneralParameters& m_parameters;
    TDM& m_dm;
    const SubsystemPorts& m_ports;
    int m_boxState = 1;
};

} // namespace boxcraft
