#pragma once

#include "documents/TPassportExportData.h"

#include <QDate>
#include <QString>

namespace boxcraft {

// The office suite's program that converts documents to PDF ("soffice" on the search path);
// empty when there is none.
QString officeProgram();

// Converts a .docx into a PDF with the office suite, headless and with a profile of its own (a
// running office of the user's would take the job over and answer nothing). The PDF is made in a
// temporary folder and written to `pdfPath` whole or not at all. Waits at most `timeoutMs`.
bool convertToPdf(const QString& docxPath, const QString& pdfPath, QString* error, int timeoutMs = 90000);

// Writes the passport to `docxPath` and, when `pdfPath` is not empty, converts it to `pdfPath`
// as well (with only a PDF asked for, the .docx is made in a temporary folder).
bool writePassportFiles(const TPassportExportData& passport, const QString& docxPath, const QString& pdfPath,
                        PassportFailure* failure);

} // namespace boxcraft

namespace boxcraft {

// The texts a failure is told in: English here, the language file's on the Passport page.
// %1 is the path, %2 the reason.
struct PassportTexts
{
    QString templateMissing = QStringLiteral("The passport template %1 is missing.");
    QString templateUnreadable = QStringLiteral("The passport template %1 cannot be read: %2");
    QString noComponentsTable =
        QStringLiteral("The passport template %1 has no components table (the bookmark VC_COMP_TABLE).");
    QString tableNotInRow = QStringLiteral("In the passport template %1 the bookmark VC_COMP_TABLE does not "
                                           "stand in a table row of four cells.");
    QString notWritten = QStringLiteral("The passport could not be written to %1: %2");
    QString pdfFailed = QStringLiteral("The passport could not be saved as PDF to %1: %2");
};

QString passportFailureText(const PassportFailure& failure, const PassportTexts& texts = {});

// The name a passport file is offered under: the word for it, the enclosure and the date
// ("Passport 35.150.150.080 2026-12-14.docx"), without characters a file name cannot hold.
QString passportFileName(const QString& word, const QString& enclosure, const QDate& date);

} // namespace boxcraft
