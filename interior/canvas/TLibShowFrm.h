#pragma once

#include "interior/ControlElements.h"

#include <QGroupBox>
#include <QListWidget>

#include <memory>

class QAction;
class QMenu;
class QMimeData;
class QTabWidget;

namespace boxcraft {

namespace cad {
class CadLibrary;
}

// What a member dragged from a library list carries: the member and the library its cover
// part comes from.
namespace elementdrag {
inline const QString kMimeType = QStringLiteral("application/x-boxcraft-control-element");
QMimeData* encode(const TNodeDetails& element, const QString& libraryFile);
bool decode(const QMimeData* data, TNodeDetails* element, QString* libraryFile);
} // namespace elementdrag

// A list of a library's shapes with their pictures; the members of a family can be dragged.
class LibListView : public QListWidget
{
    Q_OBJECT
public:
    LibListView(QString libraryFile, QWidget* parent = nullptr);
    // The member shown by each item, in item order; empty for a list of every shape.
    QVector<TNodeDetails> members;
    const QString& libraryFile() const { return m_file; }

protected:
    QStringList mimeTypes() const override { return {elementdrag::kMimeType}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;

private:
    QString m_file;
};

// A library viewer: one tab per loaded shape library, each a list of the family's members (or of
// every shape of the library) with 32 × 32 pictures drawn from the shapes. A library is loaded
// once; a member whose shape the library lacks, or whose library is missing or damaged, is listed
// with a plain placeholder picture.
class TLibShowFrm : public QGroupBox
{
    Q_OBJECT
public:
    static constexpr int kPictureSize = 32;

    struct LoadedLibrary
    {
        int id = 0;
        QString file;
        std::shared_ptr<cad::CadLibrary> library;
        LibListView* list = nullptr;
        int parentId = 0; // the family listed; 0 for a list of every shape
    };

    TLibShowFrm(ControlElements& elements, QWidget* parent = nullptr);
    ~TLibShowFrm() override;

    QTabWidget* PageControl;
    QMenu* PopupMenuLib;
    QAction* ActionCloseLib;
    // The library loaded last and its list (the list only when it has items).
    std::shared_ptr<cad::CadLibrary> mLibManager;
    LibListView* mListView = nullptr;
    const QList<LoadedLibrary>& LibManagers() const { return m_loaded; }

    // The members of a family (`parentId`) with their cover pictures from the family library
    // `file`. A library loaded before is shown again, not read again. False when it was.
    bool LoadLib(const QString& file, int parentId);
    // Every shape of a library by name; nothing when the file is missing.
    bool LoadLibAll(const QString& file);
    // The members' names again, in the interface language now in use.
    void showMemberNames();
    // The library of the current tab goes, with its tab.
    void CloseLib();
    void RemoveLibManager(int id);
    // A loaded library by its file; null when it is not loaded.
    const cad::CadLibrary* library(const QString& file) const;
    // The picture shown for a shape the library lacks.
    static QImage placeholderPicture(int size);

private:
    LoadedLibrary* findLoaded(const QString& file);
    LibListView* addTab(const QString& file, int width);
    void addItem(LibListView* list, const QString& caption, const QImage& picture);

    ControlElements& m_elements;
    QList<LoadedLibrary> m_loaded;
    int m_nextId = 1;
};

} // namespace boxcraft
