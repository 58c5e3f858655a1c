#include "WrappingTabBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

WrappingTabBar::WrappingTabBar(QWidget *parent) : QTabBar(parent)
{
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setDrawBase(false);
    // Hover and drag follow the bar's own one-row geometry, which is not where the tabs are.
    setAttribute(Qt::WA_Hover, false);
    setMouseTracking(false);
}

int WrappingTabBar::tabWidth(int i) const
{
    // Every layout pass and every painted tab asks for the widths of all the tabs, and each
    // measurement shapes the caption anew: about 140 shapings before the first frame. A width
    // depends only on the caption and the font, so it is kept with both and measured again only
    // when either has changed.
    const QString text = tabText(i);
    if (widthsFont_ != font()) {
        widths_.clear();
        widthsFont_ = font();
    }
    if (i >= int(widths_.size()))
        widths_.resize(std::size_t(i) + 1);
    MeasuredText &m = widths_[std::size_t(i)];
    if (!m.measured || m.text != text)
        m = {text, fontMetrics().horizontalAdvance(text) + 12, true};
    return m.width;
}

int WrappingTabBar::rowHeight() const
{
    return fontMetrics().height() + 6;
}

int WrappingTabBar::barWidth() const
{
    // The bar is sized by its page control; before that, the page control's width is the one to
    // wrap for.
    const QWidget *p = parentWidget();
    return p ? p->width() : width();
}

std::vector<std::vector<int>> WrappingTabBar::rows(int width) const
{
    std::vector<std::vector<int>> w;
    int used = 0;
    for (int i = 0; i < count(); ++i) {
        const int s = tabWidth(i);
        if (w.empty() || (used + s > width && !w.back().empty())) {
            w.emplace_back();
            used = 0;
        }
        w.back().push_back(i);
        used += s;
    }
    // The rows stay in their order whichever tab is current: moving the clicked row next to the
    // page, as a card index does, would put another tab under the pointer for the next click.
    return w;
}

QSize WrappingTabBar::sizeHint() const
{
    const int s = barWidth();
    return {s, int(std::max<std::size_t>(1, rows(s).size())) * rowHeight()};
}

QSize WrappingTabBar::minimumSizeHint() const
{
    return sizeHint();
}

QRect WrappingTabBar::wrappedTabRect(int i) const
{
    const auto w = rows(width());
    for (std::size_t r = 0; r < w.size(); ++r) {
        int sum = 0;
        for (int t : w[r])
            sum += tabWidth(t);
        // Each row is stretched to the full width, the spare pixels shared out evenly.
        int x = 0;
        const int spare = std::max(0, width() - sum);
        for (std::size_t k = 0; k < w[r].size(); ++k) {
            const int t = w[r][k];
            const int extra =
                spare * int(k + 1) / int(w[r].size()) - spare * int(k) / int(w[r].size());
            const int s = tabWidth(t) + extra;
            if (t == i)
                return {x, int(r) * rowHeight(), s, rowHeight()};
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
    auto drawTab = [&](int i) {
        QStyleOptionTab o;
        initStyleOption(&o, i);
        o.rect = wrappedTabRect(i);
        o.position = QStyleOptionTab::Middle;
        // The style draws the current tab a little beyond its rectangle, towards the page; in a
        // row away from the page that would cover the tabs of the row below it.
        const bool lastRow = o.rect.bottom() + rowHeight() > height();
        p.setClipRect(QRect(0, o.rect.top(), width(), lastRow ? height() : rowHeight()));
        if (i != currentIndex())
            o.selectedPosition = QStyleOptionTab::NotAdjacent;
        style()->drawControl(QStyle::CE_TabBarTabShape, &o, &p, this);
        p.setPen(palette().color(QPalette::WindowText));
        const QRect caption = o.rect.adjusted(0, i == currentIndex() ? 0 : 1, 0, 0);
        p.drawText(caption, Qt::AlignCenter, tabText(i));
        if (i == currentIndex() && hasFocus()) {
            // Where the keyboard is: the style's focus frame round the current tab's caption.
            QStyleOptionFocusRect f;
            f.initFrom(this);
            f.rect = caption.adjusted(3, 3, -3, -3);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &f, &p, this);
        }
    };
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex())
            drawTab(i);
    // The current tab last, so that it lies over its neighbours.
    if (currentIndex() >= 0)
        drawTab(currentIndex());
}

void WrappingTabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (int i = 0; i < count(); ++i)
        if (wrappedTabRect(i).contains(event->position().toPoint())) {
            setCurrentIndex(i);
            update();
            return;
        }
}

void WrappingTabBar::changeEvent(QEvent *event)
{
    // A new font or style may measure the same captions differently.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        widths_.clear();
    QTabBar::changeEvent(event);
}

void WrappingTabBar::resizeEvent(QResizeEvent *event)
{
    QTabBar::resizeEvent(event);
    updateGeometry();
}
