#include "app/DrawingBuild.h"

#include "app/DrawingSources.h"
#include "app/LowerSheetsInput.h"
#include "data/TDM.h"
#include "data/Vocabulary.h"
#include "data/WorkingTable.h"
#include "drawing/BlockFields.h"
#include "drawing/DrawingController.h"
#include "drawing/DrawingPages.h"
#include "drawing/Labels.h"
#include "drawing/SheetRun.h"
#include "drawing/SpecificationSheets.h"
#include "enclosure/ExMarking.h"
#include "interior/Buses.h"
#include "interior/ControlElements.h"
#include "interior/DinRails.h"
#include "specification/MakerArticles.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>

namespace boxcraft {

namespace {

// The title block page's texts as the sheets write them.
struct TitleTexts
{
    QString project;
    QString date[3]; // designed, inspected, approved
};

TitleTexts titleTexts(const TitleBlock& t)
{
    TitleTexts texts;
    texts.project =
        (t.projectName[0] + t.projectName[1] + u'.' + t.projectName[2] + u' ' + t.projectName[3]).trimmed();
    if (texts.project == QLatin1String("."))
        texts.project.clear();
    // Day, month and a two-digit year: the date cells of the title blocks are 11 mm wide.
    const auto date = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yy")); };
    texts.date[0] = date(t.designedDate);
    texts.date[1] = date(t.inspectorDate);
    texts.date[2] = date(t.approvedDate);
    return texts;
}

std::array<QString, 18> mainTitleValues(const TitleBlock& t, const TitleTexts& texts, int sheets)
{
    return {texts.project,    t.drawingName[0], t.drawingName[1],    t.typeText[0],           t.typeText[1],
            t.companyName[0], t.companyName[1], QStringLiteral("1"), QString::number(sheets), t.designed[0],
            t.designed[1],    t.inspector[0],   t.inspector[1],      t.approved[0],           t.approved[1],
            texts.date[0],    texts.date[1],    texts.date[2]};
}

// The header of the specification sheets; the sheet numbers are the composition's.
std::array<QString, 16> specificationHeader(const TitleBlock& t, const TitleTexts& texts)
{
    return {texts.project,    t.specification[0], t.specification[1], t.companyName[0],
            t.companyName[1], QString(),          QString(),          t.designed[0],
            t.designed[1],    t.inspector[0],     t.inspector[1],     t.approved[0],
            t.approved[1],    texts.date[0],      texts.date[1],      texts.date[2]};
}

QString legendOf(const ConfigurationSnapshot& c, int type)
{
    // The last row of the type in the working set's order, as the legend lookups take it.
    QString legend;
    for (const ConfigurationSnapshot::Row& r : c.rows)
        if (r.type == type)
            legend = r.legendNo.trimmed();
    return legend;
}

LabelsInput labelsInput(const ConfigurationSnapshot& c, const QString& library, MakerArticles* articles,
                        const TitleTexts& texts)
{
    const GeneralParameters& g = c.general;
    LabelsInput in;
    in.trts = g.trts;
    in.trtsPlateChoice = c.options.typePlateTrts.index;
    in.atex = g.atex;
    const RegistrationDetails& r = c.registration;
    in.registration = {r.object, r.building, r.organization, r.userName,
                       r.tin,    r.phone,    r.email,        r.clientCode};
    if (!in.trts && !in.atex)
        return in;

    // The gas markings by the documents' rule; the dust markings as the page shows them.
    const ExMarkingInputs marking = ExMarkingInputs::of(g, c.controlStation);
    ExMarkingFields fields = g.marking;
    exmarking::GetExMarking(marking, in.trts, in.atex, fields);

    // The family is its drawing library's name without the extension.
    QString family = library;
    if (family.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive))
        family.chop(4);
    const EnclosureCertificates certificates =
        articles ? articles->certificatesOfLibrary(family) : EnclosureCertificates{};

    // The ratings both plates state: the power the enclosure may dissipate, its type, its largest
    // current, the lowest rated voltage of its terminals at the family's mains frequency, the
    // project, the largest cross-section, the ambient temperatures and the ingress protection.
    const auto number = [](double v) { return specificationNumber(v); };
    TypePlateTexts common;
    common[2] = c.enclosure.powerEx > 0 ? number(c.enclosure.powerEx) : QString();
    common[3] = c.enclosure.listedName;
    common[4] = c.enclosure.maxCurrent > 0 ? number(c.enclosure.maxCurrent) : QString();
    common[5] = number(c.minimumVoltage()) + QStringLiteral("V  ") +
                (certificates.ratedFrequency.isEmpty() ? QString() : certificates.ratedFrequency + u' ') +
                QStringLiteral("AC");
    common[6] = texts.project;
    common[7] = c.largestSection() > 0 ? number(c.largestSection()) : QString();
    common[8] = g.tempDown.text() + QStringLiteral("°C");
    common[9] = u'+' + g.tempUp.text() + QStringLiteral("°C");
    common[10] = g.ipClass.text();

    in.trtsTexts = common;
    in.trtsTexts[0] = fields.edTRTS.trimmed();
    in.trtsTexts[1] = fields.edCertificate_DustTRTS.trimmed();
    in.trtsTexts[11] = certificates.trts;
    in.trtsLegendNo = legendOf(c, wt::TypePlateTrts);

    in.atexTexts = common;
    in.atexTexts[0] = fields.edATEX.trimmed();
    in.atexTexts[1] = fields.edCertificate_DustATEX.trimmed();
    in.atexTexts[11] = certificates.atex;
    in.atexTexts[12] = g.iecex ? certificates.iecex : QString();
    in.atexLegendNo = legendOf(c, wt::TypePlateAtex);
    return in;
}

} // namespace

SpecificationSheetsInput specificationSheetsInput(TDM& dm, const ConfigurationSnapshot& c)
{
    SpecificationSheetsInput in;
    in.lines.reserve(c.bill.size());
    for (const ConfigurationSnapshot::BillLine& b : c.bill)
        in.lines << SpecificationLine{.position = b.legendNo,
                                      .count = b.count,
                                      .name = b.nameEnglish,
                                      .nameRussian = b.nameRussian,
                                      .code = b.code,
                                      .owner = b.owner,
                                      .type = b.type,
                                      .value5 = b.value5,
                                      .width = b.width,
                                      .mount = b.mount,
                                      .mountRussian = b.mountRussian,
                                      .value3 = b.text3};
    // A configuration without a single bill line has no specification, totalled or not.
    if (!in.lines.isEmpty())
        in.byGroups = readSpecificationByGroups(dm);
    in.header = specificationHeader(c.titleBlock, titleTexts(c.titleBlock));
    return in;
}

EnclosureSheetInput enclosureSheetInput(TDM& dm, const DrawingBuildInputs& inputs)
{
    EnclosureSheetInput in;
    if (inputs.configuration) {
        const ConfigurationSnapshot::Enclosure& e = inputs.configuration->enclosure;
        in.name = e.listedName;
        in.height = e.height;
        in.width = e.width;
        in.depth = e.depth;
        in.depthFull = e.depthFull;
        in.internalWidth = e.internalWidth;
        // The control elements on the lid: their rows of places are centred on the cover.
        int rows = 0;
        for (const ConfigurationSnapshot::Row& r : inputs.configuration->rows)
            if (vocab::isControlElement(r.type))
                rows = std::max(rows, int(r.value1));
        for (const ConfigurationSnapshot::Row& r : inputs.configuration->rows)
            if (vocab::isControlElement(r.type))
                in.lidElements << TPointExtended{r.value3,
                                                 ControlElements::CERowCentreOffset(int(r.value1), rows)};
    }
    in.material = inputs.material;
    in.boxState = inputs.boxState;
    in.startMode = inputs.startMode;
    in.placedGlands = inputs.placedGlands;
    // How far each chosen gland sticks out comes with its catalogue row.
    dm.forEachRow(
        QStringLiteral("SELECT V_VALUE_1, N_LENGTH_PROTR FROM V_CHOOSEN_GLANDS"), {},
        [&in](const QSqlRecord&, const QSqlQuery& q) {
            in.chosenGlands << EnclosureSheetInput::ChosenGland{q.value(0).toString(), q.value(1).toDouble()};
        });
    return in;
}

InteriorSheetInput interiorSheetInput(TDM& dm, const DrawingBuildInputs& inputs)
{
    InteriorSheetInput in;
    in.boxState = inputs.boxState;
    if (!inputs.configuration)
        return in;
    const ConfigurationSnapshot& c = *inputs.configuration;
    in.height = c.enclosure.height;
    in.width = c.enclosure.width;
    in.secondHolePos = c.enclosure.secondHolePos;
    in.mountingPlate = c.options.mountingPlate;
    in.exType = c.general.exType.text();

    // The rated values of each terminal row, and how many kinds of terminal there are: rows of
    // one cross-section, voltage and current are one kind.
    QHash<int, const ConfigurationSnapshot::Row*> terminalRows;
    QList<std::tuple<double, double, double>> kinds;
    for (const ConfigurationSnapshot::Row& t : c.terminals) {
        terminalRows.insert(t.id, &t);
        const std::tuple<double, double, double> kind{t.section, t.voltage, t.current};
        if (t.section > 0 && !kinds.contains(kind))
            kinds << kind;
    }
    in.kindsOfGroups = int(kinds.size());
    // A control station carries no terminal rails (its rails hold the elements' contact blocks);
    // the layout it kept from a junction box loaded before is not its own.
    for (const ConfigurationSnapshot::Rail& r :
         c.controlStation ? QList<ConfigurationSnapshot::Rail>() : c.rails) {
        InteriorSheetInput::Rail rail{r.number, r.type == TH15x5, {}};
        for (const ConfigurationSnapshot::Group& g : c.groups) {
            if (g.rail != r.number)
                continue;
            const ConfigurationSnapshot::Row* row = terminalRows.value(g.terminalRowId);
            rail.groups << InteriorSheetInput::TerminalGroup{.templateName = g.templateName,
                                                             .name = g.name,
                                                             .count = g.count,
                                                             .width = g.width,
                                                             .height = g.height,
                                                             .marking = g.marking,
                                                             .terminalId = g.itemId,
                                                             .isTerminal = g.isTerminal,
                                                             .section = row ? row->section : 0,
                                                             .voltage = row ? row->voltage : 0};
        }
        in.rails << rail;
    }
    for (int k = 1; k <= BusSlots::kSlots; ++k) {
        const ConfigurationSnapshot::Busbar& b = c.busbars[size_t(k - 1)];
        in.busbars[size_t(k - 1)] = {.itemType = BusSlots::slotType(k),
                                     .terminalCount = b.busId ? b.terminalCount : 0,
                                     .terminalWidth = b.terminalWidth,
                                     .width = b.width,
                                     .ownerId = b.ownerId};
    }

    // The control elements' blocks come with their catalogue rows, read for the elements at hand.
    QVariantMap ids;
    QStringList names;
    for (const ConfigurationSnapshot::Row& r : c.rows) {
        in.legend << InteriorSheetInput::LegendEntry{r.type, r.value3, r.legendNo};
        if (vocab::isControlElement(r.type) && !ids.contains(QStringLiteral("I%1").arg(r.itemId))) {
            ids.insert(QStringLiteral("I%1").arg(r.itemId), r.itemId);
            names << QStringLiteral(":I%1").arg(r.itemId);
        }
    }
    QHash<int, std::pair<QString, QString>> blocks;
    if (!ids.isEmpty())
        dm.forEachRow(QStringLiteral("SELECT N_COMPONENT_ID, VC_TEMPLATE_NAME, VC_TEMPLATE_CE_ON_BOX FROM "
                                     "C_COMPONENTS WHERE N_COMPONENT_ID IN (%1)")
                          .arg(names.join(u',')),
                      ids, [&blocks](const QSqlRecord&, const QSqlQuery& q) {
                          blocks.insert(q.value(0).toInt(),
                                        {q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
                      });
    for (const ConfigurationSnapshot::Row& r : c.rows)
        if (vocab::isControlElement(r.type))
            in.controlElements << InteriorSheetInput::ControlElement{
                .type = r.type,
                .name = r.name,
                .lidTemplate = blocks.value(r.itemId).first,
                .innerTemplate = blocks.value(r.itemId).second,
                .legendNo = r.legendNo,
                .row = int(r.value1),
                .position = r.value3};
    return in;
}

void composeDrawing(DrawingController& drawing, TDM& dm, const DrawingBuildInputs& inputs)
{
    const EnclosureSheetInput in = enclosureSheetInput(dm, inputs);
    const BlockFieldTable table = readBlockFieldTable(dm);

    DrawObjectStore& store = drawing.store();
    store.ClearDrawObjectStore();
    drawing.pages().clear();
    drawing.setAdditionalComponentsPage(false);
    QList<DrawingView> views;
    CreateChildViews(views);
    EnclosureSheet sheet = composeEnclosureViews(store, in);
    composeInterior(store, interiorSheetInput(dm, inputs), sheet, table);
    addMainTitleBlock(store, in, sheet, &views);
    if (inputs.configuration) {
        const ConfigurationSnapshot& c = *inputs.configuration;
        const TitleTexts texts = titleTexts(c.titleBlock);
        // The further sheets stand right of (and below) the main sheet, at its scale.
        SheetRun run = sheetRunAfter(sheet);
        int id = sheet.lastId;
        const SpecificationSheets specification =
            composeSpecificationSheets(store, table, specificationSheetsInput(dm, c), run, id);
        composeLabels(store, table, labelsInput(c, sheet.library, inputs.articles, texts), run, id);
        // Further sheets (the additional components, the production sheets) take their numbers
        // from the run here, and go into the drawing's pages: they stand below the main sheet.
        const std::array<QString, 3> dates{texts.date[0], texts.date[1], texts.date[2]};
        const AdditionalSheet additional = composeAdditionalSheet(
            drawing.pages(),
            additionalSheetInput(dm, inputs, sheet, lowerSheetStamp(c.titleBlock, texts.project, dates)), run,
            &views[2], id);
        drawing.setAdditionalComponentsPage(additional.sheet > 0);
        ProductionSheetsInput production{
            .projectManagerPresent = inputs.projectManagerPresent,
            .productionProjections = inputs.productionProjections,
            .boxState = inputs.boxState,
            .stamp = lowerSheetStamp(c.titleBlock, productionProjectName(c.titleBlock), dates),
            .specificationHeader = specificationHeader(c.titleBlock, texts)};
        production.specificationHeader[0] = production.stamp.sProjectName;
        composeProductionSheets(store, drawing.pages(), table, production, run, id);

        // Every sheet is counted: the totals, the main title block's texts and the two notes.
        addSpecificationSheetTotals(store, table, specification, run, id);
        setPageSheetTotals(drawing.pages(), run.sheetCount);
        sheet.lastId = id;
        addMainTitleBlockTexts(store, table, sheet, mainTitleValues(c.titleBlock, texts, run.sheetCount),
                               c.titleBlock.drawingNote.split(u'\n'));
        id = sheet.lastId;
        addSpecificationNote(store, table, specification, run, c.titleBlock.specificationNote.split(u'\n'),
                             id);
        sheet.lastId = id;
        setSpecificationView(views[1], specification, run);

        // The pages sent at their corner draw their title block as wide as the main sheet's
        // (the schema view less its left margin), their texts at its scale.
        const long double s = sheet.sheetScale;
        drawing.pageSending() = {.table = table,
                                 .sheetWidth = views[0].bottomRight.X - views[0].topLeft.X - 31 * s,
                                 .textScale = s};
    }
    drawing.views() = views;
}

} // namespace boxcraft
