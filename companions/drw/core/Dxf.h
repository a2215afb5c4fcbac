#pragma once

#include "Geometry.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class QIODevice;

namespace boxcraft::drw {

// Inserts repeat their block's entities, and blocks insert blocks: a few kilobytes of DXF can ask
// for billions of entities. Resolving the inserts of one file (or one library) makes at most this
// many entities; an insert beyond them is left out, as is one nested deeper than 8.
inline constexpr qsizetype kMaxInsertedEntities = 250000;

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
// depth of 8: deeper or circular inserts are left out, and so are those beyond
// kMaxInsertedEntities), texts decoded from the file's code page (ANSI_1251 or UTF-8;
// "\U+XXXX" escapes anywhere).
DxfDocument readDxf(const QByteArray& content);
DxfDocument readDxfFile(const QString& path);

// A block library read block by block. Opening reads the file and its tables (code page, layers,
// text styles) and notes where each block lies; a block is parsed the first time it is asked for,
// together with the blocks it inserts. A drawing asks for a few of the hundreds of blocks a
// library holds, so a freshly started drw never parses a whole library.
class DxfBlockLibrary
{
public:
    explicit DxfBlockLibrary(const QString& path);
    DxfBlockLibrary(const QByteArray& content, const QString& name);

    // Empty when the file was read and holds a BLOCKS section.
    const QString& error() const { return m_error; }
    const QHash<QString, TextStyle>& styles() const { return m_styles; } // by upper-case name
    // The block of that name (compared without case) with its inserts resolved, as readDxf
    // resolves them; null when the library has no such block. The block stays valid as long
    // as the library.
    const Block* block(const QString& name);
    // Upper-case names of every block, parsed or not.
    QStringList blockNames() const { return m_index.keys(); }

private:
    void index(const QString& name);
    std::shared_ptr<const Block> parse(const QString& upperName, int depth);

    QByteArray m_content;
    QHash<QString, std::pair<qsizetype, qsizetype>> m_index; // block text: begin, end
    QHash<QString, std::shared_ptr<const Block>> m_blocks;   // parsed; null while being parsed
    QHash<QString, LineKind> m_layerKinds;
    QHash<QString, TextStyle> m_styles;
    bool m_cp1251 = false;
    qsizetype m_insertsLeft = kMaxInsertedEntities; // for the whole library, as readDxf for a file
    QString m_error;
};

// Writes DXF R12 ASCII through dxflib: the layers and line types we draw with, the text styles,
// the blocks and then the model-space entities. Texts are written in code page ANSI_1251 and
// characters outside it as "\U+XXXX". False when the drawing could not be made or written whole
// (a file is then left as it was).
bool writeDxf(QIODevice& out, const QList<Block>& blocks, const QList<Entity>& model,
              const QList<TextStyle>& styles);
bool writeDxfFile(const QString& path, const QList<Block>& blocks, const QList<Entity>& model,
                  const QList<TextStyle>& styles);

// Windows-1251 bytes to text and back (characters outside the code page as "\U+XXXX").
QString decodeDxfText(const std::string& bytes, bool cp1251);
std::string encodeDxfText(const QString& text);

} // namespace boxcraft::drw
