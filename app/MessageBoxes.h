#pragma once

#include "app/UserMessages.h"

#include <QPointer>
#include <QWidget>

namespace boxcraft {

// The program's messages as message boxes and file dialogs over the given window.
class MessageBoxes final : public UserMessages
{
public:
    void setOwner(QWidget* owner) { m_owner = owner; }
    void warning(const QString& text, const QString& caption) override;
    void error(const QString& text, const QString& caption) override;
    SaveAnswer askToSave(const SaveQuestion& question) override;
    QString chooseFile(const FileQuestion& question) override;
    QuestionAnswer askYesNoCancel(const QString& text, const QString& caption) override;
    void information(const QString& text, const QString& caption) override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace boxcraft
