#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace boxcraft {

// What a .docx says, read back: its paragraphs in order (those in table cells too), its tables
// cell by cell, and the bookmarks left in it. For tests and checks of produced documents.
struct DocxContents
{
    struct Paragraph
    {
        QString text;  // line breaks as "\n", tabs as "\t"
        QString style; // the paragraph style's id, empty for the default
        bool inTable = false;
    };
    QList<Paragraph> paragraphs;
    // Table, row, cell: each cell's paragraphs joined by "\n".
    QList<QList<QStringList>> tables;
    QStringList bookmarks;

    QStringList paragraphTexts(bool withTables = true) const;
};

// False with the reason when the bytes are not a word-processing package.
bool readDocx(const QByteArray& docx, DocxContents* contents, QString* error);

} // namespace boxcraft
