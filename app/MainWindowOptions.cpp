/*
 * Reads and writes the main window's side-panel options. The shared IniFile holds panel visibility
 * and widths in section "Options", and the per-user UserSettingsStore holds widths and window
 * geometry in section "MainWindow". A caller reads the shared file with read() first and then
 * calls readUserWidths(). Each user width falls back to the value already in the struct, so a user
 * with no stored width keeps the shared one. Widths outside 0..10000 are not used: from the file
 * they become 100, and from the user store they keep the current value.
 */
#include "app/MainWindowOptions.h"

#include "common/IniFile.h"
#include "common/UserSettingsStore.h"

namespace boxcraft {

namespace {
const QString kOptions = QStringLiteral("Options");
const QString kUserSection = QStringLiteral("MainWindow");
const QString kSpecificationWidth = QStringLiteral("PanelSpecificationWidth");
const QString kPmWidth = QStringLiteral("PanelPMWidth");
const QString kGeometry = QStringLiteral("Geometry");

// Both bounds are inclusive: 0 and 10000 pass, while -1 and 10001 do not.
bool plausibleWidth(int w)
{
    return w >= 0 && w <= 10000;
}

// A width that does not parse, or that no screen could show, falls back to the default.
int readWidth(const IniFile& file, const QString& key)
{
    // The same 100 is the default handed to readInteger and the fallback for a value out of range,
    // so a stored 20000 also reads as 100.
    const int w = file.readInteger(kOptions, key, 100);
    return plausibleWidth(w) ? w : 100;
}

// A stored width of the user, or `fallback` when there is none that a screen could show.
int readUserWidth(const UserSettingsStore& store, const QString& key, int fallback)
{
    bool ok = false;
    // The text is trimmed before toInt, so " 250 " reads as 250. A blank or non-numeric value
    // leaves ok false, and zero is refused here even though plausibleWidth would accept it.
    const int w = store.readString(kUserSection, key, QString()).trimmed().toInt(&ok);
    return (ok && w > 0 && plausibleWidth(w)) ? w : fallback;
}
} // namespace

void MainWindowOptions::readUserWidths(const UserSettingsStore& store)
{
    specificationPanelWidth = readUserWidth(store, kSpecificationWidth, specificationPanelWidth);
    pmPanelWidth = readUserWidth(store, kPmWidth, pmPanelWidth);
}

bool MainWindowOptions::writeUserWidths(UserSettingsStore& store) const
{
    // Each result is held before the conjunction, so the second width is written even when the
    // first write fails.
    const bool a =
        store.writeString(kUserSection, kSpecificationWidth, QString::number(specificationPanelWidth));
    const bool b = store.writeString(kUserSection, kPmWidth, QString::number(pmPanelWidth));
    return a && b;
}

QByteArray MainWindowOptions::readGeometry(const UserSettingsStore& store)
{
    // The geometry is kept as Base64 text so the binary bytes fit a string store. An absent key
    // gives an empty string, which decodes to an empty array.
    return QByteArray::fromBase64(store.readString(kUserSection, kGeometry, QString()).toLatin1());
}

bool MainWindowOptions::writeGeometry(UserSettingsStore& store, const QByteArray& geometry)
{
    return store.writeString(kUserSection, kGeometry, QString::fromLatin1(geometry.toBase64()));
}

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
    // The four values go into the document loaded from the file, and save() writes that document
    // back in one step.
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
