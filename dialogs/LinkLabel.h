#pragma once

#include <QLabel>
#include <QString>

/** A link label: a caption in blue, not underlined, with the hand cursor, that opens its link
 *  when clicked. The caption is plain text; the link is opened through the desktop with the
 *  blanks at both ends removed. Pointing at it changes nothing of its look. */
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

    QString url() const { return url_; }
    void setUrl(const QString &url) { url_ = url; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString url_;
};
