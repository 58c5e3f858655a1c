#pragma once

#include <QGroupBox>
#include <QImage>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QButtonGroup;
class QRadioButton;

/** A location's marker: a 26 x 26 icon whose top-left corner lies at (x - 13, y - 13) of the
 *  picture. The map widget paints every visible marker; a marker whose icon failed to load has
 *  a null picture and paints nothing. */
struct Marker
{
    std::int64_t left = 0; // picture coordinates, 64-bit: coordinates come from a file
    std::int64_t top = 0;
    bool visible = false;
    QImage picture;

    static constexpr int side = 26;
};

using Markers = std::vector<std::unique_ptr<Marker>>;

/** An image control: shows a picture and reports a left click on it. */
class ImageControl : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void setPicture(const QImage &picture);
    const QImage &picture() const { return picture_; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    QImage picture_;
};

/** Image1: the map picture at its natural size, with the markers of the shown map on top of it,
 *  stacked in the order of the array. One widget paints them all: a widget per marker costs far
 *  more on every scroll step. The control takes the picture's size; the image's pixels must
 *  outlive their use here. */
class MapImage : public ImageControl
{
    Q_OBJECT
public:
    explicit MapImage(QWidget *parent = nullptr);

    /** Shows the picture and takes its size. */
    void setPicture(const QImage &picture) override;

    /** The markers to paint; the array belongs to the main window. */
    void setMarkers(const Markers *znaczniki) { markers_ = znaczniki; }

    QSize sizeHint() const override { return picture_.size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Markers *markers_ = nullptr;
};

/** Image2: the 200 x 162 minimap bitmap shown at 198 pixels wide, the aspect ratio kept and the
 *  picture anchored at the top-left corner (so 198 x 160). */
class MinimapImage : public ImageControl
{
    Q_OBJECT
public:
    using ImageControl::ImageControl;

protected:
    void paintEvent(QPaintEvent *event) override;
};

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

/** A captioned group of radio buttons in columns, with the item index of the choice: -1 for
 *  none. Its items are the group's direct QRadioButton children in the order they were made.
 *  itemChosen() follows every real change of the chosen item to another item, whether the user
 *  clicked it or code set it; choosing none runs nothing. */
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    int count() const;
    QRadioButton *button(int index) const;
    void setItemText(int index, const QString &text);

signals:
    void itemChosen();

protected:
    bool event(QEvent *event) override;

private:
    QButtonGroup *group() const;
    mutable QButtonGroup *group_ = nullptr;
};

/** A tab bar that wraps its tabs onto as many rows as the width needs, each row stretched to
 *  the full width, the row of the current tab lying next to the page. */
class WrappingTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit WrappingTabBar(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    /** Where tab i is drawn, for the width the bar has now. */
    QRect tabRect(int i) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *) override {}
    void resizeEvent(QResizeEvent *event) override;

private:
    /** Rows of tab indices, the first row at the top. */
    std::vector<std::vector<int>> rows(int width) const;
    int tabWidth(int i) const;
    int barWidth() const;
    int rowHeight() const;
};

/** PageControl1: a page control whose tabs wrap onto several rows. */
class PageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
};
