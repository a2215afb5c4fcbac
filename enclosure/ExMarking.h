#pragma once

#include "configuration/GeneralParameters.h"

#include <QString>

namespace boxcraft {

// What the marking depends on.
struct ExMarkingInputs
{
    int exTypeIndex = 0; // item of the Ex type list; 0 is the first ("Ex e" or "Ex ed")
    QString exType;      // its text
    int upperTemperature = 60;
    QString ipClass = QStringLiteral("IP66");
    bool controlStation = false;

    // What the general parameters say of a box of that kind.
    static ExMarkingInputs of(const GeneralParameters& g, bool controlStation)
    {
        ExMarkingInputs in;
        in.exTypeIndex = g.exType.index;
        in.exType = g.exType.text();
        in.upperTemperature = g.tempUp.text().toInt();
        in.ipClass = g.ipClass.text();
        in.controlStation = controlStation;
        return in;
    }
};

namespace exmarking {

// Temperature class (6 or 5). The page rule counts "Ex e i" as class 6; the documents' rule does
// not: a document must never claim a class the combination does not reach.
int pageClass(const QString& exType, int upperTemperature);
int documentClass(const QString& exType, int upperTemperature);

// All five page fields.
ExMarkingFields FilterForVTip(const ExMarkingInputs& in);

// Rewrites the three gas fields by the documents' rule and returns the combined gas marking for
// the documents: the TR TS text, the ATEX text, or both joined by "  /  ", as the certificates
// ask; empty when neither is asked for.
QString GetExMarking(const ExMarkingInputs& in, bool trts, bool atex, ExMarkingFields& fields);

} // namespace exmarking
} // namespace boxcraft
