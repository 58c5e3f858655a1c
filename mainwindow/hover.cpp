// Hover tracking: the location under the cursor named in the status bar and beside its marker,
// with its note above the cursor. The cursor is polled by Timer1, every 10 ms while it moves over
// the map; the map's own pointer events bring the poll back to that rhythm after a rest.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "ZoomControl.h"
#include "captions.h"
#include "map_renderer.h"
#include "text_encoding.h"

#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <limits>

using pictures::toWidget;

namespace {

void frame(QLabel *border, const QLabel *label)
{
    border->setGeometry(label->geometry().adjusted(-2, -2, 2, 2));
    border->show();
}

} // namespace

namespace {

// Each poll asks the display server for the cursor. A hundred of those a second cost a resting
// window about 2 % of a core, and the server as much again, all to learn that nothing moved. So
// after half a second of rest, or while the cursor is away from the map, the poll slows down to a
// rhythm that still notices a cursor coming back by some other way than over the map; the map's
// pointer events, which arrive at the first move over it, bring back the 10 ms rhythm at once.
constexpr int quickPoll = 10;     // ms, Timer1's rhythm
constexpr int slowPoll = 200;     // ms
constexpr int pollsBeforeRest = 50;

} // namespace

void TForm1::Timer1Timer()
{
    const QPoint cursor = QCursor::pos();
    const bool moved = cursor.x() != mysz_x || cursor.y() != mysz_y;
    pointerAt(cursor);
    if (moved)
        restingPolls_ = 0;
    const QWidget *area = ui->ScrollBox1->viewport();
    const bool overMap = area->rect().contains(area->mapFromGlobal(cursor));
    pollQuickly(overMap && ++restingPolls_ <= pollsBeforeRest);
}

void TForm1::pointerMovedOverMap(const QPoint &cursor)
{
    pointerAt(cursor);
    restingPolls_ = 0;
    pollQuickly(true);
}

void TForm1::pollQuickly(bool quickly)
{
    const int interval = quickly ? quickPoll : slowPoll;
    if (Timer1->interval() != interval)
        Timer1->setInterval(interval);
}

void TForm1::pointerAt(const QPoint &cursor)
{
    // A resting cursor costs one read: everything else runs only when it moved. The poll and the
    // map's own pointer events both come here, so a move seen by one is not handled again by the
    // other; on Wayland, where a poll learns nothing of the cursor, the events carry it alone.
    // While the map is dragged it moves with the pointer, so the place under the pointer stays
    // the one it was: nothing to look up on every frame of the drag.
    if (dialog_otwarty == 0 && !ui->Image1->isDragging() &&
        (cursor.x() != mysz_x || cursor.y() != mysz_y))
        hover(cursor);
    mysz_x = cursor.x();
    mysz_y = cursor.y();
}

void TForm1::hover(const QPoint &cursor)
{
    // The point of the map under the cursor, scrolling included: Image1 lies at the content
    // origin.
    const QPoint map = ui->Image1->mapToGlobal(QPoint(0, 0));
    const std::int64_t mx = std::int64_t(cursor.x()) - map.x();
    const std::int64_t my = std::int64_t(cursor.y()) - map.y();

    // The map area's client rectangle; its first row and column count as outside.
    const QWidget *area = ui->ScrollBox1->viewport();
    const QPoint o = area->mapToGlobal(QPoint(0, 0));
    if (!(o.x() < cursor.x() && cursor.x() < o.x() + area->width() && o.y() < cursor.y() &&
          cursor.y() < o.y() + area->height()))
        return;
    // The zoom control lies over the corner of the map: what it covers is out of reach, as
    // beyond the area's edge.
    if (zoomControl_->isVisible() &&
        zoomControl_->rect().contains(zoomControl_->mapFromGlobal(cursor)))
        return;
    // Where the Menu key opens the popup while this point stays in view.
    const pictures::PicturePoint p = ui->Image1->renderer().transform().toPicture(mx, my);
    hovered_ = HoveredPoint{shownHolder_, p.x, p.y};

    // Every entry of the shown list is tested, the search results or not; where several lie
    // under the cursor the later one wins, and the note shown is the later one that has a note.
    const TLokacja *hit = nullptr;
    const TLokacja *withNote = nullptr;
    for (const std::int32_t numer : model_.tabela) {
        if (std::size_t(numer) >= model_.lokacje.size())
            continue;
        const TLokacja &e = model_.lokacje[std::size_t(numer)];
        if (ui->Image1->renderer().hovers(e.x, e.y, mx, my)) {
            hit = &e;
            if (e.notatka.len != 0)
                withNote = &e;
        }
    }

    for (int k = 0; k < 5; ++k)
        ui->StatusBar1->setPanelText(k, hit ? encoding::name(*hit, nameSlot(std::uint8_t(k)))
                                            : QString());
    if (sa_etykiety == 1) {
        etykieta_notatki->hide();
        obwodka_notatki->hide();
    }
    // Only a change is told: the pointer moving over one marker says nothing new.
    if (const std::int32_t pointed = hit ? hit->numer : -1; pointed != lastPointed_) {
        lastPointed_ = pointed;
        announcePlace(&AccessibleTexts::pointedAt, hit);
    }
    if (!hit)
        return;

    if (model_.jezyk <= LangFrench)
        przesun(hit->x, hit->y, encoding::name(*hit, nameSlot(model_.jezyk)));
    if (sa_etykiety == 1 && withNote) {
        // Sized to the note, between 150 and 300 pixels wide, as high as the wrapped lines; its
        // bottom edge 20 pixels above the cursor and its left edge at it.
        QLabel *n = etykieta_notatki;
        const QString text = encoding::note(*withNote);
        n->setText(text);
        const int natural = n->fontMetrics().horizontalAdvance(text) + 2 * n->margin() + 4;
        const int width = std::clamp(natural, 150, 300);
        n->resize(width, n->heightForWidth(width));
        n->move(toWidget(mx), toWidget(my - 20 - n->height()));
        n->show();
        frame(obwodka_notatki, n);
    }
}

void TForm1::forgetShownNames()
{
    for (int k = 0; k < 5; ++k)
        ui->StatusBar1->setPanelText(k, QString());
    lastPointed_ = -1;
    // A pointer that has not moved is looked at again.
    mysz_x = std::numeric_limits<std::int32_t>::min();
    mysz_y = std::numeric_limits<std::int32_t>::min();
}

void TForm1::przesun(std::int32_t x, std::int32_t y, const QString &text)
{
    if (sa_etykiety == 1) {
        etykieta_nazwy->show();
        obwodka_nazwy->show();
    }
    ui->ListBox1->setCurrentRow(-1);
    // The labels are children of the map widget, so "10 left of and 15 below the location's
    // point in the visible area" is that point of the map itself.
    namePoint_ = QPoint(x, y);
    if (sa_etykiety == 1)
        etykieta_nazwy->move(ui->Image1->renderer().transform().toWidget(x, y, QPoint(-10, 15)));
    // model_.wybrana first: emptying the boxes runs their handlers, which must find no selection.
    endSelection();
    ui->CheckBox13->setChecked(false);
    ui->Edit1->clear();
    if (model_.jezyk <= LangFrench)
        ui->GroupBox3->setTitle(QStringLiteral("Info"));
    ui->GroupBox3->setEnabled(false);
    showNameLabel(text);
}

void TForm1::showNameLabel(const QString &text)
{
    if (sa_etykiety != 1)
        return;
    QLabel *e = etykieta_nazwy;
    e->show();
    // The label fits its caption with a margin of 2 pixels on every side, made once per caption:
    // while the caption stays, so does the grown size.
    if (e->text() != text || e->property("sized").toBool() == false) {
        e->setText(text);
        e->adjustSize();
        e->resize(e->width() + 4, e->height() + 4);
        e->setProperty("sized", true);
    }
    // Beside a place near the edge of what is shown, the label would be cut by the edge of the
    // picture or of the area, with room to spare beside it: it moves in as far as it must,
    // leaving room for its border.
    const QWidget *view = ui->ScrollBox1->viewport();
    const QRect shown = QRect(ui->Image1->mapFrom(view, QPoint(0, 0)), view->size())
                            .intersected(ui->Image1->rect())
                            .adjusted(2, 2, -2, -2);
    QRect r = e->geometry();
    if (r.right() > shown.right())
        r.moveRight(shown.right());
    if (r.bottom() > shown.bottom())
        r.moveBottom(shown.bottom());
    if (r.left() < shown.left())
        r.moveLeft(shown.left());
    if (r.top() < shown.top())
        r.moveTop(shown.top());
    e->move(r.topLeft());
    frame(obwodka_nazwy, e);
}
