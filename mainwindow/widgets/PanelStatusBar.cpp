#include "PanelStatusBar.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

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
            // A text a little too long for its panel (the title in its 120 pixels) is set in
            // smaller type rather than cut; only what still does not fit is elided.
            QFont f = font();
            while (QFontMetrics(f).horizontalAdvance(texts_[i]) > text.width() &&
                   f.pointSizeF() > 6.5)
                f.setPointSizeF(f.pointSizeF() - 0.25);
            p.setFont(f);
            p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                       QFontMetrics(f).elidedText(texts_[i], Qt::ElideRight, text.width()));
        }
        x += w;
    }
}
