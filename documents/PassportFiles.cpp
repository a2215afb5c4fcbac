/*
 * Saves passports and converts them to PDF. writePassportFiles has the passport save its .docx, in
 * a temporary folder when only a PDF is wanted, and passes it to convertToPdf. That function runs
 * soffice headless in a throwaway folder and copies out the PDF it made. passportFailureText words
 * a PassportFailure with the given texts, and passportFileName builds the name a file is offered
 * under.
 */
#include "documents/PassportFiles.h"

#include "common/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace boxcraft {

QString officeProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

bool convertToPdf(const QString& docxPath, const QString& pdfPath, QString* error, int timeoutMs)
{
    const QString program = officeProgram();
    if (program.isEmpty()) {
        *error = QStringLiteral("LibreOffice (soffice) is not installed");
        return false;
    }
    // The temporary folder holds the office profile and the output, and it is removed with
    // everything in it when the function returns.
    QTemporaryDir work;
    if (!work.isValid()) {
        *error = work.errorString();
        return false;
    }
    const QString out = work.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    QProcess office;
    office.setProcessChannelMode(QProcess::MergedChannels);
    // UserInstallation takes a file URL, hence the conversion. The document is passed by absolute
    // path so that its location does not depend on the office's working folder.
    office.start(program, {QStringLiteral("-env:UserInstallation=") +
                               QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
                           QStringLiteral("--headless"), QStringLiteral("--norestore"),
                           QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                           out, QFileInfo(docxPath).absoluteFilePath()});
    if (!office.waitForStarted(10000)) {
        *error = office.errorString();
        return false;
    }
    // On a timeout the process is killed and given 5 s to end. The reason counts whole seconds,
    // e.g. 90000 ms is reported as "90 s".
    if (!office.waitForFinished(timeoutMs)) {
        office.kill();
        office.waitForFinished(5000);
        *error = QStringLiteral("LibreOffice did not finish within %1 s").arg(timeoutMs / 1000);
        return false;
    }
    // The office names the PDF after the document, so "a.b.docx" becomes "a.b.pdf" in the output
    // folder.
    const QString made = QDir(out).filePath(QFileInfo(docxPath).completeBaseName() + QStringLiteral(".pdf"));
    QFile pdf(made);
    // Because the channels are merged, the reason ends with at most the last 400 characters of
    // whatever the office printed.
    if (office.exitStatus() != QProcess::NormalExit || !pdf.open(QIODevice::ReadOnly)) {
        const QString said = QString::fromLocal8Bit(office.readAll()).trimmed();
        *error = QStringLiteral("LibreOffice made no PDF (exit status %1)%2")
                     .arg(office.exitCode())
                     .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said.right(400));
        return false;
    }
    const QByteArray bytes = pdf.readAll();
    // A file that does not start with the PDF signature is not taken as a result.
    if (!bytes.startsWith("%PDF")) {
        *error = QStringLiteral("LibreOffice made no PDF");
        return false;
    }
    return writeUserFile(pdfPath, bytes, error);
}

bool writePassportFiles(const TPassportExportData& passport, const QString& docxPath, const QString& pdfPath,
                        PassportFailure* failure)
{
    // The folder is made even when unused, because the temporary .docx lives in it and must
    // outlast the conversion.
    QTemporaryDir work;
    QString docx = docxPath;
    if (docx.isEmpty()) {
        if (!work.isValid()) {
            *failure = {PassportFailure::Kind::PdfFailed, pdfPath, work.errorString()};
            return false;
        }
        docx = work.filePath(QFileInfo(pdfPath).completeBaseName() + QStringLiteral(".docx"));
    }
    if (!passport.SavePassport(docx, failure))
        return false;
    if (pdfPath.isEmpty())
        return true;
    QString why;
    if (!convertToPdf(docx, pdfPath, &why)) {
        *failure = {PassportFailure::Kind::PdfFailed, pdfPath, why};
        return false;
    }
    return true;
}

} // namespace boxcraft

namespace boxcraft {

QString passportFailureText(const PassportFailure& f, const PassportTexts& t)
{
    const QString path = QDir::toNativeSeparators(f.path);
    // Every kind has a case; the final return only covers a value outside the enumeration.
    switch (f.kind) {
    case PassportFailure::Kind::None:
        return {};
    case PassportFailure::Kind::TemplateMissing:
        return t.templateMissing.arg(path);
    case PassportFailure::Kind::TemplateUnreadable:
        return t.templateUnreadable.arg(path, f.detail);
    case PassportFailure::Kind::NoComponentsTable:
        return t.noComponentsTable.arg(path);
    case PassportFailure::Kind::TableNotInRow:
        return t.tableNotInRow.arg(path);
    case PassportFailure::Kind::NotWritten:
        return t.notWritten.arg(path, f.detail);
    case PassportFailure::Kind::PdfFailed:
        return t.pdfFailed.arg(path, f.detail);
    }
    return {};
}

QString passportFileName(const QString& word, const QString& enclosure, const QDate& date)
{
    QStringList parts{word};
    if (!enclosure.trimmed().isEmpty())
        parts << enclosure.trimmed();
    if (date.isValid())
        parts << date.toString(Qt::ISODate);
    QString name = parts.join(u' ');
    // Characters that Windows file names cannot hold, and control characters, become "-". For
    // example, word "Passport", enclosure "A/B" and an invalid date give "Passport A-B.docx".
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
            c == u'>' || c == u'|' || c.unicode() < 32)
            c = u'-';
    return name + QStringLiteral(".docx");
}

} // namespace boxcraft
