#pragma once

#include <QStringList>

namespace boxcraft {

// The flags and words the whole configurator shares for one run. One instance, owned by the main
// window and handed to whoever needs it.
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
    // Interface language: 1 Russian, 2 English.
    int CurrentLanguage = 1;
    // The terminals were arranged on their rails since the last terminal change.
    bool gArranged = false;
    // Localisable words used in legends, captions and the type code, by index.
    QStringList LegendLabels;

    QString legendLabel(int index) const { return LegendLabels.value(index); }
};

} // namespace boxcraft
