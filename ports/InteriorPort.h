#pragma once

#include <QStringList>

namespace boxcraft {

// Inner sizes of the body, mm.
struct LidSize
{
    int width = 0;
    int height = 0;
};

// What the rest of the configurator asks of the interior: the DIN rail layout, the layout canvas,
// the terminal and bridge choosers and the marking.
class InteriorPort
{
public:
    virtual ~InteriorPort() = default;

    // Start-up: the DIN rail layout exists before anything reads it.
    virtual void createLayout() = 0;
    // The lid's place grid of a control station.
    virtual void drawCanvasPlaces() = 0;
    // All shapes and layers of the layout canvas.
    virtual void clearCanvas() = 0;
    // Two layers, the one of the shown inner page current and visible.
    virtual void ensureCanvasLayers(int currentLayer) = 0;
    // After the main window: the bridge chooser and the terminal marking windows.
    virtual void createChooserWindows() = 0;
    // Finishes edits in progress in the terminal and bridge grids.
    virtual void postPendingEdits() = 0;
    virtual void closeChoosers() = 0;
    // The user finished editing in the chosen-terminal grid: unmarked terminals get their marks.
    virtual void markUnmarkedTerminals() = 0;
    // The DIN rail layout built anew from the terminal rows (and drawn where there is a canvas),
    // as after a loaded configuration; the rows it could not take come back as texts.
    virtual QStringList arrangeTerminals() = 0;
    // The inner width and height the control elements on the lid need (with none, an empty lid
    // with its side clearances).
    virtual LidSize sizesToFitControlElements() const = 0;
    // A control station's lid drawn anew from the working set (a loaded configuration); names the
    // element rows that could not be drawn.
    virtual QStringList redrawControlElements() = 0;
};

} // namespace boxcraft
