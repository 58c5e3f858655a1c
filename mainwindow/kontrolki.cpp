#include "kontrolki.h"

#include "obrazy.h"

#include <QButtonGroup>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <limits>

MapImage::MapImage(QWidget *parent) : ImageControl(parent)
{
    // Every pixel comes from the picture, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageControl::ustawObraz(const QImage &obraz)
{
    obraz_ = obraz;
    update();
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit kliknieto();
}

void MapImage::ustawObraz(const QImage &obraz)
{
    ImageControl::ustawObraz(obraz);
    resize(obraz_.size());
}

void MapImage::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect r = event->rect();
    if (!obraz_.isNull()) {
        grafika::czekajNaWiersze(std::min(r.bottom(), obraz_.height() - 1));
        p.drawImage(r.topLeft(), obraz_, r);
    }
    // Beside a picture smaller than the map area.
    for (const QRect &poza : QRegion(r).subtracted(QRegion(obraz_.rect())))
        p.fillRect(poza, palette().window());
    if (!znaczniki_)
        return;
    // Only markers that meet the repainted rectangle are drawn; comparisons in 64 bits because
    // a damaged file may hold any 32-bit coordinates.
    const std::int64_t l = r.left() - Znacznik::bok, t = r.top() - Znacznik::bok;
    const std::int64_t rr = r.right(), b = r.bottom();
    for (const auto &z : *znaczniki_) {
        if (!z || !z->widoczny || z->obraz.isNull())
            continue;
        if (z->lewo <= l || z->lewo > rr || z->gora <= t || z->gora > b)
            continue;
        p.drawImage(QPoint(int(z->lewo), int(z->gora)), z->obraz);
    }
}

void MinimapImage::paintEvent(QPaintEvent *)
{
    if (obraz_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaled to the control's width with the aspect ratio kept: 200 x 162 shows as 198 x 160.
    const int w = width();
    const int h = obraz_.height() * w / obraz_.width();
    p.drawImage(QRect(0, 0, w, h), obraz_);
}

PanelStatusBar::PanelStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

void PanelStatusBar::setPanelWidth(int i, int szerokosc)
{
    szerokosci_[i] = szerokosc;
    update();
}

void PanelStatusBar::setPanelText(int i, const QString &tekst)
{
    if (teksty_[i] == tekst)
        return;
    teksty_[i] = tekst;
    update();
}

void PanelStatusBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QColor cien = palette().color(QPalette::Dark);
    const QColor swiatlo = palette().color(QPalette::Light);
    int x = 0;
    for (int i = 0; i < liczbaPaneli && x < width(); ++i) {
        const int w = i == liczbaPaneli - 1 ? width() - x : szerokosci_[i];
        // A panel is drawn 2 pixels narrower than its width, as a sunken field.
        const QRect pole(x, 2, std::max(0, w - 2), height() - 3);
        if (pole.width() > 2) {
            p.setPen(cien);
            p.drawLine(pole.topLeft(), pole.topRight());
            p.drawLine(pole.topLeft(), pole.bottomLeft());
            p.setPen(swiatlo);
            p.drawLine(pole.bottomLeft(), pole.bottomRight());
            p.drawLine(pole.topRight(), pole.bottomRight());
            p.setPen(palette().color(QPalette::WindowText));
            const QRect tekst = pole.adjusted(3, 0, -2, 0);
            p.drawText(tekst, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                       fontMetrics().elidedText(teksty_[i], Qt::ElideRight, tekst.width()));
        }
        x += w;
    }
}

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent) {}

QButtonGroup *RadioGroup::grupa() const
{
    // The buttons are gathered at first use, when the form has made them all, in the order
    // they were made.
    if (!grupa_) {
        auto *self = const_cast<RadioGroup *>(this);
        grupa_ = new QButtonGroup(self);
        int id = 0;
        for (auto *b : findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            grupa_->addButton(b, id++);
        connect(grupa_, &QButtonGroup::idToggled, self, [self](int, bool zaznaczony) {
            if (zaznaczony)
                emit self->kliknieto();
        });
    }
    return grupa_;
}

bool RadioGroup::event(QEvent *event)
{
    // Before it is first shown every item exists; from then on a click must reach kliknieto even
    // if no code has asked the group anything yet.
    if (event->type() == QEvent::Polish)
        grupa();
    return QGroupBox::event(event);
}

int RadioGroup::count() const
{
    return int(grupa()->buttons().size());
}

QRadioButton *RadioGroup::przycisk(int indeks) const
{
    return qobject_cast<QRadioButton *>(grupa()->button(indeks));
}

int RadioGroup::itemIndex() const
{
    return grupa()->checkedId();
}

void RadioGroup::setItemIndex(int indeks)
{
    if (indeks < 0 || indeks >= count()) {
        // An exclusive group cannot show no choice; lift it for a moment. Choosing none runs
        // no handler.
        if (!grupa()->checkedButton())
            return;
        grupa_->setExclusive(false);
        grupa_->checkedButton()->setChecked(false);
        grupa_->setExclusive(true);
        return;
    }
    przycisk(indeks)->setChecked(true);
}

void RadioGroup::setItemText(int indeks, const QString &tekst)
{
    if (auto *b = przycisk(indeks))
        b->setText(tekst);
}

WrappingTabBar::WrappingTabBar(QWidget *parent) : QTabBar(parent)
{
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setDrawBase(false);
    // Hover and drag follow the bar's own one-row geometry, which is not where the tabs are.
    setAttribute(Qt::WA_Hover, false);
    setMouseTracking(false);
}

int WrappingTabBar::szerokoscZakladki(int i) const
{
    return fontMetrics().horizontalAdvance(tabText(i)) + 12;
}

int WrappingTabBar::wysokoscWiersza() const
{
    return fontMetrics().height() + 6;
}

int WrappingTabBar::szerokoscPaska() const
{
    // The bar is sized by its page control; before that, the page control's width is the one to
    // wrap for.
    const QWidget *p = parentWidget();
    return p ? p->width() : width();
}

std::vector<std::vector<int>> WrappingTabBar::wiersze(int szerokosc) const
{
    std::vector<std::vector<int>> w;
    int zajete = 0;
    for (int i = 0; i < count(); ++i) {
        const int s = szerokoscZakladki(i);
        if (w.empty() || (zajete + s > szerokosc && !w.back().empty())) {
            w.emplace_back();
            zajete = 0;
        }
        w.back().push_back(i);
        zajete += s;
    }
    // The row of the current tab goes last, next to the page, as on a card index.
    for (std::size_t r = 0; r + 1 < w.size(); ++r)
        if (std::find(w[r].begin(), w[r].end(), currentIndex()) != w[r].end()) {
            std::rotate(w.begin() + std::ptrdiff_t(r), w.begin() + std::ptrdiff_t(r) + 1, w.end());
            break;
        }
    return w;
}

QSize WrappingTabBar::sizeHint() const
{
    const int s = szerokoscPaska();
    return {s, int(std::max<std::size_t>(1, wiersze(s).size())) * wysokoscWiersza()};
}

QSize WrappingTabBar::minimumSizeHint() const
{
    return sizeHint();
}

QRect WrappingTabBar::prostokat(int i) const
{
    const auto w = wiersze(width());
    for (std::size_t r = 0; r < w.size(); ++r) {
        int suma = 0;
        for (int t : w[r])
            suma += szerokoscZakladki(t);
        // Each row is stretched to the full width, the spare pixels shared out evenly.
        int x = 0;
        const int zapas = std::max(0, width() - suma);
        for (std::size_t k = 0; k < w[r].size(); ++k) {
            const int t = w[r][k];
            const int dodatek =
                zapas * int(k + 1) / int(w[r].size()) - zapas * int(k) / int(w[r].size());
            const int s = szerokoscZakladki(t) + dodatek;
            if (t == i)
                return {x, int(r) * wysokoscWiersza(), s, wysokoscWiersza()};
            x += s;
        }
    }
    return {};
}

void WrappingTabBar::paintEvent(QPaintEvent *)
{
    // The style draws the tab's shape; the caption is centred here, since the style's own label
    // padding is meant for tabs of their natural width.
    QPainter p(this);
    auto rysuj = [&](int i) {
        QStyleOptionTab o;
        initStyleOption(&o, i);
        o.rect = prostokat(i);
        o.position = QStyleOptionTab::Middle;
        if (i != currentIndex())
            o.selectedPosition = QStyleOptionTab::NotAdjacent;
        style()->drawControl(QStyle::CE_TabBarTabShape, &o, &p, this);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(o.rect.adjusted(0, i == currentIndex() ? 0 : 1, 0, 0), Qt::AlignCenter,
                   tabText(i));
    };
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex())
            rysuj(i);
    // The current tab last, so that it lies over its neighbours.
    if (currentIndex() >= 0)
        rysuj(currentIndex());
}

void WrappingTabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (int i = 0; i < count(); ++i)
        if (prostokat(i).contains(event->position().toPoint())) {
            setCurrentIndex(i);
            // The rows move so that the chosen one lies next to the page.
            update();
            return;
        }
}

void WrappingTabBar::resizeEvent(QResizeEvent *event)
{
    QTabBar::resizeEvent(event);
    updateGeometry();
}

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new WrappingTabBar(this));
}
