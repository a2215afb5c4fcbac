#pragma once

namespace boxcraft {

// The project manager program in the left panel. Each step does nothing until the link exists.
class ProjectManagerPort
{
public:
    virtual ~ProjectManagerPort() = default;

    // Start-up: the program started into its panel.
    virtual void start() {}
    // Start-up: the main window's handle, message 10500.
    virtual void sendMainWindowHandle() {}
    // The interface language changed, message 10050.
    virtual void languageChanged(int language) { (void)language; }
    // Close: the program is told to close, and ended when it does not.
    virtual void close() {}
};

} // namespace boxcraft
