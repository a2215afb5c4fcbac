/*
 * Shows the program's UserMessages as modal Qt message boxes and file dialogs over the window
 * given to setOwner(). m_owner is a QPointer, so an owner that has been deleted reads as null and
 * the dialog then opens without a parent. Each question maps Qt's button codes onto the program's
 * own answer enums.
 */
#include "app/MessageBoxes.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>

namespace boxcraft {

void MessageBoxes::warning(const QString& text, const QString& caption)
{
    QMessageBox::warning(m_owner, caption, text);
}

void MessageBoxes::error(const QString& text, const QString& caption)
{
    QMessageBox::critical(m_owner, caption, text);
}

SaveAnswer MessageBoxes::askToSave(const SaveQuestion& question)
{
    QMessageBox box(QMessageBox::Question, question.caption, question.text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_owner);
    box.setObjectName(QStringLiteral("SaveChangesQuestion"));
    box.setInformativeText(question.detail);
    // The answers in the interface language, not in the one Qt's own translation would give.
    box.button(QMessageBox::Save)->setText(question.save);
    box.button(QMessageBox::Discard)->setText(question.discard);
    box.button(QMessageBox::Cancel)->setText(question.cancel);
    // Enter picks Save and Escape picks Cancel.
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    // Any result other than Save or Discard, such as the box being closed, answers Cancel.
    default:
        return SaveAnswer::Cancel;
    }
}

QuestionAnswer MessageBoxes::askYesNoCancel(const QString& text, const QString& caption)
{
    // Yes is the default button. Every result other than Yes or No maps to Cancel.
    switch (QMessageBox::question(
        m_owner, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return QuestionAnswer::Yes;
    case QMessageBox::No:
        return QuestionAnswer::No;
    default:
        return QuestionAnswer::Cancel;
    }
}

void MessageBoxes::information(const QString& text, const QString& caption)
{
    QMessageBox::information(m_owner, caption, text);
}

QString MessageBoxes::chooseFile(const FileQuestion& question)
{
    QFileDialog dialog(m_owner, question.caption, question.folder);
    dialog.setAcceptMode(question.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // When saving, the user may name a file that does not exist yet; when opening, only an
    // existing file is accepted.
    dialog.setFileMode(question.saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(question.nameFilter);
    // The suffix is appended when the chosen name has none.
    dialog.setDefaultSuffix(question.suffix);
    if (!question.name.isEmpty())
        dialog.selectFile(question.name);
    // A cancelled dialog, or an accepted one with no selection, returns an empty string that
    // callers test with isEmpty().
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace boxcraft
