// Loaded into a program with LD_PRELOAD: ends it at once after the first paint of its widget
// Image1 has been handled, so that a process timer sees the start from exec to the first frame of
// the map, of the very program that is installed, with nothing of the benchmark built into it.
// bench/start.sh loads it into the program and into its floor, bench_empty_window, alike.
#include <QCoreApplication>
#include <QEvent>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!seen_ && event->type() == QEvent::Paint &&
            object->objectName() == QLatin1String("Image1")) {
            seen_ = true;
            // Once the paint has been handled and the frame flushed, before anything the program
            // left for later (that is the point of leaving it): the first event posted after
            // this one at a higher priority than any of the program's. The process ends there,
            // without closing the window (whose close saves) or taking anything down.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), INT_MAX);
        }
        if (object == this && event->type() == QEvent::User) {
            std::fflush(nullptr);
            std::_Exit(0);
        }
        return false;
    }

private:
    bool seen_ = false;
};

void watch()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaint(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watch)
