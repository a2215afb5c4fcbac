/*
 * Gathers the inputs for the sheets drawn below the main one. lowerSheetStamp copies the title
 * block's two-line texts and the three dates into stamp fields. productionProjectName joins the
 * project name's parts. additionalSheetInput starts from that stamp and adds the enclosure's
 * sizes, the plates with their sizes, the bands along the sides read from the KOROBKI table, and
 * one hole for each usable placed gland. It stops early, returning only what it has so far, when
 * there is no configuration or when additionalSheetWanted declines the sheet.
 */
#include "app/LowerSheetsInput.h"

#include "app/DrawingSources.h"
#include "data/TDM.h"
#include "data/Vocabulary.h"

#include <QSqlRecord>

#include <algorithm>

namespace boxcraft {

TStampFields lowerSheetStamp(const TitleBlock& t, const QString& project, const std::array<QString, 3>& dates)
{
    TStampFields f;
    f.sProjectName = project;
    f.sDrawingName1 = t.drawingName[0];
    f.sDrawingName2 = t.drawingName[1];
    f.sTypeText1 = t.typeText[0];
    f.sTypeText2 = t.typeText[1];
    f.sCompanyName1 = t.companyName[0];
    f.sCompanyName2 = t.companyName[1];
    f.sDesignedName1 = t.designed[0];
    f.sDesignedName2 = t.designed[1];
    f.sInspectorName1 = t.inspector[0];
    f.sInspectorName2 = t.inspector[1];
    f.sApprovedName1 = t.approved[0];
    f.sApprovedName2 = t.approved[1];
    f.sDesignedDate = dates[0];
    f.sInspectorDate = dates[1];
    f.sApprovedDate = dates[2];
    return f;
}

QString productionProjectName(const TitleBlock& t)
{
    // No project, no production mark standing alone.
    if (t.projectName[0].isEmpty() && t.projectName[1].isEmpty() && t.projectName[2].isEmpty())
        return {};
    // Parts "X", "1", "2" give "X 1.2" followed by the mark. The parts are joined even when only
    // some of them are empty: "", "5", "" gives " 5." followed by the mark.
    return t.projectName[0] + u' ' + t.projectName[1] + u'.' + t.projectName[2] + QStringLiteral(" РЧ");
}

AdditionalSheetInput additionalSheetInput(TDM& dm, const DrawingBuildInputs& inputs,
                                          const EnclosureSheet& sheet, const TStampFields& stamp)
{
    AdditionalSheetInput in;
    in.stamp = stamp;
    // Without a configuration the result carries only the stamp, and every size keeps its default.
    if (!inputs.configuration)
        return in;
    const ConfigurationSnapshot& c = *inputs.configuration;
    const ConfigurationSnapshot::Enclosure& e = c.enclosure;
    in.height = e.height;
    in.width = e.width;
    in.depth = e.depth;
    in.depthFull = e.depthFull;
    in.kind = sheet.kind;
    in.library = sheet.library;
    in.blockCode = sheet.blockCode;

    in.mountingPlate = c.options.mountingPlate;
    in.mountingPlateCode = e.mountingPlate.trimmed();
    // The plate fills the inside of the body less 5 mm all round, as the plate library draws it.
    const long double wall = std::max(2.0, (e.width - e.internalWidth) / 2);
    in.mountingPlateWidth = std::max<long double>(0, e.width - 2 * wall - 10);
    in.mountingPlateHeight = std::max<long double>(0, e.height - 2 * wall - 10);

    in.continuityPlate = c.options.continuityPlate;
    // When the function gives no column, the plate fields keep their defaults.
    if (const char* column = vocab::continuityPlateColumn(in.continuityPlate)) {
        const QString name = QLatin1String(column);
        // The column name picks the plate code: "VC_OFFSHORE_PLATE" picks the first code, and any
        // other name picks by its last character, so a name ending in 3 reads continuityPlates[2].
        in.plateColumn = name == QLatin1String("VC_OFFSHORE_PLATE") ? 1 : name.right(1).toInt();
        const QString code = e.continuityPlates[size_t(in.plateColumn - 1)].trimmed();
        // TComposerCoords is built around an earth bolt record; an empty one is enough here, since
        // only its offshore plate lookup is used.
        TEarthBoltRecord noBolt;
        TComposerCoords coords(noBolt);
        coords.GetOffshorePlate(code, offshorePlateLookup(dm));
        in.plate = coords.offshorePlate();
    }

    // This check works on what has been gathered up to this point. When it declines, the database
    // query and the hole scan are skipped.
    if (!additionalSheetWanted(in))
        return in;
    // The bands along the sides' bottom edges, which the read model does not carry.
    if (e.present) {
        // value(side) depends on the column order in this SELECT: A, B, C, D map to sides 0 to 3.
        // When the id has no row, the bands keep their defaults.
        const QList<QSqlRecord> rows =
            dm.records(QStringLiteral("SELECT A_PRITUPLENIE, B_PRITUPLENIE, C_PRITUPLENIE, D_PRITUPLENIE "
                                      "FROM KOROBKI WHERE N_ID = :ID"),
                       {{QStringLiteral("ID"), e.id}});
        if (!rows.isEmpty())
            for (int side = 0; side < 4; ++side)
                in.chamfer[size_t(side)] = rows.first().value(side).toDouble();
    }
    if (inputs.placedGlands) {
        // A gland's side text must equal one of these names once trimmed. With no match, find
        // returns the end, giving index 4, and the gland is skipped.
        static const QString sides[4] = {QStringLiteral("Side A"), QStringLiteral("Side B"),
                                         QStringLiteral("Side C"), QStringLiteral("Side D")};
        // Slots are read from 1 to kSlots inclusive. A slot with no positive radius adds no hole.
        for (int slot = 1; slot <= TArrayTemplate::kSlots; ++slot) {
            const TCGland& g = (*inputs.placedGlands)[slot];
            if (g.nRadius <= 0)
                continue;
            const int side =
                int(std::find(std::begin(sides), std::end(sides), g.strSide.trimmed()) - std::begin(sides));
            if (side >= 4)
                continue;
            // The hole takes the entry's thread; without a thread diameter in the catalogue, the
            // entry's nominal size.
            const double diameter = g.nThreadDiameter > 0 ? g.nThreadDiameter : g.nSize;
            // Written as a negation, this test also drops a NaN diameter.
            if (!(diameter > 0))
                continue;
            in.holes << AdditionalSheetInput::Hole{side, g.nX, g.nY, diameter, g.strEntry};
        }
    }
    return in;
}

} // namespace boxcraft
