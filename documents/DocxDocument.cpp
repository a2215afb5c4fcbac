/*
 * Edits the main XML part of a .docx package in place through pugixml handles, in the manner of a
 * word processor's caret. open reads the package through DocxPackage, finds and parses the main
 * part and sets the caret; save serializes the tree back into a copy of the package. Bookmarks are
 * found by a preorder walk (nextInOrder), and clearRange removes whole elements between a start
 * and its end marker. The caret, the pending selection, the captured run properties and the row
 * template are shared state: goToBookmark sets them, and typeText, typeParagraph and the table
 * calls consume them.
 */
#include "documents/DocxDocument.h"

#include <QStringList>

#include <cstring>
#include <string>

namespace boxcraft {

namespace {

// A null handle is not an element, so it never matches.
bool named(pugi::xml_node n, const char* name)
{
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
}

// The next node in document order, not entering `n` itself.
pugi::xml_node nextSkipping(pugi::xml_node n)
{
    // Climbs until some node has a following sibling; past the tree's last node it climbs out
    // through the document node and yields an empty handle, which ends every walk built on it.
    while (n && !n.next_sibling())
        n = n.parent();
    return n ? n.next_sibling() : pugi::xml_node();
}

// Preorder step: a walk started inside a subtree runs on past it unless the caller bounds it with
// contains.
pugi::xml_node nextInOrder(pugi::xml_node n)
{
    return n.first_child() ? n.first_child() : nextSkipping(n);
}

bool contains(pugi::xml_node ancestor, pugi::xml_node n)
{
    // n itself counts as inside, so a walk bounded this way includes the bounding node.
    for (; n; n = n.parent())
        if (n == ancestor)
            return true;
    return false;
}

pugi::xml_node ancestor(pugi::xml_node n, const char* name)
{
    // Starts at the parent, so n never matches itself; an empty result means no such ancestor,
    // which the table calls read as being outside a table.
    for (n = n.parent(); n; n = n.parent())
        if (named(n, name))
            return n;
    return {};
}

// Whole pieces of content: a range that covers one removes it whole.
bool isContent(pugi::xml_node n)
{
    // Any other element, such as w:pPr or a bookmark marker, is entered by clearRange and kept.
    for (const char* name :
         {"w:r", "w:p", "w:tbl", "w:hyperlink", "w:fldSimple", "w:smartTag", "w:sdt", "w:ins"})
        if (named(n, name))
            return true;
    return false;
}

std::string utf8(const QString& s)
{
    return s.toStdString();
}

// The main document's part, as the package's relationships name it.
QString mainPartOf(const DocxPackage& package)
{
    pugi::xml_document rels;
    const QByteArray bytes = package.part(QStringLiteral("_rels/.rels"));
    if (rels.load_buffer(bytes.constData(), size_t(bytes.size()))) {
        for (pugi::xml_node r : rels.child("Relationships").children("Relationship")) {
            const std::string type = r.attribute("Type").value();
            // 15 is the length of "/officeDocument", so a relationship type ending in it matches
            // whatever precedes it.
            if (type.size() >= 15 && type.compare(type.size() - 15, 15, "/officeDocument") == 0) {
                QString target = QString::fromUtf8(r.attribute("Target").value());
                // A target written as an absolute path would not match the zip entry names the
                // package stores, which have no leading slash.
                while (target.startsWith(u'/'))
                    target.remove(0, 1);
                return target;
            }
        }
    }
    // Reached too when the relationships part is absent or does not parse.
    return QStringLiteral("word/document.xml");
}

struct ByteWriter : pugi::xml_writer
{
    QByteArray bytes;
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

} // namespace

bool DocxDocument::open(const QByteArray& docx, QString* error)
{
    if (!m_package.read(docx, error))
        return false;
    m_mainPart = mainPartOf(m_package);
    if (!m_package.hasPart(m_mainPart)) {
        *error = QStringLiteral("it has no main document (%1)").arg(m_mainPart);
        return false;
    }
    const QByteArray xml = m_package.part(m_mainPart);
    // parse_ws_pcdata_single keeps whitespace-only text that is an element's only child, so a run
    // text of a single blank survives the round trip.
    const pugi::xml_parse_result parsed = m_xml.load_buffer(
        xml.constData(), size_t(xml.size()), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed || !m_xml.child("w:document").child("w:body")) {
        *error = QStringLiteral("its main document is not a word-processing document (%1)")
                     .arg(QString::fromUtf8(parsed.description()));
        return false;
    }
    homeKey();
    return true;
}

bool DocxDocument::save(QByteArray* docx, QString* error) const
{
    ByteWriter writer;
    // As read: no indentation added, which would put blanks into the text of runs.
    m_xml.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    // The edit goes into a copy, so save stays const and the held package keeps the main part as
    // read.
    DocxPackage package = m_package;
    package.setPart(m_mainPart, writer.bytes);
    return package.write(docx, error);
}

pugi::xml_node DocxDocument::findBookmarkStart(const QString& name) const
{
    const std::string wanted = utf8(name);
    // With duplicate names, the earliest start in document order wins.
    for (pugi::xml_node n = m_xml.child("w:document"); n; n = nextInOrder(n))
        if (named(n, "w:bookmarkStart") && wanted == n.attribute("w:name").value())
            return n;
    return {};
}

pugi::xml_node DocxDocument::findBookmarkEnd(pugi::xml_node start) const
{
    const std::string id = start.attribute("w:id").value();
    // Ends are matched by w:id, searching only after the start.
    for (pugi::xml_node n = nextInOrder(start); n; n = nextInOrder(n))
        if (named(n, "w:bookmarkEnd") && id == n.attribute("w:id").value())
            return n;
    return {};
}

bool DocxDocument::hasBookmark(const QString& name) const
{
    return bool(findBookmarkStart(name));
}

void DocxDocument::takeFormatting(pugi::xml_node run)
{
    // Reset first, so a run without w:rPr leaves no formatting rather than an earlier run's.
    m_runProperties.reset();
    if (pugi::xml_node rPr = run.child("w:rPr"))
        m_runProperties.append_copy(rPr);
}

void DocxDocument::clearRange(pugi::xml_node start, pugi::xml_node end)
{
    // Removal waits until the walk is done, since nextSkipping from a detached node would lose its
    // place.
    std::vector<pugi::xml_node> doomed;
    bool formatted = false;
    pugi::xml_node endParagraph;
    for (pugi::xml_node n = nextInOrder(start); n && n != end;) {
        // Ancestors of the end marker, such as its paragraph or table cell, cannot go whole; they
        // are entered, and the last paragraph met, the innermost, is kept for the join below.
        if (contains(n, end)) {
            if (named(n, "w:p"))
                endParagraph = n;
            n = nextInOrder(n);
            continue;
        }
        // A whole content element is removed with its subtree, which nextSkipping jumps over; the
        // first that is or holds a run supplies the formatting.
        if (isContent(n)) {
            if (!formatted) {
                pugi::xml_node run =
                    named(n, "w:r") ? n : n.find_node([](pugi::xml_node c) { return named(c, "w:r"); });
                if (run) {
                    takeFormatting(run);
                    formatted = true;
                }
            }
            doomed.push_back(n);
            n = nextSkipping(n);
            continue;
        }
        n = nextInOrder(n);
    }
    for (pugi::xml_node n : doomed)
        n.parent().remove_child(n);
    // A range over several paragraphs leaves one: the rest of the last one joins the first.
    pugi::xml_node startParagraph = named(start.parent(), "w:p") ? start.parent() : pugi::xml_node();
    // Example: from inside P1 to inside P3, P2 went whole, P3's runs before the end went, and P3's
    // remaining children, the end marker included, move to the end of P1 before P3 is dropped;
    // paragraphs in different containers are not joined.
    if (startParagraph && endParagraph && endParagraph != startParagraph &&
        endParagraph.parent() == startParagraph.parent()) {
        for (pugi::xml_node c = endParagraph.first_child(); c;) {
            const pugi::xml_node next = c.next_sibling();
            if (!named(c, "w:pPr"))
                startParagraph.append_move(c);
            c = next;
        }
        endParagraph.parent().remove_child(endParagraph);
    }
    if (!formatted) {
        // Nothing was there: the text takes the formatting of the run before, else of the
        // paragraph mark.
        pugi::xml_node before = start.previous_sibling();
        // Only the start's own siblings are searched, so a run nested in a hyperlink is not found.
        while (before && !named(before, "w:r"))
            before = before.previous_sibling();
        if (before)
            takeFormatting(before);
        else {
            m_runProperties.reset();
            // Outside a paragraph p is empty, the child chain yields nothing, and no formatting is
            // set.
            const pugi::xml_node p = named(start.parent(), "w:p") ? start.parent() : pugi::xml_node();
            if (pugi::xml_node markRPr = p.child("w:pPr").child("w:rPr")) {
                pugi::xml_node copy = m_runProperties.append_copy(markRPr);
                // A paragraph mark's own properties (its revision marks) are not a run's.
                copy.remove_child("w:ins");
                copy.remove_child("w:del");
            }
        }
    }
    // start itself was never removed, so typed text lands where the range was.
    placeCaretAt(start);
}

void DocxDocument::placeCaretAt(pugi::xml_node marker)
{
    if (named(marker.parent(), "w:p")) {
        m_caret = {marker.parent(), marker};
        return;
    }
    // A marker between paragraphs (or rows, cells): the caret goes into the paragraph after it.
    for (pugi::xml_node n = nextInOrder(marker); n; n = nextInOrder(n))
        if (named(n, "w:p")) {
            m_caret = {n, pugi::xml_node()};
            return;
        }
    // With no paragraph after the marker, the caret is empty and insertRun does nothing.
    m_caret = {};
}

pugi::xml_node DocxDocument::insertRun(const QString& text)
{
    pugi::xml_node p = m_caret.paragraph;
    if (!p)
        return {};
    pugi::xml_node run;
    // w:pPr must stay a paragraph's first child, so a caret at the start inserts right after it.
    if (m_caret.after)
        run = p.insert_child_after("w:r", m_caret.after);
    else if (pugi::xml_node pPr = p.child("w:pPr"))
        run = p.insert_child_after("w:r", pPr);
    else
        run = p.prepend_child("w:r");
    if (pugi::xml_node rPr = m_runProperties.child("w:rPr"))
        run.append_copy(rPr);
    // Example: "a", newline, newline, "b" yields t(a), br, br, t(b); a lone newline yields one br.
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            run.append_child("w:br");
        if (lines[i].isEmpty())
            continue;
        pugi::xml_node t = run.append_child("w:t");
        t.append_attribute("xml:space") = "preserve";
        t.text().set(utf8(lines[i]).c_str());
    }
    // Moving the caret past the new run keeps successive typing in order.
    m_caret.after = run;
    return run;
}

bool DocxDocument::replaceBookmark(const QString& name, const QString& text)
{
    const pugi::xml_node start = findBookmarkStart(name);
    const pugi::xml_node end = start ? findBookmarkEnd(start) : pugi::xml_node();
    if (!start)
        return false;
    if (end)
        clearRange(start, end);
    else
        placeCaretAt(start);
    if (!text.isEmpty())
        insertRun(text);
    // Taken from its current parent, since clearRange may have moved it into the start's
    // paragraph.
    if (end)
        end.parent().remove_child(end);
    start.parent().remove_child(start);
    // The caret may refer to the removed start marker, so it returns to the document's start.
    homeKey();
    return true;
}

bool DocxDocument::goToBookmark(const QString& name)
{
    const pugi::xml_node start = findBookmarkStart(name);
    if (!start)
        return false;
    const pugi::xml_node end = findBookmarkEnd(start);
    // Nothing is cleared yet: the next typeText or typeParagraph clears the range, and the markers
    // stay in the document.
    m_pendingStart = start;
    m_pendingEnd = end;
    // Reset so a bookmark outside any table leaves no row for insertRowBelow to copy.
    m_rowTemplate.reset();
    if (pugi::xml_node row = ancestor(start, "w:tr")) {
        pugi::xml_node copy = m_rowTemplate.append_copy(row);
        std::vector<pugi::xml_node> marks;
        // contains keeps the walk inside the copy; markers are gathered first so the walk never
        // steps from a detached node.
        for (pugi::xml_node n = copy; n; n = nextInOrder(n))
            if (contains(copy, n) && (named(n, "w:bookmarkStart") || named(n, "w:bookmarkEnd")))
                marks.push_back(n);
        for (pugi::xml_node n : marks)
            n.parent().remove_child(n);
    }
    // Where nothing is typed the bookmark keeps its text; formatting and caret are set now.
    pugi::xml_node before = start.previous_sibling();
    while (before && !named(before, "w:r"))
        before = before.previous_sibling();
    pugi::xml_node after = start.next_sibling();
    while (after && after != end && !named(after, "w:r"))
        after = after.next_sibling();
    // clearRange at typing time replaces this with the first removed run's formatting, when there
    // is one.
    if (before)
        takeFormatting(before);
    else if (after && after != end)
        takeFormatting(after);
    else
        m_runProperties.reset();
    placeCaretAt(start);
    return true;
}

void DocxDocument::typeText(const QString& text)
{
    if (m_pendingStart) {
        if (m_pendingEnd)
            clearRange(m_pendingStart, m_pendingEnd);
        // Dropped so later typing only appends at the caret.
        m_pendingStart = m_pendingEnd = {};
    }
    if (!text.isEmpty())
        insertRun(text);
}

void DocxDocument::typeParagraph()
{
    // Empty text still clears a pending bookmark range before the break.
    typeText({});
    pugi::xml_node p = m_caret.paragraph;
    if (!p)
        return;
    pugi::xml_node next = p.parent().insert_child_after("w:p", p);
    if (pugi::xml_node pPr = p.child("w:pPr"))
        next.append_copy(pPr);
    // Example: children pPr, R1, R2, R3 with the caret after R2 moves R3; a caret at the start
    // moves every child but w:pPr.
    pugi::xml_node from = m_caret.after ? m_caret.after.next_sibling() : p.first_child();
    while (from) {
        const pugi::xml_node following = from.next_sibling();
        if (!named(from, "w:pPr"))
            next.append_move(from);
        from = following;
    }
    m_caret = {next, next.child("w:pPr")};
}

int DocxDocument::cellsInRow() const
{
    const pugi::xml_node row = ancestor(m_caret.paragraph, "w:tr");
    int cells = 0;
    // Outside a row the handle is empty and has no children, so the count is 0.
    for (pugi::xml_node c : row.children("w:tc"))
        (void)c, ++cells;
    return cells;
}

void DocxDocument::placeCaretInCell(pugi::xml_node cell)
{
    // What the cell held is replaced: its first paragraph stays (with its properties) and empty.
    pugi::xml_node first = cell.child("w:p");
    if (!first)
        first = cell.append_child("w:p");
    for (pugi::xml_node c = cell.first_child(); c;) {
        const pugi::xml_node next = c.next_sibling();
        // Cell properties stay; every other child but the first paragraph goes.
        if (c != first && !named(c, "w:tcPr"))
            cell.remove_child(c);
        c = next;
    }
    // Formatting is captured before the paragraph's runs are removed below.
    pugi::xml_node run = first.child("w:r");
    if (run)
        takeFormatting(run);
    else {
        m_runProperties.reset();
        if (pugi::xml_node markRPr = first.child("w:pPr").child("w:rPr"))
            m_runProperties.append_copy(markRPr);
    }
    for (pugi::xml_node c = first.first_child(); c;) {
        const pugi::xml_node next = c.next_sibling();
        if (!named(c, "w:pPr"))
            first.remove_child(c);
        c = next;
    }
    // Drops a pending selection, so typing here does not clear a range elsewhere.
    m_pendingStart = m_pendingEnd = {};
    m_caret = {first, first.child("w:pPr")};
}

bool DocxDocument::moveToNextCell()
{
    const pugi::xml_node cell = ancestor(m_caret.paragraph, "w:tc");
    pugi::xml_node next = cell ? cell.next_sibling("w:tc") : pugi::xml_node();
    if (!next)
        return false;
    placeCaretInCell(next);
    return true;
}

bool DocxDocument::insertRowBelow()
{
    const pugi::xml_node row = ancestor(m_caret.paragraph, "w:tr");
    const pugi::xml_node pattern = m_rowTemplate.child("w:tr");
    if (!row || !pattern)
        return false;
    // Each row added goes below the caret's row, which after the first call is the row just added.
    pugi::xml_node added = row.parent().insert_copy_after(pattern, row);
    // Only the first cell is emptied; the others keep the template's content until moveToNextCell
    // enters them.
    placeCaretInCell(added.child("w:tc"));
    return true;
}

void DocxDocument::homeKey()
{
    m_pendingStart = m_pendingEnd = {};
    m_caret = {};
    pugi::xml_node body = m_xml.child("w:document").child("w:body");
    // The first paragraph in document order may lie inside a table; an empty body leaves the caret
    // empty.
    for (pugi::xml_node n = body.first_child(); n && contains(body, n); n = nextInOrder(n))
        if (named(n, "w:p")) {
            m_caret = {n, n.child("w:pPr")};
            break;
        }
}

} // namespace boxcraft
