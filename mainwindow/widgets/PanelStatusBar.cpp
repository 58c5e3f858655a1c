#include "PanelStatusBar.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

// Panels 0 to 4 name one location in five languages: read side by side, they share one type
// size.
constexpr int namePanels = 5;
constexpr qreal smallestPointSize = 6.5;

} // namespace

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

QRect PanelStatusBar::panelField(int i) const
{
    int x = 0;
    for (int k = 0; k < i; ++k)
        x += widths_[k];
    const int w = i == panelCount - 1 ? width() - x : widths_[i];
    // A panel is drawn 2 pixels narrower than its width, as a sunken field.
    return {x, 2, std::max(0, w - 2), height() - 3};
}

QRect PanelStatusBar::textRect(int i) const
{
    return panelField(i).adjusted(3, 0, -2, 0);
}

QFont PanelStatusBar::fittingFont(int i) const
{
    // A text a little too long for its panel (the title in its 120 pixels) is set in smaller
    // type rather than cut; only what still does not fit is elided.
    QFont f = font();
    while (QFontMetrics(f).horizontalAdvance(texts_[i]) > textRect(i).width() &&
           f.pointSizeF() > smallestPointSize)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    return f;
}

QFont PanelStatusBar::panelFont(int i) const
{
    if (i >= namePanels)
        return fittingFont(i);
    QFont smallest = font();
    for (int k = 0; k < namePanels; ++k)
        if (const QFont f = fittingFont(k); f.pointSizeF() < smallest.pointSizeF())
            smallest = f;
    return smallest;
}

bool PanelStatusBar::isPanelCut(int i) const
{
    return QFontMetrics(panelFont(i)).horizontalAdvance(texts_[i]) > textRect(i).width();
}

void PanelStatusBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const QFont names = panelFont(0);
    for (int i = 0; i < panelCount; ++i) {
        const QRect field = panelField(i);
        if (field.left() >= width())
            break;
        if (field.width() <= 2)
            continue;
        p.setPen(shadow);
        p.drawLine(field.topLeft(), field.topRight());
        p.drawLine(field.topLeft(), field.bottomLeft());
        p.setPen(light);
        p.drawLine(field.bottomLeft(), field.bottomRight());
        p.drawLine(field.topRight(), field.bottomRight());
        p.setPen(palette().color(QPalette::WindowText));
        const QRect text = textRect(i);
        const QFont f = i < namePanels ? names : fittingFont(i);
        p.setFont(f);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   QFontMetrics(f).elidedText(texts_[i], Qt::ElideRight, text.width()));
    }
}

bool PanelStatusBar::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QStatusBar::event(event);
    // A cut panel shows its whole text when the pointer rests on it.
    const auto *help = static_cast<QHelpEvent *>(event);
    for (int i = 0; i < panelCount; ++i)
        if (panelField(i).contains(help->pos()) && !texts_[i].isEmpty() && isPanelCut(i)) {
            // Names come from the file: shown as they are, never read as markup.
            QToolTip::showText(help->globalPos(),
                               "<p style='white-space:pre'>" + texts_[i].toHtmlEscaped() + "</p>",
                               this, panelField(i));
            return true;
        }
    QToolTip::hideText();
    event->ignore();
    return true;
}
