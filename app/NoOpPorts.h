/*
 * Gives every subsystem port a version that does nothing, so a program can be wired without the
 * real subsystem behind a port. Steps return at once, and questions answer as if nothing exists:
 * false, zero, -1, empty lists or a default LidSize. NoOpGlandsPort::glandsFitEnclosure is the
 * only query here that answers true. NoOpRegistrationPort::showModal answers false, like the other
 * boolean queries except the gland fit.
 */
#pragma once

#include "ports/DrawingPort.h"
#include "ports/EnclosurePort.h"
#include "ports/GlandsPort.h"
#include "ports/InteriorPort.h"
#include "ports/MainWindowPort.h"
#include "ports/PlatesPort.h"
#include "ports/ProjectManagerPort.h"
#include "ports/RegistrationPort.h"

namespace boxcraft {

// The ports of subsystems that a program leaves out: boxcraft-cli has no windows and no companion
// programs, the benchmarks and tests wire only the subsystems they measure. Every step does
// nothing and every question has the answer of "nothing there".

class NoOpEnclosurePort : public EnclosurePort
{
public:
    void computeExMarking() override {}
    void exTypeChanged() override {}
    void materialChanged() override {}
    void rebuildTypeCode() override {}
    void settleTypeCode() override {}
    // The deferred work is dropped rather than stored, so nothing runs later on its behalf.
    void defer(Deferred) override {}
    void upperTemperatureChanged() override {}
    // Answering false means a selected enclosure is never reported as bad, so no check depending
    // on this refuses the selection.
    bool selectedEnclosureIsBad() const override { return false; }
    double enclosureDinRailWidth() const override { return 0; }
    // -1 stands for no selected row in the enclosure list.
    int selectedEnclosureRow() const override { return -1; }
    // Choosing by code always fails, whatever code is given, so callers take the path of an
    // enclosure that was not found.
    bool chooseEnclosureByCode(const QString&) override { return false; }
};

class NoOpInteriorPort : public InteriorPort
{
public:
    void createLayout() override {}
    void drawCanvasPlaces() override {}
    void clearCanvas() override {}
    void ensureCanvasLayers(int) override {}
    void createChooserWindows() override {}
    void postPendingEdits() override {}
    void closeChoosers() override {}
    void markUnmarkedTerminals() override {}
    // Empty string lists come back, so callers looping over the result do nothing.
    QStringList arrangeTerminals() override { return {}; }
    // A default-constructed LidSize is returned, with whatever values its own defaults give.
    LidSize sizesToFitControlElements() const override { return {}; }
    QStringList redrawControlElements() override { return {}; }
};

class NoOpGlandsPort : public GlandsPort
{
public:
    void createFormationWindow() override {}
    void resetDefaultSideSchemas() override {}
    void postPendingEdits() override {}
    void closeChooser() override {}
    void clearSidePreviews() override {}
    void beginFitCheck() override {}
    // Without the gland subsystem there are no glands to refuse an enclosure.
    bool glandsFitEnclosure(const EnclosureSides&) override { return true; }
};

class NoOpPlatesPort : public PlatesPort
{
public:
    void initTypePlates() override {}
    void setupTagPlates() override {}
    void initialStartPositions() override {}
    void newConfiguration() override {}
    void setMountingPlate() override {}
    void rewriteEnclosureItem() override {}
    void materialChangedBeforeList() override {}
    void materialChangedAfterList() override {}
    void rewriteMountingPlateItem() override {}
    void rewriteContinuityPlateItems() override {}
    void enclosureGridClicked() override {}
    void continuityPlateChanged() override {}
    void temperatureLimitChanged() override {}
    // These handlers ignore every argument, including indices and edited texts.
    void tagPlateClicked(int, bool) override {}
    void tagPlateHeightEdited(int, const QString&) override {}
    void tagPlateWidthEdited(int, const QString&) override {}
    void tagPlateTextEdited(int, const QString&) override {}
    void typePlateAtexChanged(int) override {}
    void typePlateTrtsChanged(int) override {}
    void externalBracketsClicked(bool) override {}
    void externalHingeClicked(bool) override {}
    void sealableLidScrewClicked(bool) override {}
    void paintingClicked(bool) override {}
    void mountingPlateClicked(bool, bool) override {}
    void paintColourChosen(const QString&, int) override {}
};

class NoOpDrawingPort : public DrawingPort
{
public:
    void createComposerCoords() override {}
    void recomputeContinuityPlate() override {}
    void closeDrawingProgram() override {}
};

class NoOpProjectManagerPort : public ProjectManagerPort
{
public:
    void start() override {}
    void sendMainWindowHandle() override {}
    void languageChanged(int) override {}
    void close() override {}
};

class NoOpMainWindowPort : public MainWindowPort
{
public:
    void translate(const QString&) override {}
    void realignToolBar() override {}
};

// Without a form nothing is shown, and the first start stays pending.
class NoOpRegistrationPort : public RegistrationPort
{
public:
    bool showModal() override { return false; }
    void embed() override {}
    void translate(const QString&) override {}
};

} // namespace boxcraft
