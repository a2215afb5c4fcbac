#pragma once

#include <QString>

namespace boxcraft {

class IniFile;

// The side-panel settings kept in options.ini beside the executable, section "Options", and the
// version text of section "confVersion". Missing or unparsable values read as the defaults.
struct MainWindowOptions
{
    bool specificationPanelVisible = false;
    int specificationPanelWidth = 100;
    bool pmPanelVisible = false;
    int pmPanelWidth = 100;

    static MainWindowOptions read(const IniFile& file);
    // Writes the four Options keys; false when the file could not be written.
    bool write(IniFile& file) const;
    static QString readVersion(const IniFile& file);
};

} // namespace boxcraft
