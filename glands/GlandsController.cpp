#include "glands/GlandsController.h"

#include "configuration/AppState.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "drawing/DrawingPort.h"

#include <QSqlRecord>

namespace boxcraft {

namespace {
const QString kSideA = QStringLiteral("Side A");
}

GlandsController::GlandsController(TDM& dm, AppState& state, DrawingPort& drawing, QObject* parent)
    : QObject(parent), m_dm(dm), m_state(state), m_drawing(drawing)
{
    MemTable* glands = dm.glands().MemTableEhChoosenGlands;
    glands->setNewRecordHook([](QSqlRecord& r) { r.setValue(wt::V_VALUE_1, kSideA); });
    // An edited gland without a side goes to side A.
    glands->setBeforePostHook([](QSqlRecord& r) {
        if (r.value(wt::V_VALUE_1).toString().isEmpty())
            r.setValue(wt::V_VALUE_1, kSideA);
    });
    connect(glands, &MemTable::rowPosted, this, &GlandsController::glandsChanged);
    connect(glands, &MemTable::rowDeleted, this, &GlandsController::glandsChanged);
}

void GlandsController::glandsChanged()
{
    m_state.ContentsChanged = true;
    if (!m_dm.NumberLegend())
        return;
    m_dm.RefreshSpecification();
    m_drawing.recomputeContinuityPlate();
}

} // namespace boxcraft
