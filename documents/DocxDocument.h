#pragma once

#include "documents/DocxPackage.h"

#include <QString>

#include <pugixml.hpp>

namespace boxcraft {

// The main document of a .docx, edited the way a word processor's automation does it: a
// bookmark's text replaced, a caret put at a bookmark that types text and paragraph breaks in the
// paragraph's own style and run formatting, table rows added and the caret moved from cell to
// cell. Everything the engine does not touch stays as the template had it.
class DocxDocument
{
public:
    // Opens a package's main document; false with the reason when it has none or it is not XML.
    bool open(const QByteArray& docx, QString* error);
    // The package with the edited main document.
    bool save(QByteArray* docx, QString* error) const;

    bool hasBookmark(const QString& name) const;
    // Replaces the text between the bookmark's start and end (also over several runs and
    // paragraphs) by `text` in the formatting of the range's first run, and removes the bookmark.
    // A line break in `text` becomes a line break. False when there is no such bookmark.
    bool replaceBookmark(const QString& name, const QString& text);

    // Puts the caret at the bookmark; the bookmark's own text, if any, is replaced by what is typed
    // there first. False when there is no such bookmark (the caret stays).
    bool goToBookmark(const QString& name);
    void typeText(const QString& text);
    // Ends the caret's paragraph: what follows the caret goes into a new paragraph of the same
    // paragraph properties, where the caret then stands.
    void typeParagraph();

    // Table work from the caret: how many cells the caret's row has (0 outside a table).
    int cellsInRow() const;
    // Into the next cell of the row, whose content is replaced by what is typed there. False (the
    // caret stays) in the row's last cell.
    bool moveToNextCell();
    // A new row below the caret's row, a copy of the row the caret stood in when it went to its
    // bookmark (as the template had it, without its bookmarks); the caret goes to its first cell.
    bool insertRowBelow();
    // The caret to the start of the document.
    void homeKey();

private:
    struct Caret
    {
        pugi::xml_node paragraph;
        pugi::xml_node after; // insert after this child of the paragraph; empty: at its start
    };
    pugi::xml_node findBookmarkStart(const QString& name) const;
    pugi::xml_node findBookmarkEnd(pugi::xml_node start) const;
    // Removes what lies between a bookmark's start and end; the caret then stands at its start.
    // The first removed run's formatting is kept for what is typed there.
    void clearRange(pugi::xml_node start, pugi::xml_node end);
    void placeCaretAt(pugi::xml_node marker);
    void placeCaretInCell(pugi::xml_node cell);
    void takeFormatting(pugi::xml_node run);
    pugi::xml_node insertRun(const QString& text);

    DocxPackage m_package;
    QString m_mainPart;
    pugi::xml_document m_xml;
    Caret m_caret;
    // The selection to replace at the next typing (a bookmark gone to that held text).
    pugi::xml_node m_pendingStart, m_pendingEnd;
    // Run formatting of what is typed.
    pugi::xml_document m_runProperties;
    // The table row as it stood when the caret went to its bookmark.
    pugi::xml_document m_rowTemplate;
};

} // namespace boxcraft
