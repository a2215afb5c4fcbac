#pragma once

#include "common/PointExtended.h"

#include <QString>

namespace boxcraft {

// One draw object: the unit the drawing program draws. Coordinates and lengths are millimetres
// of the drawing space, Y growing upwards; angles are radians.
struct TRecDrawObject
{
    int nId = 0; // below 1: never sent; a store slot with nId <= 0 is free
    int nType = 0;
    QString sTemplate;     // block name inside the block library
    QString sTemplateFile; // block library file name
    QString sName;         // object name; the text itself for texts (kind 400)
    int nCount = 0;        // count; alignment code for texts
    int nColor = 0;
    long double nHeight = 0;
    long double nWidth = 0;
    TPointExtended cPoint; // insertion point
    long double nAngle = 0;
    long double nScale = 0;
    bool bPlaceAtLegend = false;
    int nParentId = 0;
    bool bPlaced = false; // local mark: the store sweep skips it; never transmitted
    TPointExtended cPoint1;
    bool bValue1 = false;
    bool bValue2 = false;
    bool bValue3 = false;
    bool bValue4 = false;
    double nOffset = 0;
    QString strMark;
    double nValue1 = 0;
    double nValue2 = 0;
    int nItemId = 0;
    int nOwnerId = 0;
    QString strValue[15]; // strValue1 … strValue15 are strValue[0] … strValue[14]
    int nGroupNo = 0;     // never transmitted

    QString& strValue1() { return strValue[0]; }
    const QString& strValue1() const { return strValue[0]; }

    friend bool operator==(const TRecDrawObject&, const TRecDrawObject&) = default;
};

// Clears a record for reuse. It keeps bPlaceAtLegend, bValue1 … bValue4, nValue1, nValue2,
// nItemId and nOwnerId from the previous use, and leaves nScale at 0: code that creates an object
// sets what its kind needs.
void ResetDrawObject(TRecDrawObject& record);

// Number of "|"-separated fields of a draw-object text.
inline constexpr int kDrawObjectFieldCount = 43;

// The draw-object text: 43 fields joined by "|" (lead number, then the record without bPlaced
// and nGroupNo). Floats are written with four decimals, at most ten significant digits and "_" as
// the decimal separator, independently of any locale. Strings go verbatim: a "|" inside one
// cannot be represented and shifts the fields after it.
QString DrawObjectToText(const TRecDrawObject& record, int leadNumber = 0);
// The same, as the UTF-8 bytes that travel on the link.
QByteArray DrawObjectToUtf8(const TRecDrawObject& record, int leadNumber = 0);

// One float as the draw-object text writes it: 0 → "0_0000", 12.34567 → "12_3457".
QString DrawFloatToText(long double value);

struct DrawObjectParse
{
    int leadNumber = 0;
    TRecDrawObject record;
    // 0 when every field was read; otherwise the 1-based number of the first field that is not
    // a number. That field and all after it keep their reset values.
    int error = 0;
};

// The inverse of DrawObjectToText. Reads defensively: any text of any length gives a record,
// never more than 43 fields are consumed, and a field that is not a number stops the reading.
DrawObjectParse TextToDrawObject(const QString& text);
DrawObjectParse TextToDrawObject(QByteArrayView utf8);

// Four integers joined by "|" (window geometry).
QString FourIntsToText(int a, int b, int c, int d);

// The block library a kind of object is drawn from; ownFile is used by the kinds that name
// their own library (21 to 24).
QString BlockLibraryForType(int nType, const QString& ownFile = QString());

// The block code of an enclosure: its catalogue name without blanks, commas, hyphens, full stops,
// slashes and backslashes; a leading 35 or 36 becomes 34; then a leading 1 becomes 0. The
// enclosure's blocks are "box_" + code + "_cover", "_sideA", "_sideC", "_FLANGE", and "box_" + code.
QString EnclosureBlockCode(const QString& catalogueName);

} // namespace boxcraft
