/*
 * Shows shape libraries as tabs of picture lists and packs a dragged family member into drag data.
 * LoadLib reads a library file and lists the members of one family from ControlElements, with
 * previews from that library; LoadLibAll lists every shape name of a library instead. Both keep
 * the file, library, list and family in m_loaded under a fresh id, and a file already there is
 * only brought to the front. mLibManager and mListView follow the last load, and RemoveLibManager
 * resets them when their entry goes. A drag from a member list goes through LibListView::mimeData,
 * which stores the member and the library path as compact JSON that decode reads back.
 */
#include "interior/canvas/TLibShowFrm.h"

#include "common/cad/CadLibrary.h"

#include <QAction>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace boxcraft {

namespace {
// The lists' background, and the pictures' with it.
const QColor kListGrey(0xd6, 0xd8, 0xdb);
} // namespace

namespace elementdrag {

// The library path and each TNodeDetails field go into one JSON object under the field's own name.
// The returned QMimeData is new and passes to the caller; when mimeData returns it, Qt's drag
// takes it over.
QMimeData* encode(const TNodeDetails& e, const QString& libraryFile)
{
    const QJsonObject o{
        {QStringLiteral("library"), libraryFile},       {QStringLiteral("nId"), e.nId},
        {QStringLiteral("nImageIndex"), e.nImageIndex}, {QStringLiteral("sName"), e.sName},
        {QStringLiteral("sImgUp"), e.sImgUp},           {QStringLiteral("sImgDown"), e.sImgDown},
        {QStringLiteral("sTemplate"), e.sTemplate},     {QStringLiteral("nType"), e.nType},
        {QStringLiteral("sOrderNo"), e.sOrderNo}};
    auto* data = new QMimeData;
    data->setData(kMimeType, QJsonDocument(o).toJson(QJsonDocument::Compact));
    return data;
}

// Returns false, leaving both outputs untouched, for null data, a different format, or bytes that
// do not give a non-empty JSON object. A key that is absent reads as 0 or an empty string. Both
// out pointers must be valid.
bool decode(const QMimeData* data, TNodeDetails* e, QString* libraryFile)
{
    if (!data || !data->hasFormat(kMimeType))
        return false;
    // Bytes that do not parse give a null document, whose object() is empty, so the next check
    // also catches broken JSON.
    const QJsonObject o = QJsonDocument::fromJson(data->data(kMimeType)).object();
    if (o.isEmpty())
        return false;
    *libraryFile = o.value(QStringLiteral("library")).toString();
    e->nId = o.value(QStringLiteral("nId")).toInt();
    e->nImageIndex = o.value(QStringLiteral("nImageIndex")).toInt();
    e->sName = o.value(QStringLiteral("sName")).toString();
    e->sImgUp = o.value(QStringLiteral("sImgUp")).toString();
    e->sImgDown = o.value(QStringLiteral("sImgDown")).toString();
    e->sTemplate = o.value(QStringLiteral("sTemplate")).toString();
    e->nType = o.value(QStringLiteral("nType")).toInt();
    e->sOrderNo = o.value(QStringLiteral("sOrderNo")).toString();
    return true;
}

} // namespace elementdrag

LibListView::LibListView(QString libraryFile, QWidget* parent)
    : QListWidget(parent), m_file(std::move(libraryFile))
{
    setViewMode(QListView::ListMode);
    setIconSize(QSize(TLibShowFrm::kPictureSize, TLibShowFrm::kPictureSize));
    setUniformItemSizes(true);
    setSpacing(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette p = palette();
    p.setColor(QPalette::Base, kListGrey);
    setPalette(p);
}

// Only the first selected item is used; the list allows one selection. Its Qt::UserRole holds its
// index into members, set by addItem. A list of every shape has no members, so every index fails
// the range check and nothing is dragged.
QMimeData* LibListView::mimeData(const QList<QListWidgetItem*>& items) const
{
    if (items.isEmpty())
        return nullptr;
    const int index = items.first()->data(Qt::UserRole).toInt();
    if (index < 0 || index >= members.size())
        return nullptr;
    return elementdrag::encode(members[index], m_file);
}

TLibShowFrm::TLibShowFrm(ControlElements& elements, QWidget* parent)
    : QGroupBox(tr("Library"), parent), m_elements(elements)
{
    setWindowTitle(tr("Library"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControlLib"));
    PageControl->setDocumentMode(true);
    layout->addWidget(PageControl);

    PopupMenuLib = new QMenu(this);
    PopupMenuLib->setObjectName(QStringLiteral("PopupMenuLib"));
    ActionCloseLib = PopupMenuLib->addAction(tr("Close library"));
    ActionCloseLib->setObjectName(QStringLiteral("ActionCloseLib"));
    connect(ActionCloseLib, &QAction::triggered, this, &TLibShowFrm::CloseLib);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ActionCloseLib->setEnabled(PageControl->count() > 0);
        PopupMenuLib->popup(mapToGlobal(at));
    });
}

TLibShowFrm::~TLibShowFrm() = default;

TLibShowFrm::LoadedLibrary* TLibShowFrm::findLoaded(const QString& file)
{
    for (LoadedLibrary& l : m_loaded)
        if (l.file == file)
            return &l;
    return nullptr;
}

const cad::CadLibrary* TLibShowFrm::library(const QString& file) const
{
    for (const LoadedLibrary& l : m_loaded)
        if (l.file == file)
            return l.library.get();
    return nullptr;
}

// A light square inset 3.5 px on each side, crossed corner to corner, on the list's grey. For size
// 32 the box runs from 3.5 to 28.5. The half-pixel offset puts the 1-pixel lines on pixel centres.
QImage TLibShowFrm::placeholderPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(kListGrey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(3.5, 3.5, size - 7, size - 7);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(QColor(0xf2, 0xf2, 0xf2));
    p.drawRect(box);
    p.setPen(QPen(QColor(0xa8, 0xa8, 0xa8), 1));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
    return image;
}

// The maximum width is the item width plus the vertical bar's width plus 4. For example, width 460
// with a 17-px bar gives 481. The tab is titled with the file's complete base name, so
// "/libs/Buttons.lib" shows "Buttons". A right click in the list opens the same menu as the frame.
LibListView* TLibShowFrm::addTab(const QString& file, int width)
{
    auto* list = new LibListView(file, PageControl);
    // One column of items as wide as the list, never a sideways scroll.
    list->setMaximumWidth(width + list->verticalScrollBar()->sizeHint().width() + 4);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { PopupMenuLib->popup(list->viewport()->mapToGlobal(at)); });
    PageControl->addTab(list, QFileInfo(file).completeBaseName());
    PageControl->setCurrentWidget(list);
    return list;
}

// The constructor already appends the item to the list, so count() - 1 is its own row. LoadLib
// appends the member just before this call, so the row is also that member's index.
void TLibShowFrm::addItem(LibListView* list, const QString& caption, const QImage& picture)
{
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(picture)), caption, list);
    item->setData(Qt::UserRole, list->count() - 1);
}

// Returns false when the file is already loaded, after switching to its tab. Otherwise a tab is
// always added, even when the family has no members.
bool TLibShowFrm::LoadLib(const QString& file, int parentId)
{
    if (LoadedLibrary* loaded = findLoaded(file)) {
        PageControl->setCurrentWidget(loaded->list);
        return false;
    }
    auto library = std::make_shared<cad::CadLibrary>();
    // A missing or damaged file still lists the family: what the file lacks shows a placeholder.
    library->LoadFromFile(file);
    mLibManager = library;
    LibListView* list = addTab(file, 460);
    list->setDragEnabled(true);
    list->setDragDropMode(QAbstractItemView::DragOnly);
    for (const FamilyMember& m : m_elements.familyMembers(parentId)) {
        QImage picture = library->preview(m.details.sImgUp, kPictureSize, kListGrey);
        if (picture.isNull())
            picture = placeholderPicture(kPictureSize);
        list->members << m.details;
        // nImageIndex is replaced by the member's position in this list.
        list->members.last().nImageIndex = int(list->members.size()) - 1;
        addItem(list, m.shownName, picture);
    }
    m_loaded.append({m_nextId++, file, library, list, parentId});
    // An empty list leaves mListView on the list it had before.
    if (list->count() > 0)
        mListView = list;
    return true;
}

// Family lists are matched item by item to the family's members by nId. Lists of every shape
// (parentId 0) keep their shape names.
void TLibShowFrm::showMemberNames()
{
    for (const LoadedLibrary& l : std::as_const(m_loaded)) {
        if (l.parentId == 0)
            continue;
        const QList<FamilyMember> members = m_elements.familyMembers(l.parentId);
        for (int i = 0; i < l.list->count(); ++i)
            for (const FamilyMember& m : members)
                if (m.details.nId == l.list->members.value(i).nId)
                    l.list->item(i)->setText(m.shownName);
    }
}

// Unlike LoadLib, a missing file adds no tab. Dragging stays off, and members stays empty.
bool TLibShowFrm::LoadLibAll(const QString& file)
{
    if (LoadedLibrary* loaded = findLoaded(file)) {
        PageControl->setCurrentWidget(loaded->list);
        return false;
    }
    if (!QFileInfo::exists(file))
        return false;
    auto library = std::make_shared<cad::CadLibrary>();
    library->LoadFromFile(file);
    mLibManager = library;
    LibListView* list = addTab(file, 400);
    for (const QString& name : library->names())
        addItem(list, name, library->preview(name, kPictureSize, kListGrey));
    m_loaded.append({m_nextId++, file, library, list});
    if (list->count() > 0)
        mListView = list;
    return true;
}

// Does nothing when the current tab is not one of the loaded lists.
void TLibShowFrm::CloseLib()
{
    auto* current = qobject_cast<LibListView*>(PageControl->currentWidget());
    for (const LoadedLibrary& l : std::as_const(m_loaded))
        if (l.list == current) {
            RemoveLibManager(l.id);
            return;
        }
}

// An unknown id does nothing. When the current library goes, mLibManager falls back to the last
// entry still loaded, or null. mListView is only cleared. removeTab does not delete the page, so
// the list is deleted here.
void TLibShowFrm::RemoveLibManager(int id)
{
    for (qsizetype i = 0; i < m_loaded.size(); ++i) {
        if (m_loaded[i].id != id)
            continue;
        const LoadedLibrary gone = m_loaded.takeAt(i);
        if (mListView == gone.list)
            mListView = nullptr;
        if (mLibManager == gone.library)
            mLibManager = m_loaded.isEmpty() ? nullptr : m_loaded.last().library;
        PageControl->removeTab(PageControl->indexOf(gone.list));
        delete gone.list;
        return;
    }
}

} // namespace boxcraft
