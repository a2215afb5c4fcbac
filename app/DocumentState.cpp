/*
 * Holds the document's file path and modified flag and builds the window title from them. Every
 * mark goes through set, which emits changed only when one of the two differs.
 */
#include "app/DocumentState.h"

#include <QFileInfo>

namespace boxcraft {

QString DocumentState::displayName(const QString& untitled) const
{
    return m_path.isEmpty() ? untitled : QFileInfo(m_path).fileName();
}

QString DocumentState::windowTitle(const QString& untitled, const QString& caption) const
{
    // Qt shows the [*] placeholder as the modified mark and hides it otherwise, e.g. "plan.cfg[*]
    // - Caption".
    const QString name = displayName(untitled) + QStringLiteral("[*]");
    return caption.isEmpty() ? name : name + QStringLiteral(" - ") + caption;
}

void DocumentState::markModified()
{
    set(m_path, true);
}

void DocumentState::markSaved(const QString& path)
{
    set(path, false);
}

void DocumentState::markNew()
{
    set(QString(), false);
}

void DocumentState::set(const QString& path, bool modified)
{
    if (path == m_path && modified == m_modified)
        return;
    m_path = path;
    m_modified = modified;
    emit changed();
}

} // namespace boxcraft
