#pragma once

namespace boxcraft {

struct EnclosureSides;

class DrawingPort;
class EnclosurePort;
class GlandsPort;
class InteriorPort;
class PlatesPort;
class ProjectManagerPort;
class RegistrationPort;
class UserMessages;

// The subsystems as the configurator's start-up, close and page rules reach them: one small port
// each. The composition root fills every entry: with the subsystem's own object, or with a port
// that does nothing while the subsystem is not part of the program.
struct SubsystemPorts
{
    InteriorPort* interior = nullptr;
    GlandsPort* glands = nullptr;
    EnclosurePort* enclosure = nullptr;
    PlatesPort* plates = nullptr;
    DrawingPort* drawing = nullptr;
    ProjectManagerPort* projectManager = nullptr;
    RegistrationPort* registration = nullptr;
};

} // namespace boxcraft
