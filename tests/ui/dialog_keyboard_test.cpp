// The two dialogs and the keyboard: each takes it when it opens, and an error box raised while one
// is open comes over it with the keyboard, so that the player can read it and answer.
#include "own_fixture.h"
#include "pointing.h"
#include "small_world.h"

#include "Unit3.h"

#include <QMessageBox>

#include <cerrno>

namespace {

/** What an error box showed of itself while it was up; the keyboard then answers it. */
struct BoxSeen
{
    QString text;
    QWidget *owner = nullptr;
    bool onTop = false;
    bool active = false;
    bool answeredByKeyboard = false;
};

/** Watches for the next error box, notes how it stands, and presses Enter where the keyboard is:
 *  a box that does not have it is closed by hand, unanswered. */
class BoxWatcher
{
public:
    BoxSeen seen;
    bool done = false;

    BoxWatcher()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || done)
                return;
            // The window system may take a moment to hand the keyboard over.
            if (QApplication::activeWindow() != box && ++waited_ < 100)
                return;
            seen.text = box->text();
            seen.owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
            seen.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            seen.active = QApplication::activeWindow() == box;
            done = true;
            QWidget *keys = QApplication::focusWidget();
            if (keys && box->isAncestorOf(keys)) {
                QTest::keyClick(keys, Qt::Key_Return);
                seen.answeredByKeyboard = !box->isVisible();
            }
            if (box->isVisible())
                box->reject();
        });
        timer_.start();
    }

private:
    QTimer timer_;
    int waited_ = 0;
};

std::vector<TLokacja> worldWithOwnHut()
{
    std::vector<TLokacja> records = smallWorld();
    records.push_back(ownRecord(900, 700, 21, "Own Hut", "roof leaks"));
    return numbered(records);
}

} // namespace

class DialogKeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }

    void cleanup()
    {
        cleanUpOwnLocations();
        delete infoDialog();
    }

    void eachDialogTakesTheKeyboardWhenItOpens_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("language");  // item of RadioGroup3
        QTest::addColumn<QString>("focus"); // the control with the keyboard
        QTest::newRow("add, English: the English name") << "add" << 0 << "Edit1";
        QTest::newRow("add, Polish: the Polish name") << "add" << 1 << "Edit2";
        QTest::newRow("add, German: the German name") << "add" << 2 << "Edit3";
        QTest::newRow("add, Czech: the Czech name, not the option") << "add" << 3 << "Edit5";
        QTest::newRow("add, French: the French name") << "add" << 4 << "Edit6";
        QTest::newRow("edit, five names, French: the first name") << "edit" << 4 << "Edit1";
        QTest::newRow("information: its close button") << "info" << 0 << "Button1";
        QTest::newRow("information, Czech: its close button") << "info" << 3 << "Button1";
    }

    void eachDialogTakesTheKeyboardWhenItOpens()
    {
        QFETCH(QString, which);
        QFETCH(int, language);
        QFETCH(QString, focus);
        Folder folder(worldWithOwnHut());
        auto f = openWindow();
        choose(*f, "RadioGroup3", language);
        QPointer<QWidget> d = openDialog(*f, which);
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        QWidget *keys = QApplication::focusWidget();
        QVERIFY(keys);
        QCOMPARE(keys->objectName(), focus);
        QVERIFY(d->isAncestorOf(keys));
        // The first keys go where the player sees the keyboard, and Esc leaves.
        if (auto *box = qobject_cast<QLineEdit *>(keys)) {
            const QString before = box->text();
            QTest::keyClicks(keys, "Mill");
            QCOMPARE(box->text(), before + "Mill");
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!d);
        QVERIFY(f->isEnabled());
    }

    void theInformationWindowClosesFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void theInformationWindowClosesFromTheKeyboard()
    {
        QFETCH(int, key);
        Folder folder(worldWithOwnHut());
        auto f = openWindow();
        QPointer<QWidget> d = openDialog(*f, "info");
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QTRY_VERIFY(!d);
        QVERIFY(f->isEnabled());
    }

    void theButtonWithTheKeyboardShowsIt_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("button");
        QTest::newRow("add: Add, the default") << "add"
                                               << "Button1";
        QTest::newRow("add: Cancel") << "add"
                                     << "Button2";
        QTest::newRow("edit: Save Edited, the default") << "edit"
                                                        << "Button3";
        QTest::newRow("edit: Cancel") << "edit"
                                      << "Button2";
    }

    void theButtonWithTheKeyboardShowsIt()
    {
        QFETCH(QString, which);
        QFETCH(QString, button);
        Folder folder(worldWithOwnHut());
        auto f = openWindow();
        QPointer<QWidget> d = openDialog(*f, which);
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        auto *b = d->findChild<QPushButton *>(button);
        // Tab has been used in the dialog, as it is before a button gets the keyboard.
        QWidget *name = QApplication::focusWidget();
        QTest::keyClick(name, Qt::Key_Tab);
        name->setFocus(Qt::BacktabFocusReason);
        QVERIFY(!b->hasFocus());
        const QImage without = b->grab().toImage();
        b->setFocus(Qt::TabFocusReason);
        QVERIFY(b->hasFocus());
        QVERIFY(b->grab().toImage() != without);
    }

    void anErrorBoxComesOverTheDialogWithTheKeyboard_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("failure"); // "save" (the folder refuses) or "icon" (missing)
        QTest::addColumn<QString>("message");
        QTest::newRow("add, the folder is read-only") << "add"
                                                      << "save"
                                                      << "File access denied.";
        QTest::newRow("add, the marker picture is missing") << "add"
                                                            << "icon"
                                                            << "Cannot open file";
        QTest::newRow("edit, the folder is read-only") << "edit"
                                                       << "save"
                                                       << "File access denied.";
    }

    void anErrorBoxComesOverTheDialogWithTheKeyboard()
    {
        QFETCH(QString, which);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        const QString icon = QString::fromStdString(iconFileName(21, 1));
        Folder folder(worldWithOwnHut(), true,
                      failure == "icon" ? QStringList{icon} : QStringList{});
        std::unique_ptr<TForm1> f;
        {
            ErrorBoxCloser startUp; // the own location's marker misses its picture too
            f = openWindow();
        }
        QPointer<QWidget> d = openDialog(*f, which);
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        QTest::keyClicks(QApplication::focusWidget(), "Camp");
        if (failure == "save")
            fileOps().write = [](int, const void *, std::size_t) -> ssize_t {
                errno = EACCES;
                return -1;
            };
        BoxWatcher watcher;
        // Enter in the name box: the player's Add or Save Edited.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(watcher.done);
        restoreFileOps();
        QVERIFY2(watcher.seen.text.startsWith(message), qPrintable(watcher.seen.text));
        QCOMPARE(watcher.seen.owner, d.data());
        QVERIFY(watcher.seen.onTop);
        QVERIFY(watcher.seen.active);
        QVERIFY(watcher.seen.answeredByKeyboard);
        // Back in the dialog, which still holds what was typed and leaves with Esc.
        QVERIFY(d && d->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog());
        QVERIFY(f->isEnabled());
    }
};

QTEST_MAIN(DialogKeyboardTest)
#include "dialog_keyboard_test.moc"
