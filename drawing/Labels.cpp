#include "drawing/Labels.h"

#include "drawing/BlockFields.h"
#include "drawing/DrawObjectKinds.h"

#include <numbers>

namespace boxcraft {

namespace {

constexpr long double kDegree = std::numbers::pi_v<long double> / 180;

// The band below the main sheet's drawing area (371 high) and above its frame's lower edge
// (453): the labels hang 10 below the drawing area, 10 apart, from 10 right of the frame's left
// edge; the title block begins at 444, past the third label's right edge (310).
constexpr long double kLabelsTop = 381;
constexpr long double kLabelsLeft = 10;
constexpr long double kLabelsGap = 10;

class LabelRow
{
public:
    LabelRow(DrawObjectStore& store, const SheetRun& run, int& id)
        : m_store(store), m_s(run.scale),
          m_id(id), m_next{run.origin.X + kLabelsLeft * run.scale, run.origin.Y - kLabelsTop * run.scale}
    {}

    // The label block at the next place: its top-left corner.
    TPointExtended add(const QString& block, const QString& name, long double width, long double height)
    {
        const TPointExtended at = m_next;
        TRecDrawObject label;
        label.nId = ++m_id;
        label.nType = kStampKind;
        label.sTemplate = block;
        label.sTemplateFile = BlockLibraryForType(kStampKind);
        label.sName = name;
        label.nCount = 1;
        label.nScale = m_s;
        label.nWidth = width * m_s;
        label.nHeight = height * m_s;
        label.cPoint = at;
        label.nGroupNo = 0;
        m_store.StoreDrawObject(label);
        m_next.X += (width + kLabelsGap) * m_s;
        return at;
    }
    // A callout of the plate's legend number, its dot at (dx, dy) × s from the plate's corner, its
    // leader `radius` × s long: the plate is drawn at the sheet's scale, and so is its callout (a
    // leader is drawn as long as it is given, in the drawing's millimetres). A plate without a
    // legend number has no callout: a leader with nothing on its shelf says nothing.
    void callout(TPointExtended corner, const QString& legendNo, long double dx, long double dy,
                 long double degrees, long double radius)
    {
        if (legendNo.trimmed().isEmpty())
            return;
        m_id = StoreMarkedNote(m_store, m_id, legendNo, QString(), m_s, 0, degrees * kDegree, radius * m_s,
                               corner.Y + dy * m_s, corner.X + dx * m_s) -
               1;
    }

private:
    DrawObjectStore& m_store;
    long double m_s;
    int& m_id;
    TPointExtended m_next;
};

} // namespace

void composeLabels(DrawObjectStore& store, const BlockFieldTable& table, const LabelsInput& in,
                   const SheetRun& run, int& id)
{
    LabelRow row(store, run, id);
    const long double s = run.scale;
    // Both TR TS plates have the fields of the one-line plate.
    const QString trtsFields = QStringLiteral("LABEL_TRTS01");
    if (in.trts) {
        const QString block = in.trtsPlateChoice == 1 ? QStringLiteral("LABEL_TRTS01_L2") : trtsFields;
        const TPointExtended at =
            row.add(block, QStringLiteral("TRTS label"), kPlateLabelWidth, kPlateLabelHeight);
        if (const int next = FillTypePlateLabel(store, table, id, trtsFields, in.trtsTexts, at.X, at.Y, s))
            id = next;
        // From the plate's lower edge, downwards.
        row.callout(at, in.trtsLegendNo, 70, -kPlateLabelHeight, -85, 8);
    }
    if (in.atex) {
        const QString block = QStringLiteral("LABEL_ATEX01");
        const TPointExtended at =
            row.add(block, QStringLiteral("ATEX label"), kPlateLabelWidth, kPlateLabelHeight);
        if (const int next = FillTypePlateLabel(store, table, id, block, in.atexTexts, at.X, at.Y, s))
            id = next;
        // From the plate's upper edge, upwards.
        row.callout(at, in.atexLegendNo, 70, 0, 85, 5);
    }
    bool registration = false;
    for (const QString& detail : in.registration)
        registration = registration || !detail.isEmpty();
    if (registration) {
        const QString block = QStringLiteral("LABEL_REG_INFO");
        const TPointExtended at = row.add(block, QStringLiteral("Label reg info"), kRegistrationLabelWidth,
                                          kRegistrationLabelHeight);
        if (const int next = FillRegistrationLabel(store, table, id, block, in.registration, at.X, at.Y, s))
            id = next;
    }
}

} // namespace boxcraft
