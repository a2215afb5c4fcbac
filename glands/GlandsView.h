#pragma once

namespace boxcraft {

// What the gland logic asks of the gland page. A program without windows sets none.
class GlandsView
{
public:
    virtual ~GlandsView() = default;

    // An edit in progress in the chosen-gland grid is written.
    virtual void postPendingEdits() = 0;
    virtual void closeChooser() = 0;
};

} // namespace boxcraft
