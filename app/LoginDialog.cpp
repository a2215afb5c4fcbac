/*
 * Builds the modal login window from a LoginRequest and reads the user's reply back out of it as a
 * LoginAnswer. Each of the three buttons records its choice and then closes the window: Cancel
 * through reject(), the other two through accept(). answer() reads the recorded choice and the
 * fields afterwards. DialogLoginPrompt puts the steps in order: build the window, translate it
 * when a language file is given, run it, then read the answer.
 */
#include "app/LoginDialog.h"

#include "common/Translation.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace boxcraft {

LoginDialog::LoginDialog(const LoginRequest& request, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Catalogue server"));
    setModal(true);

    // The texts below are the English defaults; the object names set on the widgets are what the
    // "frmLogin." translation in askLogin works with.
    auto* intro = new QLabel(QStringLiteral("The catalogue is on a server. Log in to use it."), this);
    intro->setObjectName(QStringLiteral("LabelLoginIntro"));
    intro->setWordWrap(true);
    auto* serverCaption = new QLabel(QStringLiteral("Server:"), this);
    serverCaption->setObjectName(QStringLiteral("LabelLoginServer"));
    // The server's name is data, not a text of the window: it has no name and is never translated.
    auto* server = new QLabel(request.catalogue, this);
    server->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* userCaption = new QLabel(QStringLiteral("User name:"), this);
    userCaption->setObjectName(QStringLiteral("LabelLoginUser"));
    m_user = new QLineEdit(request.user, this);
    m_user->setObjectName(QStringLiteral("edLoginUser"));
    auto* passwordCaption = new QLabel(QStringLiteral("Password:"), this);
    passwordCaption->setObjectName(QStringLiteral("LabelLoginPassword"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edLoginPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_remember = new QCheckBox(QStringLiteral("Keep the password in the desktop's key store"), this);
    m_remember->setObjectName(QStringLiteral("cbLoginRemember"));
    m_remember->setVisible(request.canRemember);

    auto* form = new QFormLayout;
    form->addRow(serverCaption, server);
    form->addRow(userCaption, m_user);
    form->addRow(passwordCaption, m_password);

    auto* buttons = new QDialogButtonBox(this);
    auto* connectButton = buttons->addButton(QStringLiteral("Connect"), QDialogButtonBox::AcceptRole);
    connectButton->setObjectName(QStringLiteral("btnLoginConnect"));
    connectButton->setDefault(true);
    auto* localButton =
        buttons->addButton(QStringLiteral("Use the local catalogue"), QDialogButtonBox::ActionRole);
    localButton->setObjectName(QStringLiteral("btnLoginUseLocal"));
    auto* cancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancelButton->setObjectName(QStringLiteral("btnLoginCancel"));
    // Each button's clicked signal is wired straight to choose(), not through the box's
    // accepted/rejected signals.
    connect(connectButton, &QPushButton::clicked, this, [this] { choose(LoginAnswer::Choice::Connect); });
    // An ActionRole button does not close a QDialogButtonBox's dialog on its own; choose() closes
    // the window with accept().
    connect(localButton, &QPushButton::clicked, this, [this] { choose(LoginAnswer::Choice::UseEmbedded); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { choose(LoginAnswer::Choice::Cancel); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(m_remember);
    layout->addWidget(buttons);
    (request.user.isEmpty() ? m_user : m_password)->setFocus();
}

void LoginDialog::choose(LoginAnswer::Choice choice)
{
    // The choice is stored before the window closes so that answer() can report it. Closing the
    // window with Escape or the title bar skips choose(), which leaves the starting value, Cancel.
    m_choice = choice;
    if (choice == LoginAnswer::Choice::Cancel)
        reject();
    else
        accept();
}

LoginAnswer LoginDialog::answer() const
{
    // The user name loses surrounding blanks; the password is passed exactly as typed, spaces
    // included.
    return {m_choice, m_user->text().trimmed(), m_password->text(),
            m_remember->isVisible() && m_remember->isChecked()};
}

LoginAnswer DialogLoginPrompt::askLogin(const LoginRequest& request)
{
    LoginDialog dialog(request, m_parent);
    // With no language file the window keeps the English texts it was built with.
    if (!request.languageFile.isEmpty())
        TranslateForm(&dialog, request.languageFile, QStringLiteral("frmLogin."));
    // exec()'s result code is not used: the choice comes from what choose() stored.
    dialog.exec();
    return dialog.answer();
}

} // namespace boxcraft
