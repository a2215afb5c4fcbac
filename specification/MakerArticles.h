#pragma once

#include <QHash>
#include <QString>
#include <QVector>

namespace boxcraft {

class TDM;

// Roles of the configurator maker's own articles (MAKER_ARTICLES.VC_ROLE).
namespace role {
inline const QString BracketsHigh = QStringLiteral("BRACKETS_HIGH"); // polyester, aluminium, above 100 mm
inline const QString BracketsLow = QStringLiteral("BRACKETS_LOW");   // polyester, aluminium, up to 100 mm
inline const QString BracketsStainless = QStringLiteral("BRACKETS_STAINLESS");
inline const QString BracketFixings = QStringLiteral("BRACKET_FIXINGS"); // second article, stainless
inline const QString Hinge = QStringLiteral("HINGE");                    // polyester, aluminium
inline const QString HingeStainless = QStringLiteral("HINGE_STAINLESS");
inline const QString LidScrew = QStringLiteral("LID_SCREW"); // aluminium
inline const QString TypePlate = QStringLiteral("TYPE_PLATE");
} // namespace role

// Certificate numbers of one enclosure family.
struct EnclosureCertificates
{
    QString library; // the family's drawing library: boxes35, boxes06, boxes05
    QString atex;
    QString iecex;
    QString trts;
    QString ratedFrequency; // the mains frequency the family's type plates state: "50/60Hz"
};

// The configurator maker's own articles by role and the certificates of the enclosure families,
// as the catalogue holds them. Read once, when first asked for, and kept for the run: they are
// reference data no action changes. A role the catalogue does not hold has an empty article.
class MakerArticles
{
public:
    explicit MakerArticles(TDM& dm) : m_dm(dm) {}

    QString article(const QString& role);
    // The type plate article for a label (801 ATEX, 802 TR TS), a plate material (0 glued foil,
    // 1 riveted stainless steel) and a protection type text ("Ex e", "Ex i", "Ex ed"). TR TS
    // plates are the same for every protection type. Any other combination has none.
    QString GetTypePlateArticle(const QString& marking, int plateMaterial, int label);

    // The family of an enclosure material (index 0..4 of the material choice); empty numbers for
    // a material no family covers.
    EnclosureCertificates certificatesForMaterial(int materialIndex);
    EnclosureCertificates certificatesOfLibrary(const QString& library);

    // Reads the tables again on the next question (another catalogue was opened).
    void forget() { m_loaded = false; }

private:
    struct TypePlateKey
    {
        int label;
        int material;
        QString marking; // empty: any
        QString article;
    };
    struct Family
    {
        int materialFrom;
        int materialTo;
        EnclosureCertificates certificates;
    };
    bool load();

    TDM& m_dm;
    bool m_loaded = false;
    QHash<QString, QString> m_byRole;
    QVector<TypePlateKey> m_typePlates;
    QVector<Family> m_families;
};

} // namespace boxcraft
