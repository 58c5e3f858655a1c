// Pictures of pointing and choosing for a person to look at: hover, selections near the corners,
// the minimap's frame on the world and the island, a city's disc, and the status bar before and
// after a resize. Run under a real (virtual) X screen from a folder holding location.map and the
// icons:
//
//   xvfb-run -a -s "-screen 0 1280x900x24" build/tests/e2e/screenshots <output folder>

#include "ListBox.h"
#include "Unit1.h"
#include "startup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace {

QString out;
TForm1 *form = nullptr;

void settle(int ms = 150)
{
    QTest::qWait(ms);
}

void shoot(const char *name)
{
    settle();
    const QString path = out + "/" + name + ".png";
    form->screen()->grabWindow(0).save(path);
    std::printf("%s\n", qPrintable(path));
}

void selectRow(int row)
{
    auto *list = form->findChild<ListBox *>("ListBox1");
    list->scrollToRow(row);
    const QPoint p = list->rowRect(row).center();
    QCursor::setPos(list->viewport()->mapToGlobal(p));
    settle(50);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
}

/** The row of the shown location nearest to a corner of the picture. */
int nearest(QPoint corner)
{
    int best = 0;
    qint64 bestDistance = -1;
    const MapModel &m = form->model();
    for (std::size_t i = 0; i < m.tabela.size(); ++i) {
        const TLokacja &l = *m.entry(m.tabela, std::int32_t(i));
        const qint64 dx = l.x - corner.x(), dy = l.y - corner.y();
        if (bestDistance < 0 || dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = int(i);
        }
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication();
    out = argc > 1 ? argv[1] : QDir::currentPath();
    QDir().mkpath(out);
    TForm1 f;
    form = &f;
    f.move(0, 0);
    f.show();
    settle(400);
    shoot("1-start");

    // Hover: the first shown location with a note, or the first at all.
    for (const char *box : {"CheckBox1", "CheckBox3", "CheckBox4"})
        f.findChild<QCheckBox *>(box)->setChecked(true);
    std::size_t target = 0;
    for (std::size_t i = 0; i < f.model().tabela.size(); ++i)
        if (f.model().entry(f.model().tabela, std::int32_t(i))->notatka.len) {
            target = i;
            break;
        }
    if (!f.model().tabela.empty()) {
        const TLokacja l = *f.model().entry(f.model().tabela, std::int32_t(target));
        selectRow(int(target));
        f.findChild<QLineEdit *>("Edit1")->setText(
            "Ruined tower by the river; the key lies under the altar stone, left of the door.");
        QCursor::setPos(f.findChild<QWidget *>("Image1")->mapToGlobal(QPoint(l.x + 3, l.y + 2)));
        shoot("2-hover");
    }

    const QPoint corners[] = {{0, 0}, {3248, 0}, {0, 2633}, {3248, 2633}};
    const char *names[] = {"3-select-top-left", "3-select-top-right", "3-select-bottom-left",
                           "3-select-bottom-right"};
    for (int c = 0; c < 4; ++c) {
        selectRow(nearest(corners[c]));
        shoot(names[c]);
    }

    f.findChild<QCheckBox *>("CheckBox17")->setChecked(true);
    if (!f.model().tabela.empty())
        selectRow(nearest({1683, 1363}));
    shoot("4-island-frame");

    f.findChild<QWidget *>("RadioGroup1Item9")->setFocus();
    qobject_cast<QAbstractButton *>(f.findChild<QWidget *>("RadioGroup1Item9"))->click();
    if (!f.model().tabela.empty())
        selectRow(0);
    shoot("5-city-disc");

    f.resize(1200, 800);
    shoot("6-after-resize-larger");
    f.resize(700, 500);
    shoot("7-after-resize-smaller");

    // Zoomed, in English and German: the world fitted to the map area, the island at 50 %, a
    // city plan at 200 %.
    f.resize(1000, 700);
    settle();
    const auto zoom = [&f](const char *action, int times) {
        for (int i = 0; i < times; ++i)
            f.findChild<QAction *>(action)->trigger();
    };
    for (const auto &[item, language] : {std::pair{0, "en"}, std::pair{2, "de"}}) {
        qobject_cast<QAbstractButton *>(
            f.findChild<QWidget *>(QStringLiteral("RadioGroup3Item%1").arg(item)))
            ->click();
        f.findChild<QCheckBox *>("CheckBox1")->setChecked(true);
        zoom("ZoomOut", 10);
        shoot(qPrintable(QStringLiteral("8-world-fitted-%1").arg(language)));
        f.findChild<QCheckBox *>("CheckBox17")->setChecked(true);
        zoom("ZoomNatural", 1);
        zoom("ZoomOut", 2);
        shoot(qPrintable(QStringLiteral("9-island-50-%1").arg(language)));
        qobject_cast<QAbstractButton *>(f.findChild<QWidget *>("RadioGroup1Item9"))->click();
        zoom("ZoomNatural", 1);
        zoom("ZoomIn", 2);
        if (!f.model().tabela.empty())
            selectRow(0);
        shoot(qPrintable(QStringLiteral("10-city-200-%1").arg(language)));
    }
    return 0;
}
