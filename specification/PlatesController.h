#pragma once

#include "configuration/EnclosureOptions.h"
#include "ports/PlatesPort.h"
#include "specification/LanguageTexts.h"
#include "specification/MakerArticles.h"

#include <QObject>
#include <QString>

#include <functional>

namespace boxcraft {

class BusSlots;
class EnclosurePort;
class TDM;
struct AppState;

// The control of the plates' group that a change came from.
enum class PlateControl { None, CheckBox, Height, Width, Material, Fixing, Colours, Text, Painting };

// The selected enclosure as the plates and options read it: the current row of the enclosure
// list. `present` is false while the list is closed or empty.
struct SelectedEnclosure
{
    bool present = false;
    QString name;    // as listed, with its prefix
    QString nameInt; // the enclosure's article
    int height = 0;  // mm
    double dinRailWidth = 0;
    QString mountingPlate;
    QString offshorePlate[4]; // continuity plates for 1, 2, 3 and 4 sides
};

// Plates, accessories and the enclosure-dependent rows of the bill of materials: the rows of the
// enclosure, its type plates, the manual, the mounting and continuity plates, brackets, hinge,
// lid screw and tag plates, and the rules of the option controls (what the material and height
// allow, tag plate sizes and fixings, painting). Works on the state and the data module only:
// the options panel shows the state and calls the handlers below, each of which is one action.
// When an action fails the options return to what they were, so the page never shows an option
// whose rows the working set does not hold.
class PlatesController : public QObject, public PlatesPort
{
    Q_OBJECT
public:
    // Item types and mounting texts of the rows this controller writes.
    static constexpr int kOwnMake = 10000;
    static constexpr int kEnclosureSortKey = 1;
    static constexpr int kOptionSortKey = 0;
    // Tag plate areas above these are refused for plastic plates, cm².
    static constexpr int kPlasticAreaLimit = 80;
    static constexpr int kPlasticAreaLimitPolyester = 20;

    PlatesController(TDM& dm, AppState& state, QObject* parent = nullptr);

    // The ports this controller calls; they live beside it in the composition root.
    void setEnclosure(EnclosurePort* enclosure);
    void setBusSlots(BusSlots* buses) { m_buses = buses; }
    // The two language files, for the names the rows keep in both languages.
    void setLanguageFiles(const QString& russian, const QString& english);
    // The language files were read again (a change of language, or a translation added the texts
    // they lacked): the pages show the options in the interface language.
    void languageFilesChanged()
    {
        m_texts.reload();
        emit optionsChanged();
    }
    const LanguageTexts& languageTexts() const { return m_texts; }
    MakerArticles& articles() { return m_articles; }

    // PlatesPort
    void initTypePlates() override;
    void setupTagPlates() override;
    void initialStartPositions() override { InitialStartPositions(); }
    void newConfiguration() override;
    void setMountingPlate() override;
    void rewriteEnclosureItem() override { AddBoxTOSpecification(); }
    void materialChangedBeforeList() override;
    void materialChangedAfterList() override;
    void rewriteMountingPlateItem() override;
    void rewriteContinuityPlateItems() override { AddOffshorePlateToSpecification(); }
    void enclosureGridClicked() override;
    void continuityPlateChanged() override;
    void temperatureLimitChanged() override;

    // The user's changes on the Enclosure page (and the busbar page's mounting plate box).
    void tagPlateClicked(int plate, bool checked) override;
    void tagPlateHeightEdited(int plate, const QString& text) override;
    void tagPlateWidthEdited(int plate, const QString& text) override;
    void tagPlateMaterialChanged(int plate, int index);
    void tagPlateFixingChanged(int plate, int index);
    void tagPlateColoursChanged(int plate, int index);
    void tagPlateTextEdited(int plate, const QString& text) override;
    void typePlateAtexChanged(int index) override;
    void typePlateTrtsChanged(int index) override;
    void typePlateMaterialChanged(int index);
    void externalBracketsClicked(bool checked) override;
    void externalHingeClicked(bool checked) override;
    void sealableLidScrewClicked(bool checked) override;
    // `onEnclosurePage`: the box of the Enclosure page, whose click also filters the list again;
    // the box of the busbar page does not.
    void mountingPlateClicked(bool checked, bool onEnclosurePage) override;
    void paintingClicked(bool checked) override;
    // A colour taken in the colour chooser: its name and Windows colour value.
    void paintColourChosen(const QString& name, int colourValue) override;
    void surfaceChanged(int index);
    void flangesChanged(int index);
    // The continuity plate list (shown on the Cable gland or the Enclosure page).
    void continuityPlateChosen(int index);

    // The rows of the working set. Each returns whether its writes succeeded.
    bool AddBoxTOSpecification();
    bool AddTypePlateToSpecification();
    QString GetTypePlateArticle(const QString& sMarking, int nTypePlateMaterial, int nLabel)
    {
        return m_articles.GetTypePlateArticle(sMarking, nTypePlateMaterial, nLabel);
    }
    bool AddOpeartionManualToSpecification();
    bool AddMountingPlateToSpecification(bool bSet);
    bool AddOffshorePlateToSpecification();
    bool AddExternalBrackets();
    bool AddExternalHinges();
    bool AddSealableLidScrew();
    bool PostTagPlateSpecification();

    // The option rules.
    bool SetAccessoriesCheckboxesEnable();
    bool SetParamsForTagPlateControls(int iTagPlateNumber, PlateControl sender);
    bool CheckSquareTagPlate(int iTagPlateNumber, PlateControl sender);
    void SetMountingPlate(bool b);
    void InitialStartPositions();

    SelectedEnclosure selectedEnclosure() const;
    // A typed tag plate size: a whole number of millimetres, 0 for anything else.
    static int parseSize(const QString& text);
    // The names the rows keep, in one language (1 Russian, 2 English).
    QString enclosureName(int language) const;
    QString typePlateName(int language, int label) const;
    QString tagPlateName(int language, int plate) const;

signals:
    // The options changed: the pages show them again (without running their handlers).
    void optionsChanged();
    // A change of the user's (or of a load, which runs them as the user's) went through.
    void optionsEdited();
    // The enclosure list must be filtered again for the options (the mounting plate box of the
    // Enclosure page).
    void enclosureFilterRequested();
    // The Enclosure page is shown again (a new continuity plate choice).
    void enclosurePageRefreshRequested();

private:
    // Runs a user's change as one action; on failure the options and certificates return to
    // what they were. The pages are told in either case.
    bool userAction(const std::function<void()>& change);
    // A click on an option box: the setting, its rows and the type code, as one user action.
    void optionClicked(bool EnclosureOptions::*option, bool checked, bool (PlatesController::*writeRows)());
    void rebuildTypeCode();
    bool deleteTypes(std::initializer_list<int> types);
    // The catalogue number of the chosen material (1..5).
    int material() const;
    bool busbarOnSideCOrD() const;
    TagPlate& tagPlate(int plate);
    const TagPlate& tagPlate(int plate) const;
    // "Glued" is offered on a plate unless it is a sticker on an unpainted metal body.
    void offerGluedFixing();
    // The painting click's reaction: both tag plates are checked again.
    void paintingReaction();
    QString legendWord(int language, int index) const;
    QString optionText(int language, const QString& section, int fullIndex,
                       const QStringList& englishItems) const;
    bool writeOptionRow(int type, const QString& code, int mounting);

    TDM& m_dm;
    AppState& m_state;
    EnclosurePort* m_enclosure = nullptr;
    BusSlots* m_buses = nullptr;
    MakerArticles m_articles;
    LanguageTexts m_texts;
    // The material the material-dependent choices (painting, colour, surface, flanges) were last
    // set for: showing the Enclosure page runs the material change again, which must not wipe
    // the user's choices for the same material.
    int m_optionsMaterial = -1;
};

} // namespace boxcraft
