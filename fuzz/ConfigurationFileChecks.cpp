/*
 * Checks that any bytes read as a configuration either are refused with a reason or round-trip
 * through writing. The expected data is the read configuration completed as a written file would
 * read back. It is then compared against documents written with both decimal separators.
 */
#include "ConfigurationFileChecks.h"

#include "configuration/ConfigurationFile.h"

namespace boxcraft::fuzz {

namespace {

// The configuration as a file written from it reads back: every column of every row present
// (empty ones as 0, False or ""), the count equal to the rows.
ConfigurationData written(ConfigurationData data)
{
    // Each item field a row lacks is added with an empty value of its form. The legend name is
    // never added.
    for (ConfigurationRow& row : data.rows)
        for (const cfgfile::Field& f : cfgfile::itemFields()) {
            if (f.name == cfgfile::kLegendName || row.values.contains(f.name))
                continue;
            row.values.insert(f.name, f.form == cfgfile::Form::Text   ? QVariant(QString())
                                      : f.form == cfgfile::Form::Real ? QVariant(0.0)
                                                                      : QVariant(0));
        }
    // The count follows the rows, and skipped elements are cleared because a written file has
    // none.
    data.detailCount = int(data.rows.size());
    data.skipped.clear();
    return data;
}

} // namespace

const char* checkConfigurationFile(QByteArrayView bytes)
{
    const ConfigurationRead read = readConfiguration(bytes.toByteArray());
    if (!read.ok())
        return read.error.isEmpty() ? "a refused file without a reason" : nullptr;
    const ConfigurationData expected = written(read.data);
    for (QChar separator : {QChar(u'.'), QChar(u',')}) {
        const QByteArray first = xmlDocumentBytes(configurationDocument(read.data, separator));
        const ConfigurationRead again = readConfiguration(first);
        if (!again.ok())
            return "a written configuration is refused";
        if (!again.data.skipped.isEmpty())
            return "a written configuration has elements that are skipped";
        if (!(again.data == expected))
            return "a written configuration reads back to another configuration";
        // Writing the read-back data must give exactly the first bytes, so the output is stable.
        if (xmlDocumentBytes(configurationDocument(again.data, separator)) != first)
            return "writing a configuration read back gives other bytes";
    }
    return nullptr;
}

} // namespace boxcraft::fuzz
