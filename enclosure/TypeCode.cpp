/*
 * Assembles the product type code as sections in a fixed order: Ex prefix, temperature classes and
 * range, enclosure name, terminals and flanges, glands, busbars, control elements, option flags,
 * tag plates, paint, type plate and client code. Terminal and gland rows whose count is 0 or less
 * are left out of the code and collected in rowsToDelete. typeCodeInputs copies the configuration
 * snapshot into the flat inputs, skipping gland rows never filled and treating a busbar id of 0 as
 * not chosen.
 */
#include "enclosure/TypeCode.h"

#include "configuration/ConfigurationSnapshot.h"
#include "enclosure/EnclosureFilter.h"

#include <QStringList>

namespace boxcraft {

namespace {

// Uses 15 significant digits with no trailing zeros: 2.0 gives "2", 2.5 gives "2.5".
QString number(double value)
{
    return QString::number(value, 'g', 15);
}

// "Side C" gives "C". Any text not in the list gives an empty string, so that gland's last group
// reads "()".
QString sideLetter(const QString& side)
{
    static const QStringList sides = {QStringLiteral("Side A"), QStringLiteral("Side B"),
                                      QStringLiteral("Side C"), QStringLiteral("Side D")};
    const int i = int(sides.indexOf(side));
    return i < 0 ? QString() : QString(QChar(u'A' + i));
}

} // namespace

TypeCode GenerateCode(const TypeCodeInputs& in)
{
    TypeCode out;
    QString& code = out.code;

    // An Ex type text not listed adds no prefix, and the code then starts with "-T6".
    if (in.exType == QLatin1String("Ex e"))
        code += QStringLiteral("RE");
    else if (in.exType == QLatin1String("Ex i"))
        code += QStringLiteral("RI");
    else if (in.exType == QLatin1String("Ex e i"))
        code += QStringLiteral("REI");
    else if (in.exType == QLatin1String("Ex ed"))
        code += QStringLiteral("RD");

    // T6 is always present. T5 follows when the upper temperature is above 40, except for "Ex i".
    // Example: "Ex e" with "-20" and "60" gives "RE-T6-T5(-20C;60C)-". Text that is not a number
    // converts to 0, so no T5 is added.
    code += QStringLiteral("-T6");
    if (in.upperTemperature.toInt() > 40 && in.exType != QLatin1String("Ex i"))
        code += QStringLiteral("-T5");
    code += QLatin1Char('(') + in.lowerTemperature + QStringLiteral("C;") + in.upperTemperature +
            QStringLiteral("C)-");

    code += in.enclosureName;

    // Example: two rows with counts 4 and 0. The first adds "4(name)" and the second row's id goes
    // to rowsToDelete.
    QStringList terminals;
    for (const TypeCodeInputs::Counted& t : in.terminals) {
        if (t.count > 0)
            terminals << number(t.count) + QLatin1Char('(') + t.name + QLatin1Char(')');
        else
            out.rowsToDelete << t.id;
    }
    // The flanges go inside the terminals' parenthesis only when a terminal is counted. Terminals
    // "4(X)" with flanges "2" give "(4(X)2FL-)". With no terminals, "2FL-" follows the enclosure
    // name bare.
    if (!terminals.isEmpty())
        code += QLatin1Char('(') + terminals.join(QLatin1Char('-'));
    if (in.flangesVisible)
        code += in.flanges + QStringLiteral("FL-");
    if (!terminals.isEmpty())
        code += QLatin1Char(')');

    // Example: count 2, code "M20", locknut set and side "Side B" give "-2(M20)(LN)(B)".
    for (const TypeCodeInputs::Gland& g : in.glands) {
        if (g.count <= 0) {
            out.rowsToDelete << g.id;
            continue;
        }
        code += QLatin1Char('-') + number(g.count) + QLatin1Char('(') + g.vexoCode + QLatin1Char(')');
        if (g.locknut)
            code += QStringLiteral("(LN)");
        if (g.earthTag)
            code += QStringLiteral("(ET)");
        code += QLatin1Char('(') + sideLetter(g.side) + QLatin1Char(')');
    }

    // Index i pairs with busbars[i], so these prefixes must keep the order PE A, screen A, and so
    // on.
    static const char* const busPrefixes[8] = {"-BusA(", "-ScrA(", "-BusB(", "-ScrB(",
                                               "-BusC(", "-ScrC(", "-BusD(", "-ScrD("};
    for (size_t i = 0; i < 8; ++i) {
        const TypeCodeInputs::Busbar& b = in.busbars[i];
        if (b.chosen)
            code += QLatin1String(busPrefixes[i]) + QString::number(b.busId) + QStringLiteral(")(") +
                    QString::number(b.terminalCount) + QLatin1Char(')');
    }

    for (const TypeCodeInputs::ControlElement& ce : in.controlElements)
        code += QStringLiteral("-(") + number(ce.sum) + QLatin1Char('-') + ce.vexoCode + QLatin1Char(')');

    if (in.mountingPlate)
        code += QStringLiteral("-(MPLATE)");
    // Values outside 1 to 8 leave no continuity plate section.
    if (in.continuityPlate >= 1 && in.continuityPlate <= 8)
        code += QStringLiteral("-(CPLATE") + QString::number(in.continuityPlate) + QLatin1Char(')');
    if (in.externalBrackets)
        code += QStringLiteral("-(EMR)");
    if (in.sealableLidScrew)
        code += QStringLiteral("-(LS)");
    if (in.externalHinge)
        code += QStringLiteral("-(EHINGE)");

    for (size_t i = 0; i < 2; ++i) {
        const TypeCodeInputs::TagPlate& t = in.tagPlates[i];
        if (!t.checked)
            continue;
        // Tag numbers are 1-based. The six fields are always joined by ';', so an empty field
        // stays as an empty slot.
        code +=
            QStringLiteral("-(TAG") + QString::number(i + 1) + QLatin1Char(';') +
            QStringList{t.height, t.width, t.material, t.fixing, t.colours, t.text}.join(QLatin1Char(';')) +
            QLatin1Char(')');
    }
    if (!in.paintColour.isEmpty())
        code += QStringLiteral("-(") + in.paintColour + QLatin1Char(')');
    if (in.stainlessTypePlate)
        code += QStringLiteral("-(TPSS)");
    if (!in.clientCode.isEmpty())
        code += QStringLiteral("-(") + in.clientCode + QLatin1Char(')');
    return out;
}

TypeCodeInputs typeCodeInputs(const ConfigurationSnapshot& s)
{
    const GeneralParameters& g = s.general;
    const EnclosureOptions& o = s.options;
    TypeCodeInputs in;
    in.exType = g.exType.text();
    in.lowerTemperature = g.tempDown.text();
    in.upperTemperature = g.tempUp.text();
    // When the enclosure is not shown or not present, the name stays empty and the terminals
    // follow the "-" directly.
    if (s.enclosureShown && s.enclosure.present)
        in.enclosureName = enclosurefilter::codeName(s.enclosure.listedName);
    for (const ConfigurationSnapshot::Row& t : s.terminals)
        in.terminals.push_back({t.id, t.count, t.name});
    in.flangesVisible = o.flangesVisible;
    in.flanges = o.flanges.text();
    for (const ConfigurationSnapshot::Row& r : s.glands) {
        // A row appended and never given a gland is not part of the product yet.
        if (r.itemId == 0 && r.code.isEmpty())
            continue;
        // By field order, flag1 becomes locknut, flag3 becomes earthTag and text becomes the side.
        in.glands.push_back({r.id, r.count, r.code, r.flag1, r.flag3, r.text});
    }
    for (size_t i = 0; i < 8; ++i) {
        const ConfigurationSnapshot::Busbar& b = s.busbars[i];
        // A busId of 0 marks the busbar as not chosen.
        in.busbars[i] = {b.busId != 0, b.busId, b.terminalCount};
    }
    for (const ConfigurationSnapshot::ElementTotal& e : s.controlElementTotals)
        in.controlElements.push_back({e.sum, e.code});
    in.mountingPlate = o.mountingPlate;
    in.continuityPlate = o.continuityPlate;
    in.externalBrackets = o.externalBrackets;
    in.sealableLidScrew = o.sealableLidScrew;
    in.externalHinge = o.externalHinge;
    for (size_t i = 0; i < 2; ++i) {
        const TagPlate& t = o.tagPlates[i];
        // A height or width of 0 becomes empty text rather than "0".
        in.tagPlates[i] = {t.checked,
                           t.height ? QString::number(t.height) : QString(),
                           t.width ? QString::number(t.width) : QString(),
                           t.material.text(),
                           t.fixing.text(),
                           t.colours.text(),
                           t.text};
    }
    in.paintColour = o.paintColour;
    // Only index 1 of the type plate material sets the stainless flag.
    in.stainlessTypePlate = o.typePlateMaterial.index == 1;
    in.clientCode = s.registration.clientCode;
    return in;
}

} // namespace boxcraft
