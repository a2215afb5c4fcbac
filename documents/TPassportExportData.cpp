/*
 * Holds what a passport says and fills the template with it. The setters store text. PrintPassport
 * opens the template as a DocxDocument and replaces the value bookmarks. It then types the
 * description, chosen from kDescription by the material letter, at VC_TEXT, and fills one table
 * row per component at VC_COMP_TABLE before saving the bytes. SavePassport runs PrintPassport and
 * only then writes a file. Components are kept by position in a list, with a count that is kept
 * apart from the list's size.
 */
#include "documents/TPassportExportData.h"

#include "common/UserFile.h"
#include "documents/DocxDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace boxcraft {

// As the passport's makers wrote them; the trailing blanks are part of the texts.
const std::array<TPassportExportData::DescriptionEntry, 47> TPassportExportData::kDescription = {{
    {"PAS", "Взрывозащищенный корпус из полиэстера / клеммная коробка [%ENCLOSURE%]"},              // 1
    {"PAS", "Explosion-proof enclosure of polyester / terminal box [%ENCLOSURE%]"},                 // 2
    {"PAS", ""},                                                                                    // 3
    {"PAS", "Размеры (В x Ш x Г): %SIZE_H% x %SIZE_W% x %SIZE_D% мм"},                              // 4
    {"PAS", "Dimensions (H x W x D): %SIZE_H% x %SIZE_W% x %SIZE_D% mm"},                           // 5
    {"PAS", ""},                                                                                    // 6
    {"PAS", "Артикул: %ARTICLE%"},                                                                  // 7
    {"PAS", "Order No.: %ARTICLE%"},                                                                // 8
    {"PAS", ""},                                                                                    // 9
    {"PAS", "Технические данные:"},                                                                 // 10
    {"PAS", "Technical data:"},                                                                     // 11
    {"PAS", ""},                                                                                    // 12
    {"PAS", "Соответствие требованиям / номер сертификата:"},                                       // 13
    {"PAS", "%CERTIFICATE%"},                                                                       // 14
    {"PAS", "Conformity Certificate / The Certificate number:"},                                    // 15
    {"PAS", "%CERTIFICATE%"},                                                                       // 16
    {"PAS", ""},                                                                                    // 17
    {"PAS", "Маркировка взрывозащиты для взрывоопасной газовой среды: %EXMARKING%"},                // 18
    {"PAS", ""},                                                                                    // 19
    {"PAS", "Ex marking for explosive gas atmosphere: %EXMARKING%"},                                // 20
    {"PAS", ""},                                                                                    // 21
    {"PAS", "Температурный диапазон: %TEMP_RANGE%"},                                                // 22
    {"PAS", "Temperature range: %TEMP_RANGE%"},                                                     // 23
    {"PAS", ""},                                                                                    // 24
    {"P", "Материал: армированный стекловолокном термореактивный полиэстер с добавлением графита"}, // 25
    {"P", "Material: glass fiber reinforced polyester, graphite added "},                           // 26
    {"P", ""},                                                                                      // 27
    {"P", "Степень защиты: %INGRESSPROTECTION% согласно EN 60529"},                                 // 28
    {"P", "Ingress protection: %INGRESSPROTECTION% acc. to EN 60529"},                              // 29
    {"P", ""},                                                                                      // 30
    {"P", "Ударная прочность: 7 Дж согласно EN 60079-0"},                                           // 31
    {"P", "Impact resistance: 7 J acc. to EN 60079-0"},                                             // 32
    {"P", ""},                                                                                      // 33
    {"P", "Воспламеняемость: самозатухающая UL 94 V-0 "},                                           // 34
    {"P", "Flammability: self-extinguishing UL 94 V-0 "},                                           // 35
    {"P", ""},                                                                                      // 36
    {"A", "Материал: алюминиевое литье под давлением DIN EN 1706 EN AC-AlSi 12(Fe)"},               // 37
    {"A", "Material: aluminium die-cast DIN EN 1706 EN AC-AlSi 12 (Fe)"},                           // 38
    {"A", ""},                                                                                      // 39
    {"S", "Материал: нержавеющая сталь"},                                                           // 40
    {"S", "Material: stainless steel"},                                                             // 41
    {"S", ""},                                                                                      // 42
    {"PAS", "Включено в поставку: корпус с силиконовым уплотнение крышки "},                        // 43
    {"PAS", "Included in delivery: enclosure with lid silicone sealing "},                          // 44
    {"PAS", ""},                                                                                    // 45
    {"PAS", "Включено: Полная механическая обработка, сборка и проверка"},                          // 46
    {"PAS", "Completely machined, assembled and checked"},                                          // 47
}};

void TPassportExportData::SetSizes(int h, int w, int d)
{
    // Stored as decimal text for the %SIZE_H%, %SIZE_W% and %SIZE_D% placeholders.
    sSizeH = QString::number(h);
    sSizeW = QString::number(w);
    sSizeD = QString::number(d);
}

void TPassportExportData::SetPassportComponentsCount(int iCount)
{
    // A negative count gives zero. The list is cut, or padded with empty lines, to the count, so 0
    // empties it.
    iPassportComponents = std::max(0, iCount);
    arPassportComponents.resize(iPassportComponents);
}

void TPassportExportData::SetPassportComponent(int iItem, const QString& sItemNo, const QString& sName,
                                               const QString& sNameRus, const QString& sQnt,
                                               const QString& sUnit, const QString& sUnitRus)
{
    // Items count from 1; 0 and below are ignored.
    if (iItem < 1)
        return;
    // The list grows to reach the item, with empty lines before it where items were skipped.
    if (arPassportComponents.size() < iItem)
        arPassportComponents.resize(iItem);
    arPassportComponents[iItem - 1] = {sItemNo, sName, sNameRus, sQnt, sUnit, sUnitRus};
    // The count grows on every call, whatever the list's size; PrintPassport reads the smaller of
    // the two.
    ++iPassportComponents;
}

QString TPassportExportData::InsertLabels(const QString& s) const
{
    const std::pair<const char*, const QString*> labels[] = {
        {"%ENCLOSURE%", &sEnclosureCode},
        {"%SIZE_H%", &sSizeH},
        {"%SIZE_W%", &sSizeW},
        {"%SIZE_D%", &sSizeD},
        {"%ARTICLE%", &sArticle},
        {"%CERTIFICATE%", &sCertificate},
        {"%INGRESSPROTECTION%", &sIngressProtection},
        {"%EXMARKING%", &sMarking},
        {"%TEMP_RANGE%", &sTemperatureRange},
    };
    QString text = s;
    for (const auto& [label, value] : labels)
        text.replace(QLatin1String(label), *value, Qt::CaseInsensitive);
    return text;
}

QStringList TPassportExportData::descriptionParagraphs() const
{
    QStringList paragraphs;
    // With no material letter set there is no description at all.
    if (sBoxLineType.isEmpty())
        return paragraphs;
    for (const DescriptionEntry& e : kDescription)
        if (QLatin1String(e.key).contains(sBoxLineType))
            paragraphs << InsertLabels(QString::fromUtf8(e.text));
    return paragraphs;
}

bool TPassportExportData::PrintPassport(QByteArray* docx, PassportFailure* failure) const
{
    *failure = {};
    QFile file(sTemplateFile);
    // A missing file and one that cannot be opened are both reported as missing, with the file's
    // error text as detail.
    if (!QFileInfo(sTemplateFile).isFile() || !file.open(QIODevice::ReadOnly)) {
        *failure = {PassportFailure::Kind::TemplateMissing, sTemplateFile, file.errorString()};
        return false;
    }
    // The size is checked before the file is read whole, against the same limit the package puts
    // on a part.
    if (file.size() > DocxPackage::kMaximumPartBytes) {
        *failure = {PassportFailure::Kind::TemplateUnreadable, sTemplateFile,
                    QStringLiteral("it is too large")};
        return false;
    }
    DocxDocument doc;
    QString why;
    if (!doc.open(file.readAll(), &why)) {
        *failure = {PassportFailure::Kind::TemplateUnreadable, sTemplateFile, why};
        return false;
    }
    // The components table is checked before anything is typed: a template that cannot hold
    // the components gives no passport rather than one without them.
    if (!doc.hasBookmark(QStringLiteral("VC_COMP_TABLE"))) {
        *failure = {PassportFailure::Kind::NoComponentsTable, sTemplateFile, {}};
        return false;
    }

    auto set = [&doc](const QString& name, const QString& text) { doc.replaceBookmark(name, text); };
    for (int i = 1; i <= 10; ++i)
        set(QStringLiteral("VC_NUMBER_%1").arg(i), sBoxType);
    // The date is written in the system locale's short format, so its form depends on the
    // machine's settings.
    const QString date = QLocale::system().toString(dtProductionDate, QLocale::ShortFormat);
    for (int i = 1; i <= 5; ++i)
        set(QStringLiteral("VC_DATE_%1").arg(i), date);
    // The second serial label stays as the template has it.
    for (int i : {1, 3, 4, 5, 6})
        set(QStringLiteral("VC_SERIAL_%1").arg(i), sSerialNumbers);
    set(QStringLiteral("VC_MARKING"), sMarking);
    set(QStringLiteral("VC_INGRESS_PROTECTION"), sIngressProtection);
    set(QStringLiteral("VC_TEMPERATURE"), sTemperatureRange);
    set(QStringLiteral("VC_VOLTAGE"), sVoltage);
    set(QStringLiteral("VC_CURRENT"), sCurrent);
    set(QStringLiteral("VC_CROSS_SECTION"), sCrossSection);
    set(QStringLiteral("VC_QUANTITY"), sQuantity);
    set(QStringLiteral("VC_ORDER_1"), sOrder);
    set(QStringLiteral("VC_ORDER_2"), sOrder);
    set(QStringLiteral("VC_WEIGHT"), sWeight);

    // VC_TEXT is optional: without it the passport has no description. A paragraph break goes
    // before each paragraph but the first, so the first one is typed where the bookmark stands.
    if (doc.goToBookmark(QStringLiteral("VC_TEXT"))) {
        const QStringList paragraphs = descriptionParagraphs();
        for (int i = 0; i < paragraphs.size(); ++i) {
            if (i > 0)
                doc.typeParagraph();
            doc.typeText(paragraphs[i]);
        }
    }

    // Its result is not checked, since hasBookmark found the bookmark earlier.
    doc.goToBookmark(QStringLiteral("VC_COMP_TABLE"));
    // The row must give four cells: number, name, quantity and unit.
    if (doc.cellsInRow() < 4) {
        *failure = {PassportFailure::Kind::TableNotInRow, sTemplateFile, {}};
        return false;
    }
    // A cell of two lines, Russian over English; the number and the quantity stand on the line
    // of the English name, after an empty one.
    auto twoLines = [&doc](const QString& russian, const QString& english) {
        doc.typeText(russian);
        doc.typeParagraph();
        doc.typeText(english);
        doc.moveToNextCell();
    };
    // The smaller of the count and the list size, so the loop never reads past the list.
    const int count = std::min(iPassportComponents, int(arPassportComponents.size()));
    for (int i = 0; i < count; ++i) {
        const TPassportComponents& c = arPassportComponents[i];
        // The template's row takes the first item; each further item gets a new row from
        // insertRowBelow before its four cells are typed.
        if (i > 0)
            doc.insertRowBelow();
        twoLines({}, c.sItemNo);
        twoLines(c.sNameRus, c.sName);
        twoLines({}, c.sQnt);
        twoLines(c.sUnitRus, c.sUnit);
    }
    doc.homeKey();

    // A failed save is reported against the template, with the engine's reason.
    if (!doc.save(docx, &why)) {
        *failure = {PassportFailure::Kind::TemplateUnreadable, sTemplateFile, why};
        return false;
    }
    return true;
}

bool TPassportExportData::SavePassport(const QString& path, PassportFailure* failure) const
{
    QByteArray docx;
    // The whole document is made in memory first, so a template that fails leaves the target file
    // untouched.
    if (!PrintPassport(&docx, failure))
        return false;
    QString why;
    // A failed write is reported against the target path rather than the template.
    if (!writeUserFile(path, docx, &why)) {
        *failure = {PassportFailure::Kind::NotWritten, path, why};
        return false;
    }
    return true;
}

} // namespace boxcraft
