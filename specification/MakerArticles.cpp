/*
 * Reads the MAKER_ARTICLES and ENCLOSURE_FAMILIES tables into memory on the first question and
 * answers later ones from those copies. load is the only reader. It returns true at once when
 * already loaded, and it sets m_loaded only when both queries succeed, so a failed read is tried
 * again on the next call. TYPE_PLATE rows go to a list keyed by label, plate material and marking.
 * Every other role goes to a role-to-article hash. Each family keeps its material number range and
 * its certificates.
 */
#include "specification/MakerArticles.h"

#include "data/TDM.h"

#include <QSqlRecord>

namespace boxcraft {

bool MakerArticles::load()
{
    if (m_loaded)
        return true;
    if (!m_dm.isConnected())
        return false;
    bool ok = false;
    const QList<QSqlRecord> articles = m_dm.records(
        QStringLiteral(
            "SELECT VC_ROLE, N_LABEL, N_PLATE_MATERIAL, VC_MARKING, VC_ARTICLE FROM MAKER_ARTICLES"),
        {}, &ok);
    // A failed query returns before anything is cleared, so the earlier contents and m_loaded stay
    // as they were.
    if (!ok)
        return false;
    bool familiesOk = false;
    const QList<QSqlRecord> families = m_dm.records(
        QStringLiteral(
            "SELECT VC_LIBRARY, N_MATERIAL_FROM, N_MATERIAL_TO, VC_ATEX_CERTIFICATE, "
            "VC_IECEX_CERTIFICATE, VC_TRTS_CERTIFICATE, VC_RATED_FREQUENCY FROM ENCLOSURE_FAMILIES"),
        {}, &familiesOk);
    if (!familiesOk)
        return false;

    // Cleared only once both queries have succeeded, so after forget() the old data stays until a
    // read succeeds.
    m_byRole.clear();
    m_typePlates.clear();
    m_families.clear();
    for (const QSqlRecord& r : articles) {
        const QString roleName = r.value(0).toString().trimmed();
        const QString code = r.value(4).toString().trimmed();
        // Duplicate roles keep the last row read, as QHash::insert replaces the value.
        if (roleName == role::TypePlate)
            m_typePlates.append(
                {r.value(1).toInt(), r.value(2).toInt(), r.value(3).toString().trimmed(), code});
        else
            m_byRole.insert(roleName, code);
    }
    for (const QSqlRecord& r : families)
        m_families.append({r.value(1).toInt(),
                           r.value(2).toInt(),
                           {r.value(0).toString(), r.value(3).toString(), r.value(4).toString(),
                            r.value(5).toString(), r.value(6).toString()}});
    m_loaded = true;
    return true;
}

QString MakerArticles::article(const QString& roleName)
{
    return load() ? m_byRole.value(roleName) : QString();
}

QString MakerArticles::GetTypePlateArticle(const QString& marking, int plateMaterial, int label)
{
    if (!load())
        return {};
    // The first match in table order wins. A row with an empty marking matches any marking, so its
    // place in the table decides whether it hides a later row for a specific marking.
    for (const TypePlateKey& k : std::as_const(m_typePlates)) {
        if (k.label != label || k.material != plateMaterial)
            continue;
        if (k.marking.isEmpty() || k.marking == marking)
            return k.article;
    }
    return {};
}

EnclosureCertificates MakerArticles::certificatesForMaterial(int materialIndex)
{
    // The catalogue numbers its materials from 1, the choice from 0.
    const int material = materialIndex + 1;
    if (load())
        for (const Family& f : std::as_const(m_families))
            if (material >= f.materialFrom && material <= f.materialTo)
                return f.certificates;
    return {};
}

EnclosureCertificates MakerArticles::certificatesOfLibrary(const QString& library)
{
    if (load())
        for (const Family& f : std::as_const(m_families))
            if (f.certificates.library.compare(library, Qt::CaseInsensitive) == 0)
                return f.certificates;
    return {};
}

} // namespace boxcraft
