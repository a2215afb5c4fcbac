#pragma once

#include <QString>

namespace boxcraft::updater {

// What the update check does outside itself. The program uses DesktopEffects; tests record the
// calls instead of starting processes.
class UpdaterEffects
{
public:
    virtual ~UpdaterEffects() = default;
    // Starts the program as a process of its own, without arguments, and does not wait for it.
    // Returns whether it started (for the diagnostic log only: a missing program is not reported).
    virtual bool startConfigurator(const QString& program) = 0;
    // Shows the file, selected, in the desktop's file manager.
    virtual void showInFileManager(const QString& file) = 0;
};

} // namespace boxcraft::updater
