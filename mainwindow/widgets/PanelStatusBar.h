#pragma once

#include <QStatusBar>
#include <QString>

/** StatusBar1: seven panels side by side, each with its width and a line of plain text; the
 *  last one reaches to the right end whatever its width. A panel's text that does not fit is set
 *  smaller, then cut, and shown whole in a tooltip. */
class PanelStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    static constexpr int panelCount = 7;

    explicit PanelStatusBar(QWidget *parent = nullptr);

    int panelWidth(int i) const { return widths_[i]; }
    void setPanelWidth(int i, int width);
    QString panelText(int i) const { return texts_[i]; }
    void setPanelText(int i, const QString &text);

    /** The type a panel's text is drawn in: a size smaller than the bar's where the text would
     *  not fit otherwise, the same for the five name panels. */
    QFont panelFont(int i) const;
    /** Whether a panel's text is cut even in its smaller type; its tooltip then shows it all. */
    bool isPanelCut(int i) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRect panelField(int i) const;
    QRect textRect(int i) const;
    QFont fittingFont(int i) const;

    int widths_[panelCount] = {50, 50, 50, 50, 50, 50, 50};
    QString texts_[panelCount];
};
