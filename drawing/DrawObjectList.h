#pragma once

#include "drawing/DrawObject.h"

#include <QList>
#include <QString>

#include <functional>

namespace boxcraft {

class BlockFieldTable;

// The texts of one title block.
struct TStampFields
{
    QString sProjectName;
    QString sDrawingName1;
    QString sDrawingName2;
    QString sTypeText1;
    QString sTypeText2;
    QString sCompanyName1;
    QString sCompanyName2;
    QString sScale;
    QString sSheet;
    QString sSheets;
    QString sDesignedName1;
    QString sDesignedName2;
    QString sInspectorName1;
    QString sInspectorName2;
    QString sApprovedName1;
    QString sApprovedName2;
    QString sDesignedDate;
    QString sInspectorDate;
    QString sApprovedDate;
    QString sDrawingNote;
    QString sSide;
};

// One object of a page, with the extents of the kinds a page's size is taken from. A kind or group
// without extents gives (0, 0).
struct TDrwObject
{
    TRecDrawObject AData;

    TPointExtended GetDimentionLineTopLeftPoint() const;
    TPointExtended GetDimentionLineBottomRightPoint() const;
    TPointExtended GetCableGlandTopLeftPoint() const;
    TPointExtended GetCableGlandBottomRightPoint() const;
    TPointExtended GetEnclosureTopLeftPoint() const;
    TPointExtended GetEnclosureBottomRightPoint() const;
};

// Sends one draw object to the drawing program (command 1) and gives its answer.
using DrawObjectSender = std::function<int(const TRecDrawObject&)>;

// The objects of one page, kept relative to the page and sent when the page is finished; with the
// page's title block.
class TarDrwObjects
{
public:
    explicit TarDrwObjects(TPointExtended startOffset = {}) : nStartOffset(startOffset) {}

    void SetStartOffset(TPointExtended offset) { nStartOffset = offset; }
    int count() const { return int(m_objects.size()); }
    TDrwObject& at(int i) { return m_objects[i]; }
    const TDrwObject& at(int i) const { return m_objects[i]; }
    void append(const TRecDrawObject& object) { m_objects.append(TDrwObject{object}); }

    // The corners of everything on the page with the origin; false for an empty page.
    bool GetEndPoints(TPointExtended& topLeft, TPointExtended& bottomRight) const;
    // Every object shifted by −offset; a dimension line's own line with it.
    void MoveAllComponents(TPointExtended offset);

    // A dimension line from p1 to p2 whose line runs at `offset` (a Y for a horizontal one, an X for
    // a vertical one). Returns id + 1.
    int AddDimentionLine(int id, bool horizontal, TPointExtended p1, TPointExtended p2, long double offset,
                         const QString& text);
    // A text; an empty one is not added. `stamp`: it belongs to the title block. Returns id + 1.
    int AddMText(int id, const QString& text, const QString& style, int colour, long double x, long double y,
                 int wrapWidth, int align, long double angle, long double fontHeight, bool stamp);
    // A legend callout drawn of its parts (two texts and the shelf). Returns id + 4.
    int DrwAddNote(int id, long double x, long double y, long double radius, const QString& upper,
                   const QString& lower, int groupNo);
    // A callout the drawing program draws whole (kind 321, nId = id + 1).
    void DrwAddNote2(int id, long double x, long double y, long double radius, long double angle,
                     const QString& upper, const QString& lower, int groupNo, long double scale);

    // Sending changes the objects (scale and place applied): a list is sent once. An object with
    // nId below 1 is not sent; its result is 0.
    int SendDrwObjectInfo(int index, bool usingOffset, long double scale, const DrawObjectSender& send);
    int SendDrwObjectInfoXY(int index, long double x, long double y, long double scale, long double textScale,
                            const DrawObjectSender& send);
    void SendDrwObjectsInfo(bool usingOffset, long double scale, const DrawObjectSender& send);
    // With width > 0 the scale makes the title block exactly that wide; (x, y) is where the title
    // block's top-left corner lands.
    void SendDrwObjectsInfoXY(long double x, long double y, long double scale, long double width,
                              long double textScale, const DrawObjectSender& send);

    // The page's title block: the 625 × 350 frame scaled around everything on the page with a margin
    // of 20 left, top and right, its top-left corner made the page's origin. Returns id + 1.
    int AddStamp(int id, const QString& blockName);
    void FillStampFields(const TStampFields& fields) { cStampFields = fields; }
    // The title block's texts, all with nId `id`; returns `id` (the texts share it).
    int AddTextToStampFields(int id, const BlockFieldTable& table);
    long double GetStampWidth() const { return nStampWidth; }

    TPointExtended nStartOffset;
    int nStampId = -1;
    QString sStampTemplate;
    double nStampScale = 0;
    long double nStampWidth = 0;
    TStampFields cStampFields;

private:
    QList<TDrwObject> m_objects;
};

} // namespace boxcraft
