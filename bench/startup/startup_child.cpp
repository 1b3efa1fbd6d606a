// SPDX-License-Identifier: GPL-3.0-or-later
// The process bench_startup times: Solvendo started as main.cpp starts it, or on a plain
// QApplication a window of the same size and place that is empty or holds one label, the
// least a window with text costs: the heading's text and place in Liberation Sans 13 px bold.
// Once its window has painted for the first time it writes "painted <peak memory in kB>" to
// stdout and quits.
// Usage: startup_child solvendo|empty|label

#include "app/application.h"
#include "window/tform1.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string_view>

namespace {

// The peak resident set size so far, from the kernel's VmHWM.
QByteArray PeakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "0";
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0);
    return "0";
}

// The window's own paint event comes first; its children paint in the same pass and the
// pass ends with the flush to the screen, so the report waits until the pass is over. Watched
// from the application, whose filters see an event before the window's own filters do and
// the newest first, so that nothing Solvendo queues at its first frame runs before the report.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(const QWidget& window) : window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, this, [] {
                std::printf("painted %s\n", PeakKilobytes().constData());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QWidget& window_;
    bool seen_ = false;
};

int ShowUntilPainted(QWidget& window)
{
    FirstPaint firstPaint(window);
    QCoreApplication::instance()->installEventFilter(&firstPaint);
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string_view which = argc == 2 ? argv[1] : "";
    if (which == "solvendo") {
        Application application(argc, argv);
        TForm1 Form1;
        return ShowUntilPainted(Form1);
    }
    if (which == "empty" || which == "label") {
        QApplication application(argc, argv);
        QWidget window;
        window.setWindowTitle(QStringLiteral("Solvendo"));
        window.resize(296, 333);
        window.move(238, 156);
        if (which == "label") {
            auto* heading =
                new QLabel(QStringLiteral("Linear equations in one variable."), &window);
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(13);
            font.setBold(true);
            heading->setFont(font);
            heading->move(47, 22);
        }
        return ShowUntilPainted(window);
    }
    std::fputs("usage: startup_child solvendo|empty|label\n", stderr);
    return 2;
}
