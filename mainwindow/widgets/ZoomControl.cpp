#include "ZoomControl.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

namespace {

// From the viewport's top edge and the scroll bar's room: clear of the bar and of the frame.
constexpr int margin = 6;

} // namespace

ZoomControl::ZoomControl(QAbstractScrollArea *area)
    : QFrame(area), viewport_(area->viewport()),
      barExtent_(area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                            area->verticalScrollBar()))
{
    setObjectName("ZoomControl");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    out_ = new QToolButton(this);
    out_->setObjectName("ZoomOutButton");
    out_->setText(QString::fromUtf8("\u2212"));
    level_ = new QLabel(this);
    level_->setObjectName("ZoomLevel");
    level_->setAlignment(Qt::AlignCenter);
    // Wide enough for "200 %", so that the buttons do not move from level to level.
    level_->setMinimumWidth(level_->fontMetrics().horizontalAdvance(QStringLiteral("200 %")) + 6);
    in_ = new QToolButton(this);
    in_->setObjectName("ZoomInButton");
    in_->setText(QStringLiteral("+"));
    for (QToolButton *b : {out_, in_}) {
        b->setAutoRaise(true);
        // The keyboard has Ctrl++ and Ctrl+-; the buttons are for the mouse and stay out of the
        // Tab chain.
        b->setFocusPolicy(Qt::NoFocus);
    }
    row->addWidget(out_);
    row->addWidget(level_);
    row->addWidget(in_);
    connect(out_, &QToolButton::clicked, this, &ZoomControl::zoomOutRequested);
    connect(in_, &QToolButton::clicked, this, &ZoomControl::zoomInRequested);
    setLevel(100);
    viewport_->installEventFilter(this);
    raise();
    place();
}

void ZoomControl::setLevel(int percent)
{
    level_->setText(QStringLiteral("%1 %").arg(percent));
}

void ZoomControl::setCaptions(const QString &zoomIn, const QString &zoomOut, const QString &level)
{
    in_->setToolTip(zoomIn);
    in_->setAccessibleName(zoomIn);
    out_->setToolTip(zoomOut);
    out_->setAccessibleName(zoomOut);
    level_->setToolTip(level);
    level_->setAccessibleName(level);
}

bool ZoomControl::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport is compared by its address alone: it still sends events while the area
    // around it is being destroyed, when the area may no longer be asked anything.
    if (watched == viewport_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        place();
    return false;
}

void ZoomControl::place()
{
    adjustSize();
    // Beside the room of the vertical scroll bar whether the bar is there or not: it comes and
    // goes with the level, and a control that moved with it would put the map under the
    // pointer that clicks + a second time. Only the area as a widget is asked: this runs while
    // the area is destroyed as well.
    const QRect v = viewport_->geometry();
    const QWidget *area = viewport_->parentWidget();
    const int right = area ? area->width() - v.left() - barExtent_ : v.right() + 1;
    move(right - width() - margin, v.top() + margin);
}
