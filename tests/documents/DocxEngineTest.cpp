// Guards the .docx engine: bookmarks over runs and paragraphs, typing in the bookmark's style,
// table rows and cells, and parts it does not know going back into the package unchanged.
#include "documents/DocxDocument.h"
#include "documents/DocxPackage.h"
#include "documents/DocxReader.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace boxcraft;

namespace {

// Builds small .docx packages in memory from XML fragments, opens them with DocxDocument, edits
// them through bookmark, typing and table calls, and then checks the result. contentsOf() is the
// save-then-read round trip most checks use: it saves the document and parses the bytes with
// readDocx. Where a check needs exact bytes or the order of parts, the saved bytes are read again
// with DocxPackage. Each test builds its own document, so the tests share no state.
QByteArray utf8(const char* s)
{
    return QByteArray(s);
}

// A small package around `body`, with a part of its own that the engine does not know.
QByteArray package(const QByteArray& body)
{
    DocxPackage p;
    // The order of the setPart calls is the order partNames() is expected to report after a save:
    // content types, relationships, main document, then the unknown part.
    p.setPart(QStringLiteral("[Content_Types].xml"),
              utf8("<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                   "content-types\"><Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"));
    p.setPart(
        QStringLiteral("_rels/.rels"),
        utf8("<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
             "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
             "officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
             "</Relationships>"));
    // The literal plus a QByteArray gives a QByteArray, and the root declares the w: namespace
    // that every fragment below relies on.
    p.setPart(QStringLiteral("word/document.xml"),
              "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
              "wordprocessingml/2006/main\"><w:body>" +
                  body + "</w:body></w:document>");
    // The CRLF and the padding spaces would show any re-serialisation of this part, since the
    // first test compares it byte for byte.
    p.setPart(QStringLiteral("customXml/item1.xml"), utf8("<keep>  exactly\r\n as it was </keep>"));
    QByteArray bytes;
    QString error;
    // EXPECT rather than ASSERT because gtest's ASSERT macros need a void function; a failure is
    // recorded and the bytes are still returned.
    EXPECT_TRUE(p.write(&bytes, &error)) << error.toStdString();
    return bytes;
}

// Saves and parses back. Both failures are only recorded and the contents are still returned, so
// the later checks report the difference.
DocxContents contentsOf(const DocxDocument& doc)
{
    QByteArray bytes;
    QString error;
    EXPECT_TRUE(doc.save(&bytes, &error)) << error.toStdString();
    DocxContents c;
    EXPECT_TRUE(readDocx(bytes, &c, &error)) << error.toStdString();
    return c;
}

// A paragraph styled Value whose bookmark VC_A spans two runs, the first of them bold, which split
// the text "[type]" as "[ty" and "pe]". The text before and after lies outside the bookmark.
const char* kRuns =
    "<w:p><w:pPr><w:pStyle w:val=\"Value\"/></w:pPr><w:r><w:t>Type: </w:t></w:r>"
    "<w:bookmarkStart w:id=\"1\" w:name=\"VC_A\"/><w:r><w:rPr><w:b/></w:rPr><w:t>[ty</w:t></w:r>"
    "<w:r><w:t>pe]</w:t></w:r><w:bookmarkEnd w:id=\"1\"/><w:r><w:t> end</w:t></w:r></w:p>";

// Bookmark VC_B starts in the first paragraph and ends in the third, covering the tail of one
// paragraph, the whole middle paragraph and the head of the last.
const char* kParagraphs =
    "<w:p><w:r><w:t>one </w:t></w:r><w:bookmarkStart w:id=\"2\" w:name=\"VC_B\"/>"
    "<w:r><w:t>first</w:t></w:r></w:p><w:p><w:r><w:t>middle</w:t></w:r></w:p>"
    "<w:p><w:r><w:t>last</w:t></w:r><w:bookmarkEnd w:id=\"2\"/><w:r><w:t> two</w:t></w:r></w:p>";

} // namespace

TEST(DocxEngine, ABookmarkOverRunsAndParagraphsIsReplacedWholeAndGoes)
{
    DocxDocument doc;
    QString error;
    ASSERT_TRUE(doc.open(package(QByteArray(kRuns) + kParagraphs), &error)) << error.toStdString();
    EXPECT_TRUE(doc.replaceBookmark(QStringLiteral("VC_A"), QStringLiteral("EB 180")));
    // A value with a newline stays in one paragraph: the middle paragraph goes and the first and
    // last are joined into "one x\ny two".
    EXPECT_TRUE(doc.replaceBookmark(QStringLiteral("VC_B"), QStringLiteral("x\ny")));
    // Replacing removes the bookmark, so a second replace under the same name returns false.
    EXPECT_FALSE(doc.replaceBookmark(QStringLiteral("VC_A"), QStringLiteral("again")));
    EXPECT_FALSE(doc.hasBookmark(QStringLiteral("VC_B")));

    const DocxContents c = contentsOf(doc);
    // Four paragraphs become two: kRuns keeps its own, and the three of kParagraphs collapse into
    // one.
    EXPECT_EQ(c.paragraphTexts(),
              (QStringList{QStringLiteral("Type: EB 180 end"), QStringLiteral("one x\ny two")}));
    EXPECT_EQ(c.paragraphs.first().style, QStringLiteral("Value"));
    EXPECT_TRUE(c.bookmarks.isEmpty());

    // The value takes the formatting of the text it replaced (its first run was bold).
    QByteArray bytes;
    // The document is saved again as a raw package because DocxContents holds texts, not run
    // properties.
    ASSERT_TRUE(doc.save(&bytes, &error));
    DocxPackage p;
    ASSERT_TRUE(p.read(bytes, &error));
    EXPECT_TRUE(p.part(QStringLiteral("word/document.xml"))
                    .contains("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">EB 180</w:t></w:r>"));
    // A part the engine does not know comes back byte for byte, in its place.
    EXPECT_EQ(p.part(QStringLiteral("customXml/item1.xml")), utf8("<keep>  exactly\r\n as it was </keep>"));
    EXPECT_EQ(p.partNames(),
              (QStringList{QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"),
                           QStringLiteral("word/document.xml"), QStringLiteral("customXml/item1.xml")}));
}

TEST(DocxEngine, TypingAtABookmarkKeepsTheParagraphStyleAndWhatFollows)
{
    DocxDocument doc;
    QString error;
    // An empty bookmark, start and end adjacent, placed before the run "after".
    ASSERT_TRUE(doc.open(package("<w:p><w:pPr><w:pStyle w:val=\"Description\"/></w:pPr>"
                                 "<w:bookmarkStart w:id=\"3\" w:name=\"VC_TEXT\"/><w:bookmarkEnd w:id=\"3\"/>"
                                 "<w:r><w:t>after</w:t></w:r></w:p><w:p><w:r><w:t>next</w:t></w:r></w:p>"),
                         &error));
    ASSERT_TRUE(doc.goToBookmark(QStringLiteral("VC_TEXT")));
    doc.typeText(QStringLiteral("first"));
    // Each typeParagraph splits the current paragraph. Two in a row leave an empty paragraph, and
    // the run "after" ends up in the last split, behind "third ".
    doc.typeParagraph();
    doc.typeParagraph();
    doc.typeText(QStringLiteral("third "));
    const DocxContents c = contentsOf(doc);
    EXPECT_EQ(c.paragraphTexts(), (QStringList{QStringLiteral("first"), QString(),
                                               QStringLiteral("third after"), QStringLiteral("next")}));
    // Every paragraph split off the Description paragraph keeps its style; the untouched paragraph
    // after it has none.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(c.paragraphs[i].style, QStringLiteral("Description")) << i;
    EXPECT_EQ(c.paragraphs[3].style, QString());
    EXPECT_FALSE(doc.goToBookmark(QStringLiteral("VC_NONE")));
}

TEST(DocxEngine, RowsAreCopiesOfTheBookmarksRowAndCellsAreFilledInOrder)
{
    const QByteArray cell = "<w:tc><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr></w:p></w:tc>";
    DocxDocument doc;
    QString error;
    // A header row of four cells, a row whose first cell holds the empty VC_COMP_TABLE bookmark,
    // and a last row of four empty cells.
    ASSERT_TRUE(doc.open(package("<w:tbl><w:tr><w:tc><w:p><w:r><w:t>No.</w:t></w:r></w:p></w:tc>"
                                 "<w:tc><w:p><w:r><w:t>Name</w:t></w:r></w:p></w:tc>"
                                 "<w:tc><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr>"
                                 "<w:tr><w:tc><w:p><w:bookmarkStart w:id=\"4\" w:name=\"VC_COMP_TABLE\"/>"
                                 "<w:bookmarkEnd w:id=\"4\"/></w:p></w:tc>" +
                                 cell + cell + cell + "</w:tr><w:tr>" + cell + cell + cell + cell +
                                 "</w:tr></w:tbl>"),
                         &error));
    ASSERT_TRUE(doc.goToBookmark(QStringLiteral("VC_COMP_TABLE")));
    ASSERT_EQ(doc.cellsInRow(), 4);
    for (int row = 0; row < 3; ++row) {
        if (row > 0) {
            // The filled results show that the copy's cells are typed into from its first cell on.
            ASSERT_TRUE(doc.insertRowBelow());
        }
        for (int c = 0; c < 4; ++c) {
            doc.typeText(QStringLiteral("%1.%2").arg(row).arg(c));
            // moveToNextCell returns true while another cell follows in the row, and false at the
            // last one (c = 3).
            EXPECT_EQ(doc.moveToNextCell(), c < 3);
        }
    }
    const DocxContents c = contentsOf(doc);
    ASSERT_EQ(c.tables.size(), 1);
    const QList<QStringList>& rows = c.tables.first();
    // Five rows: the header, the bookmarked row holding 0.x, two inserted copies holding 1.x and
    // 2.x, and the original empty last row.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("No."), QStringLiteral("Name"), QString(), QString()}));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(rows[row + 1],
                  (QStringList{QStringLiteral("%1.0").arg(row), QStringLiteral("%1.1").arg(row),
                               QStringLiteral("%1.2").arg(row), QStringLiteral("%1.3").arg(row)}));
    // The row below the table's rows stays last and empty; a copy carries no second bookmark.
    EXPECT_EQ(rows[4], (QStringList{QString(), QString(), QString(), QString()}));
    EXPECT_EQ(c.bookmarks, QStringList{QStringLiteral("VC_COMP_TABLE")});
}

TEST(DocxEngine, WhatIsNotADocumentIsRefusedWithTheReason)
{
    // Only the zip local-header signature is real; nothing of an archive follows it.
    const QByteArray notZip = "PK\x03\x04 but nothing else";
    DocxPackage withoutDocument;
    withoutDocument.setPart(QStringLiteral("readme.txt"), "text");
    QByteArray noMain;
    QString error;
    ASSERT_TRUE(withoutDocument.write(&noMain, &error));
    // Four refusals: empty bytes, a truncated zip, a package without word/document.xml, and a main
    // part with unclosed XML.
    for (const QByteArray& bytes : {QByteArray(), notZip, noMain, package("<w:p><w:r>unclosed")}) {
        DocxDocument doc;
        // The error is cleared for each case so that a message left by the previous case cannot
        // pass the isEmpty check.
        error.clear();
        EXPECT_FALSE(doc.open(bytes, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}
