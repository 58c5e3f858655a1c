// Typing in the note box, as the player does it: from a keystroke to the note box painted again
// (the window's answer), and from a keystroke to the file holding it (the note kept).
//
//   bench_typing answer <n|standard> [keys]    the time from each key to the box painted again
//   bench_typing kept <n|standard> [keys] [gap-ms]
//                                              keys typed gap-ms apart (default 100, a fast
//                                              typist); the time from each key until location.map
//                                              holds the note with it
//
// n is a location.map of n locations of category 0 with notes; "standard" is the generated data.
// Each run prints one line "RESULT <what> <n> p50 p90 p99 max" in milliseconds, so that
// bench/typing.sh can compare two builds run by run, and the process's peak resident memory.
// Only public controls are driven, so the same source builds against any version of the window.

#include "TLokacja.h"
#include "Unit1.h"
#include "common.h"
#include "location_file.h"
#include "startup.h"

#include "ListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

/** Notes that the watched widget painted. */
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(o, e);
    }
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p / 100.0 * double(v.size() - 1) + 0.5))];
}

void print(const char *what, const std::string &size, const std::vector<double> &v)
{
    std::printf("RESULT %s %s %.2f %.2f %.2f %.2f\n", what, size.c_str(), percentile(v, 50),
                percentile(v, 90), percentile(v, 99), percentile(v, 100));
    std::printf("peak resident memory %ld KiB; %s\n", bench::statusKb("VmHWM"),
                bench::loadAverage().c_str());
}

/** The length of the note of record i as location.map holds it now; -1 while it cannot be read. */
int noteLengthOnDisk(std::size_t i)
{
    const int fd = ::open("location.map", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    TLokacja l;
    const ssize_t n = ::pread(fd, &l, sizeof l, off_t(i * sizeof l));
    ::close(fd);
    return n == ssize_t(sizeof l) ? int(l.notatka.view().size()) : -1;
}

void press(QLineEdit *edit, QChar c)
{
    QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), {});
    QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), {});
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s answer|kept n|standard [keys] [gap-ms]\n", argv[0]);
        return 2;
    }
    const std::string what = argv[1], size = argv[2];
    const int keys = argc > 3 ? std::atoi(argv[3]) : 200;
    const int gap = argc > 4 ? std::atoi(argv[4]) : 100;

    QTemporaryDir folder;
    const QString data = HALVENNA_DATA_DIR;
    if (size == "standard") {
        QFile::copy(data + "/location.map", folder.filePath("location.map"));
    } else {
        TTabela t = bench::ruins(std::atoi(size.c_str()), true);
        if (!LocationFile(folder.filePath("location.map").toStdString()).zapisz(t).ok())
            return 1;
    }
    if (!bench::copyIcons(data, folder.path()) || !QDir::setCurrent(folder.path()))
        return 1;

    QApplication app(argc, argv);
    setUpApplication();
    TForm1 window;
    window.show();
    QTest::qWaitForWindowExposed(&window);
    window.findChild<QCheckBox *>("CheckBox1")->click();
    auto *list = window.findChild<ListBox *>("ListBox1");
    // The middle of the list: the note's entry is not at an end of anything.
    const int row = int(window.currentList().size() / 2);
    list->scrollToRow(row);
    // The pointer rests on the list, as the player's does: over the map it would name places.
    QCursor::setPos(list->viewport()->mapToGlobal(list->rowRect(row).center()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
    if (window.model().wybrana != row)
        return 1;
    const std::size_t record = std::size_t(window.currentList()[std::size_t(row)]);
    auto *note = window.findChild<QLineEdit *>("Edit1");
    note->setFocus();
    note->clear(); // the note starts empty, so its length counts the keys
    QTest::qWait(300);
    PaintWatch watch;
    note->installEventFilter(&watch);

    std::vector<double> times;
    if (what == "answer") {
        for (int k = 0; k < keys; ++k) {
            // A long note is cleared now and then: the limit of 255 letters is not what is timed.
            if (note->text().size() >= 200)
                note->clear();
            QCoreApplication::processEvents();
            watch.painted = false;
            QElapsedTimer t;
            t.start();
            press(note, QChar('a' + k % 26));
            while (!watch.painted) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                if (t.elapsed() > 10000) {
                    std::fprintf(stderr, "no paint after key %d: enabled %d, visible %d, text %s\n",
                                 k, note->isEnabled(), note->isVisible(),
                                 qPrintable(note->text()));
                    return 1;
                }
            }
            times.push_back(double(t.nsecsElapsed()) / 1e6);
            QTest::qWait(5);
        }
        print("answer", size, times);
        return 0;
    }

    // kept: a watcher reads the file every millisecond and notes when each length first shows.
    const int count = std::min(keys, 255);
    std::vector<std::atomic<qint64>> seen(std::size_t(count) + 1);
    for (auto &s : seen)
        s = -1;
    std::atomic<bool> done = false;
    QElapsedTimer clock;
    clock.start();
    std::thread watcher([&] {
        while (!done) {
            const int len = noteLengthOnDisk(record);
            for (int l = 1; l <= std::min(len, count); ++l) {
                qint64 none = -1;
                seen[std::size_t(l)].compare_exchange_strong(none, clock.nsecsElapsed());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::vector<qint64> typed;
    for (int k = 0; k < count; ++k) {
        typed.push_back(clock.nsecsElapsed());
        press(note, QChar('a' + k % 26));
        QTest::qWait(gap);
    }
    // The last keys get a second and more to arrive.
    for (int waited = 0; waited < 10000 && seen[std::size_t(count)] < 0; waited += 10)
        QTest::qWait(10);
    done = true;
    watcher.join();
    for (int k = 0; k < count; ++k) {
        const qint64 s = seen[std::size_t(k) + 1];
        times.push_back(s < 0 ? 1e9 : double(s - typed[std::size_t(k)]) / 1e6);
    }
    print("kept", size, times);
    window.close();
    return 0;
}
