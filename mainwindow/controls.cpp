#include "controls.h"

#include "pictures.h"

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

void ImageControl::setPicture(const QImage &picture)
{
    picture_ = picture;
    update();
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void MapImage::setPicture(const QImage &picture)
{
    ImageControl::setPicture(picture);
    resize(picture_.size());
}

void MapImage::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect r = event->rect();
    if (!picture_.isNull()) {
        pictures::waitForRows(std::min(r.bottom(), picture_.height() - 1));
        p.drawImage(r.topLeft(), picture_, r);
    }
    // Beside a picture smaller than the map area.
    for (const QRect &outside : QRegion(r).subtracted(QRegion(picture_.rect())))
        p.fillRect(outside, palette().window());
    if (!markers_)
        return;
    // Only markers that meet the repainted rectangle are drawn; comparisons in 64 bits because
    // a damaged file may hold any 32-bit coordinates.
    const std::int64_t l = r.left() - Marker::side, t = r.top() - Marker::side;
    const std::int64_t rr = r.right(), b = r.bottom();
    for (const auto &z : *markers_) {
        if (!z || !z->visible || z->picture.isNull())
            continue;
        if (z->left <= l || z->left > rr || z->top <= t || z->top > b)
            continue;
        p.drawImage(QPoint(int(z->left), int(z->top)), z->picture);
    }
}

void MinimapImage::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaled to the control's width with the aspect ratio kept: 200 x 162 shows as 198 x 160.
    const int w = width();
    const int h = picture_.height() * w / picture_.width();
    p.drawImage(QRect(0, 0, w, h), picture_);
}

PanelStatusBar::PanelStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

void PanelStatusBar::setPanelWidth(int i, int width)
{
    widths_[i] = width;
    update();
}

void PanelStatusBar::setPanelText(int i, const QString &text)
{
    if (texts_[i] == text)
        return;
    texts_[i] = text;
    update();
}

void PanelStatusBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    int x = 0;
    for (int i = 0; i < panelCount && x < width(); ++i) {
        const int w = i == panelCount - 1 ? width() - x : widths_[i];
        // A panel is drawn 2 pixels narrower than its width, as a sunken field.
        const QRect field(x, 2, std::max(0, w - 2), height() - 3);
        if (field.width() > 2) {
            p.setPen(shadow);
            p.drawLine(field.topLeft(), field.topRight());
            p.drawLine(field.topLeft(), field.bottomLeft());
            p.setPen(light);
            p.drawLine(field.bottomLeft(), field.bottomRight());
            p.drawLine(field.topRight(), field.bottomRight());
            p.setPen(palette().color(QPalette::WindowText));
            const QRect text = field.adjusted(3, 0, -2, 0);
            p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                       fontMetrics().elidedText(texts_[i], Qt::ElideRight, text.width()));
        }
        x += w;
    }
}

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent) {}

QButtonGroup *RadioGroup::group() const
{
    // The buttons are gathered at first use, when the form has made them all, in the order
    // they were made.
    if (!group_) {
        auto *self = const_cast<RadioGroup *>(this);
        group_ = new QButtonGroup(self);
        int id = 0;
        for (auto *b : findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            group_->addButton(b, id++);
        connect(group_, &QButtonGroup::idToggled, self, [self](int, bool checked) {
            if (checked)
                emit self->itemChosen();
        });
    }
    return group_;
}

bool RadioGroup::event(QEvent *event)
{
    // Before it is first shown every item exists; from then on a click must reach itemChosen even
    // if no code has asked the group anything yet.
    if (event->type() == QEvent::Polish)
        group();
    return QGroupBox::event(event);
}

int RadioGroup::count() const
{
    return int(group()->buttons().size());
}

QRadioButton *RadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton *>(group()->button(index));
}

int RadioGroup::itemIndex() const
{
    return group()->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        // An exclusive group cannot show no choice; lift it for a moment. Choosing none runs
        // no handler.
        if (!group()->checkedButton())
            return;
        group_->setExclusive(false);
        group_->checkedButton()->setChecked(false);
        group_->setExclusive(true);
        return;
    }
    button(index)->setChecked(true);
}

void RadioGroup::setItemText(int index, const QString &text)
{
    if (auto *b = button(index))
        b->setText(text);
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

int WrappingTabBar::tabWidth(int i) const
{
    return fontMetrics().horizontalAdvance(tabText(i)) + 12;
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
    const int s = barWidth();
    return {s, int(std::max<std::size_t>(1, rows(s).size())) * rowHeight()};
}

QSize WrappingTabBar::minimumSizeHint() const
{
    return sizeHint();
}

QRect WrappingTabBar::tabRect(int i) const
{
    const auto w = rows(width());
    for (std::size_t r = 0; r < w.size(); ++r) {
        int sum = 0;
        for (int t : w[r])
            sum += tabWidth(t);
        // Each row is stretched to the full width, the spare pixels shared out evenly.
        int x = 0;
        const int cache = std::max(0, width() - sum);
        for (std::size_t k = 0; k < w[r].size(); ++k) {
            const int t = w[r][k];
            const int extra =
                cache * int(k + 1) / int(w[r].size()) - cache * int(k) / int(w[r].size());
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
        o.rect = tabRect(i);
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
        if (tabRect(i).contains(event->position().toPoint())) {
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
