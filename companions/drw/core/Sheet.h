#pragma once

#include "Dxf.h"
#include "Geometry.h"
#include "drawing/DrawObject.h"

#include <QHash>
#include <QString>

#include <memory>

namespace boxcraft::drw {

// One object as drawn: entities in their own coordinates and where they land.
struct DrawnObject
{
    int id = 0;
    int kind = 0;
    QString name;
    std::shared_ptr<const QList<Entity>> entities;
    QTransform transform; // own coordinates to drawing coordinates
    double unitScale = 1; // sheet millimetres per own unit
    bool placeholder = false;
    QString reason; // why a placeholder stands in for the object
    QRectF bounds;  // drawing coordinates
};

// The block libraries beside the program, opened when first needed and kept; of a library only
// the blocks asked for are parsed (DxfBlockLibrary). A library name is a plain file name:
// anything with a path in it is refused, so a draw object can never make the program read a file
// outside its library folder.
class BlockLibraries
{
public:
    explicit BlockLibraries(QString folder);
    // The block, or null with the reason.
    const Block* find(const QString& file, const QString& block, QString* why);
    // Text styles of every library read so far, plus those of the title-block library, which
    // names the styles the sheets use.
    const QHash<QString, TextStyle>& styles();
    // Styles a drawing brings along (an opened file); those already known stay as they are.
    void mergeStyles(const QHash<QString, TextStyle>& styles)
    {
        for (auto s = styles.cbegin(); s != styles.cend(); ++s)
            if (!m_styles.contains(s.key()))
                m_styles.insert(s.key(), s.value());
    }

private:
    DxfBlockLibrary* library(const QString& file, QString* why);

    QString m_folder;
    QHash<QString, std::shared_ptr<DxfBlockLibrary>> m_libraries;
    QHash<QString, std::shared_ptr<const QList<Entity>>> m_shared; // block entities, shared by inserts
    QHash<QString, TextStyle> m_styles;
    bool m_stylesRead = false;

    friend class SheetBuilder;
};

// Turns draw objects into drawn objects by kind: dimension lines (300 without a block name),
// leader notes (321), texts (400 without a block name), straight lines (1001), and blocks from
// the libraries for every other kind. Every number is bounded before use, and an object that
// cannot be drawn (unknown block, missing library) becomes a dashed placeholder with its name.
class SheetBuilder
{
public:
    explicit SheetBuilder(BlockLibraries& libraries) : m_libraries(libraries) {}
    DrawnObject build(const TRecDrawObject& record);

private:
    DrawnObject block(const TRecDrawObject& r);
    DrawnObject placeholder(const TRecDrawObject& r, const QString& reason);
    DrawnObject own(const TRecDrawObject& r, QList<Entity> entities);

    BlockLibraries& m_libraries;
};

} // namespace boxcraft::drw
