#pragma once

#include <QString>

namespace boxcraft {

// Where a server password may be kept between runs: never a file of ours, only the desktop's key
// store. A store that cannot be reached behaves as an empty one, so the login simply asks again.
class PasswordStore
{
public:
    virtual ~PasswordStore() = default;
    // Empty when nothing is kept or the store cannot be reached.
    virtual QString read(const QString& account) = 0;
    virtual bool write(const QString& account, const QString& password) = 0;
    virtual void remove(const QString& account) = 0;
};

// The desktop's key store through QtKeychain (Secret Service, KWallet). Each call waits for its job.
class KeychainPasswordStore : public PasswordStore
{
public:
    QString read(const QString& account) override;
    bool write(const QString& account, const QString& password) override;
    void remove(const QString& account) override;
};

// The key store's account of one login: the user on one database of one server.
QString passwordAccount(const QString& user, const QString& catalogue);

} // namespace boxcraft
