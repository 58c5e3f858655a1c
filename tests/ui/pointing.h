#pragma once
// The player's pointer and keys for the hover, selection and Info box tests.

#include "window_fixture.h"

#include <QCursor>
#include <QGroupBox>
#include <QLabel>

/** One tick of Timer1, at once. */
inline void tick(TForm1 &f)
{
    QMetaObject::invokeMethod(control<QTimer>(f, "Timer1"), "timeout", Qt::DirectConnection);
}

/** A run-time label over the map, found by name (they are made anew now and then). */
inline QLabel *label(const TForm1 &f, const char *name)
{
    return control<QLabel>(f, name);
}

/** Whether the name label stands with its top-left at beside (a point of the map widget), or,
 *  where there it would leave the map in view, has moved in: the label and its border whole in
 *  view. */
inline bool nameLabelAt(const TForm1 &f, QPoint beside)
{
    const QLabel *name = label(f, "etykieta_nazwy");
    const auto *area = control<QScrollArea>(f, "ScrollBox1");
    const QWidget *map = control<QWidget>(f, "Image1");
    const QRect inView =
        QRect(map->mapFrom(area->viewport(), QPoint(0, 0)), area->viewport()->size())
            .intersected(map->rect());
    if (inView.adjusted(2, 2, -2, -2).contains(QRect(beside, name->size())))
        return name->pos() == beside;
    return inView.contains(label(f, "obwodka_nazwy")->geometry());
}

/** Puts the cursor on a point of the map picture and lets one hover tick see it. The cursor
 *  leaves the window first: the window may already have seen it resting on that very screen
 *  point (left there by an earlier step, when the map lay elsewhere), and a cursor that has not
 *  moved is not looked at again. */
inline void hoverAt(TForm1 &f, QPoint mapPoint)
{
    QCursor::setPos(f.mapToGlobal(QPoint(-20, -20)));
    tick(f);
    QCursor::setPos(control<QWidget>(f, "Image1")->mapToGlobal(mapPoint));
    tick(f);
}

/** Puts the cursor on a point of the screen and lets one hover tick see it. */
inline void hoverAtScreen(TForm1 &f, QPoint global)
{
    QCursor::setPos(global);
    tick(f);
}

/** A left click on a point of a control, the cursor moved there first as a player's hand does. */
inline void clickAt(QWidget *w, QPoint p)
{
    QCursor::setPos(w->mapToGlobal(p));
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
}

/** Clicks entry i of ListBox1 with the mouse, the cursor moved there first (so that the hover
 *  tracking sees it leave the map). */
inline void selectEntry(TForm1 &f, int i)
{
    auto *list = control<ListBox>(f, "ListBox1");
    list->scrollToRow(i);
    const QPoint p = list->rowRect(i).center();
    QCursor::setPos(list->viewport()->mapToGlobal(p));
    tick(f);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
}

/** Clicks the entry of ListBox1 that reads line. */
inline void selectLine(TForm1 &f, const QString &line)
{
    const int i = int(lines(f).indexOf(line));
    if (i < 0)
        qFatal("no line %s", qPrintable(line));
    selectEntry(f, i);
}

/** Types text into an edit box a character at a time, as keys (any letter, not only ASCII). */
inline void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), {});
        QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), {});
    }
}

/** Empties an edit box with the keyboard. */
inline void eraseAll(QLineEdit *edit)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
}

/** The records as location.map holds them now. */
inline TTabela fileRecords(const Folder &folder)
{
    waitForSaves();
    TTabela t;
    if (!LocationFile(folder.path("location.map").toStdString()).wczytaj(t).ok())
        qFatal("cannot read location.map back");
    return t;
}

/** A record's note as stored: Windows-1250 bytes. */
inline QByteArray noteOf(const TLokacja &l)
{
    return QByteArray(l.notatka.view().data(), qsizetype(l.notatka.view().size()));
}
