#pragma once

#include "app/LoginPrompt.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace boxcraft {

// The small window that asks for the catalogue server's login at start.
class LoginDialog : public QDialog
{
public:
    explicit LoginDialog(const LoginRequest& request, QWidget* parent = nullptr);

    LoginAnswer answer() const;

private:
    void choose(LoginAnswer::Choice choice);

    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_remember = nullptr;
    LoginAnswer::Choice m_choice = LoginAnswer::Choice::Cancel;
};

// The login asked through the dialog, in the interface's language.
class DialogLoginPrompt : public LoginPrompt
{
public:
    explicit DialogLoginPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    LoginAnswer askLogin(const LoginRequest& request) override;

private:
    QWidget* m_parent = nullptr;
};

} // namespace boxcraft
