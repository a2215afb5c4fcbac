#pragma once

#include <QString>
#include <QUrl>

namespace boxcraft::updater {

// The progress bar counts units of 100,000 bytes, rounded to the nearest unit with halves to
// even (250,000 bytes are 2 units, 350,000 are 4). An unknown count (negative) is 0 units.
inline constexpr qint64 kBytesPerProgressUnit = 100000;
int progressUnits(qint64 bytes);

// The package's name comes from the server and becomes a path beside the program's folder, so
// only a plain file name is taken: not empty, at most 255 bytes in UTF-8 (the longest name a
// Linux file system keeps), no folder separator of either kind, no "..", no leading dot (no
// hidden file, no "." or ".."), and no control or invisible formatting character (a line break
// or a right-to-left override would disguise the name the user is shown).
bool isPlainFileName(const QString& name);

// A flag in the diagnostic log: true is "-1" and false "0", as the Windows program wrote them.
QString flagText(bool flag);

// The address of a resource below the update server's base ("PM/version"); a name taken from the
// server is one path segment, percent-encoded, so that "?" or "#" in it cannot change the address.
QUrl resourceAddress(const QUrl& base, const QString& relativePath);
QUrl packageAddress(const QUrl& base, const QString& fileName);

} // namespace boxcraft::updater
