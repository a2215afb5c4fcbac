#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class QProgressBar;

namespace boxcraft {

// The borderless start-up picture. It ticks every 100 ms and closes and frees itself on the
// first tick at or after five seconds from its creation.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    static constexpr int kTickMs = 100;
    static constexpr int kLifetimeMs = 5000;

    QProgressBar* progressBar() const { return m_progress; }

private:
    void tick();

    QProgressBar* m_progress;
    QTimer m_timer;
    QElapsedTimer m_age;
};

} // namespace boxcraft
