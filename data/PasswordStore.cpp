/*
 * Keeps login passwords in the desktop key store through QtKeychain, every entry under the one
 * service name and an account key built by passwordAccount. Each read, write or remove builds a
 * job on the stack and hands it to finish(), which blocks on a local event loop until the store
 * answers, so callers get a plain result.
 */
#include "data/PasswordStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace boxcraft {

namespace {

const QString kService = QStringLiteral("boxcraft");

// Runs a key store job to its end; the store answers through the event loop.
bool finish(QKeychain::Job& job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // The job lives on the caller's stack, so QtKeychain must not delete it itself once it has
    // finished.
    job.setAutoDelete(false);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

} // namespace

QString passwordAccount(const QString& user, const QString& catalogue)
{
    // Only the user is upper-cased, so "smith" and "SMITH" on the same catalogue share one entry,
    // while the catalogue text is kept exactly as given.
    return user.toUpper() + u'@' + catalogue;
}

QString KeychainPasswordStore::read(const QString& account)
{
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(account);
    return finish(job) ? job.textData() : QString();
}

bool KeychainPasswordStore::write(const QString& account, const QString& password)
{
    QKeychain::WritePasswordJob job(kService);
    job.setKey(account);
    job.setTextData(password);
    return finish(job);
}

void KeychainPasswordStore::remove(const QString& account)
{
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(account);
    finish(job);
}

} // namespace boxcraft
