/*
 * Fills a TPassportExportData from a ConfigurationSnapshot and PassportSources through its
 * setters. The template follows the product kind, rated values are written as plain numbers, the
 * marking is computed, sizes are cut to whole millimetres and the bill's lines are numbered from
 * 1.
 */
#include "documents/PassportContents.h"

#include "configuration/ConfigurationSnapshot.h"
#include "enclosure/ExMarking.h"

#include <QDir>
#include <QLocale>

#include <cmath>

namespace boxcraft {

namespace {

// The rated values as the general number format writes them: the locale's decimal separator,
// no grouping, no trailing zeros.
QString generalNumber(double value)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // With 'g' and 15 significant digits, 2.5 gives "2,5" under a locale with a decimal comma, and
    // 1000 gives "1000" with no group separator.
    return locale.toString(value, 'g', 15);
}

// Whole millimetres: the fraction is dropped, not rounded.
int truncated(double value)
{
    // For example, 149.9 gives 149 and -0.5 gives 0.
    return int(std::trunc(value));
}

} // namespace

QString passportTemplateName(bool controlStation)
{
    return controlStation ? QStringLiteral("CS_template.docx") : QStringLiteral("JB_template.docx");
}

void fillPassport(TPassportExportData& p, const ConfigurationSnapshot& s, const PassportSources& sources)
{
    const GeneralParameters& g = s.general;
    p.SetTemplateFile(QDir(sources.templatesFolder).filePath(passportTemplateName(s.controlStation)));
    p.SetIsControlStation(s.controlStation);
    p.SetBoxType(s.enclosure.listedName);
    p.SetsEnclosureCode(s.enclosure.listedName);
    p.SetProductionDate(sources.fields.productionDate);
    p.SetSerialNumbers(sources.fields.serialNumbers);
    // The documents' marking is computed on a copy: a passport changes nothing of the configuration.
    ExMarkingFields fields = g.marking;
    p.SetMarking(exmarking::GetExMarking(ExMarkingInputs::of(g, s.controlStation), g.trts, g.atex, fields));
    p.SetIngressProtection(g.ipClass.text());
    p.SetTemperatureRange(g.tempDown.text() + QStringLiteral("..") + g.tempUp.text());
    p.SetVoltage(generalNumber(s.minimumVoltage()));
    p.SetCurrent(generalNumber(s.enclosure.maxCurrent));
    p.SetCrossSection(generalNumber(s.largestSection()));
    p.SetQuantity(sources.fields.quantity);
    p.SetOrder(sources.fields.order);
    p.SetWeight(sources.fields.weight);
    p.SetBoxDescription(sources.fields.boxDescription);
    // Material index 3 gives "P", 4 gives "A" and any other index gives "S". descriptionParagraphs
    // keeps the entries whose key holds this letter.
    p.SetBoxLineType(g.material.index == 3   ? QStringLiteral("P")
                     : g.material.index == 4 ? QStringLiteral("A")
                                             : QStringLiteral("S"));
    p.SetSizes(truncated(s.enclosure.height), truncated(s.enclosure.width), truncated(s.enclosure.depthFull));
    p.SetArticle(sources.fields.article);
    p.SetCertificate(sources.certificate);
    // Empties the component list first, so a reused passport keeps no earlier lines; each
    // SetPassportComponent below then adds one.
    p.SetPassportComponentsCount(0);
    int item = 0;
    for (const PassportComponentLine& line : sources.components) {
        ++item;
        // Counts are rounded to the nearest whole number, halves away from zero: 2.5 gives "3".
        p.SetPassportComponent(item, QString::number(item), line.name, line.nameRussian,
                               QString::number(std::llround(line.count)), QStringLiteral("pcs"),
                               QStringLiteral("шт"));
    }
}

} // namespace boxcraft
