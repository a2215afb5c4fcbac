#include "thermal/HeatVerdict.h"

#include <cmath>

namespace boxcraft::heat {

QString watts(double value, const QString& unit)
{
    return QString::number(value, 'f', 1) + u' ' + unit;
}

QString percent(double utilisation)
{
    if (!std::isfinite(utilisation))
        return QStringLiteral("∞");
    return QString::number(std::lround(utilisation * 100)) + QStringLiteral(" %");
}

QString verdict(const Result& r, const VerdictWords& words)
{
    const QString required = className(r.required);
    const QString ambient = QString::number(r.ambient);
    const ClassResult& need = r.classes[size_t(r.required)];
    // The first reason that decides, in this order: no enclosure, a terminal beyond its rating,
    // missing figures, an ambient at the class's limit, then the power itself.
    if (!r.enclosurePresent)
        return words.noEnclosure;
    if (r.overRated > 0)
        return QString(words.overRated).arg(required).arg(r.overRated);
    if (r.missingData > 0)
        return QString(words.missingData).arg(required).arg(r.missingData);
    if (!r.enclosureHasFigures)
        return QString(words.noFigures).arg(required);
    if (r.ambient >= limitTemperature(r.required))
        return QString(words.ambientAbove)
            .arg(required, ambient, QString::number(limitTemperature(r.required)));
    return QString(r.requiredHolds ? words.holds : words.fails)
        .arg(required, watts(need.loss, words.watt), percent(need.utilisation),
             watts(need.allowed, words.watt), ambient);
}

} // namespace boxcraft::heat
