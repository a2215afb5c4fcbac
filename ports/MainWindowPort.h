#pragma once

#include <QString>

namespace boxcraft {

// What the composition root asks of the main window when the interface language changes.
class MainWindowPort
{
public:
    virtual ~MainWindowPort() = default;

    // Every text of the window from the given language file (which learns the texts it lacks).
    virtual void translate(const QString& dictionaryPath) = 0;
    // The tool bar's buttons take the widths of their new captions.
    virtual void realignToolBar() = 0;
};

} // namespace boxcraft
