#pragma once

#include <QStatusBar>
#include <QString>

/** StatusBar1: seven panels side by side, each with its width and a line of plain text; the
 *  last one reaches to the right end whatever its width. */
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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int widths_[panelCount] = {50, 50, 50, 50, 50, 50, 50};
    QString texts_[panelCount];
};
