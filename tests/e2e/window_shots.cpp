// Pictures of the side column and the dialogs in every language, for looking at by eye:
//
//   xvfb-run -a -s "-screen 0 1280x900x24" build/tests/e2e/window_shots OUTDIR
//
// writes OUTDIR/panel-<language>-<page>.png (the side column, each page of the tabs in front),
// OUTDIR/window-<language>.png (the whole window), OUTDIR/info-<language>.png and
// OUTDIR/maximised-<language>.png (the window maximised, a ruin's names in the status bar),
// OUTDIR/popup-<language>.png (the map's popup menu after a delete, its undo entry naming the
// place), and OUTDIR/readme.png, the README's picture on the standard locations.
#include "../ui/own_fixture.h"
#include "../ui/pointing.h"
#include "../ui/small_world.h"

#include "Unit3.h"

#include <QDir>

#include <algorithm>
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

/** The README's picture: the standard locations, five kinds of the world ticked, a settlement
 *  chosen from the list: its label on the map and the frame on the minimap. */
void readmeShot(const QString &path)
{
    TTabela standard;
    if (!LocationFile(HALVENNA_DATA_DIR "/location.map").wczytaj(standard).ok())
        return;
    Folder folder(std::vector<TLokacja>(standard.begin(), standard.end()));
    auto f = openWindow();
    settle();
    constexpr int settlements = 6, shown[] = {0, 3, 5, 6}; // kinds, with the cities ticked already
    std::uint8_t settlementCode = 0;
    for (const Category &k : categories()) {
        if (k.view != WorldView)
            continue;
        if (std::find(std::begin(shown), std::end(shown), k.kind) != std::end(shown))
            click(*f, std::string(k.checkBox).c_str());
        if (k.kind == settlements)
            settlementCode = k.code;
    }
    const IndexList &list = f->model().tabela;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TLokacja *l = f->model().entry(list, std::int32_t(i));
        if (l && l->rodzaj == settlementCode && l->x > 900 && l->y > 700) {
            selectEntry(*f, int(i));
            break;
        }
    }
    QCursor::setPos(f->mapToGlobal(QPoint(-5, -5)));
    settle();
    f->grab().save(path);
}

/** The popup menu over the map after an own location was deleted, in every language: the undo
 *  entry names it, its name as long as a player may give. */
void popupShots(const QDir &out)
{
    std::vector<TLokacja> records = smallWorld();
    records.push_back(record(900, 700, 21, "Old Watchtower by the Misty Lake Shore", 1));
    Folder folder(records);
    auto f = openWindow();
    click(*f, "CheckBox12");
    select(*f, "Old Watchtower by the Misty Lake Shore");
    click(*f, "Button3");
    for (int lang = 0; lang < 5; ++lang) {
        choose(*f, "RadioGroup3", lang);
        QMenu *menu = openPopupAt(*f, {300, 300});
        settle();
        const QRect around = menu->geometry().adjusted(-40, -30, 40, 30);
        const QPixmap shot =
            f->screen()->grabWindow(0, around.x(), around.y(), around.width(), around.height());
        shot.save(out.filePath(QString("popup-%1.png").arg(languageNames[lang])));
        menu->close();
        settle();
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
    readmeShot(out.filePath("readme.png"));
    popupShots(out);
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
