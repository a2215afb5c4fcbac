#pragma once

#include <QString>

namespace boxcraft {

// A name made fit for a block or shape name: blanks, commas, hyphens, full stops, slashes and
// backslashes are taken out.
inline QString DeleteSymbolsFromTemplate(QString name)
{
    for (const QChar c : {u' ', u',', u'-', u'.', u'/', u'\\'})
        name.remove(c);
    return name;
}

} // namespace boxcraft
