#include "app/DrawingBuild.h"

#include "app/DrawingSources.h"
#include "data/TDM.h"
#include "data/Vocabulary.h"
#include "drawing/BlockFields.h"
#include "drawing/DrawingController.h"
#include "drawing/DrawingPages.h"
#include "interior/Buses.h"
#include "interior/ControlElements.h"
#include "interior/DinRails.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>

namespace boxcraft {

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
    QList<DrawingView> views;
    CreateChildViews(views);
    EnclosureSheet sheet = composeEnclosureViews(store, in);
    composeInterior(store, interiorSheetInput(dm, inputs), sheet, table);
    addMainTitleBlock(store, in, sheet, &views);
    if (inputs.configuration) {
        // The title block page's values; the main sheet is the drawing's one sheet so far.
        const TitleBlock& t = inputs.configuration->titleBlock;
        // Day, month and a two-digit year: the date cells of the title block are 11 mm wide.
        const auto date = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yy")); };
        QString project =
            (t.projectName[0] + t.projectName[1] + u'.' + t.projectName[2] + u' ' + t.projectName[3])
                .trimmed();
        if (project == QLatin1String("."))
            project.clear();
        const std::array<QString, 18> values = {project,
                                                t.drawingName[0],
                                                t.drawingName[1],
                                                t.typeText[0],
                                                t.typeText[1],
                                                t.companyName[0],
                                                t.companyName[1],
                                                QStringLiteral("1"),
                                                QStringLiteral("1"),
                                                t.designed[0],
                                                t.designed[1],
                                                t.inspector[0],
                                                t.inspector[1],
                                                t.approved[0],
                                                t.approved[1],
                                                date(t.designedDate),
                                                date(t.inspectorDate),
                                                date(t.approvedDate)};
        addMainTitleBlockTexts(store, table, sheet, values, t.drawingNote.split(u'\n'));
    }
    drawing.views() = views;
}

} // namespace boxcraft
