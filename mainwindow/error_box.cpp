#include "error_box.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>

void showErrorBox(QWidget *parent, const QString &text)
{
    // On the heap: should its owner go while it waits, the box goes with it.
    QPointer<QMessageBox> box = new QMessageBox(
        QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    // A folder named <b>x</b> is a name, not a request for bold type.
    box->setTextFormat(Qt::PlainText);
    stayAboveOwner(*box);
    box->exec();
    delete box;
    // The keyboard goes back where the player was: the dialog below, to try again or leave.
    if (parent && parent->isVisible())
        parent->window()->activateWindow();
}

void stayAboveOwner(QWidget &box)
{
    const QWidget *owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    if (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
}

std::optional<FolderLock> lockMapFolder()
{
    FolderLock lock = FolderLock::take("location.map");
    if (lock.state() != FolderLock::State::Busy)
        return lock;
    showErrorBox(nullptr, QStringLiteral("This map is already open in another window:\n%1\n\n"
                                         "Close that window first. This one ends without "
                                         "reading or writing the file.")
                              .arg(QFile::decodeName(QByteArray::fromStdString(lock.mapFile()))));
    return std::nullopt;
}
