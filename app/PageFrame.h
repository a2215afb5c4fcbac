#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace boxcraft {

// A page of the main window: a title bar and a content area the owning subsystem fills.
class PageFrame : public QWidget
{
    Q_OBJECT
public:
    explicit PageFrame(const QString& objectName, const QString& title, QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);
    QVBoxLayout* contentLayout() const { return m_content; }

signals:
    void shown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_title;
    QVBoxLayout* m_content;
};

} // namespace boxcraft
