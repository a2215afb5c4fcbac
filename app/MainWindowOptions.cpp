#include "app/MainWindowOptions.h"

#include "common/IniFile.h"

namespace boxcraft {

namespace {
const QString kOptions = QStringLiteral("Options");

// A width that does not parse, or that no screen could show, falls back to the default.
int readWidth(const IniFile& file, const QString& key)
{
    const int w = file.readInteger(kOptions, key, 100);
    return (w >= 0 && w <= 10000) ? w : 100;
}
} // namespace

MainWindowOptions MainWindowOptions::read(const IniFile& file)
{
    MainWindowOptions o;
    o.specificationPanelVisible = file.readBool(kOptions, QStringLiteral("PanelSpecificationVisible"), false);
    o.specificationPanelWidth = readWidth(file, QStringLiteral("PanelSpecificationWidth"));
    o.pmPanelVisible = file.readBool(kOptions, QStringLiteral("PanelPMVisible"), false);
    o.pmPanelWidth = readWidth(file, QStringLiteral("PanelPMWidth"));
    return o;
}

bool MainWindowOptions::write(IniFile& file) const
{
    // One document, one write: the four keys land together.
    IniDocument doc = file.load();
    doc.setValue(kOptions, QStringLiteral("PanelSpecificationVisible"),
                 specificationPanelVisible ? QStringLiteral("True") : QStringLiteral("False"));
    doc.setValue(kOptions, QStringLiteral("PanelSpecificationWidth"),
                 QString::number(specificationPanelWidth));
    doc.setValue(kOptions, QStringLiteral("PanelPMVisible"),
                 pmPanelVisible ? QStringLiteral("True") : QStringLiteral("False"));
    doc.setValue(kOptions, QStringLiteral("PanelPMWidth"), QString::number(pmPanelWidth));
    return file.save(doc);
}

QString MainWindowOptions::readVersion(const IniFile& file)
{
    return file.readString(QStringLiteral("confVersion"), QStringLiteral("Caption"));
}

} // namespace boxcraft
