#pragma once

#include "app/MainController.h"

#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QStackedWidget;
class QWidget;

namespace boxcraft {

class UserMessages;

// The main window's pages in one place: each page with its tool bar action, its widget and what
// the window does on entering it. Every change of page goes through showPage(), so the rules of
// the controller (may a page be entered, what entering it does) hold whatever asked for it.
class PageRegistry : public QObject
{
    Q_OBJECT
public:
    struct Entry
    {
        Page page;
        QAction* action = nullptr;
        QWidget* widget = nullptr;
        // What the window itself does after entering (lay out an embedded program, show a panel).
        std::function<void()> onEnter;
    };

    PageRegistry(QStackedWidget* stack, MainController& controller, UserMessages& messages,
                 QObject* parent = nullptr);

    void add(Entry entry);
    void showPage(Page page);
    Page currentPage() const { return m_current; }
    QWidget* widget(Page page) const;
    QAction* action(Page page) const;

private:
    const Entry* find(Page page) const;

    QStackedWidget* m_stack;
    MainController& m_controller;
    UserMessages& m_messages;
    std::vector<Entry> m_entries;
    Page m_current = Page::GeneralParameters;
};

} // namespace boxcraft
