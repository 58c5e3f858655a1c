#pragma once

#include <QImage>
#include <QWidget>

/** An image control: shows a picture and reports a left click on it. */
class ImageControl : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    void setPicture(const QImage &picture);
    const QImage &picture() const { return picture_; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    QImage picture_;
};
