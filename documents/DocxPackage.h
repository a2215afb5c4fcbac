#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace boxcraft {

// An Office Open XML package (.docx) as its parts in their stored order. What is not changed
// goes back into the package as it came: the engine knows the main document part only.
class DocxPackage
{
public:
    // Reads a package from its bytes; false with the reason when they are not a zip archive or a
    // part is too large to be a document's (a damaged or hostile file must not fill the memory).
    bool read(const QByteArray& bytes, QString* error);

    bool hasPart(const QString& name) const;
    QByteArray part(const QString& name) const;
    // Replaces a part, or adds it at the end.
    void setPart(const QString& name, const QByteArray& bytes);
    QStringList partNames() const;

    // The package as a zip archive. Every part is written with the same time stamp, so one input
    // always gives the same bytes (the templates are built reproducibly from their sources).
    bool write(QByteArray* bytes, QString* error) const;

    static constexpr qint64 kMaximumPartBytes = 64 * 1024 * 1024;

private:
    struct Part
    {
        QString name;
        QByteArray bytes;
    };
    std::vector<Part> m_parts;
};

} // namespace boxcraft
