#pragma once

namespace boxcraft {

// The project manager program in the left panel.
class ProjectManagerPort
{
public:
    virtual ~ProjectManagerPort() = default;

    // Start-up: the program started into its panel.
    virtual void start() = 0;
    // Start-up: the main window's handle, message 10500.
    virtual void sendMainWindowHandle() = 0;
    // The interface language changed, message 10050.
    virtual void languageChanged(int language) = 0;
    // Close: the program is told to close, and ended when it does not.
    virtual void close() = 0;
};

} // namespace boxcraft
