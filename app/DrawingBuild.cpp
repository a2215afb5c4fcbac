#include "app/DrawingBuild.h"

#include "app/DrawingSources.h"
#include "data/TDM.h"
#include "data/Vocabulary.h"
#include "drawing/BlockFields.h"
#include "drawing/DrawingController.h"
#include "drawing/DrawingPages.h"
#include "interior/ControlElements.h"

#include <QSqlQuery>

#include <algorithm>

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

void composeDrawing(DrawingController& drawing, TDM& dm, const DrawingBuildInputs& inputs)
{
    const EnclosureSheetInput in = enclosureSheetInput(dm, inputs);

    DrawObjectStore& store = drawing.store();
    store.ClearDrawObjectStore();
    QList<DrawingView> views;
    CreateChildViews(views);
    EnclosureSheet sheet = composeEnclosureViews(store, in);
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
        addMainTitleBlockTexts(store, readBlockFieldTable(dm), sheet, values, t.drawingNote.split(u'\n'));
    }
    drawing.views() = views;
}

} // namespace boxcraft
