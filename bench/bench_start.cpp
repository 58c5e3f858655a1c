// Start-up to the first painted frame, and the memory resident at that moment.
//
//   bench_start --okno     the program's own main: early world decode, application, style, font,
//                          the main window centred and shown; run it where location.map and the
//                          icons lie
//   bench_start --pusty    the floor: an application with an empty 893 x 648 widget
//
// Either mode quits as soon as its first frame is painted, so a process timer (hyperfine) sees
// start-up plus shutdown. When HALVENNA_START_LOG names a file, one line is appended to it per
// run: the mode, the milliseconds from main() to the first paint, VmRSS and VmHWM in kB at that
// moment, the milliseconds from main() to the application made, the window made and show()
// returned, then RssAnon and RssFile in kB. These leave out process loading and shutdown.

#include "Unit1.h"
#include "obrazy.h"
#include "wspolne.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bench::Zegar::time_point poczatek;
const char *tryb = ""; // the mode, first word of the log line
// Milliseconds from main() to: the application made, the window made, show() returned.
double fazy[3] = {};

void faza(int i)
{
    fazy[i] = bench::ms(bench::Zegar::now() - poczatek);
}

/** Quits the application after the first paint event of the watched widget has been handled,
 *  i.e. once that frame has gone out to the window system. */
class PierwszaKlatka : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::Paint && !bylo_) {
            bylo_ = true;
            QTimer::singleShot(0, [] {
                zapisz();
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(obiekt, zdarzenie);
    }

private:
    static void zapisz()
    {
        const double czas = bench::ms(bench::Zegar::now() - poczatek);
        if (const char *log = std::getenv("HALVENNA_START_LOG")) {
            if (std::FILE *f = std::fopen(log, "a")) {
                std::fprintf(f, "%s %.3f %ld %ld %.3f %.3f %.3f %ld %ld\n", tryb, czas,
                             bench::statusKb("VmRSS"), bench::statusKb("VmHWM"), fazy[0], fazy[1],
                             fazy[2], bench::statusKb("RssAnon"), bench::statusKb("RssFile"));
                std::fclose(f);
            }
        }
    }

    bool bylo_ = false;
};

int pusty(int argc, char *argv[])
{
    QApplication app(argc, argv);
    faza(0);
    QWidget okno;
    okno.resize(893, 648);
    faza(1);
    PierwszaKlatka filtr;
    okno.installEventFilter(&filtr);
    okno.show();
    faza(2);
    return app.exec();
}

// The same steps as Project1.cpp, with the watcher on the map widget added.
int program(int argc, char *argv[])
{
    zacznijStart();
    QApplication app(argc, argv);
    przygotujAplikacje();
    faza(0);
    TForm1 Form1;
    if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
        const QRect r = ekran->availableGeometry();
        Form1.move(r.center() -
                   QPoint(Form1.frameGeometry().width(), Form1.frameGeometry().height()) / 2);
    }
    PierwszaKlatka filtr;
    QWidget *mapa = Form1.findChild<QWidget *>("Image1");
    if (!mapa) {
        std::fprintf(stderr, "bench_start: no Image1 in the window\n");
        return 2;
    }
    faza(1);
    mapa->installEventFilter(&filtr);
    Form1.show();
    faza(2);
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    poczatek = bench::Zegar::now();
    tryb = argc > 1 ? argv[1] + std::strspn(argv[1], "-") : "";
    if (std::strcmp(tryb, "pusty") == 0)
        return pusty(argc, argv);
    if (std::strcmp(tryb, "okno") == 0)
        return program(argc, argv);
    std::fprintf(stderr, "usage: bench_start --okno | --pusty\n");
    return 2;
}
