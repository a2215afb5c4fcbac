#pragma once

#include "configuration/HeatInputs.h"
#include "configuration/XmlNodes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class QIODevice;

namespace boxcraft {

// The configuration file (".cfg"): an XML document with the root "Configurator", the settings of
// the pages under "TitleData" and a copy of every working-set row under "DetailData". This is the
// file format alone; reading a configuration into the program and out of it is the composition
// root's (app/ConfigurationFiles).
namespace cfgfile {

inline const QString kRoot = QStringLiteral("Configurator");
inline const QString kParameters = QStringLiteral("Parameters");
inline const QString kVersion = QStringLiteral("Version");
inline const QString kTitleData = QStringLiteral("TitleData");
inline const QString kDetailData = QStringLiteral("DetailData");
inline const QString kDetailCount = QStringLiteral("DetailCount");
inline const QString kItem = QStringLiteral("Item");
// The heat check's inputs, after the rows: one "Circuit" element each. Readers of the format that
// know nothing of it skip it.
inline const QString kHeatData = QStringLiteral("HeatData");
inline const QString kCircuit = QStringLiteral("Circuit");
// Written always, never checked when reading.
inline const QString kVersionText = QStringLiteral("v 2.40.10.2.62");
// The legend name of a row: written for other programs to read, never read back.
inline const QString kLegendName = QStringLiteral("VC_NAME_FULL");

// How a value is written: a choice is the index of the selected item (-1 for none).
enum class Form { Integer, Choice, Flag, Real, Text, Date };

struct Field
{
    QString name;
    Form form;
};

// The settings in the order they are written and applied.
const QList<Field>& titleFields();
// The children of an "ItemK" element in the order they are written.
const QList<Field>& itemFields();
const Field* titleField(const QString& name);
const Field* itemField(const QString& name);

// "Item" + the 1-based row number; 0 for any other name (also "Item01" or "Item0").
qint64 itemNumber(const QString& elementName);

} // namespace cfgfile

// One working-set row of a file: its "ItemK" number and the value of every column whose element
// is present and converts, by column name. Integers are int, flags int 0 or 1, reals double,
// texts QString.
struct ConfigurationRow
{
    qint64 number = 0;
    QVariantMap values;

    // The same row whatever number it was written under: a saved file numbers its rows anew.
    bool operator==(const ConfigurationRow& o) const { return values == o.values; }
};

// A configuration as the file holds it, before anything of it reaches the program.
struct ConfigurationData
{
    // Every setting whose element is present and converts: int for integers and choices, bool
    // for flags, double for reals, QString for texts, QDate for dates.
    QHash<QString, QVariant> title;
    // "DetailCount", 0 when absent or not a number.
    int detailCount = 0;
    // The rows to load, in "ItemK" order: those present with K from 1 to DetailCount, each with a
    // usable row id (a whole number above 0 that no earlier row has) and an item type.
    QList<ConfigurationRow> rows;
    // The heat check's inputs; `heatPresent` when the file has a "HeatData" element.
    HeatInputs heat;
    bool heatPresent = false;
    // Every element that is not applied, and why; in file order.
    QStringList skipped;

    bool operator==(const ConfigurationData& o) const
    {
        return title == o.title && detailCount == o.detailCount && rows == o.rows && heat == o.heat &&
               heatPresent == o.heatPresent;
    }
};

// Why a file cannot be loaded at all. The open configuration stays as it was in every case.
enum class ConfigurationRefusal {
    None,
    Unreadable,       // the file could not be opened or read
    NotXml,           // not well-formed XML, or past the limits (size, depth, elements, a DTD)
    NotConfiguration, // well-formed, but no "Configurator" with "Parameters" and "TitleData"
    TooManyRows,
};

struct ConfigurationRead
{
    ConfigurationRefusal refusal = ConfigurationRefusal::Unreadable;
    // Why, for the user; with the line and column where the reader stopped when it got that far.
    QString error;
    qint64 line = 0;
    qint64 column = 0;
    ConfigurationData data;

    bool ok() const { return refusal == ConfigurationRefusal::None; }
};

struct ConfigurationLimits
{
    XmlReadLimits xml;
    // Working sets hold tens to a few hundred rows; a file with thousands is not a configuration.
    int maxRows = 5000;
};

// Reads a whole configuration: the document, every setting and row converted, nothing applied.
ConfigurationRead readConfiguration(const QByteArray& bytes, const ConfigurationLimits& limits = {});
ConfigurationRead readConfiguration(QIODevice& in, const ConfigurationLimits& limits = {});
ConfigurationRead readConfigurationFile(const QString& path, const ConfigurationLimits& limits = {});

// The document of a configuration: the settings present in `data.title` in table order, then
// "DetailCount" (the number of rows) and the rows as "Item1".."ItemN" with every column in table
// order (a missing column written as 0, "False" or empty; the count rounded to a whole number,
// halves to even), then "HeatData" with every heat entry that holds a value (none: no element, so
// a configuration without heat inputs is written as before). Reals use `decimalPoint`.
XmlNode configurationDocument(const ConfigurationData& data,
                              QChar decimalPoint = xmltext::userDecimalPoint());
bool writeConfiguration(const ConfigurationData& data, QIODevice& out,
                        QChar decimalPoint = xmltext::userDecimalPoint());
// Writes beside the file and renames over it only when everything was written, so a crash or a
// full disk never leaves a half-written or empty configuration. `error` says why it failed.
bool saveConfigurationFile(const QString& path, const ConfigurationData& data, QString* error,
                           QChar decimalPoint = xmltext::userDecimalPoint());

} // namespace boxcraft
