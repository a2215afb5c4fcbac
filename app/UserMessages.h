#pragma once

#include <QString>

namespace boxcraft {

// The question before unsaved changes would be lost, with the texts of its three answers.
struct SaveQuestion
{
    QString text;
    QString detail; // which configuration
    QString caption;
    QString save;
    QString discard;
    QString cancel;
};

enum class SaveAnswer { Save, Discard, Cancel };

enum class QuestionAnswer { Yes, No, Cancel };

// A file to save to or to load from, asked of the user.
struct FileQuestion
{
    bool saving = false;
    QString caption;
    QString folder;     // where the dialog starts
    QString name;       // the file name offered, if any
    QString nameFilter; // "Configurator file (*.cfg)"
    QString suffix;     // added to a name typed without one
};

// Message boxes and questions as the logic asks for them; the window layer shows them, tests
// record them and answer. A port that cannot ask keeps the user's work: Cancel, no file.
class UserMessages
{
public:
    virtual ~UserMessages() = default;
    virtual void warning(const QString& text, const QString& caption) = 0;
    virtual void error(const QString& text, const QString& caption) = 0;
    virtual SaveAnswer askToSave(const SaveQuestion& question)
    {
        (void)question;
        return SaveAnswer::Cancel;
    }
    virtual QuestionAnswer askYesNoCancel(const QString& text, const QString& caption)
    {
        (void)text;
        (void)caption;
        return QuestionAnswer::Cancel;
    }
    // A plain message with an OK button.
    virtual void information(const QString& text, const QString& caption) { warning(text, caption); }
    // The chosen file; empty when the user cancelled.
    virtual QString chooseFile(const FileQuestion& question)
    {
        (void)question;
        return {};
    }
};

} // namespace boxcraft
