// Start-up to the first painted frame, and the memory resident at that moment.
//
//   bench_start --window     the program's own main: early world decode, application, style, font,
//                          the main window centred and shown; run it where location.map and the
//                          icons lie
//   bench_start --empty    the floor: an application with an empty 893 x 648 widget
//   bench_start --picture  the floor for memory: the same widget showing the whole world picture,
//                          decoded from the program's embedded bytes by its own decoder into a
//                          QImage of Format_RGB32, as an empty window plus the decoded picture is
//
// Either mode quits as soon as its first frame is painted, so a process timer (hyperfine) sees
// start-up plus shutdown (without the save of a closed window). When HALVENNA_START_LOG names a
// file, one line is appended to it per run: the mode, the milliseconds from main() to the first
// paint, VmRSS and VmHWM in kB at that moment, the milliseconds from main() to the application
// made, the window made and show() returned, then RssAnon and RssFile in kB. These leave out
// process loading and shutdown. When HALVENNA_START_SMAPS names a file, /proc/self/smaps at the
// first frame is copied into it.

#include "Unit1.h"
#include "common.h"
#include "jpeg_decode.h"
#include "pictures.h"
#include "startup.h"

#include <QApplication>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QResource>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bench::Clock::time_point start;
const char *benchMode = ""; // the mode, first word of the log line
// Milliseconds from main() to: the application made, the window made, show() returned.
double phases[3] = {};

void phase(int i)
{
    phases[i] = bench::ms(bench::Clock::now() - start);
}

/** Ends the event loop after the first paint event of the watched widget has been handled,
 *  i.e. once that frame has gone out to the window system. exit(), not quit(): since Qt 6 quit()
 *  closes every window first, and closing the program's window saves location.map (1 MB written
 *  and synced, 8-12 ms here), which is the cost of the player's close, not of the start. */
class FirstFrame : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                zapisz();
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(object, event);
    }

private:
    static void zapisz()
    {
        const double elapsed = bench::ms(bench::Clock::now() - start);
        if (const char *log = std::getenv("HALVENNA_START_LOG")) {
            if (std::FILE *f = std::fopen(log, "a")) {
                std::fprintf(f, "%s %.3f %ld %ld %.3f %.3f %.3f %ld %ld\n", benchMode, elapsed,
                             bench::statusKb("VmRSS"), bench::statusKb("VmHWM"), phases[0],
                             phases[1], phases[2], bench::statusKb("RssAnon"),
                             bench::statusKb("RssFile"));
                std::fclose(f);
            }
        }
        // Where the resident memory lies at this moment, for comparing the two modes.
        if (const char *copy = std::getenv("HALVENNA_START_SMAPS")) {
            QFile in("/proc/self/smaps"), out(QString::fromLocal8Bit(copy));
            if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
                out.write(in.readAll());
        }
    }

    bool seen_ = false;
};

// The reference windows: sized as the program's window, shown, and left once painted.
int showUntilFirstFrame(QApplication &app, QWidget &window)
{
    window.resize(893, 648);
    phase(1);
    FirstFrame firstFrame;
    window.installEventFilter(&firstFrame);
    window.show();
    phase(2);
    return app.exec();
}

int empty(int argc, char *argv[])
{
    QApplication app(argc, argv);
    phase(0);
    QWidget window;
    return showUntilFirstFrame(app, window);
}

class PictureWindow : public QWidget
{
public:
    QImage picture;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.drawImage(event->rect().topLeft(), picture, event->rect());
    }
};

int picture(int argc, char *argv[])
{
    QApplication app(argc, argv);
    phase(0);
    PictureWindow window;
    // The picture as a Qt program holds a photograph, four bytes a pixel, decoded from the same
    // embedded bytes by the same decoder, which hands their pages back as it reads them, as the
    // program's store does: the floor does not shrink with the program's own layout.
    const QByteArray jpeg = pictures::jpeg("world");
    const auto *bytes = reinterpret_cast<const unsigned char *>(jpeg.constData());
    // Only bytes mapped from the program file may be handed back; a compressed resource comes
    // as a copy on the heap.
    const bool mapped = QResource(QStringLiteral(":/pictures/world.jpg")).data() == bytes;
    const QSize size =
        pictures::decode(bytes, std::size_t(jpeg.size()), nullptr, QImage::Format_RGB32);
    window.picture = QImage(size, QImage::Format_RGB32);
    QSize decoded;
    if (window.picture.isNull() ||
        !pictures::decodeJpeg(bytes, std::size_t(jpeg.size()), window.picture.bits(),
                              QImage::Format_RGB32, &decoded, nullptr, mapped) ||
        decoded != size) {
        std::fprintf(stderr, "bench_start: the world picture does not decode\n");
        return 2;
    }
    return showUntilFirstFrame(app, window);
}

// The same steps as Project1.cpp, with the watcher on the map widget added.
int program(int argc, char *argv[])
{
    pictures::PictureStore pictures;
    startEarlyWork(pictures);
    QApplication app(argc, argv);
    setUpApplication();
    phase(0);
    TForm1 Form1(pictures);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        Form1.move(r.center() -
                   QPoint(Form1.frameGeometry().width(), Form1.frameGeometry().height()) / 2);
    }
    FirstFrame firstFrame;
    QWidget *map = Form1.findChild<QWidget *>("Image1");
    if (!map) {
        std::fprintf(stderr, "bench_start: no Image1 in the window\n");
        return 2;
    }
    phase(1);
    map->installEventFilter(&firstFrame);
    Form1.show();
    phase(2);
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    start = bench::Clock::now();
    benchMode = argc > 1 ? argv[1] + std::strspn(argv[1], "-") : "";
    if (std::strcmp(benchMode, "empty") == 0)
        return empty(argc, argv);
    if (std::strcmp(benchMode, "window") == 0)
        return program(argc, argv);
    if (std::strcmp(benchMode, "picture") == 0)
        return picture(argc, argv);
    std::fprintf(stderr, "usage: bench_start --window | --empty | --picture\n");
    return 2;
}
