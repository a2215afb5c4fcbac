#pragma once

#include <QString>

namespace boxcraft {

// What the login asks about: the catalogue on a server and the user name it proposes.
struct LoginRequest
{
    QString catalogue; // "host/port:path"
    QString user;
    bool canRemember = false; // a key store is there to keep the password in
    QString languageFile;     // the dictionary of the interface's language
};

struct LoginAnswer
{
    enum class Choice { Connect, UseEmbedded, Cancel };
    Choice choice = Choice::Cancel;
    QString user;
    QString password;
    bool remember = false;
};

// Asks the user for the server login. The window layer shows a dialog; tests answer.
class LoginPrompt
{
public:
    virtual ~LoginPrompt() = default;
    virtual LoginAnswer askLogin(const LoginRequest& request) = 0;
};

} // namespace boxcraft
