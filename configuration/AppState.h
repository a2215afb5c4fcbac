#pragma once

#include "configuration/EnclosureOptions.h"
#include "configuration/GeneralParameters.h"
#include "configuration/HeatInputs.h"
#include "configuration/PassportFields.h"
#include "configuration/RegistrationDetails.h"
#include "configuration/TitleBlock.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace boxcraft {

// Layout objects of the interior and gland subsystems, created by them at start-up.
class TDinRails;
struct TBus;
struct TArrayTemplate;
struct TEarthBoltRecord;
using TBuses = std::array<TBus, 8>;

// The clearances around the interior, in millimetres: A above, B below, C left, D right. None is
// ever below 20.
struct Clearances
{
    static constexpr int kMinimum = 20;
    int up = kMinimum;
    int down = kMinimum;
    int left = kMinimum;
    int right = kMinimum;
};

// A side panel of the main window: shown or not, and the width it keeps while hidden.
struct SidePanelState
{
    bool visible = false;
    int width = 100;
};

// The three settings the main window keeps in hidden fields for the run: the version text, the
// interface language and the first-start mark. Rules read and write these, the settings files
// only where the rules say so.
class HiddenFields
{
public:
    const QString& edConfVersion() const { return m_confVersion; }
    const QString& edConfLanguage() const { return m_confLanguage; }
    const QString& edFirstStart() const { return m_firstStart; }
    void setEdConfVersion(const QString& text) { m_confVersion = text; }
    void setEdConfLanguage(const QString& text) { m_confLanguage = text; }
    void setEdFirstStart(const QString& text) { m_firstStart = text; }

private:
    QString m_confVersion;
    QString m_confLanguage = QStringLiteral("1");
    QString m_firstStart = QStringLiteral("1");
};

// The flags and objects the whole configurator shares for one run. One instance, owned by the
// composition root and handed to whoever needs it.
struct AppState
{
    // The working set, busbar counts or continuity plate changed since the enclosure list was
    // last filtered.
    bool ContentsChanged = true;
    // Product kind being configured: false junction box, true control station.
    bool ControlStationMode = false;
    // The catalogue could not be opened: the main window closes on its first activation.
    bool DatabaseUnavailable = false;
    bool PmProgramPresent = false;
    // "Production projections": a drawing also gets its production sheets (with the project
    // manager program only).
    bool ProductionProjections = false;
    // The project manager program is handling a message of ours.
    bool PmBusy = false;
    // Interface language: 1 Russian, 2 English.
    int CurrentLanguage = 1;
    // The terminals were arranged on their rails since the last terminal change.
    bool gArranged = false;
    // The type code names the enclosure only once the Enclosure page has been shown (or a
    // drawing made, or a configuration with an enclosure loaded) since the last busbar choice or
    // mounting plate change.
    bool EnclosureShown = false;
    // The enclosure of the configuration: its catalogue id (KOROBKI.N_ID), 0 while none is chosen.
    // The enclosure list's current row follows it, never the other way round.
    int selectedEnclosureId = 0;
    // The user picked it (or the loaded file named it): a new filtering keeps it while it is listed
    // and takes the glands; an automatic choice follows the first fitting enclosure instead.
    bool enclosureChosenByUser = false;
    // Localisable words used in legends, captions and the type code, by index.
    QStringList LegendLabels;

    HiddenFields hidden;
    TitleBlock titleBlock;
    // The customer details in use: those of the registration form (first the modal one, then the
    // one on the Title Block page); type code, drawing and configuration file read them here.
    RegistrationDetails registration;
    // The registration form in use is the first-start modal one.
    bool RegistrationModal = false;
    SidePanelState specificationPanel;
    SidePanelState pmPanel;
    bool SpecificationPanelVisible() const { return specificationPanel.visible; }
    bool PmPanelVisible() const { return pmPanel.visible; }

    GeneralParameters general;
    Clearances spaces;
    EnclosureOptions options;
    // The Passport page's fields.
    PassportFields passport;
    // What the user entered for the heat check (currents, conductors, device losses).
    HeatInputs heat;

    // The DIN rail layout, the eight busbar slots, the chosen gland pieces and the earth bolt
    // placed among them. Their subsystems create them at start-up; they stay null while a
    // subsystem is not part of the program.
    std::shared_ptr<TDinRails> gDinRails;
    std::shared_ptr<TBuses> gBuses;
    std::shared_ptr<TArrayTemplate> gGlands;
    std::shared_ptr<TEarthBoltRecord> gEarthBolt;

    QString legendLabel(int index) const { return LegendLabels.value(index); }
};

} // namespace boxcraft
