#pragma once

#include <QFont>
#include <QString>
#include <QTabBar>

#include <vector>

/** A tab bar that wraps its tabs onto as many rows as the width needs, each row stretched to
 *  the full width; the rows keep their places whichever tab is chosen. */
class WrappingTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit WrappingTabBar(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    /** Where tab i is drawn, for the width the bar has now. */
    QRect wrappedTabRect(int i) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *) override {}
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    /** Rows of tab indices, the first row at the top. */
    std::vector<std::vector<int>> rows(int width) const;
    int tabWidth(int i) const;
    int barWidth() const;
    int rowHeight() const;

    /** A caption's measured width, kept with the caption and font it was measured for. */
    struct MeasuredText
    {
        QString text;
        int width = 0;
        bool measured = false;
    };
    mutable std::vector<MeasuredText> widths_; // by tab index
    mutable QFont widthsFont_;                 // the font the widths were measured in
};
