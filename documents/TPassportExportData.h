#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace boxcraft {

// One line of the passport's components table.
struct TPassportComponents
{
    QString sItemNo;
    QString sName;
    QString sNameRus;
    QString sQnt;
    QString sUnit;
    QString sUnitRus;
};

// Why a passport was not made, and what it concerns (a path, the engine's reason).
struct PassportFailure
{
    enum class Kind {
        None,
        TemplateMissing,    // path: the template looked for
        TemplateUnreadable, // path; detail: why it is not a document
        NoComponentsTable,  // path: the template lacks the bookmark of the components table
        TableNotInRow,      // path: that bookmark does not stand in a table row of four cells
        NotWritten,         // path: the target; detail: why
        PdfFailed,          // path: the target; detail: why
    };
    Kind kind = Kind::None;
    QString path;
    QString detail;

    explicit operator bool() const { return kind != Kind::None; }
};

// The passport's contents: what the configuration says, collected by the setters, and the steps
// that fill a document from the template. A passport lists every component: the table has no
// fixed length.
class TPassportExportData
{
public:
    // A line of the description: used when the material letter occurs in its key.
    struct DescriptionEntry
    {
        const char* key;
        const char* text; // UTF-8; may hold the placeholders of InsertLabels; empty: an empty paragraph
    };
    static const std::array<DescriptionEntry, 47> kDescription;

    void SetTemplateFile(const QString& v) { sTemplateFile = v; }
    void SetIsControlStation(bool v) { bIsControlStation = v; }
    void SetBoxType(const QString& v) { sBoxType = v; }
    void SetProductionDate(const QDate& v) { dtProductionDate = v; }
    void SetSerialNumbers(const QString& v) { sSerialNumbers = v; }
    void SetMarking(const QString& v) { sMarking = v; }
    void SetIngressProtection(const QString& v) { sIngressProtection = v; }
    void SetTemperatureRange(const QString& v) { sTemperatureRange = v; }
    void SetVoltage(const QString& v) { sVoltage = v; }
    void SetCurrent(const QString& v) { sCurrent = v; }
    void SetCrossSection(const QString& v) { sCrossSection = v; }
    void SetQuantity(const QString& v) { sQuantity = v; }
    void SetBoxDescription(const QString& v) { sBoxDescription = v; }
    void SetOrder(const QString& v) { sOrder = v; }
    void SetWeight(const QString& v) { sWeight = v; }
    void SetBoxLineType(const QString& v) { sBoxLineType = v; }
    void SetsEnclosureCode(const QString& v) { sEnclosureCode = v; }
    void SetArticle(const QString& v) { sArticle = v; }
    void SetCertificate(const QString& v) { sCertificate = v; }
    void SetSizes(int h, int w, int d);
    void SetPassportComponentsCount(int iCount);
    // Item iItem (from 1) at position iItem - 1; the count grows by one.
    void SetPassportComponent(int iItem, const QString& sItemNo, const QString& sName,
                              const QString& sNameRus, const QString& sQnt, const QString& sUnit,
                              const QString& sUnitRus);

    // The placeholders of a description text replaced, whatever their case.
    QString InsertLabels(const QString& s) const;
    // The description's paragraphs for the material, placeholders replaced, in order.
    QStringList descriptionParagraphs() const;

    // Fills the template: the value bookmarks, the description at "VC_TEXT", the components
    // table at "VC_COMP_TABLE". The document's bytes, or false with the failure.
    bool PrintPassport(QByteArray* docx, PassportFailure* failure) const;
    // The same, written to `path` whole or not at all.
    bool SavePassport(const QString& path, PassportFailure* failure) const;

    const QString& templateFile() const { return sTemplateFile; }
    bool isControlStation() const { return bIsControlStation; }
    const QString& boxType() const { return sBoxType; }
    const QDate& productionDate() const { return dtProductionDate; }
    const QString& quantity() const { return sQuantity; }
    const QString& marking() const { return sMarking; }
    const QString& temperatureRange() const { return sTemperatureRange; }
    const QString& sizeH() const { return sSizeH; }
    const QString& sizeW() const { return sSizeW; }
    const QString& sizeD() const { return sSizeD; }
    const QString& boxLineType() const { return sBoxLineType; }
    const QList<TPassportComponents>& components() const { return arPassportComponents; }
    int componentsCount() const { return iPassportComponents; }

private:
    QString sTemplateFile;
    bool bIsControlStation = false;
    QString sBoxType;
    QDate dtProductionDate;
    QString sSerialNumbers;
    QString sMarking;
    QString sIngressProtection;
    QString sTemperatureRange;
    QString sVoltage, sCurrent, sCrossSection;
    QString sQuantity;
    QString sBoxDescription;
    QString sOrder;
    QString sWeight;
    QList<TPassportComponents> arPassportComponents;
    int iPassportComponents = 0;
    QString sBoxLineType;
    QString sEnclosureCode;
    QString sSizeH, sSizeW, sSizeD;
    QString sArticle;
    QString sCertificate;
};

} // namespace boxcraft
