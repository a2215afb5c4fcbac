/*
 * Stores boxes the configurator sends over the link in the project book, and sends stored boxes
 * back. handle() takes one message at a time. A box arrives as Header, then optionally
 * NewConfiguration, then Row messages and Quantity1, and ends with BoxStored; m_receiving collects
 * it over these calls. openInConfigurator() sends a box in the reverse direction and remembers it
 * in m_openedBox, which AskBoxId reports. requestCurrentBox() sets m_requestedProject, which
 * projectFor() uses when the boxes arrive later through handle().
 */
#include "PmSession.h"

#include "documents/pmlink/ProjectManagerCommands.h"
#include "documents/pmlink/ProjectManagerRecords.h"
#include "drawing/DrawObject.h"

namespace boxcraft::pm {

PmSession::PmSession(ProjectBook& book, QObject* parent) : QObject(parent), m_book(book) {}

qint32 PmSession::send(int code, const QByteArray& text)
{
    // With no sender set the result is -1, the same value as a lost configurator, so callers treat
    // an unset sender as no link.
    return sender ? sender(code, text) : -1;
}

qint64 PmSession::projectFor(const QString& name1, const QString& name2, const QString& name3)
{
    // A project whose three names all match is reused, so boxes from the same configurator project
    // collect under one entry.
    if (const qint64 id = m_book.findProject(name1, name2, name3))
        return id;
    // A project asked for by the user takes the configurator's name when it has none yet.
    if (m_requestedProject) {
        Project p = m_book.project(m_requestedProject);
        // Only a requested project that exists and has all three names empty is renamed. A named
        // project is never overwritten: if "A","","" was requested and "B","C","D" arrive, a new
        // project is made.
        if (p.id && p.name[0].isEmpty() && p.name[1].isEmpty() && p.name[2].isEmpty()) {
            p.name[0] = name1;
            p.name[1] = name2;
            p.name[2] = name3;
            if (m_book.updateProject(p))
                return p.id;
        }
    }
    // No match and no renamable requested project: a new project is added, and its id from the
    // book is returned.
    Project p;
    p.name[0] = name1;
    p.name[1] = name2;
    p.name[2] = name3;
    return m_book.addProject(p);
}

qint32 PmSession::handle(qint32 code, const QByteArray& text)
{
    switch (code) {
    case PanelSize: {
        // "0|0|height|width"
        const QList<QByteArray> parts = text.split('|');
        if (parts.size() >= 4)
            emit panelResized(QSize(parts[3].toInt(), parts[2].toInt()));
        return 0;
    }
    case Language: {
        const int language = pmrecords::readRecord(QByteArrayView(text)).record.nType;
        // Values other than 1 and 2 leave the language as it was.
        if (language == 1 || language == 2) {
            m_language = language;
            emit languageChanged(language);
        }
        return 0;
    }
    case AskBoxId: {
        // The box the configurator opened from this project is offered for replacing.
        const TRecDrawObject h = pmrecords::readRecord(QByteArrayView(text)).record;
        const qint64 project = m_book.findProject(h.strValue[0], h.strValue[1], h.strValue[2]);
        const StoredBox opened = m_book.box(m_openedBox);
        // The opened box id goes back only when that box belongs to the project named in the
        // record. Otherwise the reply is 0, which includes a name that matches no project.
        return project && opened.id && opened.projectId == project ? qint32(opened.id) : 0;
    }
    case Header: {
        const DrawObjectParse parsed = pmrecords::readRecord(QByteArrayView(text));
        if (parsed.error != 0)
            return 0;
        const TRecDrawObject& h = parsed.record;
        // Resetting here drops any box that was half received without a BoxStored.
        m_receiving = {};
        m_receiving.projectId = projectFor(h.strValue[0], h.strValue[1], h.strValue[2]);
        // With no project the state stays inactive, so the following rows and BoxStored are
        // ignored.
        if (!m_receiving.projectId)
            return 0;
        m_receiving.active = true;
        // An offered box id is kept for replacing only if that box is in the same project;
        // otherwise a new box is stored.
        if (h.nId > 0 && m_book.box(h.nId).projectId == m_receiving.projectId)
            m_receiving.replaceId = h.nId;
        m_receiving.typeCode = h.strValue[3];
        m_receiving.contents.header = text;
        // The reply tells the configurator which box will be replaced, or 0 for a new one.
        return qint32(m_receiving.replaceId);
    }
    case NewConfiguration:
        // Clears the rows but leaves the active flag and header untouched, so a header already
        // received still counts.
        m_receiving.contents.rows.clear();
        return 0;
    case Row:
        if (m_receiving.active)
            m_receiving.contents.rows.append(text);
        return 0;
    case Quantity1: {
        const int quantity = pmrecords::readRecord(QByteArrayView(text)).record.nCount;
        // Negative quantities are ignored, and the quantity stays at 1 unless Quantity1 is sent.
        if (quantity >= 0)
            m_receiving.quantity = quantity;
        return 0;
    }
    case BoxStored: {
        if (!m_receiving.active)
            return 0;
        // The state is reset before storing, so a second BoxStored without a new Header stores
        // nothing.
        const Receiving r = std::exchange(m_receiving, {});
        QString name;
        // Only new boxes are named, with the project's box count plus one: a project holding 3
        // boxes gives "Box 4".
        if (!r.replaceId)
            name = QString(newBoxName)
                       .replace(QStringLiteral("%1"), QString::number(m_book.boxes(r.projectId).size() + 1));
        const qint64 id = m_book.storeBox(r.projectId, r.replaceId, name, r.typeCode, r.quantity, r.contents);
        if (id)
            emit boxStored(id);
        // The id is cut to qint32 for the reply.
        return qint32(id);
    }
    default:
        return 0;
    }
}

bool PmSession::requestCurrentBox(qint64 projectId)
{
    // Set before sending, because the box comes back later as separate messages through handle().
    m_requestedProject = projectId;
    const bool ok = send(AddBox, {}) != -1;
    return ok;
}

bool PmSession::openInConfigurator(qint64 boxId)
{
    const BoxContents c = m_book.contents(boxId);
    // An empty header means nothing is stored for this id, so nothing is sent.
    if (c.header.isEmpty())
        return false;
    auto ok = [](qint32 result) { return result != -1; };
    // The sequence is TransferBegins, NewConfiguration, Header, rows, RefreshAfterLoad,
    // TransferEnds. The first -1 stops it, so the configurator may be left with a partial
    // transfer.
    if (!ok(send(TransferBegins, {})) || !ok(send(NewConfiguration, {})) || !ok(send(Header, c.header)))
        return false;
    // Rows go in one round trip when a batch sender exists; the batch fails if any single reply is
    // -1.
    if (batchSender && !c.rows.isEmpty()) {
        QList<link::Message> rows;
        rows.reserve(c.rows.size());
        for (const QByteArray& r : c.rows)
            rows.append({Row, r});
        const QList<qint32> results = batchSender(rows);
        if (results.contains(-1))
            return false;
    } else {
        for (const QByteArray& r : c.rows)
            if (!ok(send(Row, r)))
                return false;
    }
    if (!ok(send(RefreshAfterLoad, {})) || !ok(send(TransferEnds, {})))
        return false;
    // Recorded only after the whole sequence succeeded, so AskBoxId never offers a box that was
    // not fully sent.
    m_openedBox = boxId;
    return true;
}

} // namespace boxcraft::pm
