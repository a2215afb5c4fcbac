#pragma once

#include "Geometry.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace boxcraft::drw {

// What a DXF file holds for us: its blocks (by upper-case name, as DXF block names compare
// without case), the entities of model space with every insert resolved, and the text styles.
struct DxfDocument
{
    QHash<QString, Block> blocks;
    QList<Entity> model;
    QHash<QString, TextStyle> styles; // by upper-case name
    QString error;                    // empty when the file was read
};

// Reads DXF (ASCII) through dxflib. Inserts are resolved into plain entities (nested up to a
// depth of 8: deeper or circular inserts are left out), texts decoded from the file's code page
// (ANSI_1251 or UTF-8; "\U+XXXX" escapes anywhere).
DxfDocument readDxf(const QByteArray& content);
DxfDocument readDxfFile(const QString& path);

// Writes DXF R12 ASCII through dxflib: the layers and line types we draw with, the text styles,
// the blocks and then the model-space entities. Texts are written in code page ANSI_1251 and
// characters outside it as "\U+XXXX". False when the file cannot be written.
bool writeDxfFile(const QString& path, const QList<Block>& blocks, const QList<Entity>& model,
                  const QList<TextStyle>& styles);

// Windows-1251 bytes to text and back (characters outside the code page as "\U+XXXX").
QString decodeDxfText(const std::string& bytes, bool cp1251);
std::string encodeDxfText(const QString& text);

} // namespace boxcraft::drw
