// Selection from the list, the minimap with its frame or city mark, clicks on the map and the
// minimap, and the window's size changes.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "captions.h"
#include "geometry.h"
#include "map_renderer.h"
#include "text_encoding.h"

#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <climits>

using pictures::toWidget;

namespace {

// The list box reports a selection made by the player, never one made by code: a left press on
// an entry (also the entry already selected) and a key that moves the highlight. Dragging with
// the button held does not move it, so that the highlight always shows the selected entry.
class ListBoxClicks : public QObject
{
public:
    ListBoxClicks(ListBox *list, std::function<void()> click)
        : QObject(list), list_(list), viewport_(list->viewport()), click_(std::move(click))
    {
        list->installEventFilter(this);
        viewport_->installEventFilter(this);
        connect(list, &QAbstractItemView::pressed, this, [this](const QModelIndex &index) {
            if (index.isValid() && pressedWithLeft_)
                click_();
        });
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Compared with the pointers kept at the start: events still arrive while the list is
        // being destroyed, when asking it for its viewport would call into a half-gone object.
        if (o == viewport_) {
            if (e->type() == QEvent::MouseButtonPress)
                pressedWithLeft_ = static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton;
            else if (e->type() == QEvent::MouseMove &&
                     (static_cast<QMouseEvent *>(e)->buttons() & Qt::LeftButton))
                return true;
            return false;
        }
        if (o == list_ && e->type() == QEvent::KeyPress) {
            // The list moves its highlight itself; the selection follows when it moved.
            const int before = list_->currentRow();
            static_cast<QObject *>(list_)->event(e);
            const int after = list_->currentRow();
            if (after >= 0 && after != before)
                click_();
            return true;
        }
        return false;
    }

private:
    ListBox *list_;
    QObject *viewport_;
    std::function<void()> click_;
    bool pressedWithLeft_ = false;
};

} // namespace

void TForm1::connectListBoxClicks()
{
    new ListBoxClicks(ui->ListBox1, [this] { ListBox1Click(); });
}

void TForm1::ListBox1Click()
{
    model_.select(ui->ListBox1->currentRow());
    ui->GroupBox3->setEnabled(true);
    const bool searching = model_.searching();
    const TLokacja *entry = model_.entry(currentList(), model_.wybrana);
    if (!entry)
        return;
    const TLokacja &e = *entry;
    const bool own = !searching && isOwn(e.rodzaj);
    ui->Button2->setEnabled(own);
    ui->Button3->setEnabled(own);

    // Copies: filling the boxes runs their handlers, which store into the record itself.
    const std::int32_t x = e.x, y = e.y;
    const QString name = encoding::name(e, nameSlot(model_.jezyk));
    const QString note = encoding::note(e);
    const bool visited = e.odwiedzona != 0;
    announcePlace(&AccessibleTexts::chosen, &e);
    pokaz(x, y, name);
    ui->GroupBox3->setTitle(name);
    ui->Edit1->setText(note);
    ui->CheckBox13->setChecked(visited);
    frameVisibleArea();
}

void TForm1::pokaz(std::int32_t x, std::int32_t y, const QString &text)
{
    QScrollBar *horizontal = ui->ScrollBox1->horizontalScrollBar();
    QScrollBar *vertical = ui->ScrollBox1->verticalScrollBar();
    // Centred on the map area's outer size, scroll bars included.
    const int bw = ui->ScrollBox1->width();
    const int bh = ui->ScrollBox1->height();
    // The place as the map shows it, at the level chosen.
    const pictures::PicturePoint shown = ui->Image1->renderer().transform().toWidget64(x, y);
    vertical->setValue(
        geometry::clampScroll(geometry::scrollTarget(shown.y, bh), vertical->maximum()));
    horizontal->setValue(
        geometry::clampScroll(geometry::scrollTarget(shown.x, bw), horizontal->maximum()));
    if (sa_etykiety != 1)
        return;
    namePoint_ = QPoint(x, y);
    etykieta_nazwy->show();
    obwodka_nazwy->show();
    // The placement is relative to the visible area; the labels live on the picture.
    QPoint at = etykieta_nazwy->pos();
    if (const auto top = geometry::nameLabelTop(shown.y, bh, ui->Image1->height()))
        at.setY(toWidget(*top + vertical->value()));
    if (const auto left = geometry::nameLabelLeft(shown.x, bw, ui->Image1->width()))
        at.setX(toWidget(*left + horizontal->value()));
    etykieta_nazwy->move(at);
    showNameLabel(text);
}

void TForm1::ramka(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    // Always a fresh copy: the minimap shows one frame or mark, and the stored bitmaps never
    // change.
    QImage m;
    if (model_.widok == CityView) {
        const int i = ui->RadioGroup1->itemIndex();
        if (i < 0 || i >= int(cities().size()))
            return;
        const City &c = cities()[std::size_t(i)];
        m = pictures_.minimap(c.minimap == IslandView, ui->Image2->devicePixelRatioF()).copy();
        QPainter p(&m);
        pictures::MapRenderer::paintCityMark(p, QPoint(c.markLeft, c.markTop));
    } else {
        m = pictures_.minimap(model_.widok == IslandView, ui->Image2->devicePixelRatioF()).copy();
        QPainter p(&m);
        ui->Image1->renderer().paintMinimapFrame(p, left, top, right, bottom, ui->Image1->size());
    }
    ui->Image2->setPicture(m);
}

void TForm1::mapMoved()
{
    // The note label stands above the cursor, not above a place: once the map slides under it,
    // it points at nothing until the cursor moves again.
    if (sa_etykiety == 1) {
        etykieta_notatki->hide();
        obwodka_notatki->hide();
    }
    frameVisibleArea();
}

void TForm1::frameVisibleArea()
{
    const std::int64_t sx = ui->ScrollBox1->horizontalScrollBar()->value();
    const std::int64_t sy = ui->ScrollBox1->verticalScrollBar()->value();
    ramka(sx, sy, sx + ui->ScrollBox1->width(), sy + ui->ScrollBox1->height());
}

void TForm1::Image1Click()
{
    const QPoint p = ui->Image1->mapFromGlobal(QCursor::pos());
    // Markers and labels lie above the picture: a click on one of them is not a click on the map.
    for (QLabel *l : {obwodka_nazwy, obwodka_notatki})
        if (sa_etykiety == 1 && l->isVisible() && l->geometry().contains(p))
            return;
    if (ui->Image1->renderer().markerAt(model_.znaczniki, p))
        return;
    QScrollBar *horizontal = ui->ScrollBox1->horizontalScrollBar();
    QScrollBar *vertical = ui->ScrollBox1->verticalScrollBar();
    horizontal->setValue(geometry::clampScroll(
        geometry::scrollTarget(p.x(), ui->ScrollBox1->width()), horizontal->maximum()));
    vertical->setValue(geometry::clampScroll(
        geometry::scrollTarget(p.y(), ui->ScrollBox1->height()), vertical->maximum()));
}

void TForm1::Image2Click()
{
    if (model_.widok == CityView)
        return;
    const QPoint m = ui->Image2->mapFromGlobal(QCursor::pos());
    QScrollBar *horizontal = ui->ScrollBox1->horizontalScrollBar();
    QScrollBar *vertical = ui->ScrollBox1->verticalScrollBar();
    // The minimap shows the whole picture: its point is a picture point, shown where the level
    // puts it.
    const pictures::PicturePoint shown = ui->Image1->renderer().transform().toWidget64(
        geometry::fromMinimapX(m.x(), mapPicture_.width()),
        geometry::fromMinimapY(m.y(), mapPicture_.height()));
    horizontal->setValue(geometry::clampScroll(
        geometry::scrollTarget(shown.x, ui->ScrollBox1->width()), horizontal->maximum()));
    vertical->setValue(geometry::clampScroll(
        geometry::scrollTarget(shown.y, ui->ScrollBox1->height()), vertical->maximum()));
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Before the window is first shown its column is not laid out yet; the frame needs the map
    // area's size now.
    if (QLayout *columns = centralWidget()->layout())
        columns->setGeometry(centralWidget()->rect());
    // Qt reports a size change once it happened; the first one, at start-up, has no old size.
    const QSize before = event->oldSize().isValid() ? event->oldSize() : event->size();
    FormCanResize(before, event->size());
    followAreaSize();
    FormResize();
}

void TForm1::FormCanResize(const QSize &oldSize, const QSize &newSize)
{
    // The layout has followed the new size already; what the window had before is the new size
    // less the change, which falls wholly to the map area and the status bar.
    const int dw = newSize.width() - oldSize.width();
    const int dh = newSize.height() - oldSize.height();
    const std::int64_t sx = ui->ScrollBox1->horizontalScrollBar()->value();
    const std::int64_t sy = ui->ScrollBox1->verticalScrollBar()->value();
    ramka(sx, sy, sx + std::max(0, ui->ScrollBox1->width() - dw),
          sy + std::max(0, ui->ScrollBox1->height() - dh));

    // The panels share the width the bar has now: laid out for the width before the change, a
    // maximised window would keep the panels of the small one until its next size change.
    PanelStatusBar *bar = ui->StatusBar1;
    const int barWidth = bar->width();
    bar->setPanelWidth(5, 120);
    bar->setPanelWidth(6, 200);
    // A window narrower than the two fixed panels leaves the name panels empty, not negative.
    const int share = std::max(0, (barWidth - bar->panelWidth(5) - bar->panelWidth(6)) / 5);
    for (int i = 0; i < 5; ++i)
        bar->setPanelWidth(i, share);
}

void TForm1::FormResize()
{
    frameVisibleArea();
}
