#pragma once

#include <QStringList>

namespace boxcraft {

// The words that code puts into legends, captions, names and documents, by index, as the hidden
// word list of the main window holds them before the language file translates them.
QStringList defaultLegendLabels();

} // namespace boxcraft
