/*
 * Keeps the enclosure options in AppState and writes the option rows of the working set from them,
 * composing each name in both languages through LanguageTexts. The interface language's name goes
 * in `name`, English in text4 and Russian in text5. Each user change goes through userAction,
 * which runs it inside one data-module action and, when the commit fails, restores the options,
 * the ATEX and TR TS flags and the remembered material. Articles come from MakerArticles and the
 * selected enclosure's figures from the enclosure port's list row. Type code rebuilds are
 * forwarded to that port once setEnclosure has given one.
 */
#include "specification/PlatesController.h"

#include "configuration/AppState.h"
#include "data/TDM.h"
#include "data/Vocabulary.h"
#include "data/WorkingTable.h"
#include "interior/Buses.h"
#include "ports/EnclosurePort.h"

#include <cmath>

namespace boxcraft {

namespace {

using enum vocab::MaterialNumber;
using vocab::isStainless;

// Words of the legend word list the names use.
constexpr int kWordFlange = 11;
constexpr int kWordFlanges = 12;
constexpr int kWordSize = 13;
constexpr int kWordColours = 14;
constexpr int kWordText = 15;

// The mounting texts (GLOBAL_REF) of the option rows.
constexpr int kMountManual = 7001;
constexpr int kMountBrackets = 9001;
constexpr int kMountHinge = 9011;
constexpr int kMountLidScrew = 9021;
constexpr int kMountBracketFixings = 9031;

// A tag plate's text is part of three names of at most 255 characters each.
constexpr int kMaxTagPlateText = 100;

// The continuity plate row of each choice: item type, which of the enclosure's four plate
// columns gives the article, and how many plates.
struct ContinuityRow
{
    int type;
    int plateColumn; // 0 VC_OFFSHORE_PLATE .. 3 VC_OFFSHORE_PLATE_4
    int count;
};
// Indexed directly by the continuity choice value, so its order must follow the choice's values
// from Without to SidesABD.
constexpr ContinuityRow kContinuityRows[] = {
    {0, 0, 0},  // without
    {57, 3, 1}, // all sides
    {55, 0, 1}, // side A
    {56, 0, 1}, // side B
    {58, 0, 2}, // sides A and B: two one-side plates
    {59, 1, 1}, // sides A-C
    {60, 1, 1}, // sides B-D
    {61, 2, 1}, // sides A-B-C
    {62, 2, 1}, // sides A-B-D
};

// Default paint colours of a material's bodies: name and Windows colour value.
struct DefaultColour
{
    const char* name;
    int value;
};
// Stainless kinds and any other material get no colour name.
DefaultColour defaultColour(int material)
{
    if (material == Polyester)
        return {"RAL 9011", 0x1C1C1C};
    if (material == Aluminium)
        return {"RAL 7001", 0x97958A}; // RGB 8A 95 97
    return {"", 0xF4F4F4};
}

} // namespace

PlatesController::PlatesController(TDM& dm, AppState& state, QObject* parent)
    : QObject(parent), m_dm(dm), m_state(state), m_articles(dm)
{}

void PlatesController::setEnclosure(EnclosurePort* enclosure)
{
    m_enclosure = enclosure;
}

void PlatesController::setLanguageFiles(const QString& russian, const QString& english)
{
    m_texts.setFiles(russian, english);
}

TagPlate& PlatesController::tagPlate(int plate)
{
    // Plate 2 is the second entry; any other number, including 0 or 3, gives the first plate.
    return m_state.options.tagPlates[size_t(plate == 2 ? 1 : 0)];
}

const TagPlate& PlatesController::tagPlate(int plate) const
{
    return m_state.options.tagPlates[size_t(plate == 2 ? 1 : 0)];
}

int PlatesController::material() const
{
    // The material choice's index is turned into a material number, which all the material rules
    // below compare.
    return vocab::materialNumber(m_state.general.material.index);
}

void PlatesController::rebuildTypeCode()
{
    // Does nothing until setEnclosure has given a port.
    if (m_enclosure)
        m_enclosure->rebuildTypeCode();
}

bool PlatesController::userAction(const std::function<void()>& change)
{
    // The options, both flags and the remembered material are copied before the change, so a
    // failed commit can put all of them back.
    const EnclosureOptions before = m_state.options;
    const bool atex = m_state.general.atex;
    const bool trts = m_state.general.trts;
    const int optionsMaterial = m_optionsMaterial;
    bool ok = false;
    {
        // The inner block ends the action before anything is restored, so the restore and the type
        // code rebuild run outside it.
        ActionScope action = m_dm.action();
        change();
        ok = action.commit();
    }
    if (!ok) {
        m_state.options = before;
        m_state.general.atex = atex;
        m_state.general.trts = trts;
        m_optionsMaterial = optionsMaterial;
        rebuildTypeCode();
    }
    // optionsChanged is emitted on every outcome, so the page shows the restored state after a
    // failure; optionsEdited only after a commit.
    emit optionsChanged();
    if (ok)
        emit optionsEdited();
    return ok;
}

bool PlatesController::deleteTypes(std::initializer_list<int> types)
{
    if (!m_dm.isConnected())
        return false;
    QStringList marks;
    QVariantMap parameters;
    for (int type : types) {
        // One named parameter per type (:T0, :T1, ...) lets any count of types go into a single IN
        // list. Example: {55, 56} gives "IN (:T0, :T1)" with T0 = 55 and T1 = 56.
        const QString name = QStringLiteral("T%1").arg(marks.size());
        marks << u':' + name;
        parameters.insert(name, type);
    }
    ActionScope action = m_dm.action();
    // With `&&`, NumberLegend runs only after the delete succeeded. The method's result is the
    // commit's.
    m_dm.execute(QStringLiteral("DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE IN (%1)").arg(marks.join(u", ")),
                 parameters) &&
        m_dm.NumberLegend();
    if (!action.commit())
        return false;
    // The specification is refreshed only after a successful commit.
    m_dm.RefreshSpecification();
    return true;
}

SelectedEnclosure PlatesController::selectedEnclosure() const
{
    SelectedEnclosure e;
    const MemTable* list = m_dm.enclosure().ZQueryEnclosures;
    // The configuration's enclosure, whatever row the list's cursor is on.
    const int row = m_enclosure ? m_enclosure->selectedEnclosureRow() : -1;
    // With no list, a closed list or no selected row, `present` stays false and every figure keeps
    // its default.
    if (!list || !list->isOpen() || row < 0)
        return e;
    auto text = [&](const char* field) {
        return list->value(row, QLatin1String(field)).toString().trimmed();
    };
    e.present = true;
    e.name = text("VC_NAME");
    e.nameInt = text("VC_NAME_INT");
    // The list's height is rounded to the nearest whole number, so 99.6 becomes 100. This rounded
    // figure is what the bracket and hinge height rules compare.
    e.height = int(std::lround(list->value(row, QStringLiteral("HEIGHT")).toDouble()));
    e.dinRailWidth = list->value(row, QStringLiteral("N_DIN_RAIL_WIDTH")).toDouble();
    e.mountingPlate = text("VC_MOUNTING_PLATE");
    e.offshorePlate[0] = text("VC_OFFSHORE_PLATE");
    e.offshorePlate[1] = text("VC_OFFSHORE_PLATE_2");
    e.offshorePlate[2] = text("VC_OFFSHORE_PLATE_3");
    e.offshorePlate[3] = text("VC_OFFSHORE_PLATE_4");
    return e;
}

bool PlatesController::busbarOnSideCOrD() const
{
    if (!m_state.gBuses)
        return false;
    // Slots 5 to 8 are the bars of sides C and D.
    for (size_t slot = 4; slot < 8; ++slot)
        if ((*m_state.gBuses)[slot].nN_TERMINAL_COUNT >= 1)
            return true;
    return false;
}

int PlatesController::parseSize(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Blank, non-numeric, zero or negative text gives 0, and PostTagPlateSpecification treats a 0
    // size as no plate.
    return ok && value > 0 ? value : 0;
}

// ---------------------------------------------------------------- names in both languages

QString PlatesController::legendWord(int language, int index) const
{
    // When the language file lacks the item, the state's legend label is used.
    return m_texts.item(language, QStringLiteral("cbLegendLabels"), index, m_state.legendLabel(index));
}

QString PlatesController::optionText(int language, const QString& section, int fullIndex,
                                     const QStringList& englishItems) const
{
    // An index outside the English list gives an empty text without a lookup, so an unchosen item
    // (-1) adds nothing to a name.
    if (fullIndex < 0 || fullIndex >= englishItems.size())
        return {};
    return m_texts.item(language, section, fullIndex, englishItems[fullIndex]);
}

QString PlatesController::enclosureName(int language) const
{
    const EnclosureOptions& o = m_state.options;
    const int m = material();
    QString name = selectedEnclosure().name;
    // The surface finish is a stainless steel body's; other bodies have none, whatever the list
    // showed before their material was chosen.
    if (isStainless(m) && o.surface.index >= 0)
        name += QStringLiteral(", ") + optionText(language, QStringLiteral("cbBoxSurface"), o.surface.index,
                                                  EnclosureOptions::surfaces());
    // With no flange count chosen, one flange is assumed. Example: count "1" gives ", 1 " plus the
    // singular word; count "2" gives ", 2 " plus the plural word.
    if (m == StainlessWithFlange) {
        const QString count = o.flanges.index >= 0 ? o.flanges.text() : QStringLiteral("1");
        name += count == QLatin1String("1")
                    ? QStringLiteral(", 1 ") + legendWord(language, kWordFlange)
                    : QStringLiteral(", ") + count + u' ' + legendWord(language, kWordFlanges);
    }
    // The colour name is not looked up in any language file, so both names carry the same text.
    if (!o.paintColour.isEmpty())
        name += QStringLiteral(", ") + o.paintColour;
    return name;
}

QString PlatesController::typePlateName(int language, int label) const
{
    const EnclosureOptions& o = m_state.options;
    QString suffix = QStringLiteral(" (TR TS)");
    // Any label other than the ATEX one gets the TR TS suffix; the ATEX suffix adds IEC when the
    // IECEx flag is on.
    if (label == wt::TypePlateAtex)
        suffix = m_state.general.iecex ? QStringLiteral(" (ATEX + IEC)") : QStringLiteral(" (ATEX)");
    // An unchosen type plate material (-1) is named as item 0, the same value
    // AddTypePlateToSpecification writes.
    return QStringLiteral(", ") +
           optionText(language, QStringLiteral("edTypePlateMaterial"), std::max(0, o.typePlateMaterial.index),
                      EnclosureOptions::typePlateMaterials()) +
           suffix;
}

QString PlatesController::tagPlateName(int language, int plate) const
{
    const TagPlate& p = tagPlate(plate);
    const QString section = QStringLiteral("cbTagPlate%1").arg(plate);
    const QString material =
        optionText(language, section + QStringLiteral("Material"), p.material.index, TagPlate::materials());
    // The fixing and colour lists can be shorter than the full lists (glued fixing removed, one
    // colour scheme for stainless). Their chosen text is therefore looked up in the full list to
    // find the language item.
    const QString fixing = optionText(language, section + QStringLiteral("Fixing"),
                                      int(TagPlate::fixings().indexOf(p.fixing.text())), TagPlate::fixings());
    const QString colours =
        optionText(language, section + QStringLiteral("Colors"),
                   int(TagPlate::colourSchemes().indexOf(p.colours.text())), TagPlate::colourSchemes());
    const QString unit = language == 1 ? QStringLiteral(" мм") : QStringLiteral(" mm");
    // No separator is written before the three legend words, so any spacing or punctuation before
    // them comes from the words' own texts.
    return QStringLiteral(", ") + material + QStringLiteral(", ") + fixing + legendWord(language, kWordSize) +
           u' ' + QString::number(p.height) + u'x' + QString::number(p.width) + unit +
           legendWord(language, kWordColours) + u' ' + colours + legendWord(language, kWordText) +
           QStringLiteral(" \"") + p.text + u'"';
}

// ---------------------------------------------------------------- rows of the working set

bool PlatesController::AddBoxTOSpecification()
{
    const int m = material();
    // Only material numbers from StainlessWithoutFlange to Aluminium are handled; any other fails
    // without writing a row.
    if (m < StainlessWithoutFlange || m > Aluminium)
        return false;
    const SelectedEnclosure e = selectedEnclosure();
    // No enclosure is chosen: there is no row to name.
    if (!e.present)
        return true;
    // All stainless kinds share one item type.
    const int type = isStainless(m) ? wt::EnclosureStainless
                                    : (m == Polyester ? wt::EnclosurePolyester : wt::EnclosureAluminium);
    ActionScope action = m_dm.action();
    m_dm.AddOrReplaceItem({.name = enclosureName(m_state.CurrentLanguage),
                           .code = e.nameInt,
                           .count = 1,
                           .type = type,
                           .replace = true,
                           .sortKey = kEnclosureSortKey,
                           .owner = kOwnMake,
                           .text4 = enclosureName(2),
                           .text5 = enclosureName(1)});
    // The type plate and manual rows are rewritten inside this action. Their own results are not
    // looked at; this action's commit decides the result.
    AddTypePlateToSpecification();
    AddOpeartionManualToSpecification();
    return action.commit();
}

bool PlatesController::AddTypePlateToSpecification()
{
    ActionScope action = m_dm.action();
    // Both plate rows are deleted first and only the labels whose flag is on are written again, so
    // switching ATEX or TR TS off leaves no row for it.
    deleteTypes({wt::TypePlateTrts, wt::TypePlateAtex});
    const EnclosureOptions& o = m_state.options;
    const QString marking = m_state.general.exType.text();
    // An unchosen plate material is written and looked up as 0.
    const int plateMaterial = std::max(0, o.typePlateMaterial.index);
    auto write = [&](int label, int choice) {
        m_dm.AddOrReplaceItem({.name = typePlateName(m_state.CurrentLanguage, label),
                               .code = GetTypePlateArticle(marking, plateMaterial, label),
                               .count = 1,
                               .type = label,
                               .replace = true,
                               .sortKey = kOptionSortKey,
                               .owner = kOwnMake,
                               .value2 = double(choice),
                               .value3 = double(plateMaterial),
                               .text4 = typePlateName(2, label),
                               .text5 = typePlateName(1, label)});
    };
    // value2 keeps the plate's choice index, so a loaded configuration can show the same item
    // again.
    if (m_state.general.trts)
        write(wt::TypePlateTrts, o.typePlateTrts.index);
    if (m_state.general.atex)
        write(wt::TypePlateAtex, o.typePlateAtex.index);
    return action.commit();
}

bool PlatesController::AddOpeartionManualToSpecification()
{
    ActionScope action = m_dm.action();
    // Deleted first and added with replace off, so a call leaves one manual row.
    deleteTypes({wt::OperationManual});
    m_dm.AddOrReplaceItem({.count = 1,
                           .type = wt::OperationManual,
                           .replace = false,
                           .owner = kOwnMake,
                           .value5 = kMountManual});
    return action.commit();
}

bool PlatesController::AddMountingPlateToSpecification(bool bSet)
{
    ActionScope action = m_dm.action();
    deleteTypes({wt::MountingPlate});
    // With bSet off only the delete happens, so the row goes.
    if (bSet)
        m_dm.AddOrReplaceItem({.code = selectedEnclosure().mountingPlate,
                               .count = 1,
                               .type = wt::MountingPlate,
                               .replace = false,
                               .owner = kOwnMake});
    return action.commit();
}

bool PlatesController::AddOffshorePlateToSpecification()
{
    ActionScope action = m_dm.action();
    deleteTypes({55, 56, 57, 58, 59, 60, 61, 62});
    const int choice = m_state.options.continuityPlate;
    // Without, or any value past SidesABD, writes nothing, so only the delete above takes effect.
    if (choice > EnclosureOptions::Without && choice <= EnclosureOptions::SidesABD) {
        // Example: choice 4 (sides A and B) writes item type 58 with a count of 2 and the article
        // from VC_OFFSHORE_PLATE.
        const ContinuityRow& r = kContinuityRows[choice];
        m_dm.AddOrReplaceItem({.code = selectedEnclosure().offshorePlate[r.plateColumn],
                               .count = double(r.count),
                               .type = r.type,
                               .replace = false,
                               .owner = kOwnMake});
    }
    return action.commit();
}

bool PlatesController::writeOptionRow(int type, const QString& code, int mounting)
{
    // True when AddOrReplaceItem gave a non-negative result; the option adders here do not look at
    // it.
    return m_dm.AddOrReplaceItem({.code = code,
                                  .count = 1,
                                  .type = type,
                                  .replace = true,
                                  .sortKey = kOptionSortKey,
                                  .owner = kOwnMake,
                                  .value5 = double(mounting)}) >= 0;
}

bool PlatesController::AddExternalBrackets()
{
    ActionScope action = m_dm.action();
    deleteTypes({wt::ExternalBrackets, wt::BracketSecondArticle});
    if (m_state.options.externalBrackets) {
        const int m = material();
        // Polyester and aluminium brackets follow the rounded body height: above 100 the high
        // article, 100 and below the low one.
        if (m == Polyester || m == Aluminium) {
            writeOptionRow(
                wt::ExternalBrackets,
                m_articles.article(selectedEnclosure().height > 100 ? role::BracketsHigh : role::BracketsLow),
                kMountBrackets);
        } else if (m == StainlessWithoutFlange || m == StainlessWithDoor) {
            // Stainless bodies without a flange or with a door take two rows: the brackets and
            // their fixings.
            writeOptionRow(wt::ExternalBrackets, m_articles.article(role::BracketsStainless), kMountBrackets);
            writeOptionRow(wt::BracketSecondArticle, m_articles.article(role::BracketFixings),
                           kMountBracketFixings);
        }
        // A stainless body with flange takes no brackets: the box is never on there.
    }
    return action.commit();
}

bool PlatesController::AddExternalHinges()
{
    ActionScope action = m_dm.action();
    deleteTypes({wt::ExternalHinge});
    if (m_state.options.externalHinge) {
        const int m = material();
        QString code;
        // On a material other than these three, the hinge row is still written, with an empty
        // article.
        if (m == Polyester || m == Aluminium)
            code = m_articles.article(role::Hinge);
        else if (m == StainlessWithoutFlange)
            code = m_articles.article(role::HingeStainless);
        writeOptionRow(wt::ExternalHinge, code, kMountHinge);
    }
    return action.commit();
}

bool PlatesController::AddSealableLidScrew()
{
    ActionScope action = m_dm.action();
    deleteTypes({wt::SealableLidScrew});
    // Only aluminium gets the lid screw article; on any other material the row is written with an
    // empty article.
    if (m_state.options.sealableLidScrew)
        writeOptionRow(wt::SealableLidScrew,
                       material() == Aluminium ? m_articles.article(role::LidScrew) : QString(),
                       kMountLidScrew);
    return action.commit();
}

bool PlatesController::PostTagPlateSpecification()
{
    // Rows received from the project manager are its own: they are not written a second time.
    if (m_state.PmBusy)
        return true;
    ActionScope action = m_dm.action();
    for (int plate = 1; plate <= 2; ++plate) {
        const TagPlate& p = tagPlate(plate);
        const int type = plate == 1 ? wt::TagPlate1 : wt::TagPlate2;
        // A plate gets a row only while its box is on and both sizes are positive. Otherwise its
        // row is deleted, so clearing a size removes the plate from the bill.
        if (p.checked && p.height > 0 && p.width > 0)
            m_dm.AddOrReplaceItem({.name = tagPlateName(m_state.CurrentLanguage, plate),
                                   .count = 1,
                                   .type = type,
                                   .text = p.text,
                                   .value1 = 2,
                                   .replace = true,
                                   .sortKey = kOptionSortKey,
                                   .owner = kOwnMake,
                                   .value2 = double(p.material.index),
                                   .value3 = double(p.fixing.index),
                                   .value4 = double(p.colours.index),
                                   .value5 = double(p.height),
                                   .width = double(p.width),
                                   .text4 = tagPlateName(2, plate),
                                   .text5 = tagPlateName(1, plate)});
        else
            deleteTypes({type});
    }
    return action.commit();
}

// ---------------------------------------------------------------- option rules

bool PlatesController::SetAccessoriesCheckboxesEnable()
{
    // Sets which of the three option boxes may be ticked for the material and the enclosure's
    // rounded height, then unticks any that are not allowed. No rows are written here; callers run
    // the Add methods after it. A material outside the five keeps its previous enabled flags.
    EnclosureOptions& o = m_state.options;
    // The height is 0 while no enclosure is selected, so the height rules treat that as a low
    // body.
    const int h = selectedEnclosure().height;
    switch (material()) {
    case StainlessWithoutFlange:
        o.externalBracketsEnabled = true;
        o.externalHingeEnabled = true;
        o.sealableLidScrewEnabled = false;
        break;
    case StainlessWithFlange:
        o.externalBracketsEnabled = false;
        o.externalHingeEnabled = false;
        o.sealableLidScrewEnabled = false;
        break;
    case StainlessWithDoor:
        o.externalBracketsEnabled = true;
        o.externalHingeEnabled = false;
        o.sealableLidScrewEnabled = false;
        break;
    case Polyester:
        o.externalBracketsEnabled = true;
        o.externalHingeEnabled = h >= 100;
        o.sealableLidScrewEnabled = false;
        break;
    // Example: aluminium at height 90 allows brackets and the lid screw but no hinge; at 600 or
    // above, none of the three.
    case Aluminium:
        o.externalBracketsEnabled = h >= 80 && h < 600;
        o.externalHingeEnabled = h >= 100 && h < 600;
        o.sealableLidScrewEnabled = h < 600;
        break;
    default:
        break;
    }
    o.externalBrackets = o.externalBrackets && o.externalBracketsEnabled;
    o.externalHinge = o.externalHinge && o.externalHingeEnabled;
    o.sealableLidScrew = o.sealableLidScrew && o.sealableLidScrewEnabled;
    return true;
}

void PlatesController::offerGluedFixing()
{
    // The glued fixing is removed from a plate's list while the plate is a sticker on an unpainted
    // body of any material but polyester. It is appended again once that no longer holds.
    const QString glued = TagPlate::fixings().value(TagPlate::Glued);
    const bool unpaintedMetal = material() != Polyester && !m_state.options.painting;
    for (TagPlate& p : m_state.options.tagPlates) {
        const bool offered = !(p.material.index == TagPlate::Sticker && unpaintedMetal);
        const int at = int(p.fixing.items.indexOf(glued));
        // When the chosen fixing is the one removed, the last remaining item is chosen. A choice
        // after it moves down one, so it still names the same fixing.
        if (!offered && at >= 0) {
            const bool wasChosen = p.fixing.index == at;
            p.fixing.items.removeAt(at);
            if (wasChosen)
                p.fixing.select(int(p.fixing.items.size()) - 1);
            else if (p.fixing.index > at)
                p.fixing.select(p.fixing.index - 1);
        } else if (offered && at < 0) {
            p.fixing.items.append(glued);
        }
    }
}

bool PlatesController::CheckSquareTagPlate(int iTagPlateNumber, PlateControl sender)
{
    TagPlate& p = tagPlate(iTagPlateNumber);
    // Only plastic plates have an area limit, and polyester bodies use their own limit. The area
    // is width × height / 100.
    if (p.material.index == TagPlate::Plastic) {
        const int limit = material() == Polyester ? kPlasticAreaLimitPolyester : kPlasticAreaLimit;
        const double area = double(p.width) * p.height / 100.0;
        // nearbyint rounds halves to the even neighbour (the default rounding mode).
        if (area > limit) {
            // The side being edited is cut to fit. Example: with a limit of 50 and a height of 30,
            // a width of 200 (area 60) becomes round(5000 / 30) = 167. A 0 on the other side, or
            // any sender but Width or Height, leaves the sizes as they are.
            if (sender == PlateControl::Width && p.height > 0)
                p.width = int(std::nearbyint(limit * 100.0 / p.height));
            else if (sender == PlateControl::Height && p.width > 0)
                p.height = int(std::nearbyint(limit * 100.0 / p.width));
        }
    }
    // The fixing list is brought up to date on every call, whatever the plate's material.
    offerGluedFixing();
    return true;
}

bool PlatesController::SetParamsForTagPlateControls(int iTagPlateNumber, PlateControl sender)
{
    // The plate's controls are enabled exactly while its box is on: the page shows that from the
    // state.
    switch (sender) {
    // CheckBox and None skip the area check. Every sender then rewrites the tag plate rows and
    // rebuilds the type code.
    case PlateControl::Height:
    case PlateControl::Width:
    case PlateControl::Material:
    case PlateControl::Fixing:
    case PlateControl::Painting:
        CheckSquareTagPlate(iTagPlateNumber, sender);
        break;
    default:
        break;
    }
    // PostTagPlateSpecification rewrites both plates' rows, not only this plate's.
    const bool written = PostTagPlateSpecification();
    rebuildTypeCode();
    return written;
}

void PlatesController::SetMountingPlate(bool b)
{
    m_state.ContentsChanged = true;
    // The list must be filtered again for the new setting before the type code names an
    // enclosure from it.
    m_state.EnclosureShown = false;
    // A bar parallel to side C or D stands on the mounting plate.
    if (busbarOnSideCOrD())
        b = true;
    m_state.options.mountingPlate = b;
    rebuildTypeCode();
    AddMountingPlateToSpecification(b);
    // The type code is built again once the mounting plate row is in the working set.
    rebuildTypeCode();
}

void PlatesController::InitialStartPositions()
{
    // All resets run inside one action. Ticked boxes are unticked through their click handlers, so
    // their rows are deleted and the type code follows.
    ActionScope action = m_dm.action();
    SetMountingPlate(false);
    m_state.options.continuityPlate = EnclosureOptions::Without;
    // The busbars are cleared only when a busbar object has been given.
    if (m_buses)
        m_buses->clearAll();
    // A box that changes runs its click handler as a user's click would.
    for (int plate = 1; plate <= 2; ++plate)
        if (tagPlate(plate).checked)
            tagPlateClicked(plate, false);
    // The type plate material goes back to item 0 without its rows being rewritten.
    m_state.options.typePlateMaterial.select(0);
    if (m_state.options.externalBrackets)
        externalBracketsClicked(false);
    if (m_state.options.sealableLidScrew)
        sealableLidScrewClicked(false);
    if (m_state.options.externalHinge)
        externalHingeClicked(false);
    action.commit();
    emit optionsChanged();
}

// ---------------------------------------------------------------- port steps

void PlatesController::newConfiguration()
{
    // Runs first, while the options still hold what was ticked, so the handlers delete those rows;
    // only then is the whole options struct reset.
    InitialStartPositions();
    m_state.options = EnclosureOptions();
    // The material's painting, colour and surface defaults apply again at the next list.
    m_optionsMaterial = -1;
    // These put the type plate and tag plate defaults of a fresh start over the reset struct.
    initTypePlates();
    setupTagPlates();
}

void PlatesController::initTypePlates()
{
    // An index above 0 is what the ATEX and TR TS handlers read as "on", so item 1 matches both
    // flags being set.
    m_state.options.typePlateAtex.select(1);
    m_state.options.typePlateTrts.select(1);
    m_state.general.atex = true;
    m_state.general.trts = true;
    emit optionsChanged();
}

void PlatesController::setupTagPlates()
{
    userAction([this] {
        // With sender None, each plate's fixing list is refreshed and the rows and type code are
        // rewritten, without any size being cut.
        SetParamsForTagPlateControls(1, PlateControl::None);
        SetParamsForTagPlateControls(2, PlateControl::None);
        tagPlate(1).colours.select(0);
    });
}

void PlatesController::setMountingPlate()
{
    // The current setting goes through SetMountingPlate again, so a bar on side C or D still
    // forces it on.
    userAction([this] { SetMountingPlate(m_state.options.mountingPlate); });
}

void PlatesController::rewriteMountingPlateItem()
{
    // Rewrites the row only, without the busbar rule or a type code rebuild.
    AddMountingPlateToSpecification(m_state.options.mountingPlate);
}

void PlatesController::materialChangedBeforeList()
{
    EnclosureOptions& o = m_state.options;
    const int m = material();
    ActionScope action = m_dm.action();
    o.flangesVisible = m == StainlessWithFlange;
    // The flange count goes back to item 0 only when the material differs from the remembered one.
    if (m != m_optionsMaterial)
        o.flanges.select(0);
    // These enabled flags hold only until SetAccessoriesCheckboxesEnable sets them again in the
    // after-list step.
    o.externalBracketsEnabled = m != StainlessWithFlange;
    o.externalHingeEnabled = m != StainlessWithDoor;
    o.externalBrackets = o.externalBrackets && o.externalBracketsEnabled;
    o.externalHinge = o.externalHinge && o.externalHingeEnabled;
    // Only polyester offers continuity plates. Any other material drops the choice and deletes the
    // rows of types 55 to 62.
    if (m == Polyester) {
        o.continuityPlateEnabled = true;
    } else {
        o.continuityPlate = EnclosureOptions::Without;
        o.continuityPlateEnabled = false;
        deleteTypes({55, 56, 57, 58, 59, 60, 61, 62});
    }
    action.commit();
    emit optionsChanged();
}

void PlatesController::materialChangedAfterList()
{
    EnclosureOptions& o = m_state.options;
    const int m = material();
    ActionScope action = m_dm.action();
    o.surfaceVisible = isStainless(m);
    // The user's painting, colour and surface stay while the material stays (showing the
    // Enclosure page runs this again); a new material takes its defaults.
    if (m != m_optionsMaterial) {
        // -1 leaves non-stainless bodies with no surface chosen, so enclosureName adds none.
        o.surface.select(isStainless(m) ? 0 : -1);
        o.painting = false;
        const DefaultColour colour = defaultColour(m);
        o.paintColour = QString::fromUtf8(colour.name);
        o.paintColourValue = colour.value;
        // Remembered so that later runs for the same material keep the user's painting, colour and
        // surface.
        m_optionsMaterial = m;
    }
    // Polyester and aluminium get the full colour list back with their index untouched. Every
    // other material keeps only the first scheme, which is chosen.
    for (TagPlate& p : o.tagPlates) {
        if (m == Polyester || m == Aluminium) {
            p.colours.items = TagPlate::colourSchemes();
        } else {
            p.colours.items = TagPlate::colourSchemes().mid(0, 1);
            p.colours.select(0);
        }
    }
    // Runs before any row is written, so the glued fixing follows the new material and the
    // painting default.
    paintingReaction();
    // The enclosure row comes first, then the enabled flags, then the three option rows that read
    // those flags.
    AddBoxTOSpecification();
    SetAccessoriesCheckboxesEnable();
    AddExternalBrackets();
    AddExternalHinges();
    AddSealableLidScrew();
    action.commit();
    emit optionsChanged();
}

void PlatesController::enclosureGridClicked()
{
    ActionScope action = m_dm.action();
    // Every row that takes its article or figures from the selected enclosure is written again.
    // DIN rails are written only outside control station mode.
    AddMountingPlateToSpecification(m_state.options.mountingPlate);
    AddOffshorePlateToSpecification();
    if (!m_state.ControlStationMode)
        m_dm.AddDinRailsToSpecification(selectedEnclosure().dinRailWidth);
    SetAccessoriesCheckboxesEnable();
    AddExternalBrackets();
    AddExternalHinges();
    AddSealableLidScrew();
    action.commit();
    emit optionsChanged();
}

void PlatesController::continuityPlateChanged()
{
    continuityPlateChosen(m_state.options.continuityPlate);
}

void PlatesController::temperatureLimitChanged()
{
    userAction([this] {
        // With sender None no size is cut, so only a fixing list can change. The rows and code are
        // rewritten only when a chosen fixing index moved.
        const std::array<TagPlate, 2> before = m_state.options.tagPlates;
        CheckSquareTagPlate(1, PlateControl::None);
        CheckSquareTagPlate(2, PlateControl::None);
        // A fixing that had to go changes the plate's row and code.
        for (size_t i = 0; i < 2; ++i)
            if (before[i].fixing.index != m_state.options.tagPlates[i].fixing.index) {
                PostTagPlateSpecification();
                rebuildTypeCode();
                break;
            }
    });
}

void PlatesController::paintingReaction()
{
    // The Painting sender takes the area check path, which refreshes the glued fixing for the new
    // painting flag.
    SetParamsForTagPlateControls(1, PlateControl::Painting);
    SetParamsForTagPlateControls(2, PlateControl::Painting);
}

// ---------------------------------------------------------------- the user's changes

void PlatesController::tagPlateClicked(int plate, bool checked)
{
    // Plate numbers other than 1 and 2 are ignored here and in every tag plate handler below.
    if (plate != 1 && plate != 2)
        return;
    // While the project manager fills the window, only the setting is stored and no rows are
    // written.
    if (m_state.PmBusy) {
        tagPlate(plate).checked = checked;
        emit optionsChanged();
        return;
    }
    userAction([&] {
        tagPlate(plate).checked = checked;
        SetParamsForTagPlateControls(plate, PlateControl::CheckBox);
    });
}

void PlatesController::tagPlateHeightEdited(int plate, const QString& text)
{
    if (plate != 1 && plate != 2)
        return;
    userAction([&] {
        // Text that is not a positive number gives 0, which removes the plate's row.
        tagPlate(plate).height = parseSize(text);
        SetParamsForTagPlateControls(plate, PlateControl::Height);
    });
}

void PlatesController::tagPlateWidthEdited(int plate, const QString& text)
{
    if (plate != 1 && plate != 2)
        return;
    userAction([&] {
        tagPlate(plate).width = parseSize(text);
        SetParamsForTagPlateControls(plate, PlateControl::Width);
    });
}

void PlatesController::tagPlateMaterialChanged(int plate, int index)
{
    if (plate != 1 && plate != 2)
        return;
    userAction([&] {
        tagPlate(plate).material.select(index);
        SetParamsForTagPlateControls(plate, PlateControl::Material);
    });
}

void PlatesController::tagPlateFixingChanged(int plate, int index)
{
    if (plate != 1 && plate != 2)
        return;
    userAction([&] {
        tagPlate(plate).fixing.select(index);
        SetParamsForTagPlateControls(plate, PlateControl::Fixing);
    });
}

void PlatesController::tagPlateColoursChanged(int plate, int index)
{
    if (plate != 1 && plate != 2)
        return;
    userAction([&] {
        tagPlate(plate).colours.select(index);
        // A colour change rewrites the rows but does not rebuild the type code.
        PostTagPlateSpecification();
    });
}

void PlatesController::tagPlateTextEdited(int plate, const QString& text)
{
    if (plate != 1 && plate != 2)
        return;
    userAction([&] {
        // The row and the code carry the text cut to kMaxTagPlateText characters.
        tagPlate(plate).text = text.left(kMaxTagPlateText);
        PostTagPlateSpecification();
        // The code carries the plate's text.
        rebuildTypeCode();
    });
}

void PlatesController::typePlateAtexChanged(int index)
{
    userAction([&] {
        m_state.options.typePlateAtex.select(index);
        // Item 0 means no ATEX plate; any later item turns the flag on.
        m_state.general.atex = m_state.options.typePlateAtex.index > 0;
        // The rows follow at once when the bill already lists the enclosure (and its plates).
        if (!m_dm.column(QStringLiteral(
                             "SELECT FIRST 1 N_ID FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE IN (25, 26, 27)"))
                 .isEmpty())
            AddTypePlateToSpecification();
    });
}

void PlatesController::typePlateTrtsChanged(int index)
{
    userAction([&] {
        m_state.options.typePlateTrts.select(index);
        m_state.general.trts = m_state.options.typePlateTrts.index > 0;
        if (!m_dm.column(QStringLiteral(
                             "SELECT FIRST 1 N_ID FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE IN (25, 26, 27)"))
                 .isEmpty())
            AddTypePlateToSpecification();
    });
}

void PlatesController::typePlateMaterialChanged(int index)
{
    userAction([&] {
        m_state.options.typePlateMaterial.select(index);
        // Both plate rows are rewritten whether or not an enclosure row exists, unlike the ATEX
        // and TR TS changes.
        AddTypePlateToSpecification();
        rebuildTypeCode();
    });
}

// Shared by the three option boxes. `option` is the flag in EnclosureOptions, and `writeRows` is
// the adder that deletes and rewrites that option's rows from the flag.
void PlatesController::optionClicked(bool EnclosureOptions::*option, bool checked,
                                     bool (PlatesController::*writeRows)())
{
    // While the project manager fills the window only the setting is taken.
    if (m_state.PmBusy) {
        m_state.options.*option = checked;
        emit optionsChanged();
        return;
    }
    userAction([&] {
        m_state.options.*option = checked;
        (this->*writeRows)();
        rebuildTypeCode();
    });
}

void PlatesController::externalBracketsClicked(bool checked)
{
    optionClicked(&EnclosureOptions::externalBrackets, checked, &PlatesController::AddExternalBrackets);
}

void PlatesController::externalHingeClicked(bool checked)
{
    optionClicked(&EnclosureOptions::externalHinge, checked, &PlatesController::AddExternalHinges);
}

void PlatesController::sealableLidScrewClicked(bool checked)
{
    optionClicked(&EnclosureOptions::sealableLidScrew, checked, &PlatesController::AddSealableLidScrew);
}

void PlatesController::mountingPlateClicked(bool checked, bool onEnclosurePage)
{
    if (m_state.PmBusy) {
        m_state.options.mountingPlate = checked;
        emit optionsChanged();
        return;
    }
    userAction([&] { SetMountingPlate(checked); });
    // The filter request is emitted after the action whether or not it committed. The project
    // manager path returns before it.
    if (onEnclosurePage)
        emit enclosureFilterRequested();
}

void PlatesController::paintingClicked(bool checked)
{
    userAction([&] {
        m_state.options.painting = checked;
        // Any painting change marks the current material as holding the user's settings, so
        // materialChangedAfterList keeps them.
        m_optionsMaterial = material();
        paintingReaction();
    });
}

void PlatesController::paintColourChosen(const QString& name, int colourValue)
{
    userAction([&] {
        m_state.options.paintColour = name;
        m_state.options.paintColourValue = colourValue;
        m_optionsMaterial = material();
        // The enclosure row's name carries the colour, so it is written again.
        AddBoxTOSpecification();
        rebuildTypeCode();
    });
}

void PlatesController::surfaceChanged(int index)
{
    userAction([&] {
        m_state.options.surface.select(index);
        m_optionsMaterial = material();
        AddBoxTOSpecification();
        rebuildTypeCode();
    });
}

void PlatesController::flangesChanged(int index)
{
    userAction([&] {
        m_state.options.flanges.select(index);
        m_optionsMaterial = material();
        AddBoxTOSpecification();
        rebuildTypeCode();
    });
}

void PlatesController::continuityPlateChosen(int index)
{
    // Values outside the choice range are ignored: no rows change and no signal is emitted.
    if (index < EnclosureOptions::Without || index > EnclosureOptions::SidesABD)
        return;
    userAction([&] {
        m_state.options.continuityPlate = index;
        AddOffshorePlateToSpecification();
        rebuildTypeCode();
        m_state.ContentsChanged = true;
    });
    // The refresh and the page request run after the action, even when it failed.
    m_dm.RefreshSpecification();
    emit enclosurePageRefreshRequested();
}

} // namespace boxcraft
