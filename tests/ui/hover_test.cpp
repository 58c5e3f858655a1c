// Hover tracking: what the status bar, the name label and the note label show under the cursor.
#include "pointing.h"
#include "small_world.h"

class HoverTest : public QObject, WindowOnFolder
{
    Q_OBJECT

    PanelStatusBar *bar() { return control<PanelStatusBar>(*f, "StatusBar1"); }
    QStringList panels()
    {
        QStringList p;
        for (int k = 0; k < 5; ++k)
            p << bar()->panelText(k);
        return p;
    }
    /** Somewhere on the map with no location near. */
    void hoverNothing() { hoverAt(*f, {640, 40}); }

private slots:
    void initTestCase() { setUpApplication(); }
    void cleanup()
    {
        f.reset();
        folder.reset();
    }

    void theStrictSquareAroundALocation_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("hits");
        QTest::newRow("12 right") << QPoint(112, 100) << true;
        QTest::newRow("12 left") << QPoint(88, 100) << true;
        QTest::newRow("12 below") << QPoint(100, 112) << true;
        QTest::newRow("12 above") << QPoint(100, 88) << true;
        QTest::newRow("13 right") << QPoint(113, 100) << false;
        QTest::newRow("13 left, the marker's first column") << QPoint(87, 100) << false;
        QTest::newRow("13 below") << QPoint(100, 113) << false;
        QTest::newRow("13 above, the marker's first row") << QPoint(100, 87) << false;
    }
    void theStrictSquareAroundALocation()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, hits);
        start({record(100, 100, 4, "Bravil")});
        hoverNothing();
        hoverAt(*f, point);
        QCOMPARE(bar()->panelText(1), hits ? "Bravil" : "");
        if (hits) {
            QVERIFY(label(*f, "etykieta_nazwy")->isVisible());
            QCOMPARE(label(*f, "etykieta_nazwy")->pos(), QPoint(90, 115));
        }
    }

    void allFiveNamesEachInItsOwnCodePageAsPlainText()
    {
        TLokacja l = record(200, 200, 4, "x");
        l.nazwa[SlotEnglish].set("<b>Bridge</b>");
        l.nazwa[SlotPolish].set("\xa3\xf3"
                                "d\x9f"); // Łódź in Windows-1250
        l.nazwa[SlotGerman].set("Br\xfc"
                                "cke"); // Brücke in Windows-1252
        l.nazwa[SlotCzech].set("M\xec"
                               "st");              // Měst in Windows-1250
        l.nazwa[SlotFrench].set("Pont \xe9t\xe9"); // été in Windows-1252
        start({l});
        hoverAt(*f, {200, 200});
        QCOMPARE(panels(), (QStringList{QString::fromUtf8("Łódź"), "<b>Bridge</b>",
                                        QString::fromUtf8("Brücke"), QString::fromUtf8("Měst"),
                                        QString::fromUtf8("Pont été")}));
        QCOMPARE(label(*f, "etykieta_nazwy")->text(), "<b>Bridge</b>");
        QCOMPARE(label(*f, "etykieta_nazwy")->textFormat(), Qt::PlainText);
        // In Polish the label takes the Polish slot, still decoded as Windows-1250.
        choose(*f, "RadioGroup3", 1);
        hoverNothing();
        hoverAt(*f, {200, 200});
        QCOMPARE(label(*f, "etykieta_nazwy")->text(), QString::fromUtf8("Łódź"));
    }

    void theLabelsBesideTheLocationAndAboveTheCursor()
    {
        const std::string longNote =
            "a note long enough to need more than one line of the note label, which is never wider "
            "than three hundred pixels however long the text";
        start({record(200, 200, 4, "Bravil", 0, "short"),
               record(400, 300, 4, "Cheydinhal", 0, longNote)});
        auto *name = label(*f, "etykieta_nazwy");
        auto *note = label(*f, "etykieta_notatki");
        hoverAt(*f, {205, 196});
        // The name label 10 left of and 15 below the point, grown by 4 for a 2-pixel margin.
        QCOMPARE(name->pos(), QPoint(190, 215));
        QCOMPARE(name->size(), name->sizeHint() + QSize(4, 4));
        QCOMPARE(label(*f, "obwodka_nazwy")->geometry(), name->geometry().adjusted(-2, -2, 2, 2));
        QVERIFY(label(*f, "obwodka_nazwy")->isVisible());
        // The note label's left edge at the cursor and its bottom edge 20 pixels above it.
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), "short");
        QCOMPARE(note->x(), 205);
        QCOMPARE(note->y() + note->height(), 196 - 20);
        QCOMPARE(note->width(), 150);
        QCOMPARE(label(*f, "obwodka_notatki")->geometry(), note->geometry().adjusted(-2, -2, 2, 2));

        // The same caption again: the label keeps its grown size, once per caption.
        const QSize grown = name->size();
        hoverAt(*f, {201, 201});
        QCOMPARE(name->size(), grown);

        hoverAt(*f, {400, 300});
        QCOMPARE(note->width(), 300);
        QVERIFY(note->height() > 2 * note->fontMetrics().height());
        QCOMPARE(note->y() + note->height(), 280);
        // Made in this order, each lies above the one before: border, name, border, note.
        const QObjectList children = control<QWidget>(*f, "Image1")->children();
        QVERIFY(children.indexOf(label(*f, "obwodka_nazwy")) < children.indexOf(name));
        QVERIFY(children.indexOf(name) < children.indexOf(label(*f, "obwodka_notatki")));
        QVERIFY(children.indexOf(label(*f, "obwodka_notatki")) < children.indexOf(note));

        // Off the locations: the names go, the note label hides, the name label stays.
        hoverNothing();
        QCOMPARE(panels(), QStringList(5, QString()));
        QVERIFY(!note->isVisible());
        QVERIFY(!label(*f, "obwodka_notatki")->isVisible());
        QVERIFY(name->isVisible());
        QCOMPARE(name->text(), "Cheydinhal");
    }

    void theEdgeOfTheMapAreaCountsAsOutside_data()
    {
        QTest::addColumn<QPoint>("offset"); // from the client origin of the map area
        QTest::addColumn<bool>("named");
        QTest::newRow("first column") << QPoint(0, 60) << false;
        QTest::newRow("first row") << QPoint(6, 0) << false;
        QTest::newRow("second column") << QPoint(1, 60) << true;
        QTest::newRow("second row") << QPoint(6, 1) << true;
    }
    void theEdgeOfTheMapAreaCountsAsOutside()
    {
        QFETCH(QPoint, offset);
        QFETCH(bool, named);
        start({record(6, 6, 4, "Corner"), record(6, 60, 4, "Corner")});
        const QPoint origin =
            control<QScrollArea>(*f, "ScrollBox1")->viewport()->mapToGlobal(QPoint(0, 0));
        hoverAtScreen(*f, origin + QPoint(100, 100));
        hoverAtScreen(*f, origin + offset);
        QCOMPARE(bar()->panelText(1), named ? "Corner" : "");
    }

    void leavingTheMapAreaKeepsEverything()
    {
        start({record(200, 200, 4, "Bravil", 0, "a note")});
        hoverAt(*f, {200, 200});
        hoverAtScreen(*f, control<QWidget>(*f, "ListBox1")->mapToGlobal(QPoint(20, 20)));
        QCOMPARE(bar()->panelText(1), "Bravil");
        QVERIFY(label(*f, "etykieta_nazwy")->isVisible());
        QVERIFY(label(*f, "etykieta_notatki")->isVisible());
    }

    void theLaterOfTwoLocationsWinsAndTheNoteOfTheLastWithOne()
    {
        // tabela is sorted by name: Alpha, then Beta.
        start({record(305, 305, 4, "Beta"), record(300, 300, 4, "Alpha", 0, "alpha's note")});
        hoverAt(*f, {302, 302});
        QCOMPARE(bar()->panelText(1), "Beta");
        QCOMPARE(label(*f, "etykieta_nazwy")->text(), "Beta");
        QCOMPARE(label(*f, "etykieta_nazwy")->pos(), QPoint(295, 320));
        QCOMPARE(label(*f, "etykieta_notatki")->text(), "alpha's note");
    }

    void hoverFindsEveryShownLocationDuringASearch()
    {
        start(smallWorld());
        auto *search = control<QLineEdit>(*f, "Edit2");
        typeInto(search, "anv");
        QCOMPARE(lines(*f), QStringList{"anvil"});
        hoverAt(*f, {100, 100}); // Bravil, not a result of the search
        QCOMPARE(bar()->panelText(1), "Bravil");
    }

    void hoverNamesLocationsOfACityMap()
    {
        start(smallWorld());
        choose(*f, "RadioGroup1", 0); // Anvil: Anvil Dock at (300, 200)
        horizontal(*f)->setValue(0);
        vertical(*f)->setValue(0);
        hoverAt(*f, {300, 200});
        QCOMPARE(bar()->panelText(1), "Anvil Dock");
        QCOMPARE(label(*f, "etykieta_nazwy")->text(), "Anvil Dock");
    }

    void hoveringDropsTheSelectionAndLeavesItsRecordAlone()
    {
        start(smallWorld());
        click(*f, "CheckBox1");     // Elf Ruin, Old Ruin
        selectLine(*f, "Old Ruin"); // visited, note "abc"
        auto *box = control<QGroupBox>(*f, "GroupBox3");
        QVERIFY(box->isEnabled());
        QCOMPARE(control<QLineEdit>(*f, "Edit1")->text(), "abc");

        hoverAt(*f, {300, 300}); // Elf Ruin
        QCOMPARE(f->model().wybrana, -1);
        QCOMPARE(control<ListBox>(*f, "ListBox1")->currentRow(), -1);
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->title(), "Info");
        QCOMPARE(control<QLineEdit>(*f, "Edit1")->text(), "");
        QVERIFY(!control<QCheckBox>(*f, "CheckBox13")->isChecked());
        for (const TTabela &t : {f->model().lokacje, fileRecords(*folder)}) {
            QCOMPARE(noteOf(t[OldRuin]), "abc");
            QCOMPARE(t[OldRuin].odwiedzona, 1);
        }
        // Whatever the program now does to the boxes stores nothing.
        control<QLineEdit>(*f, "Edit1")->setText("zzz");
        control<QCheckBox>(*f, "CheckBox13")->setChecked(true);
        QCOMPARE(noteOf(f->model().lokacje[ElfRuin]), "b");
        QCOMPARE(f->model().lokacje[ElfRuin].odwiedzona, 0);
        QCOMPARE(noteOf(fileRecords(*folder)[ElfRuin]), "b");
    }

    void aRestingCursorChangesNothingWhileTheMapScrolls()
    {
        start({record(200, 200, 4, "Bravil")});
        hoverAt(*f, {201, 200});
        QCOMPARE(bar()->panelText(1), "Bravil");
        // The map scrolls under the cursor: nothing until it moves.
        horizontal(*f)->setValue(40);
        tick(*f);
        QCOMPARE(bar()->panelText(1), "Bravil");
        hoverAtScreen(*f, QCursor::pos() + QPoint(1, 0));
        QCOMPARE(bar()->panelText(1), "");
    }

    void theTimerPollsByItself()
    {
        start({record(200, 200, 4, "Bravil")});
        QCOMPARE(control<QTimer>(*f, "Timer1")->interval(), 10);
        QVERIFY(control<QTimer>(*f, "Timer1")->isActive());
        QCursor::setPos(control<QWidget>(*f, "Image1")->mapToGlobal(QPoint(199, 201)));
        QTRY_COMPARE(bar()->panelText(1), "Bravil");
    }

    void thePollRestsWithTheCursorAndWakesAtTheFirstMoveOverTheMap()
    {
        start({record(200, 200, 4, "Bravil")});
        auto *timer = control<QTimer>(*f, "Timer1");
        auto *map = control<QWidget>(*f, "Image1");
        const auto restFor = [&](int polls) {
            for (int k = 0; k < polls; ++k)
                tick(*f);
        };
        hoverAt(*f, {300, 300});
        restFor(49);
        QCOMPARE(timer->interval(), 10);
        restFor(2);
        QVERIFY(timer->interval() > 100);
        QVERIFY(timer->isActive());

        // The first move over the map, told by the map itself, brings the rhythm back at once and
        // is followed as before.
        QCursor::setPos(map->mapToGlobal(QPoint(201, 200)));
        QMouseEvent move(QEvent::MouseMove, QPointF(201, 200), map->mapToGlobal(QPointF(201, 200)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(map, &move);
        QCOMPARE(timer->interval(), 10);
        QCOMPARE(bar()->panelText(1), "Bravil");

        // Moving outside the map keeps the poll slow; back over the map, quick again.
        hoverAtScreen(*f, f->mapToGlobal(QPoint(-30, -30)));
        QVERIFY(timer->interval() > 100);
        hoverAtScreen(*f, f->mapToGlobal(QPoint(-40, -30)));
        QVERIFY(timer->interval() > 100);
        hoverAtScreen(*f, map->mapToGlobal(QPoint(202, 200)));
        QCOMPARE(timer->interval(), 10);
        QCOMPARE(bar()->panelText(1), "Bravil");
    }
};

QTEST_MAIN(HoverTest)
#include "hover_test.moc"
