// Loaded into a program with LD_PRELOAD: ends it once the first paint of its widget Image1 has
// been handled, so that a process timer sees the start from exec to the first frame of the map
// (plus the end of the process), of the very program that is installed, with nothing of the
// benchmark built into it. bench/start.sh loads it into the program and into its floor,
// bench_empty_window, alike.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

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
            // From the event loop, once the frame has gone out. exit(), not quit(): quit() would
            // close the program's window, and the close's save is not part of the start.
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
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
