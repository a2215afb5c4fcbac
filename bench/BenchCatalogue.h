#pragma once

// What every benchmark over a catalogue does first: a private copy to write in, and the data
// module connected to it.
#include "data/TDM.h"

#include <QFile>
#include <QTemporaryDir>

namespace boxcraft::bench {

// The catalogue measured against: BOXCRAFT_BENCH_CATALOGUE when set, else `fallback`.
inline QString catalogueSource(const QString& fallback)
{
    return qEnvironmentVariableIsSet("BOXCRAFT_BENCH_CATALOGUE")
               ? qEnvironmentVariable("BOXCRAFT_BENCH_CATALOGUE")
               : fallback;
}

// Copies `source` into `dir` as VEXO2.FDB and connects `dm` to the copy; a benchmark without its
// catalogue cannot run, so any failure stops it.
inline void connectCopy(TDM& dm, const QTemporaryDir& dir, const QString& source)
{
    const QString path = dir.filePath(QStringLiteral("VEXO2.FDB"));
    if (!QFile::copy(source, path))
        qFatal("cannot copy the catalogue %s", qPrintable(source));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ConnectionSettings s;
    s.databasePath = path;
    if (!dm.connectCatalogue(s))
        qFatal("%s", qPrintable(dm.lastError()));
}

} // namespace boxcraft::bench
