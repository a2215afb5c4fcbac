#pragma once

#include "support/CatalogueFixture.h"

#include "app/Configurator.h"
#include "app/LoginPrompt.h"
#include "app/UserMessages.h"
#include "common/UserSettingsStore.h"

namespace boxcraft::test {

// Messages the program would show, kept for the test to read; questions are answered with what
// the test put in `answer` and `fileAnswer` (by default unsaved changes are discarded, as the
// program closed before it asked, and no file is chosen).
struct RecordedMessages : UserMessages
{
    QStringList warnings;
    QStringList errors;
    QList<SaveQuestion> questions;
    SaveAnswer answer = SaveAnswer::Discard;
    QList<FileQuestion> fileQuestions;
    QString fileAnswer;
    QStringList asked; // caption|text of each yes / no / cancel question
    QuestionAnswer yesNoCancel = QuestionAnswer::Cancel;
    QStringList informed;
    void warning(const QString& text, const QString& caption) override { warnings << caption + u'|' + text; }
    void error(const QString& text, const QString& caption) override { errors << caption + u'|' + text; }
    SaveAnswer askToSave(const SaveQuestion& question) override
    {
        questions << question;
        return answer;
    }
    QString chooseFile(const FileQuestion& question) override
    {
        fileQuestions << question;
        return fileAnswer;
    }
    QuestionAnswer askYesNoCancel(const QString& text, const QString& caption) override
    {
        asked << caption + u'|' + text;
        return yesNoCancel;
    }
    void information(const QString& text, const QString& caption) override
    {
        informed << caption + u'|' + text;
    }
    bool none() const { return warnings.isEmpty() && errors.isEmpty(); }
};

// The login of the server-mode pass: the administrator of the test server, every time.
struct ServerAdministratorLogin : LoginPrompt
{
    QString password;
    LoginAnswer askLogin(const LoginRequest& request) override
    {
        return {LoginAnswer::Choice::Connect, request.user, password, false};
    }
};

// The configurator as the program builds it, over a fresh catalogue copy laid out as beside the
// executable, with a per-user store of its own. Language 2 unless a test says otherwise. In the
// server-mode pass the settings name the test's copy on the server, and the login is answered.
class RunningConfigurator : public FreshCatalogue
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the composition root through its real construction, with the given ports in place of
    // the built-in ones, and runs its start-up.
    Configurator& start(SubsystemPorts ports = {});
    // The same without the start-up.
    Configurator& build(SubsystemPorts ports = {});

    TDM& dm() { return root->dm(); }
    TDM* workingSetOwner() override { return root ? &root->dm() : nullptr; }
    AppState& state() { return root->state(); }

    std::unique_ptr<UserSettingsStore> store;
    RecordedMessages messages;
    LoginPrompt* login = nullptr;       // the server login, for the tests that use a server
    PasswordStore* passwords = nullptr; // the key store those tests look at
    std::unique_ptr<Configurator> root;

private:
    ServerAdministratorLogin m_administrator;
};

} // namespace boxcraft::test
