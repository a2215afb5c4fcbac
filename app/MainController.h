#pragma once

#include "app/ConfiguratorHooks.h"
#include "common/AppState.h"
#include "common/GeneralParameters.h"

#include <QObject>

namespace boxcraft {

class TDM;

// The reactions of the main window that do not need a window: the product kind switch, the
// enclosure orientation, and what entering a page does. Widgets call these and show the state.
class MainController : public QObject
{
    Q_OBJECT
public:
    enum class Page { GeneralParameters, DinRails, CableGlands, PEandScreenBars, Enclosure, TitleBlock, Drawing, Passport };

    MainController(AppState& state, GeneralParameters& parameters, TDM* dm, ConfiguratorHooks* hooks,
                   QObject* parent = nullptr);

    AppState& state() { return m_state; }
    GeneralParameters& parameters() { return m_parameters; }
    void setHooks(ConfiguratorHooks* hooks) { m_hooks = hooks ? hooks : &m_noHooks; }

    // Both product kind buttons end here. The kind-specific steps run only when the kind changes;
    // the common steps (side schemas, temperature list, Ex type reaction) always run.
    void switchProductKind(bool controlStation);

    // Enclosure orientation 1..4 from the pictures of the Cable gland page.
    void SetBoxState(int state);
    int boxState() const { return m_boxState; }

    // False when the selected enclosure cannot take the chosen glands: the Drawing page refuses it.
    bool mayEnterDrawingPage() const;
    void enclosurePageShown();
    bool enclosurePageWasShown() const { return m_enclosureShown; }

    // A new Ex type or upper temperature chosen by the user.
    void selectExType(int index);

signals:
    void productKindChanged(bool controlStation);
    void generalParametersChanged();
    void boxStateChanged(int state);

private:
    AppState& m_state;
    GeneralParameters& m_parameters;
    TDM* m_dm;
    ConfiguratorHooks m_noHooks;
    ConfiguratorHooks* m_hooks;
    int m_boxState = 1;
    bool m_enclosureShown = false;
};

} // namespace boxcraft
