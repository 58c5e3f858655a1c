#pragma once
// The player's own locations in the window tests: the saved file read back, the add/edit dialog
// and the popup menu, driven as a player does.

#include "Unit2.h"
#include "Unit3.h"
#include "window_fixture.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPushButton>

#include <cstring>
#include <string>
#include <vector>

/** The records of location.map as they are on disk, numer included. */
inline std::vector<TLokacja> savedRecords()
{
    waitForSaves();
    QFile file("location.map");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<TLokacja> records(std::size_t(bytes.size()) / sizeof(TLokacja));
    if (!records.empty())
        std::memcpy(records.data(), bytes.data(), records.size() * sizeof(TLokacja));
    return records;
}

inline bool sameBytes(const TLokacja &a, const TLokacja &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/** The fixture's records as the window holds and saves them: numer is the position. */
inline std::vector<TLokacja> numbered(std::vector<TLokacja> records)
{
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].numer = std::int32_t(i);
    return records;
}

/** The add/edit dialog while it is open. */
inline TForm2 *dialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<TForm2 *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

template <class T> T *part(const char *name)
{
    TForm2 *d = dialog();
    T *w = d ? d->findChild<T *>(name) : nullptr;
    if (!w)
        qFatal("no dialog control %s", name);
    return w;
}

/** Types text into a box key by key, as the player does; keys of letters the box refuses are
 *  lost. */
inline void type(QWidget *box, const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), {});
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), {});
    }
}

inline void press(const char *button)
{
    part<QPushButton>(button)->click();
}

/** A right click at a point of the visible map area: the popup menu, open. */
inline QMenu *openPopupAt(TForm1 &f, QPoint inView)
{
    auto *area = control<QScrollArea>(f, "ScrollBox1");
    auto *image = control<QWidget>(f, "Image1");
    const QPoint local = image->mapFrom(area->viewport(), inView);
    QContextMenuEvent e(QContextMenuEvent::Mouse, local, image->mapToGlobal(local));
    QApplication::sendEvent(image, &e);
    auto *menu = control<QMenu>(f, "PopupMenu1");
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        qFatal("the popup menu did not open");
    return menu;
}

/** A right click at a point of the visible map area, then the popup's add entry. */
inline void openAddDialogAt(TForm1 &f, QPoint inView)
{
    QMenu *menu = openPopupAt(f, inView);
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(menu->actions().first()).center());
}

/** Clicks a line of the list as the player does. */
inline void select(TForm1 &f, const QString &line)
{
    auto *list = control<ListBox>(f, "ListBox1");
    const int row = int(lines(f).indexOf(line));
    if (row < 0)
        qFatal("no line %s", qPrintable(line));
    list->scrollToRow(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
    if (f.model().wybrana != row)
        qFatal("a click on %s did not select it", qPrintable(line));
}

/** An own location with a different name in every slot (plain ASCII) and a note. */
inline TLokacja ownRecord(int x, int y, int code, const std::string &name, const std::string &note,
                          int odwiedzona = 1)
{
    TLokacja l = record(x, y, code, name, odwiedzona, note);
    l.nazwa[SlotPolish].set(name + " pl");
    l.nazwa[SlotGerman].set(name + " de");
    l.nazwa[SlotCzech].set(name + " cs");
    l.nazwa[SlotFrench].set(name + " fr");
    return l;
}

/** The information dialog while it is open. */
inline TForm3 *infoDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<TForm3 *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

/** Opens a dialog as the player does and returns it: "add" by the map's popup, "edit" by the
 *  Edit button on the own location "Own Hut" (made by ownRecord), "info" by Program's Info. */
inline QWidget *openDialog(TForm1 &f, const QString &which)
{
    if (which == "add") {
        openAddDialogAt(f, {200, 200});
        return dialog();
    }
    if (which == "edit") {
        click(f, "CheckBox12");
        // Own Hut's line in the interface language: ownRecord's names by slot.
        const char *const suffix[] = {"", " pl", " de", " cs", " fr"};
        select(f, QString("Own Hut") + suffix[nameSlot(f.model().jezyk)]);
        click(f, "Button2");
        return dialog();
    }
    click(f, "Button4");
    return infoDialog();
}

/** After every test, a failed one too: the real file calls again, and no dialog left open. */
inline void cleanUpOwnLocations()
{
    restoreFileOps(); // after a failed row too
    if (TForm2 *d = dialog())
        delete d;
}
