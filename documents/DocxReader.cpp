/*
 * Reads a .docx back into DocxContents. The package is unzipped, word/document.xml is parsed, and
 * readBlock walks the body's children in order, taking paragraphs, tables and the content of w:sdt
 * blocks; paragraphText gives each paragraph's text. Bookmarks are gathered afterwards by one
 * XPath query over the whole document, so their list follows document order wherever they stand.
 */
#include "documents/DocxReader.h"

#include "documents/DocxPackage.h"

#include <pugixml.hpp>

#include <cstring>

namespace boxcraft {

namespace {

bool named(pugi::xml_node n, const char* name)
{
    // Names are compared with their prefix as written, so only elements spelled with the "w:"
    // prefix match.
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
}

QString paragraphText(pugi::xml_node p)
{
    QString text;
    // Walked by hand: document order matters and deleted text (w:delText) is not text.
    struct Walker : pugi::xml_tree_walker
    {
        QString* out;
        bool for_each(pugi::xml_node& n) override
        {
            // A w:tab outside a run is a tab stop of the paragraph properties, not a character,
            // hence the parent check.
            if (named(n, "w:t"))
                *out += QString::fromUtf8(n.text().get());
            else if (named(n, "w:tab") && named(n.parent(), "w:r"))
                *out += u'\t';
            else if (named(n, "w:br") || named(n, "w:cr"))
                *out += u'\n';
            return true;
        }
    } walker;
    walker.out = &text;
    p.traverse(walker);
    return text;
}

void readBlock(pugi::xml_node container, DocxContents* c, bool inTable)
{
    for (pugi::xml_node n : container.children()) {
        if (named(n, "w:p")) {
            c->paragraphs << DocxContents::Paragraph{
                paragraphText(n),
                QString::fromUtf8(n.child("w:pPr").child("w:pStyle").attribute("w:val").value()), inTable};
        } else if (named(n, "w:tbl")) {
            QList<QStringList> rows;
            // The table's slot is taken before its cells are read, because readBlock on a cell
            // appends the tables nested in it. An outer table thus comes before its nested ones,
            // e.g. at index 0 and 1, and gets its rows once they are complete.
            const qsizetype index = c->tables.size();
            c->tables << rows;
            for (pugi::xml_node tr : n.children("w:tr")) {
                QStringList cells;
                for (pugi::xml_node tc : tr.children("w:tc")) {
                    QStringList lines;
                    for (pugi::xml_node p : tc.children("w:p"))
                        lines << paragraphText(p);
                    // Only the cell's own paragraphs make its text; those of a nested table go
                    // into that table's entry.
                    cells << lines.join(u'\n');
                    // Every paragraph of the cell, nested ones included, also goes to paragraphs
                    // with inTable set.
                    readBlock(tc, c, true);
                }
                rows << cells;
            }
            c->tables[index] = rows;
        } else if (named(n, "w:sdt")) {
            readBlock(n.child("w:sdtContent"), c, inTable);
        }
    }
}

} // namespace

QStringList DocxContents::paragraphTexts(bool withTables) const
{
    QStringList texts;
    for (const Paragraph& p : paragraphs)
        if (withTables || !p.inTable)
            texts << p.text;
    return texts;
}

bool readDocx(const QByteArray& docx, DocxContents* contents, QString* error)
{
    DocxPackage package;
    if (!package.read(docx, error))
        return false;
    const QByteArray xml = package.part(QStringLiteral("word/document.xml"));
    pugi::xml_document doc;
    // parse_ws_pcdata_single keeps a w:t that holds only blanks, such as a single space between
    // runs, which default parsing would drop.
    if (xml.isEmpty() || !doc.load_buffer(xml.constData(), size_t(xml.size()),
                                          pugi::parse_default | pugi::parse_ws_pcdata_single)) {
        *error = QStringLiteral("no readable word/document.xml");
        return false;
    }
    *contents = {};
    readBlock(doc.child("w:document").child("w:body"), contents, false);
    for (pugi::xpath_node b : doc.select_nodes("//w:bookmarkStart"))
        contents->bookmarks << QString::fromUtf8(b.node().attribute("w:name").value());
    return true;
}

} // namespace boxcraft
