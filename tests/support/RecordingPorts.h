/*
 * Bundles one recording fake per subsystem port. Each fake holds a reference to the shared log, so
 * calls to every port interleave in a single list in call order, written as "port.method", with a
 * numeric argument in parentheses. Methods that are not overridden fall through to the no-op
 * bases. all() hands out pointers to the members, so the object must outlive their users. Because
 * the members hold references to this object's own log, a copy would log into the original.
 */
#pragma once

#include "app/NoOpPorts.h"
#include "ports/SubsystemPorts.h"

#include <QStringList>

namespace boxcraft::test {

// Ports that write every call into one log, in call order, and answer as the test sets them; the
// calls a test does not follow do nothing.
struct RecordingPorts
{
    // Declared before the port members, so it is constructed before they bind their references to
    // it.
    QStringList log;

    struct Interior : NoOpInteriorPort
    {
        QStringList& log;
        explicit Interior(QStringList& l) : log(l) {}
        void createLayout() override { log << "interior.createLayout"; }
        void drawCanvasPlaces() override { log << "interior.drawCanvasPlaces"; }
        void clearCanvas() override { log << "interior.clearCanvas"; }
        void ensureCanvasLayers(int layer) override
        {
            // ensureCanvasLayers(3) logs "interior.ensureCanvasLayers(3)".
            log << QStringLiteral("interior.ensureCanvasLayers(%1)").arg(layer);
        }
        void createChooserWindows() override { log << "interior.createChooserWindows"; }
        void postPendingEdits() override { log << "interior.postPendingEdits"; }
        void closeChoosers() override { log << "interior.closeChoosers"; }
        void markUnmarkedTerminals() override { log << "interior.markUnmarkedTerminals"; }
    } interior{log};

    struct Glands : NoOpGlandsPort
    {
        QStringList& log;
        explicit Glands(QStringList& l) : log(l) {}
        void createFormationWindow() override { log << "glands.createFormationWindow"; }
        void resetDefaultSideSchemas() override { log << "glands.resetDefaultSideSchemas"; }
        void postPendingEdits() override { log << "glands.postPendingEdits"; }
        void closeChooser() override { log << "glands.closeChooser"; }
    } glands{log};

    struct Enclosure : NoOpEnclosurePort
    {
        QStringList& log;
        // Plain answers for the queries below; the test sets them before the call.
        bool bad = false;
        double railWidth = 0;
        // The list row the test made the configuration's enclosure.
        int selectedRow = -1;
        explicit Enclosure(QStringList& l) : log(l) {}
        void computeExMarking() override { log << "enclosure.computeExMarking"; }
        void exTypeChanged() override { log << "enclosure.exTypeChanged"; }
        void materialChanged() override { log << "enclosure.materialChanged"; }
        void rebuildTypeCode() override { log << "enclosure.rebuildTypeCode"; }
        // Queries return their set values without logging, so the log holds only actions.
        bool selectedEnclosureIsBad() const override { return bad; }
        double enclosureDinRailWidth() const override { return railWidth; }
        int selectedEnclosureRow() const override { return selectedRow; }
    } enclosure{log};

    struct Plates : NoOpPlatesPort
    {
        QStringList& log;
        explicit Plates(QStringList& l) : log(l) {}
        void initTypePlates() override { log << "plates.initTypePlates"; }
        void setupTagPlates() override { log << "plates.setupTagPlates"; }
        void initialStartPositions() override { log << "plates.initialStartPositions"; }
        void setMountingPlate() override { log << "plates.setMountingPlate"; }
        void rewriteEnclosureItem() override { log << "plates.rewriteEnclosureItem"; }
        void continuityPlateChanged() override { log << "plates.continuityPlateChanged"; }
    } plates{log};

    struct Drawing : NoOpDrawingPort
    {
        QStringList& log;
        explicit Drawing(QStringList& l) : log(l) {}
        void createComposerCoords() override { log << "drawing.createComposerCoords"; }
        void recomputeContinuityPlate() override { log << "drawing.recomputeContinuityPlate"; }
        void closeDrawingProgram() override { log << "drawing.closeDrawingProgram"; }
    } drawing{log};

    struct ProjectManager : NoOpProjectManagerPort
    {
        QStringList& log;
        explicit ProjectManager(QStringList& l) : log(l) {}
        void start() override { log << "pm.start"; }
        void sendMainWindowHandle() override { log << "pm.sendMainWindowHandle"; }
        void languageChanged(int language) override
        {
            // languageChanged(2) logs "pm.languageChanged(2)".
            log << QStringLiteral("pm.languageChanged(%1)").arg(language);
        }
        void close() override { log << "pm.close"; }
    } projectManager{log};

    struct Registration : NoOpRegistrationPort
    {
        QStringList& log;
        // True by default; set to false, showModal still logs the call but reports that no form
        // was shown.
        bool hasForm = true;
        explicit Registration(QStringList& l) : log(l) {}
        bool showModal() override
        {
            log << "registration.showModal";
            return hasForm;
        }
        void embed() override { log << "registration.embed"; }
        // The text argument is ignored, so the log shows only that a translation happened.
        void translate(const QString&) override { log << "registration.translate"; }
    } registration{log};

    SubsystemPorts all()
    {
        // The pointers refer to this object's members and stay valid only while it lives.
        return {&interior, &glands, &enclosure, &plates, &drawing, &projectManager, &registration};
    }
};

} // namespace boxcraft::test
