#include "error_box.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

void showErrorBox(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    parent);
    // A folder named <b>x</b> is a name, not a request for bold type.
    box.setTextFormat(Qt::PlainText);
    box.exec();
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
