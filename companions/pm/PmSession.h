#pragma once

#include "ProjectBook.h"

#include "common/link/LinkFrames.h"

#include <QObject>
#include <QSize>

#include <functional>

namespace boxcraft::pm {

// The project manager's side of the link, without its window: boxes received from the
// configurator are stored in the book, stored boxes are sent back to it.
class PmSession : public QObject
{
    Q_OBJECT
public:
    explicit PmSession(ProjectBook& book, QObject* parent = nullptr);

    // A message of the configurator; the value goes back to it.
    qint32 handle(qint32 code, const QByteArray& text);

    // How messages reach the configurator: one by one, and many in one round trip (when not set,
    // one by one). -1: the configurator is gone.
    std::function<qint32(int code, const QByteArray& text)> sender;
    std::function<QList<qint32>(const QList<link::Message>&)> batchSender;

    // Asks the configurator for its configuration (10503): it is stored in `projectId` when the
    // configurator's project name names no other project. False when the configurator is gone.
    bool requestCurrentBox(qint64 projectId);
    // Sends the stored box to the configurator, which replaces its configuration with it.
    bool openInConfigurator(qint64 boxId);

    int language() const { return m_language; }
    // The name a new box gets, %1 its number in the project (in the interface language).
    QString newBoxName = QStringLiteral("Box %1");
    // The box last opened in the configurator: a box sent back for it is offered to replace it.
    qint64 openedBox() const { return m_openedBox; }

signals:
    void boxStored(qint64 boxId);
    void languageChanged(int language);
    void panelResized(QSize size);

private:
    qint32 send(int code, const QByteArray& text);
    qint64 projectFor(const QString& name1, const QString& name2, const QString& name3);

    ProjectBook& m_book;
    int m_language = 2;
    qint64 m_openedBox = 0;
    // The project a requested box goes to when the configurator's project name is new.
    qint64 m_requestedProject = 0;

    struct Receiving
    {
        bool active = false;
        qint64 projectId = 0;
        qint64 replaceId = 0;
        QString typeCode;
        int quantity = 1;
        BoxContents contents;
    };
    Receiving m_receiving;
};

} // namespace boxcraft::pm
