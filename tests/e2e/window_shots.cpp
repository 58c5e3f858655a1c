// Pictures of the side column and the dialogs in every language, for looking at by eye:
//
//   xvfb-run -a -s "-screen 0 1280x900x24" build/tests/e2e/window_shots OUTDIR
//
// writes OUTDIR/panel-<language>-<page>.png (the side column, each page of the tabs in front),
// OUTDIR/window-<language>.png (the whole window), OUTDIR/info-<language>.png and
// OUTDIR/maximised-<language>.png (the window maximised, a ruin's names in the status bar).
#include "../ui/small_world.h"

#include "Unit3.h"

#include <QDir>
#include <QScreen>

namespace {

const char *const languageNames[] = {"en", "pl", "de", "cs", "fr"}; // RadioGroup3's order

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication();
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_shots OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    Folder folder(smallWorld());
    auto f = openWindow();
    settle();
    auto *pages = control<QTabWidget>(*f, "PageControl1");
    auto *panel = control<QWidget>(*f, "Panel1");
    for (int lang = 0; lang < 5; ++lang) {
        choose(*f, "RadioGroup3", lang);
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            settle();
            panel->grab().save(
                out.filePath(QString("panel-%1-%2.png").arg(languageNames[lang]).arg(page)));
        }
        pages->setCurrentIndex(0);
        settle();
        f->screen()->grabWindow(0).save(
            out.filePath(QString("window-%1.png").arg(languageNames[lang])));
        click(*f, "Button4");
        settle();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<TForm3 *>(w); d && d->isVisible()) {
                d->grab().save(out.filePath(QString("info-%1.png").arg(languageNames[lang])));
                d->close();
            }
        settle();
    }
    // Maximised, the status panels and the map area take the whole screen (a bare X server has no
    // window manager to maximise it, so the window is given the screen's size).
    f->setGeometry(f->screen()->availableGeometry());
    settle();
    for (int lang = 0; lang < 5; ++lang) {
        choose(*f, "RadioGroup3", lang);
        click(*f, "CheckBox1");
        QCursor::setPos(control<QWidget>(*f, "Image1")->mapToGlobal(QPoint(300, 300)));
        settle();
        f->screen()->grabWindow(0).save(
            out.filePath(QString("maximised-%1.png").arg(languageNames[lang])));
        click(*f, "CheckBox1");
    }
    return 0;
}
