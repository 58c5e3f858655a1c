// The dialogs under a real window manager: openbox on the virtual X screen, started here before
// the program connects. What counts is what openbox reports: the stacking order of its windows
// (xprop) and the window with the keyboard (xdotool), and keys that xdotool types.
//
// With SHOTS set to a folder, every row of the error box also leaves a picture of the whole
// screen there, taken while the box is up: box-<dialog>-<language>-<restored|maximised>.png.
#include "../ui/own_fixture.h"
#include "../ui/pointing.h"
#include "../ui/small_world.h"

#include "Unit3.h"

#include <QMessageBox>
#include <QProcess>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

QString output(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(5000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

/** The client windows from bottom to top, as openbox stacks them. */
QList<WId> stacking()
{
    const QString line = output("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    QList<WId> ids;
    const qsizetype hash = line.indexOf('#');
    if (hash < 0)
        return ids;
    for (const QString &id : line.mid(hash + 1).split(',', Qt::SkipEmptyParts))
        ids << id.trimmed().toULongLong(nullptr, 16);
    return ids;
}

WId focused()
{
    return output("xdotool", {"getwindowfocus"}).toULongLong();
}

void xdotool(const QStringList &args)
{
    QProcess::execute("xdotool", args);
}

bool above(WId upper, WId lower)
{
    const QList<WId> order = stacking();
    const qsizetype u = order.indexOf(upper), l = order.indexOf(lower);
    return u >= 0 && l >= 0 && u > l;
}

const char *const languageNames[] = {"en", "pl", "de", "cs", "fr"}; // RadioGroup3's order

/** What openbox reported while an error box was up, before the box was answered. */
struct BoxSeen
{
    bool up = false;
    bool overDialog = false;
    bool hasKeyboard = false;
};

} // namespace

class WindowManagerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Folder> folder;
    std::unique_ptr<TForm1> f;

    void start(bool maximised = false)
    {
        std::vector<TLokacja> records = smallWorld();
        records.push_back(ownRecord(900, 700, 21, "Own Hut", "roof leaks"));
        folder = std::make_unique<Folder>(numbered(records));
        f = std::make_unique<TForm1>();
        if (maximised)
            f->showMaximized();
        else
            f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_COMPARE(focused(), f->winId());
    }

private slots:
    void initTestCase()
    {
        setUpApplication();
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server: run under xvfb-run");
        if (output("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).indexOf('#') < 0)
            QSKIP("openbox did not start");
    }

    void cleanup()
    {
        restoreFileOps();
        f.reset();
        folder.reset();
    }

    void eachDialogTakesTheKeyboardWhenItOpens_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("add") << "add";
        QTest::newRow("edit") << "edit";
        QTest::newRow("information") << "info";
    }

    void eachDialogTakesTheKeyboardWhenItOpens()
    {
        QFETCH(QString, which);
        start();
        QPointer<QWidget> d = openDialog(*f, which);
        QVERIFY(d);
        QTRY_COMPARE(focused(), d->winId());
        QVERIFY(above(d->winId(), f->winId()));
        if (which != "info") {
            // Typed at once, without a click: the keys reach the first name box.
            auto *box = d->findChild<QLineEdit *>("Edit1");
            const QString before = box->text();
            xdotool({"type", "--delay", "30", "Mill"});
            QTRY_COMPARE(box->text(), before + "Mill");
        }
        xdotool({"key", "Escape"});
        QTRY_VERIFY(!d);
        QVERIFY(f->isEnabled());
        QTRY_COMPARE(focused(), f->winId());
    }

    void anErrorBoxComesOverTheDialogWithTheKeyboard_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("language"); // item of RadioGroup3
        QTest::addColumn<bool>("maximised");
        // Every language when pictures are wanted; otherwise one of each kind.
        const bool shots = !qEnvironmentVariableIsEmpty("SHOTS");
        for (const char *which : {"add", "edit", "info"})
            for (int language = 0; language < 5; ++language)
                for (bool maximised : {false, true}) {
                    if (!shots &&
                        (language != (maximised ? 3 : 0) || (which[0] == 'e' && maximised)))
                        continue;
                    QTest::addRow("%s, %s, %s", which, languageNames[language],
                                  maximised ? "maximised" : "restored")
                        << QString(which) << language << maximised;
                }
    }

    void anErrorBoxComesOverTheDialogWithTheKeyboard()
    {
        QFETCH(QString, which);
        QFETCH(int, language);
        QFETCH(bool, maximised);
        start(maximised);
        choose(*f, "RadioGroup3", language);
        if (which == "info") {
            // A save that is still being written when the dialog opens, and fails.
            click(*f, "CheckBox12");
            // Own Hut's line in the interface language (ownRecord's names).
            select(*f, language == 0 ? QStringLiteral("Own Hut")
                                     : QStringLiteral("Own Hut %1").arg(languageNames[language]));
            fileOps().write = [](int, const void *, std::size_t) -> ssize_t {
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
                errno = EACCES;
                return -1;
            };
            QTest::keyClicks(control<QWidget>(*f, "Edit1"), "!");
        }

        // Looked at while the box waits for its answer, which the keyboard then gives. Watching
        // from before the dialog opens: the box of a save in the background may come at once.
        QPointer<QWidget> d;
        BoxSeen seen;
        QTimer watch;
        watch.setInterval(50);
        int ticks = 0;
        const QString shot = qEnvironmentVariable("SHOTS");
        connect(&watch, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !d || seen.up)
                return;
            seen.overDialog = above(box->winId(), d->winId());
            seen.hasKeyboard = focused() == box->winId();
            if ((!seen.overDialog || !seen.hasKeyboard) && ++ticks < 60)
                return; // openbox may take a moment
            seen.up = true;
            if (!shot.isEmpty()) {
                QTest::qWait(500); // the box painted, as the player sees it
                QProcess::execute("import", {"-window", "root",
                                             QStringLiteral("%1/box-%2-%3-%4.png")
                                                 .arg(shot, which, languageNames[language],
                                                      maximised ? "maximised" : "restored")});
            }
            if (seen.hasKeyboard)
                xdotool({"key", "Return"});
            else
                box->reject();
        });
        watch.start();
        d = openDialog(*f, which);
        QVERIFY(d);
        QTRY_COMPARE(focused(), d->winId());
        if (which != "info") {
            xdotool({"type", "--delay", "30", "Camp"});
            QTRY_VERIFY(d->findChild<QLineEdit *>("Edit1")->text().endsWith("Camp"));
            fileOps().write = [](int, const void *, std::size_t) -> ssize_t {
                errno = EACCES;
                return -1;
            };
        }
        if (which != "info")
            xdotool({"key", "Return"}); // Add or Save Edited
        QTRY_VERIFY_WITH_TIMEOUT(seen.up, 10000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        watch.stop();
        restoreFileOps();
        QVERIFY(seen.overDialog);
        QVERIFY(seen.hasKeyboard);
        // The dialog has the keyboard back and leaves with Esc.
        QVERIFY(d);
        QTRY_COMPARE(focused(), d->winId());
        xdotool({"key", "Escape"});
        QTRY_VERIFY(!d);
    }
};

/** openbox runs for the test's life, started before the program connects to the screen. */
int main(int argc, char **argv)
{
    pid_t wm = 0;
    if (qEnvironmentVariableIsSet("DISPLAY")) {
        char openbox[] = "openbox", smDisable[] = "--sm-disable";
        char *args[] = {openbox, smDisable, nullptr};
        if (posix_spawnp(&wm, "openbox", nullptr, nullptr, args, environ) != 0)
            wm = 0;
        // Up once it has named itself on the root window.
        for (int i = 0; wm && i < 100; ++i) {
            if (std::system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q '#'") == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        WindowManagerTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    if (wm) {
        kill(wm, SIGTERM);
        waitpid(wm, nullptr, 0);
    }
    return result;
}

#include "window_manager_test.moc"
