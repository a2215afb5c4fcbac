#pragma once

namespace boxcraft {

// The commands the configurator sends to the drawing program (docs/drw.md): the code travels
// as the message code, the text as its text.
enum DrawingCommand : int {
    DrawObjectCommand = 1, // draw the object of the draw-object text
    BuildEnd1Command = 30, // 30, 31, 32: the closing sequence of every build, in this order
    BuildEnd2Command = 31,
    BuildEnd3Command = 32,
    ZoomExtentsCommand = 40, // show the whole drawing
    ZoomWindowCommand = 41,  // show the window of a draw-object text (cPoint top-left, cPoint1 bottom-right)
    HostSizeCommand = 50,    // the host panel's size: "0|0|height|width"
    PrintCommand = 70,
    SaveCommand = 100,
    OpenCommand = 110,
    // The drawing program's own query, used by tests and the benchmark: the result is the number
    // of objects drawn since the program started or last opened a drawing.
    ObjectCountQuery = 900,
};

} // namespace boxcraft
