#pragma once

#include <QStringList>

namespace boxcraft {

// What the interior's logic asks of its windows. A program without windows sets none, and the
// logic then does the window's part itself or nothing.

// The layout canvas: the DIN rails with their terminals, and the lid's places.
class InteriorCanvasView
{
public:
    virtual ~InteriorCanvasView() = default;

    virtual void drawCanvasPlaces() = 0;
    virtual void clearCanvas() = 0;
    virtual void ensureCanvasLayers(int currentLayer) = 0;
    // The layout built from the terminal rows and drawn; the rows it could not take as texts.
    virtual QStringList arrangeTerminals() = 0;
    // The lid drawn anew from the working set; the element rows that could not be drawn.
    virtual QStringList redrawControlElements() = 0;
};

// The terminal and bridge grids with their drop-down choosers.
class InteriorGridsView
{
public:
    virtual ~InteriorGridsView() = default;

    // An edit in progress in a grid is written.
    virtual void postPendingEdits() = 0;
    virtual void closeChoosers() = 0;
};

} // namespace boxcraft
