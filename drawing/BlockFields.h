#pragma once

#include "drawing/DrawObjectStore.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace boxcraft {

// Where the text of one named field of a block goes, at scale 1 relative to the block's insertion
// point, and how it looks: one row of the catalogue's block-field table.
struct BlockField
{
    QString block;
    QString field;
    long double x = 0;
    long double y = 0;
    int position = 0; // the text's angle code
    int fontColor = 0;
    long double fontHeight = 0;
    int align = 0;
    int wrapWidth = 0;
    QString textStyle;
};

// The block-field table, read once per drawing build and looked up by (block, field). The
// catalogue gives every field of one block the same text style: a block's texts take the style of
// its first row.
class BlockFieldTable
{
public:
    BlockFieldTable() = default;
    // The rows in table order; of two rows for one (block, field) the first counts.
    explicit BlockFieldTable(QList<BlockField> rows);

    // The row of the field, exact and case-sensitive; null when the table has none.
    const BlockField* LocateBlockField(const QString& block, const QString& field) const;
    QString textStyleOf(const QString& block) const { return m_styles.value(block); }
    bool isEmpty() const { return m_rows.isEmpty(); }

private:
    QList<BlockField> m_rows;
    QHash<QString, QHash<QString, int>> m_index; // block → field → row
    QHash<QString, QString> m_styles;
};

// The block texts go straight into the draw-object store. Every function takes the id of the last
// object made and returns the id that follows what it made.

// One kind-400 text with nId = id + 1; a text longer than 70 characters is set 0.2 smaller, and an
// empty one is not stored. Returns id + 1 in every case.
int StoreBlockText(DrawObjectStore& store, int id, const QString& text, const QString& style, int colour,
                   long double x, long double y, long double wrap, int align, long double angle,
                   long double fontHeight, int groupNo);

// The field's text at (x0, y0) + its position × scale, its height × scale and its wrap width
// (× scale when scaleWrap): StoreBlockText's id.
int AddBlockFieldText(DrawObjectStore& store, const BlockField& field, int id, const QString& text,
                      const QString& style, int groupNo, long double x0, long double y0, long double scale,
                      bool scaleWrap);

// The block fill functions place the fields the table holds and skip the others; each returns the
// id after its last text, or 0 when the table holds none of its fields.
int FillSchemaBlock(DrawObjectStore& store, const BlockFieldTable& table, int id,
                    const std::array<QString, 18>& values, long double x0, long double y0, long double scale);
int FillSpecificationHeader(DrawObjectStore& store, const BlockFieldTable& table, int id,
                            const std::array<QString, 16>& values, long double x0, long double y0,
                            long double scale);
// Line `line` (from 1): position, quantity, name, second name, order number, manufacturer,
// remark, through position.
int FillSpecificationLine(DrawObjectStore& store, const BlockFieldTable& table, int id, int line,
                          const std::array<QString, 8>& values, long double x0, long double y0,
                          long double scale, int groupNo);
// Object, building, organization, FCS, TIN, phone, e-mail, client code.
int FillRegistrationLabel(DrawObjectStore& store, const BlockFieldTable& table, int id, const QString& block,
                          const std::array<QString, 8>& values, long double x0, long double y0,
                          long double scale);
// "LABEL_ATEX01" or "LABEL_TRTS01": both Ex markings, power, box type, current, voltage, project,
// section, the two temperatures, IP and both certificates.
int FillTypePlateLabel(DrawObjectStore& store, const BlockFieldTable& table, int id, const QString& block,
                       const std::array<QString, 13>& values, long double x0, long double y0,
                       long double scale);
// One field, in the style of its own row.
int AddSingleBlockField(DrawObjectStore& store, const BlockFieldTable& table, int id, const QString& block,
                        const QString& field, const QString& value, long double x0, long double y0,
                        long double scale, int groupNo);

// The marker block of a terminal group (kind 322, nId = id + 1) with its three lines, which wrap at
// their fields' widths times the scale: the id after the third line.
int AddTerminalGroupMarker(DrawObjectStore& store, const BlockFieldTable& table, int id, const QString& line1,
                           const QString& line2, int groupNo, const QString& line3, long double scale,
                           long double angle, long double y, long double x);

// The lines of a multi-line edit as one block text: each followed by the paragraph mark "\P".
QString LinesToBlockText(const QStringList& lines);

// Legend callouts stored straight into the store, on a circle of radius 5s/4 around (x, y): the
// upper text, the leader, the shelf (12 long, 10 for the short one) and the lower text; empty
// texts are not stored. Returns id + 5.
int StoreLegendCallout(DrawObjectStore& store, int id, const QString& upper, const QString& lower,
                       int groupNo, long double size, long double y, long double x);
int StoreShortLegendCallout(DrawObjectStore& store, int id, const QString& upper, const QString& lower,
                            int groupNo, long double size, long double y, long double x);
// One callout the drawing program draws whole (kind 321, nId = id + 1). Returns id + 2.
int StoreMarkedNote(DrawObjectStore& store, int id, const QString& text, const QString& mark,
                    long double scale, int groupNo, long double angle, long double radius, long double y,
                    long double x);

} // namespace boxcraft
