#pragma once

#include <QByteArray>
#include <QString>

namespace boxcraft {

class IniFile;
class UserSettingsStore;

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

    // The widths this user last left the side panels at (section "MainWindow" of the per-user
    // store) replace those of options.ini, which every user of the program folder shares.
    void readUserWidths(const UserSettingsStore& store);
    bool writeUserWidths(UserSettingsStore& store) const;
    // The main window's size, position and state as QWidget::saveGeometry gives them; empty when
    // none is stored.
    static QByteArray readGeometry(const UserSettingsStore& store);
    static bool writeGeometry(UserSettingsStore& store, const QByteArray& geometry);
};

} // namespace boxcraft
