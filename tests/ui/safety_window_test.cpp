// Error boxes that show paths as they are, and the second window on a map that is already open.
#include "error_box.h"
#include "window_fixture.h"

#include <QFile>

namespace {

struct Box
{
    QString text;
    Qt::TextFormat format;
};

/** Closes every message box that opens while it lives and keeps what it showed. */
class BoxCloser
{
public:
    QList<Box> boxes;
    BoxCloser()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxes << Box{box->text(), box->textFormat()};
                box->accept();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

/** A working folder whose name is markup, holding one location. */
class MarkupFolder : public Folder
{
public:
    explicit MarkupFolder(const QStringList &withoutIcons = {})
        : Folder({record(100, 100, 4, "Bravil")}, true, withoutIcons,
                 QDir::tempPath() + "/<b>bold-XXXXXX")
    {
    }
};

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class SafetyWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }

    void errorBoxShowsAPathAsItIs()
    {
        const QString missing = QString::fromStdString(iconFileName(4, 0));
        MarkupFolder folder({missing});
        QVERIFY(folder.path().contains("<b>bold"));
        BoxCloser closer;
        auto f = openWindow();
        QTRY_COMPARE(closer.boxes.size(), 1);
        QVERIFY(closer.boxes[0].text.contains(folder.path() + "/" + missing));
        QCOMPARE(closer.boxes[0].format, Qt::PlainText);
    }

    void secondWindowOnTheSameMapSaysWhereAndLeavesTheFile()
    {
        MarkupFolder folder;
        const QByteArray before = bytesOf("location.map");
        const QStringList names = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden);

        std::optional<FolderLock> first = lockMapFolder();
        QVERIFY(first && first->state() == FolderLock::State::Held);
        {
            BoxCloser closer;
            QVERIFY(!lockMapFolder());
            QCOMPARE(closer.boxes.size(), 1);
            QVERIFY(closer.boxes[0].text.startsWith("This map is already open"));
            QVERIFY(closer.boxes[0].text.contains(folder.path() + "/location.map"));
            QCOMPARE(closer.boxes[0].format, Qt::PlainText);
        }
        QCOMPARE(bytesOf("location.map"), before);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden), names);

        // Once the first window has gone, the map opens again.
        first.reset();
        BoxCloser closer;
        const std::optional<FolderLock> again = lockMapFolder();
        QVERIFY(again && again->state() == FolderLock::State::Held);
        QVERIFY(closer.boxes.isEmpty());
    }
};

QTEST_MAIN(SafetyWindowTest)
#include "safety_window_test.moc"
