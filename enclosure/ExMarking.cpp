/*
 * Builds the Ex marking texts for the enclosure page and for the certificates from one set of
 * inputs. Three helpers give the gas prefix for TR TS, ATEX and IEC: "ia" when the Ex type item is
 * not the first, else "ed" for a control station, else "e". A temperature-class rule then appends
 * T6 or T5. FilterForVTip fills the page fields, dust markings included. GetExMarking rewrites
 * only the gas fields by the documents' rule and joins the texts the certificates ask for.
 */
#include "enclosure/ExMarking.h"

namespace boxcraft::exmarking {

namespace {

const QString kExE = QStringLiteral("Ex e");
const QString kExI = QStringLiteral("Ex i");
const QString kExEI = QStringLiteral("Ex e i");
const QString kExEd = QStringLiteral("Ex ed");

// A nonzero exTypeIndex wins over controlStation. The trailing space lets the temperature class be
// appended directly.
QString trtsGasStart(const ExMarkingInputs& in)
{
    if (in.exTypeIndex != 0)
        return QStringLiteral("1Ex ia IIC ");
    if (in.controlStation)
        return QStringLiteral("1Ex ed IIC ");
    return QStringLiteral("1Ex e IIC ");
}

QString atexGasStart(const ExMarkingInputs& in)
{
    QString text = QStringLiteral("Ex II 2 G ");
    if (in.exTypeIndex != 0)
        text += QStringLiteral("Ex ia IIC ");
    else if (in.controlStation)
        text += QStringLiteral("Ex ed IIC ");
    else
        text += QStringLiteral("Ex e IIC ");
    return text;
}

QString iecGas(const ExMarkingInputs& in)
{
    if (in.exTypeIndex != 0)
        return QStringLiteral("Ex ia II");
    if (in.controlStation)
        return QStringLiteral("Ex ed II");
    return QStringLiteral("Ex e II");
}

} // namespace

// Worked cases: "Ex e" at 45 gives 6 and at 60 gives 5. "Ex i" at 75 gives 6. "Ex e i" and "Ex ed"
// give 6 at any temperature. Any other text gives 5.
int pageClass(const QString& exType, int upperTemperature)
{
    if ((exType == kExE && upperTemperature <= 45) || (exType == kExI && upperTemperature <= 75) ||
        exType == kExEI || exType == kExEd)
        return 6;
    return 5;
}

// Same as pageClass except that "Ex e i" matches no branch, so it always gets 5 here.
int documentClass(const QString& exType, int upperTemperature)
{
    if ((exType == kExE && upperTemperature <= 45) || (exType == kExI && upperTemperature <= 75) ||
        exType == kExEd)
        return 6;
    return 5;
}

ExMarkingFields FilterForVTip(const ExMarkingInputs& in)
{
    ExMarkingFields f;
    // The mixed type skips the helpers and has its own TR TS and ATEX prefixes; its IEC text still
    // comes from iecGas.
    const bool mixed = in.exType == kExEI;
    const bool class6 = pageClass(in.exType, in.upperTemperature) == 6;

    f.edTRTS = mixed ? QStringLiteral("1Ex e ia IIC ") : trtsGasStart(in);
    f.edCertificate_DustTRTS = QStringLiteral("Ex tb IIIC");
    f.edTRTS += class6 ? QStringLiteral("T6 Gb X") : QStringLiteral("T5 Gb X");
    // Example: class 6 and ipClass "IP66" give "Ex tb IIIC T85°C Db IP66X".
    f.edCertificate_DustTRTS += (class6 ? QStringLiteral(" T85°C Db ") : QStringLiteral(" T100°C Db ")) +
                                in.ipClass + QLatin1Char('X');

    f.edATEX = mixed ? QStringLiteral("Ex e i IIC ") : atexGasStart(in);
    f.edCertificate_DustATEX = QStringLiteral("II 2G Ex tb IIIC");
    f.edATEX += class6 ? QStringLiteral("T6 Gb") : QStringLiteral("T5 Gb");
    f.edCertificate_DustATEX += class6 ? QStringLiteral(" T85°C Db") : QStringLiteral(" T100°C Db");

    f.edIEC = iecGas(in);
    return f;
}

QString GetExMarking(const ExMarkingInputs& in, bool trts, bool atex, ExMarkingFields& fields)
{
    // The documents' rule is used here, so "Ex e i" gets T5 in the fields this rewrites.
    const bool class6 = documentClass(in.exType, in.upperTemperature) == 6;
    fields.edTRTS = trtsGasStart(in) + (class6 ? QStringLiteral("T6 Gb X") : QStringLiteral("T5 Gb X"));
    fields.edATEX = atexGasStart(in) + (class6 ? QStringLiteral("T6 Gb") : QStringLiteral("T5 Gb"));
    fields.edIEC = iecGas(in);

    QString result;
    if (trts)
        result = fields.edTRTS;
    // The separator is added only when both texts are asked for. With neither, the result is
    // empty, but the three fields are still rewritten.
    if (atex) {
        if (!result.isEmpty())
            result += QStringLiteral("  /  ");
        result += fields.edATEX;
    }
    return result;
}

} // namespace boxcraft::exmarking
