#pragma once

// The message codes between boxcraft and the project manager program (docs/link-protocol.md,
// "The project manager's messages"). Both programs use this one list.
namespace boxcraft::pm {

enum Code : int {
    // boxcraft to the project manager
    PanelSize = 10000,
    Language = 10050,
    AskBoxId = 10152, // header (first form); a positive result: the box exists, ask to replace it
    BoxEnds1 = 10200, // after the rows, in this order: 10200, 10300, 10154, 10153, 10400
    BoxEnds2 = 10300,
    Quantity1 = 10154,
    Quantity2 = 10153,
    BoxStored = 10400,
    MainWindow = 10500,
    // both directions
    TransferBegins = 10090,
    TransferEnds = 10091,
    NewConfiguration = 10110,
    Header = 10150,
    Row = 10151,
    // the project manager to boxcraft
    ShowStatus = 10501,
    AddBox = 10503,
    RefreshAfterLoad = 10505,
};

} // namespace boxcraft::pm
