// The information dialog: its page for each language, its texts, its links, and every way out.
#include "small_world.h"

#include "Unit3.h"
#include "LinkLabel.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

/** Takes the links the dialog asks the desktop to open. */
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    // Links pile up here in the order they arrive and nothing clears them by itself, so a test
    // empties the list before the clicks it wants to count.
    QList<QUrl> opened;
public slots:
    // This has to stay a slot with this name: the desktop services are given the handler as the
    // string "open" and look it up at run time, so renaming it would still compile.
    void open(const QUrl &url) { opened << url; }
};

namespace {

/** Clicks the information button as the player does and returns the dialog it opened. */
TForm3 *openInfo(TForm1 &f)
{
    click(f, "Button4");
    // Events already posted are delivered before the search, which looks just once and does not
    // wait for a window.
    QCoreApplication::processEvents();
    // Type and visibility both count: a dialog that is already closed but not yet deleted is still
    // a top-level widget and must not be taken for the new one.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<TForm3 *>(w); d && d->isVisible())
            return d;
    // Ends the whole test program and not just the current test, so callers can use the returned
    // pointer without checking it.
    qFatal("no information dialog");
}

// Tells the page by its caption and not its index, because the tabs stand in another order than
// the items of the language choice.
QString pageCaption(TForm3 *d)
{
    auto *pages = d->findChild<QTabWidget *>("PageControl1");
    return pages->tabText(pages->currentIndex());
}

void waitUntilGone(QPointer<TForm3> &d)
{
    // Closing the dialog and destroying it are separate moments. The macro keeps the event loop
    // running until the deletion is done, which the QPointer shows by turning null; the reference
    // lets the caller reuse that pointer for the next dialog.
    QTRY_VERIFY(d.isNull());
}

} // namespace

// Each test builds its own folder, window and dialog. The folder is declared before the window, so
// it is destroyed after it and its files outlast the program that uses them. Only the link catcher
// is shared between tests.
class InfoDialogTest : public QObject
{
    Q_OBJECT

    LinkCatcher catcher;

private slots:
    void initTestCase()
    {
        setUpApplication();
        // From here on a link of these two schemes goes to the catcher and not to a browser or
        // mail program, so the tests can click links on any machine.
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QDesktopServices::setUrlHandler("mailto", &catcher, "open");
    }

    void cleanupTestCase()
    {
        // The handlers are registered for the whole process while the catcher is a member of this
        // object, so they are removed before the object goes.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
    }

    void opensOnThePageOfTheLanguageEveryTime_data()
    {
        // The item is the position in the language choice, the page the caption of the tab
        // expected for it. The two orders differ: German is item 2 but the second tab, Polish is
        // item 1 but the third.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("page");
        QTest::newRow("English") << 0 << "English";
        QTest::newRow("Polish") << 1 << "Polski";
        QTest::newRow("German") << 2 << "Deutsch";
        QTest::newRow("Czech") << 3 << QString::fromUtf8("Česky");
        QTest::newRow("French") << 4 << "Francais";
    }

    void opensOnThePageOfTheLanguageEveryTime()
    {
        QFETCH(int, item);
        QFETCH(QString, page);
        Folder folder(smallWorld());
        auto f = openWindow();
        choose(*f, "RadioGroup3", item);

        QPointer<TForm3> d = openInfo(*f);
        QCOMPARE(pageCaption(d), page);
        QCOMPARE(f->dialogOpen(), 1);
        // The dialog blocks the main window by having it disabled, with dialogOpen() counting
        // along. Both are checked after every way out, since a window left disabled could no
        // longer be used.
        QVERIFY(!f->isEnabled());
        QVERIFY(d->isEnabled());
        // Texts that no language changes.
        QCOMPARE(d->windowTitle(), "Info");
        QCOMPARE(d->findChild<QPushButton *>("Button1")->text(), "OK");
        QCOMPARE(d->findChild<QLabel *>("Label1")->text(), "Lastes version avalible at :");
        QCOMPARE(d->findChild<QLabel *>("Label3")->text(), "and");
        QCOMPARE(d->findChild<QLabel *>("Label2")->text(), "Contact:");

        // Another page chosen, then OK: the next dialog is a fresh one on the language's page.
        d->findChild<QTabWidget *>("PageControl1")->setCurrentIndex(item == 2 ? 0 : 2);
        QTest::mouseClick(d->findChild<QPushButton *>("Button1"), Qt::LeftButton);
        // Checked without waiting: the main window is usable again as soon as the click returns,
        // even if the dialog object lives on for a moment.
        QVERIFY(f->isEnabled());
        QCOMPARE(f->dialogOpen(), 0);
        waitUntilGone(d);

        d = openInfo(*f);
        QCOMPARE(pageCaption(d), page);
        QVERIFY(!f->isEnabled());
        // The close box.
        d->close();
        QVERIFY(f->isEnabled());
        QCOMPARE(f->dialogOpen(), 0);
        waitUntilGone(d);
    }

    void escapeClosesTheDialogAsOk_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("on the OK button") << "Button1";
        QTest::newRow("in the text of the page") << "Memo2";
        QTest::newRow("on a link") << "AsUrlLabel1";
        QTest::newRow("on the dialog itself") << "TForm3";
    }

    void escapeClosesTheDialogAsOk()
    {
        QFETCH(QString, focus);
        Folder folder(smallWorld());
        auto f = openWindow();
        choose(*f, "RadioGroup3", 0);
        QPointer<TForm3> d = openInfo(*f);
        // findChild() looks at descendants only, so the dialog itself needs a case of its own.
        QWidget *target = focus == "TForm3" ? d.data() : d->findChild<QWidget *>(focus);
        QVERIFY2(target, qPrintable(focus));
        catcher.opened.clear();
        // The key goes straight to the chosen widget, so each row shows that Escape gets from
        // there to the dialog and is not swallowed by the button, the text or the link.
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(f->isEnabled());
        QCOMPARE(f->dialogOpen(), 0);
        waitUntilGone(d);
        // With the focus on a link, Escape must close the dialog without also following the link.
        QVERIFY(catcher.opened.isEmpty());
    }

    void nothingIsCutOrCovered_data()
    {
        languageRows();
    }

    void nothingIsCutOrCovered()
    {
        QFETCH(int, item);
        Folder folder(smallWorld());
        auto f = openWindow();
        choose(*f, "RadioGroup3", item);
        QPointer<TForm3> d = openInfo(*f);
        // The measurements below need the final layout, so the window must be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // HALVENNA_SHOTS=folder keeps a picture of the dialog for a person to look at.
        if (const QString shots = qEnvironmentVariable("HALVENNA_SHOTS"); !shots.isEmpty())
            d->grab().save(QStringLiteral("%1/TForm3 %2.png").arg(shots, QTest::currentDataTag()));

        // Every tab shows its whole caption.
        auto *pages = d->findChild<QTabWidget *>("PageControl1");
        QTabBar *tabs = pages->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            QVERIFY(tabs->rect().contains(tabs->tabRect(i)));
            // The comparison is strict: a tab exactly as wide as its text would fail.
            QVERIFY(tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) <
                    tabs->tabRect(i).width());
        }
        // The labels and the button of the panel: whole texts, each in a place of its own.
        auto *panel = d->findChild<QWidget *>("Panel1");
        // Only direct children of the panel are taken. Their geometries share the panel's
        // coordinates, so they can be compared with each other and with its rect().
        QList<QWidget *> controls;
        for (QObject *o : panel->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && !w->isHidden())
                controls << w;
        // A fixed count keeps the loops below from passing merely because a control is absent;
        // adding one to the panel means changing it.
        QCOMPARE(controls.size(), 7);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QWidget *w = controls[i];
            QVERIFY2(panel->rect().contains(w->geometry()), qPrintable(w->objectName()));
            if (auto *l = qobject_cast<QLabel *>(w))
                QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(),
                         qPrintable(w->objectName()));
            // Starting at i + 1 visits each pair once and never compares a control with itself:
            // seven controls make 21 pairs.
            for (qsizetype j = i + 1; j < controls.size(); ++j)
                QVERIFY2(!w->geometry().intersects(controls[j]->geometry()),
                         qPrintable(w->objectName() + " and " + controls[j]->objectName()));
        }
        auto *ok = d->findChild<QPushButton *>("Button1");
        // The button needs 24 pixels more than its text, as room for its frame and padding.
        QVERIFY(ok->fontMetrics().horizontalAdvance(ok->text()) + 24 <= ok->width());
        d->close();
        waitUntilGone(d);
    }

    void layoutAndMemos()
    {
        Folder folder(smallWorld());
        auto f = openWindow();
        QPointer<TForm3> d = openInfo(*f);
        QCOMPARE(d->size(), QSize(464, 364));
        QVERIFY(d->windowFlags() & Qt::Tool);
        QVERIFY(d->windowFlags() & Qt::WindowStaysOnTopHint);

        auto *pages = d->findChild<QTabWidget *>("PageControl1");
        QStringList captions;
        for (int i = 0; i < pages->count(); ++i)
            captions << pages->tabText(i);
        QCOMPARE(captions, (QStringList{"English", "Deutsch", "Polski", QString::fromUtf8("Česky"),
                                        "Francais"}));
        // Listed in tab order, which the memo numbers do not follow: the first tab holds Memo2 and
        // the third holds Memo1.
        const QStringList memoOfPage = {"Memo2", "Memo3", "Memo1", "Memo4", "Memo5"};
        for (int i = 0; i < pages->count(); ++i) {
            // Searching from the page and not from the dialog also proves that the memo sits on
            // the right tab.
            auto *memo = pages->widget(i)->findChild<QPlainTextEdit *>(memoOfPage[i]);
            QVERIFY2(memo, qPrintable(memoOfPage[i]));
            QVERIFY(memo->isReadOnly());
            QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
            const QStringList l = memo->toPlainText().split('\n');
            // Below the title come an empty line, a rule of 46 hyphens and another empty line.
            // value() gives an empty string past the end, so a text that is too short fails at the
            // hyphens and does not crash.
            QCOMPARE(l.value(1), QString());
            QCOMPARE(l.value(2), QString(46, '-'));
            QCOMPARE(l.value(3), QString());
            QVERIFY2(l.contains(HALVENNA_KONTAKT), qPrintable(memoOfPage[i]));
        }

        const QStringList english =
            d->findChild<QPlainTextEdit *>("Memo2")->toPlainText().split('\n');
        QCOMPARE(english.first(), "Interactive Map of Halvenna");
        QCOMPARE(english.value(4), "New features since previous versions");
        QCOMPARE(english.value(5), QString());
        QCOMPARE(english.mid(6, 9),
                 (QStringList{
                     "- you can show location of choosen type or all locations",
                     "- every location can be marked as 'visited' or 'unvisited' ",
                     "- icons of each type are different",
                     "- you can add note up to 255 chars for every location",
                     "- you can add new locations; also can edit and delete added locations",
                     "- you can search location by name of location or note of lacation",
                     "- information about location are storred in file",
                     "- when hover mouse over icon of location the names of location in few "
                     "languages will ",
                     "appear in the status bar at the bottom of the window",
                 }));
        // The Czech text names the data file.
        QVERIFY(d->findChild<QPlainTextEdit *>("Memo4")->toPlainText().contains("location.map"));
        d->close();
        waitUntilGone(d);
    }

    void linksOpenTheirTargetsTrimmed()
    {
        Folder folder(smallWorld());
        auto f = openWindow();
        QPointer<TForm3> d = openInfo(*f);
        catcher.opened.clear();
        struct Link
        {
            const char *label;
            QString caption;
            QUrl target;
        };
        const Link links[] = {
            {"AsUrlLabel1", HALVENNA_SITE1_NAME, QUrl(HALVENNA_SITE1_URL)},
            {"AsUrlLabel2", HALVENNA_SITE2_NAME, QUrl(HALVENNA_SITE2_URL)},
            {"AsUrlLabel3", HALVENNA_KONTAKT, QUrl("mailto:" HALVENNA_KONTAKT)},
        };
        for (const Link &l : links) {
            auto *label = d->findChild<LinkLabel *>(l.label);
            QVERIFY2(label, l.label);
            QCOMPARE(label->text(), l.caption);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QVERIFY(!label->font().underline());
            // Nothing is cut: the whole caption fits in its place.
            QVERIFY2(label->fontMetrics().horizontalAdvance(l.caption) <= label->width(), l.label);
            QTest::mouseClick(label, Qt::LeftButton);
        }
        // One list for all three clicks: it shows the targets, their order, and that each click
        // opened its link exactly once.
        QCOMPARE(catcher.opened, (QList<QUrl>{links[0].target, links[1].target, links[2].target}));

        // Blanks around a link are not part of it; a click opens the link and nothing else.
        auto *label = d->findChild<LinkLabel *>("AsUrlLabel1");
        label->setUrl("  https://downloads.example.org/map  ");
        catcher.opened.clear();
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl("https://downloads.example.org/map")});
        // Following a link leaves the dialog open and the main window still blocked.
        QVERIFY(d->isVisible());
        QVERIFY(!f->isEnabled());
        d->close();
        waitUntilGone(d);
    }

    void theDialogGoesWithTheMainWindow()
    {
        Folder folder(smallWorld());
        auto f = openWindow();
        QPointer<TForm3> d = openInfo(*f);
        f.reset();
        // No events run between the reset and this check, so the dialog must be destroyed together
        // with its window and not by a deletion left for later.
        QVERIFY(d.isNull());
    }
};

// The moc output is included below because the Q_OBJECT classes are defined in this source file
// and not in a header.
QTEST_MAIN(InfoDialogTest)
#include "info_dialog_test.moc"
