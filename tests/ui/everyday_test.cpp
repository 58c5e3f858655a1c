// What a player meets in the first hour: closing a map that cannot be written, a damaged file,
// lists and status panels after a change, the Info box without a selection, the keyboard.
#include "pointing.h"
#include "small_world.h"

#include "FocusRing.h"
#include "WrappingTabBar.h"

#include <QApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <unistd.h>

namespace {

// Lets saves under way finish before it reads, so that a comparison made right after a key sees
// what the save left. A file that cannot be opened gives an empty array, which a caller cannot
// tell from an empty file.
QByteArray fileBytes(const QString &path)
{
    waitForSaves();
    QFile p(path);
    return p.open(QIODevice::ReadOnly) ? p.readAll() : QByteArray();
}

/** Counts the files a save or a probe tries to make; with fail set, every such try fails as in a
 *  folder the player may not write. */
struct CreateCounter
{
    // Goes up for an open that may create a file, refused or not. Tests compare it before and
    // after a step, or only ask whether it is above zero.
    int tries = 0;
    bool fail = false;

    // The hook holds this object's address, so nothing may open a file through fileOps() between
    // the end of the counter and restoreFileOps(). cleanup() restores first and lets the window go
    // afterwards for that reason.
    void install()
    {
        fileOps().open = [this](const char *p, int flags, mode_t m) {
            // Opens without O_CREAT pass through even with fail set, so the window can still read
            // location.map in a folder where it can make nothing.
            if (flags & O_CREAT) {
                ++tries;
                if (fail) {
                    // The caller learns the reason from errno, as with the real open(); the tests
                    // expect this one to come out as "File access denied" in the boxes.
                    errno = EACCES;
                    return -1;
                }
            }
            return ::open(p, flags, m);
        };
    }
};

/** A disk that does not answer: every flush waits until release(), at the latest when the disk
 *  goes. Counts the flushes that came. */
struct SlowDisk
{
    // Guards open and waiting, which the thread that saves and the test's own thread both use.
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    int waiting = 0;

    SlowDisk()
    {
        fileOps().fsync = [this](int fd) {
            std::unique_lock lock(mutex);
            ++waiting;
            // The wait gives the mutex up, so flushes() can be asked while a save hangs here. Once
            // release() has set open the predicate is true at once, and later flushes go straight
            // through.
            opened.wait(lock, [this] { return open; });
            // The real flush runs without the mutex, so a slow one holds up neither flushes() nor
            // release().
            lock.unlock();
            return ::fsync(fd);
        };
    }
    // The order matters: waitForSaves() would never return while a flush is still held, so
    // release() comes first. The real fsync goes back only after the last save, because the hook
    // uses the mutex and the condition of this object.
    ~SlowDisk()
    {
        release();
        waitForSaves();
        fileOps().fsync = FileOps::real().fsync;
    }

    int flushes()
    {
        std::lock_guard lock(mutex);
        return waiting;
    }
    // The flag is set under the mutex so that a flush cannot test it, find it false and then miss
    // the notification. The inner block ends before notify_all(), so a woken thread finds the
    // mutex free.
    void release()
    {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

} // namespace

// QObject has to be the first base, as moc demands. A slot whose name ends in _data fills the
// table for the test named like it without that ending, which then runs once for each row with
// init() and cleanup() around it.
class EverydayTest : public QObject, WindowOnFolder
{
    Q_OBJECT

    QLineEdit *note() { return control<QLineEdit>(*f, "Edit1"); }
    QGroupBox *infoBox() { return control<QGroupBox>(*f, "GroupBox3"); }

    /** A folder whose location.map ends in 100 bytes that make no record; its bytes. */
    QByteArray damagedFolder()
    {
        // Whole records go in first and the tail is appended behind them, so the damage is only at
        // the end and the records before it can still be read.
        folder = std::make_unique<Folder>(smallWorld());
        QFile p(folder->path("location.map"));
        // QVERIFY leaves the function with a bare return and cannot be used where a value is due,
        // so a fixture that cannot be made ends the whole program here.
        if (!p.open(QIODevice::Append) || p.write(QByteArray(100, 'z')) != 100)
            qFatal("cannot damage the fixture");
        // QFile buffers what is written, and fileBytes() opens the file anew: without the close it
        // could miss the 100 bytes.
        p.close();
        return fileBytes(p.fileName());
    }

private slots:
    void initTestCase() { setUpApplication(); }
    void init() { restoreFileOps(); }
    // The hooks may refer to locals of the test that has just ended, so they go first. The window
    // goes before its folder because it may still save while it is destroyed.
    void cleanup()
    {
        restoreFileOps();
        f.reset();
        folder.reset();
    }

    // ---- closing ----------------------------------------------------------------------------

    void aCloseWithNothingChangedWritesOnlyWhatIsNotOnDisk_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("writes");
        QTest::newRow("the file as read, in a folder that cannot be written") << "" << false;
        QTest::newRow("the file removed") << "remove" << true;
        // Another program's version stays: this window has nothing to add to it.
        QTest::newRow("the file rewritten by another program") << "rewrite" << false;
    }
    void aCloseWithNothingChangedWritesOnlyWhatIsNotOnDisk()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, writes);
        start(smallWorld());
        const QString path = folder->path("location.map");
        if (meanwhile == "remove")
            QVERIFY(QFile::remove(path));
        if (meanwhile == "rewrite") {
            // Written past the window, which has read the file already and has no change of its
            // own to save. The close must therefore leave this single record standing.
            TTabela one{record(5, 5, 4, "Elsewhere")};
            QVERIFY(LocationFile(path.toStdString()).zapisz(one).ok());
        }
        const QByteArray before = fileBytes(path);
        CreateCounter creates;
        // In a row that should write nothing, creating files is refused as well: a needless save
        // would show twice, as a counted try and as an error box. In the row with the file
        // removed, creation has to work.
        creates.fail = !writes;
        creates.install();
        ErrorBoxCloser errors;
        QVERIFY(f->close());
        QCOMPARE(creates.tries > 0, writes);
        QCOMPARE(errors.texts, QStringList());
        // Untouched, or the window's own records (numbered on reading) written again.
        const auto &l = f->model().lokacje;
        // The file is the array of records as it lies in memory, with no header, so the model's
        // own data gives the expected bytes. For a removed file the earlier bytes are empty and
        // are not used.
        QCOMPARE(fileBytes(path), writes ? QByteArray(reinterpret_cast<const char *>(l.data()),
                                                      qsizetype(l.size() * sizeof(TLokacja)))
                                         : before);
    }

    void aFailedCloseSaysWhatIsLostAndKeepsTheWindowUnlessTold_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("keep the window open") << "Keep the window open" << false;
        QTest::newRow("close without saving") << "Close without saving" << true;
    }
    // Every save is refused from the first key on, so the file keeps the fixture's note "b"
    // whichever answer is given. The answer decides only whether the window closes.
    void aFailedCloseSaysWhatIsLostAndKeepsTheWindowUnlessTold()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        start(smallWorld());
        click(*f, "CheckBox1");
        selectLine(*f, "Elf Ruin");
        CreateCounter creates;
        creates.fail = true;
        creates.install();
        {
            // This closer ends with the block, so that the question close() raises is left to
            // BoxAnswer. The list must hold exactly one text: two keys, one message.
            ErrorBoxCloser errors;
            typeInto(note(), "xy");
            QTRY_COMPARE(errors.texts, QStringList{"File access denied."});
        }
        BoxAnswer box(answer);
        QCOMPARE(f->close(), closes);
        QVERIFY(box.text.startsWith("location.map could not be saved (File access denied)."));
        QVERIFY2(box.text.contains("• note: Elf Ruin\n"), qPrintable(box.text));
        QCOMPARE(box.text.count("note: Elf Ruin"), 1); // two keys, one change to the player
        // The folder and the file can both be written (the save failed for another reason):
        // no advice to make either writable.
        QVERIFY2(box.text.endsWith("\n\nKeep the window open to try again later."),
                 qPrintable(box.text));
        QCOMPARE(box.defaultButton, "Keep the window open");
        QCOMPARE(box.escapeButton, "Keep the window open");
        QCOMPARE(f->isVisible(), !closes);
        QCOMPARE(noteOf(fileRecords(*folder)[ElfRuin]), "b");
    }

    void anotherProgramsVersionIsNeverOverwrittenUnseen_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<QString>("answer");
        QTest::newRow("replaced by a rename, load it") << false << "Load the other version";
        QTest::newRow("replaced by a rename, keep mine") << false << "Keep mine";
        QTest::newRow("rewritten in place, load it") << true << "Load the other version";
        QTest::newRow("rewritten in place, keep mine") << true << "Keep mine";
    }

    // The other version arrives between the window's reading and its next save, and the keys typed
    // after it cause the save that has to notice. Whichever answer is given, the version that
    // gives way must survive as a copy beside location.map.
    void anotherProgramsVersionIsNeverOverwrittenUnseen()
    {
        QFETCH(bool, inPlace);
        QFETCH(QString, answer);
        start(smallWorld());
        click(*f, "CheckBox1");
        selectLine(*f, "Elf Ruin");
        const QString path = folder->path("location.map");

        // A sync tool brings a version with one location more.
        TTabela theirs = fileRecords(*folder);
        theirs.push_back(record(5, 5, 4, "Synced Camp"));
        // Numbers follow the position in the file, so the record added last gets the old count as
        // its number. The file is later compared byte for byte with these records, so a different
        // number would count as a change.
        theirs.back().numer = std::int32_t(theirs.size() - 1);
        const QByteArray theirBytes(reinterpret_cast<const char *>(theirs.data()),
                                    qsizetype(theirs.size() * sizeof(TLokacja)));
        if (inPlace) {
            // Truncating and writing keeps the same inode, while the rename in the other branch
            // brings a new one. Looking only at which file stands under the name would miss this
            // row.
            QFile p(path);
            QVERIFY(p.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(p.write(theirBytes), theirBytes.size());
        } else {
            QVERIFY(LocationFile(path.toStdString()).zapisz(theirs).ok()); // a rename over it
        }

        BoxAnswer box(answer);
        typeInto(note(), "xy");
        QTRY_VERIFY(!box.text.isEmpty());
        const QStringList others =
            QDir(folder->path()).entryList({"location.map.other-program-*"}, QDir::Files);
        QCOMPARE(others.size(), 1);
        QCOMPARE(fileBytes(folder->path(others[0])), theirBytes);
        QVERIFY2(box.text.startsWith("location.map was replaced or changed by another program "
                                     "while this window was open. That version is kept as\n" +
                                     QDir(folder->path()).absoluteFilePath(others[0]) + "\n"),
                 qPrintable(box.text));
        QCOMPARE(box.defaultButton, "Keep mine");
        QCOMPARE(box.escapeButton, "Keep mine");

        // Told once: the next keys save as usual, with no more questions.
        ErrorBoxCloser later;
        // The note was "b", so the window's own text becomes "bxy" and then "bxyz". The count is
        // back at RecordCount, because Synced Camp is now only in the copy of the other version.
        if (answer == "Keep mine") {
            QTRY_COMPARE(noteOf(fileRecords(*folder)[ElfRuin]), "bxy");
            typeInto(note(), "z");
            QCOMPARE(noteOf(fileRecords(*folder)[ElfRuin]), "bxyz");
            QCOMPARE(fileRecords(*folder).size(), std::size_t(RecordCount));
        } else {
            QTRY_COMPARE(f->model().lokacje.size(), theirs.size());
            QCOMPARE(fileBytes(path), theirBytes);
            // Listed and marked as the other version has it (a city: shown from the start).
            QVERIFY(lines(*f).contains("Synced Camp"));
            QCOMPARE(lines(*f), names(*f, f->model().tabela));
            QVERIFY(markersMatchTable(*f));
            // What this window held is kept beside it.
            const QStringList mine =
                QDir(folder->path()).entryList({"location.map.this-window-*"}, QDir::Files);
            QCOMPARE(mine.size(), 1);
            QFile copy(folder->path(mine[0]));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            const QByteArray kept = copy.readAll();
            QCOMPARE(kept.size(), qsizetype(RecordCount * sizeof(TLokacja)));
            TLokacja elf;
            // The bytes of a QByteArray need not be aligned for a record, so the record is copied
            // out of them instead of being read through a cast pointer.
            std::memcpy(&elf, kept.constData() + ElfRuin * sizeof(TLokacja), sizeof elf);
            QCOMPARE(noteOf(elf), "bxy");
            // The window goes on with the other version: a change saves over it, once chosen.
            selectLine(*f, "Elf Ruin");
            typeInto(note(), "z");
            // The other version had the note "b", so one more key gives "bz". The "xy" typed
            // before the question lives only in the copy of what this window held.
            QCOMPARE(noteOf(fileRecords(*folder)[ElfRuin]), "bz");
            QCOMPARE(fileRecords(*folder).size(), theirs.size());
        }
        // Runs the event loop a little, so that a box raised late would be caught before the list
        // is found empty.
        QTest::qWait(30);
        QCOMPARE(later.texts, QStringList());
        QVERIFY(f->close());
    }

    void anUnwritableFolderIsToldOnceAtStartAndNotAtEveryKey()
    {
        // Built by hand and not by start(), because the refusal has to be in place before the
        // window opens and tries the folder.
        folder = std::make_unique<Folder>(smallWorld());
        CreateCounter creates;
        creates.fail = true;
        creates.install();
        ErrorBoxCloser errors;
        f = openWindow();
        QTRY_COMPARE(errors.texts.size(), 1);
        QVERIFY2(errors.texts.first().startsWith(
                     "location.map cannot be saved in this folder (File access denied):\n" +
                     QDir(folder->path()).absoluteFilePath("location.map")),
                 qPrintable(errors.texts.first()));
        click(*f, "CheckBox1");
        selectLine(*f, "Elf Ruin");
        // Tries made up to here belong to the opening. Four changes follow, three keys and a flag;
        // those made during a save share the next one, so the test can ask for no more than two
        // further tries.
        const int probes = creates.tries;
        typeInto(note(), "abc");
        control<QCheckBox>(*f, "CheckBox13")->click();
        // Every change is still tried: the changes made while a save runs go into the next one.
        waitForSaves();
        QVERIFY(creates.tries - probes >= 2);
        QTest::qWait(30);
        QCOMPARE(errors.texts.size(), 1);
        // The close still asks, and the player may keep the window to make the folder writable.
        QVERIFY(!f->close());
        // The closer records the question of the close as well, which makes the second text, and
        // the way it dismisses that box counts as keeping the window.
        QTRY_COMPARE(errors.texts.size(), 2);
        restoreFileOps();
        // Creating files works again, and this close saves what the refused tries could not: "b"
        // with "abc" behind it.
        QVERIFY(f->close());
        QCOMPARE(noteOf(fileRecords(*folder)[ElfRuin]), "babc");
    }

    void aDamagedFileIsKeptAsideBeforeTheFirstSave()
    {
        const QByteArray damaged = damagedFolder();
        const QString path = folder->path("location.map");
        ErrorBoxCloser errors;
        f = openWindow();
        QTRY_COMPARE(errors.texts.size(), 1);
        const QString text = errors.texts.first();
        QVERIFY2(text.startsWith("location.map ends in 100 bytes that do not make a whole "
                                 "location record"),
                 qPrintable(text));
        const QStringList copies =
            QDir(folder->path()).entryList({"location.map.damaged-*"}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QVERIFY(text.contains(QDir(folder->path()).absoluteFilePath(copies.first())));
        QCOMPARE(fileBytes(folder->path(copies.first())), damaged);
        // The next save writes whole records only; the copy stays as it was.
        click(*f, "CheckBox1");
        selectLine(*f, "Elf Ruin");
        typeInto(note(), "c");
        // The file is now 100 bytes shorter than the damaged one: the tail is gone and every whole
        // record is still there.
        QCOMPARE(fileBytes(path).size(), qsizetype(RecordCount * sizeof(TLokacja)));
        QCOMPARE(fileBytes(folder->path(copies.first())), damaged);
        QCOMPARE(errors.texts.size(), 1);
    }

    void aDamagedFileStartedAgainIsCopiedAndToldOnce()
    {
        const QByteArray damaged = damagedFolder();
        const QString path = folder->path("location.map");
        auto copies = [&] {
            return QDir(folder->path()).entryList({"location.map.damaged-*"}, QDir::Files);
        };
        ErrorBoxCloser errors;
        // Started and closed three times without a change: the file stays as it is.
        for (int start = 1; start <= 3; ++start) {
            f = openWindow();
            QTRY_COMPARE(errors.texts.size(), 1);
            QVERIFY(f->close());
            f.reset();
            QCOMPARE(copies().size(), 1);
            QCOMPARE(fileBytes(path), damaged);
        }
        // The closer lives across all three starts. In the second and third the count is already 1
        // when it is first looked at, so a message that comes again shows only in a later check,
        // at the latest in this one.
        QCOMPARE(errors.texts.size(), 1);
        QCOMPARE(fileBytes(folder->path(copies().first())), damaged);
    }

    // ---- saving in the background --------------------------------------------------------------

    void aBackupThatCannotBeMadeIsToldOnceNotAtEveryKey()
    {
        start(smallWorld());
        // The folder of the copies refuses new files and new names; location.map itself saves.
        fileOps().open = [](const char *p, int flags, mode_t m) {
            if ((flags & O_CREAT) && std::strstr(p, "/backups/")) {
                errno = EACCES;
                return -1;
            }
            return ::open(p, flags, m);
        };
        // Hard links into the folder of the copies are refused too, so that neither a new file nor
        // a second name for an old one can stand in for a backup.
        fileOps().link = [](const char *from, const char *to) {
            if (std::strstr(to, "/backups/")) {
                errno = EACCES;
                return -1;
            }
            return ::link(from, to);
        };
        // A message handler is a plain function pointer, so the lambda can capture nothing and
        // needs a static list. That list outlives the test, hence the clear.
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
                if (m.startsWith("No backup of location.map"))
                    warnings << m;
            });
        click(*f, "CheckBox1");
        selectLine(*f, "Elf Ruin");
        for (const QChar c : QString("abc")) {
            typeInto(note(), c);
            // Gives each key a save of its own. Without the wait the three keys could share a
            // save, and a single warning would prove nothing.
            waitForSaves();
        }
        // Put back before the first check, since a failing QCOMPARE leaves the function at once
        // and the handler would stay installed for the tests after it.
        qInstallMessageHandler(previous);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(noteOf(fileRecords(*folder)[ElfRuin]), "babc");
    }

    void keysNeverWaitOnTheDiskAndEveryOneReachesTheFile_data()
    {
        QTest::addColumn<bool>("nextSaveFails");
        QTest::newRow("the next save works") << false;
        QTest::newRow("the next save fails") << true;
    }
    void keysNeverWaitOnTheDiskAndEveryOneReachesTheFile()
    {
        QFETCH(bool, nextSaveFails);
        start(smallWorld());
        click(*f, "CheckBox1");
        selectLine(*f, "Elf Ruin");
        // Saves after the first fail when the row says so: the save in flight works.
        std::atomic<int> renames = 0;
        fileOps().rename2 = [&renames, nextSaveFails](const char *from, const char *to,
                                                       unsigned flags) {
            // Only renames onto location.map are counted, because && stops at the first false
            // part. The first makes the count 1 and passes; the second makes it 2 and, in the
            // failing row, ends as on a full disk.
            if (QByteArray(to).endsWith("location.map") && ++renames > 1 && nextSaveFails) {
                errno = ENOSPC;
                return -1;
            }
            return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
        };
        auto errors = std::make_unique<ErrorBoxCloser>();
        // Reads the file without waitForSaves(), which would not return while SlowDisk holds a
        // flush.
        const auto onDisk = [this] {
            TTabela t;
            LocationFile(folder->path("location.map").toStdString()).wczytaj(t);
            return t[ElfRuin];
        };
        {
            SlowDisk disk;
            typeInto(note(), "x");
            QTRY_COMPARE(disk.flushes(), 1); // the save of "bx" waits on the disk
            // The keys and the flag go on meanwhile, and wait for the save after it.
            typeInto(note(), "yz");
            control<QCheckBox>(*f, "CheckBox13")->click();
            QCOMPARE(noteOf(f->model().lokacje[ElfRuin]), "bxyz");
            QCOMPARE(note()->text(), "bxyz");
            // Still one flush: the save after it does not start while the first one hangs. The
            // file also still has "b", since the new bytes have not yet taken its name.
            QCOMPARE(disk.flushes(), 1);
            QCOMPARE(noteOf(onDisk()), "b");
        }
        waitForSaves();
        if (!nextSaveFails) {
            QCOMPARE(noteOf(onDisk()), "bxyz");
            QCOMPARE(onDisk().odwiedzona, 1);
            QCOMPARE(errors->texts, QStringList());
            QVERIFY(f->close());
            return;
        }
        // "bx" is in the file; what came after it is not, and the close still counts it.
        QCOMPARE(noteOf(onDisk()), "bx");
        // The flag was set after the first save began, so it belonged to the failed save together
        // with "yz".
        QCOMPARE(onDisk().odwiedzona, 0);
        QCOMPARE(errors->texts.size(), 1);
        errors.reset();
        BoxAnswer box("Keep the window open");
        QVERIFY(!f->close());
        QVERIFY2(box.text.contains("• note: Elf Ruin\n"), qPrintable(box.text));
        QCOMPARE(box.text.count("Elf Ruin"), 2); // the note and the flag
    }

    void aWindowThatGoesWithoutACloseStillKeepsEveryKey()
    {
        start(smallWorld());
        click(*f, "CheckBox1");
        selectLine(*f, "Elf Ruin");
        SlowDisk disk;
        typeInto(note(), "x");
        QTRY_COMPARE(disk.flushes(), 1);
        typeInto(note(), "yz"); // behind the save that waits
        // Must come before the window goes: its going has to see the saves through, and the test's
        // own thread would otherwise wait for a disk that only it can release.
        disk.release();
        f.reset(); // as when the application is told to quit
        QCOMPARE(noteOf(fileRecords(*folder)[ElfRuin]), "bxyz");
    }

    // ---- the list and the Info box ----------------------------------------------------------

    void aRebuiltListShowsItsFirstLine_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("listed by notes") << "notes";
        QTest::newRow("another language") << "language";
        QTest::newRow("the visited filter") << "filter";
        QTest::newRow("a city plan") << "city";
        QTest::newRow("another category") << "category";
    }
    void aRebuiltListShowsItsFirstLine()
    {
        QFETCH(QString, change);
        std::vector<TLokacja> many;
        // 120 cities from x 100 to 2480, with 0 and 1 in turn for the visited flag, so the filter
        // leaves 60 of them. Each has a note, so listing by notes keeps them, and the 120 cells
        // after them fill the list of the city plan.
        for (int i = 0; i < 120; ++i)
            many.push_back(record(100 + i * 20, 300, 4, QString("City %1").arg(i, 3, 10, QChar('0'))
                                                            .toStdString(),
                                  i % 2, "n"));
        for (int i = 0; i < 120; ++i)
            many.push_back(record(500, 500, 11, "Cell " + std::to_string(i)));
        start(many);
        auto *list = control<ListBox>(*f, "ListBox1");
        list->scrollToBottom();
        // The list has to be away from its top beforehand, or the check for position 0 would pass
        // without anything having moved.
        QVERIFY(list->verticalScrollBar()->value() > 0);
        if (change == "notes")
            choose(*f, "RadioGroup2", 1);
        else if (change == "language")
            choose(*f, "RadioGroup3", 2);
        else if (change == "filter")
            click(*f, "CheckBox14");
        else if (change == "city")
            choose(*f, "RadioGroup1", 9);
        else
            click(*f, "CheckBox1");
        // A list short enough to fit would stand at 0 anyway, so the change must leave a long one.
        QVERIFY(list->count() > 20);
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        QCOMPARE(list->indexAt(QPoint(2, 2)).row(), 0);
    }

    void theInfoBoxIsDisabledWithoutASelection_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("a city plan") << "city";
        QTest::newRow("the island") << "island";
        QTest::newRow("the visited filter") << "filter";
        QTest::newRow("a search") << "search";
        QTest::newRow("listed by notes") << "notes";
        QTest::newRow("another language") << "language";
        QTest::newRow("pointing at a marker") << "hover";
    }
    void theInfoBoxIsDisabledWithoutASelection()
    {
        QFETCH(QString, change);
        start(smallWorld());
        selectLine(*f, "Bravil");
        QVERIFY(infoBox()->isEnabled());
        if (change == "city")
            choose(*f, "RadioGroup1", 0);
        else if (change == "island")
            click(*f, "CheckBox17");
        else if (change == "filter")
            click(*f, "CheckBox15");
        else if (change == "search")
            typeInto(control<QLineEdit>(*f, "Edit2"), "a");
        else if (change == "notes")
            choose(*f, "RadioGroup2", 1);
        else if (change == "language")
            choose(*f, "RadioGroup3", 1);
        else
            hoverAt(*f, {200, 150}); // anvil's marker
        // No record is chosen when this is -1; valid choices are indexes from 0.
        QCOMPARE(f->model().wybrana, -1);
        QVERIFY(!infoBox()->isEnabled());
        QVERIFY(!note()->isEnabled());
    }

    // ---- the status bar ---------------------------------------------------------------------

    void theStatusPanelsFollowEverySize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wider") << QSize(1500, 950);
        QTest::newRow("narrower") << QSize(760, 620);
        // A default QSize is not valid, which the test takes as the sign to maximise. The width
        // then depends on the screen and is not checked against a number.
        QTest::newRow("maximised") << QSize();
    }
    void theStatusPanelsFollowEverySize()
    {
        QFETCH(QSize, size);
        start(smallWorld());
        if (size.isValid())
            f->resize(size);
        else
            f->showMaximized();
        auto *bar = control<PanelStatusBar>(*f, "StatusBar1");
        QTRY_VERIFY(!size.isValid() || bar->width() == size.width());
        // The five name panels share what is left after 120 for the sixth panel and 200 more. A
        // bar 1500 wide gives (1500 - 320) / 5 = 236 each, one 760 wide gives 88.
        QTRY_COMPARE(bar->panelWidth(0), (bar->width() - 120 - 200) / 5);
        for (int i = 1; i < 5; ++i)
            QCOMPARE(bar->panelWidth(i), bar->panelWidth(0));
        QCOMPARE(bar->panelWidth(5), 120);
    }

    void theNamePanelsShareOneTypeSizeAndShowACutNameWhole()
    {
        start(smallWorld());
        auto *bar = control<PanelStatusBar>(*f, "StatusBar1");
        const QString longName = "Castle of the Very Long and Winding Name by the Sea";
        bar->setPanelText(0, "Ab");
        bar->setPanelText(1, longName);
        for (int i = 2; i < 5; ++i)
            bar->setPanelText(i, "Cd");
        QVERIFY(bar->panelFont(1).pointSizeF() < bar->font().pointSizeF());
        // The long name alone forces the smaller type, yet the short names must take it too.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(bar->panelFont(i).pointSizeF(), bar->panelFont(1).pointSizeF());
        QVERIFY(bar->isPanelCut(1));
        QVERIFY(!bar->isPanelCut(0));

        // The middle of the second panel: the whole width of the first and half of its own. The
        // tool tip event is sent straight to the bar, so the test needs no real cursor resting
        // there.
        const int x = bar->panelWidth(0) + bar->panelWidth(1) / 2;
        QHelpEvent help(QEvent::ToolTip, {x, bar->height() / 2},
                        bar->mapToGlobal(QPoint(x, bar->height() / 2)));
        QApplication::sendEvent(bar, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(longName));
        QToolTip::hideText();
    }

    // ---- keyboard and small things ----------------------------------------------------------

    void theMapTakesItsKeysAndShowsItHasThem()
    {
        start(smallWorld());
        f->activateWindow();
        auto *area = control<QScrollArea>(*f, "ScrollBox1");
        auto *ring = area->findChild<FocusRing *>();
        QVERIFY(ring);
        control<QWidget>(*f, "ListBox1")->setFocus(Qt::TabFocusReason);
        QVERIFY(!ring->isVisible());
        // The reason given with the focus counts: focus that comes by Tab shows the ring, while
        // the click further down gives the map the focus and leaves the ring hidden.
        area->setFocus(Qt::TabFocusReason);
        QVERIFY(ring->isVisible());
        QCOMPARE(ring->geometry(), area->viewport()->geometry());
        const QPoint before(horizontal(*f)->value(), vertical(*f)->value());
        QTest::keyClick(area, Qt::Key_PageDown);
        QVERIFY(vertical(*f)->value() > before.y());
        QTest::keyClick(area, Qt::Key_Right);
        QVERIFY(horizontal(*f)->value() > before.x());
        // A click on the map gives the keyboard to the map, without the keyboard's frame.
        control<QWidget>(*f, "ListBox1")->setFocus(Qt::TabFocusReason);
        QVERIFY(!ring->isVisible());
        auto *map = control<QWidget>(*f, "Image1");
        // The map widget is larger than its view and slides under it, so the scroll positions are
        // added to reach a point 30 pixels inside the part now visible.
        clickAt(map, QPoint(horizontal(*f)->value() + 30, vertical(*f)->value() + 30));
        QVERIFY(area->hasFocus());
        QVERIFY(!ring->isVisible());
    }

    // The keyboard starts on the map, and shows it; Tab goes through the window as it is read:
    // the map, then the column beside it from the top, and round to the map again.
    void tabGoesRoundTheMapAndTheColumnInReadingOrder()
    {
        start(smallWorld());
        f->activateWindow();
        // QApplication::focusWidget() is null until the window is active, so the checks on the
        // starting focus have to wait for that.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        auto *area = control<QScrollArea>(*f, "ScrollBox1");
        QCOMPARE(QApplication::focusWidget(), area);
        QVERIFY(area->findChild<FocusRing *>()->isVisible());
        // The first arrow key moves the map a step, not a page.
        QTest::keyClick(area, Qt::Key_Down);
        QCOMPARE(vertical(*f)->value(), vertical(*f)->singleStep());

        QStringList order;
        // The bound ends the test if Tab never comes back to the map; the check after the loop
        // then fails instead of the test hanging.
        for (int i = 0; i < 60; ++i) {
            const QWidget *w = QApplication::focusWidget();
            // A control without an object name is listed by its class, which is how the tab bar
            // enters the expected order.
            order << (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == area)
                break;
        }
        QCOMPARE(QApplication::focusWidget(), area);
        const QStringList expected{
            "ScrollBox1", "Image2",     "WrappingTabBar", "CheckBox1",  "CheckBox4", "CheckBox10",
            "CheckBox5",  "CheckBox2",  "CheckBox6",      "CheckBox7",  "CheckBox8", "CheckBox3",
            "CheckBox9",  "CheckBox11", "CheckBox16",     "CheckBox12", "ListBox1"};
        QCOMPARE(order, expected);
        // Shift+Tab goes the other way round.
        QTest::keyClick(area, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order.last());
    }

    void theMinimapMovesTheViewFromTheKeyboard()
    {
        start(smallWorld());
        f->activateWindow();
        auto *minimap = control<QWidget>(*f, "Image2");
        minimap->setFocus(Qt::TabFocusReason);
        QVERIFY(minimap->hasFocus());
        // Each key starts from where the last one left the view: Right goes one page across, Down
        // one page down, Return to the middle of both ranges and Home back to the corner.
        QTest::keyClick(minimap, Qt::Key_Right);
        QCOMPARE(horizontal(*f)->value(), horizontal(*f)->pageStep());
        QTest::keyClick(minimap, Qt::Key_Down);
        QCOMPARE(vertical(*f)->value(), vertical(*f)->pageStep());
        QTest::keyClick(minimap, Qt::Key_Return);
        QCOMPARE(horizontal(*f)->value(), horizontal(*f)->maximum() / 2);
        QCOMPARE(vertical(*f)->value(), vertical(*f)->maximum() / 2);
        QTest::keyClick(minimap, Qt::Key_Home);
        QCOMPARE(QPoint(horizontal(*f)->value(), vertical(*f)->value()), QPoint(0, 0));
    }

    // A screen reader reads the map area's description: the place pointed at or chosen, in its
    // names, in the words of the interface language.
    void theMapTellsAScreenReaderWhichPlaceItIsOn()
    {
        std::vector<TLokacja> records = smallWorld();
        // Set before the window opens, because the window reads its names from the file. The
        // escape ends at the "o", which is no hexadecimal digit.
        records[Anvil].nazwa[SlotPolish].set("Kowad\xb3o"); // ł in Windows-1250
        start(records);
        auto *area = control<QWidget>(*f, "ScrollBox1");
        QCOMPARE(area->accessibleName(), "Map");
        hoverAt(*f, {200, 150}); // anvil
        QCOMPARE(area->accessibleDescription(), "Pointed at: anvil, Kowad\u0142o");
        hoverAt(*f, {350, 250}); // nothing there
        QVERIFY(area->accessibleDescription().startsWith("Arrow and Page keys scroll the map"));
        choose(*f, "RadioGroup3", 1); // Polski
        QCOMPARE(area->accessibleName(), "Mapa");
        QCOMPARE(control<QWidget>(*f, "ListBox1")->accessibleName(), "Lokacje");
        selectLine(*f, "Bravil");
        QCOMPARE(area->accessibleDescription(), "Wybrane: Bravil");
    }

    // Where no poll sees the cursor (Wayland), the map's own pointer events drive the hover.
    void aPointerEventOnTheMapNamesThePlaceWithoutAPoll()
    {
        start(smallWorld());
        // Keeps the cursor outside the window, so that only the event sent below can bring up the
        // name.
        QCursor::setPos(f->mapToGlobal(QPoint(-50, -50))); // the poll would see nothing here
        auto *map = control<QWidget>(*f, "Image1");
        const QPoint at(100, 100); // Bravil
        QMouseEvent move(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(map, &move);
        QCOMPARE(control<PanelStatusBar>(*f, "StatusBar1")->panelText(0), "Bravil");
        QVERIFY(label(*f, "etykieta_nazwy")->isVisible());
        QCOMPARE(label(*f, "etykieta_nazwy")->text(), "Bravil");
    }

    void theTabRowsStayWhereTheyAre()
    {
        start(smallWorld());
        auto *bar = qobject_cast<WrappingTabBar *>(
            control<QTabWidget>(*f, "PageControl1")->tabBar());
        QVERIFY(bar);
        QList<QRect> before;
        for (int i = 0; i < bar->count(); ++i)
            before << bar->wrappedTabRect(i);
        // With a single row no row could change places and the test would prove nothing.
        QVERIFY2(before.first().top() != before.last().top(), "the tabs need two rows here");
        for (int i = 0; i < bar->count(); ++i) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->wrappedTabRect(i).center());
            QCOMPARE(bar->currentIndex(), i);
            for (int k = 0; k < bar->count(); ++k)
                QCOMPARE(bar->wrappedTabRect(k), before[k]);
        }
    }

    void theBoxesBelowTheWorldGroupLineUpWithIt()
    {
        start(smallWorld());
        auto *page = control<QWidget>(*f, "TabSheet1");
        // The boxes may have different parents, so their positions are carried over to the page
        // before they are compared.
        const int column = control<QWidget>(*f, "CheckBox1")->mapTo(page, QPoint()).x();
        for (const char *name : {"CheckBox11", "CheckBox16", "CheckBox12"})
            QCOMPARE(control<QWidget>(*f, name)->mapTo(page, QPoint()).x(), column);
    }

    void theNoteLabelGoesWhenTheMapMovesUnderIt()
    {
        start(smallWorld());
        click(*f, "CheckBox1");
        hoverAt(*f, {300, 300}); // Elf Ruin, note "b"
        QVERIFY(label(*f, "etykieta_notatki")->isVisible());
        // The map is moved by its scroll bar while the pointer stays still, so no pointer event
        // helps to take the label away.
        vertical(*f)->setValue(vertical(*f)->value() + 40);
        QVERIFY(!label(*f, "etykieta_notatki")->isVisible());
        QVERIFY(!label(*f, "obwodka_notatki")->isVisible());
    }

    void everyControlOfTheColumnStaysWithinReach()
    {
        start(smallWorld());
        // Far below the minimum, so the window stops at its smallest allowed size, where the
        // column has the least room.
        f->resize(120, 120);
        QTRY_VERIFY(f->width() >= f->minimumWidth());
        QVERIFY(f->minimumWidth() > 218);
        const QRect window = f->rect();
        for (QWidget *w : control<QWidget>(*f, "Panel1")->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->objectName().isEmpty())
                continue;
            // Positions are relative to the parent, so each is carried over to the window first.
            // Hidden controls and those without a name, such as the inner parts of Qt's own
            // widgets, are passed over.
            const QRect r(w->mapTo(f.get(), QPoint()), w->size());
            QVERIFY2(window.contains(r), qPrintable(w->objectName()));
        }
        QVERIFY(control<QWidget>(*f, "ScrollBox1")->width() >= 100);
    }
};

// Supplies main(). The include after it brings in moc's output, which is needed here because the
// class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(EverydayTest)
#include "everyday_test.moc"
