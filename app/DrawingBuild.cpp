#include "app/DrawingBuild.h"

#include "data/TDM.h"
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
            if (r.type >= 100 && r.type <= 400)
                rows = std::max(rows, int(r.value1));
        for (const ConfigurationSnapshot::Row& r : inputs.configuration->rows)
            if (r.type >= 100 && r.type <= 400)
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
    drawing.views() = views;
}

} // namespace boxcraft
