#pragma once

#include "updater/UpdaterEffects.h"

namespace boxcraft::updater {

// The effects on a Linux desktop: a detached process, and the file manager through the
// freedesktop D-Bus interface.
class DesktopEffects final : public UpdaterEffects
{
public:
    // The file manager gets this long to answer before the folder is opened instead.
    static constexpr int kFileManagerTimeoutMs = 5000;

    bool startConfigurator(const QString& program) override;
    void showInFileManager(const QString& file) override;
};

} // namespace boxcraft::updater
