// Start-up, the final save and the failures around them.
#include "swiat.h"

#include <QMenu>
#include <cerrno>

class StartTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { przygotujAplikacje(); }
    void init() { operacjePliku() = OperacjePliku::systemowe(); }
    void cleanup() { operacjePliku() = OperacjePliku::systemowe(); }

    void startsOnTheWorldWithTheCitiesListedInEnglish()
    {
        Folder folder(malySwiat());
        auto f = otworz();

        QCOMPARE(f->windowTitle(), "Map of Halvenna version 3.52");
        QCOMPARE(QApplication::applicationName(), "Map of Halvenna [by Quillon]");
        QCOMPARE(f->widok, WidokSwiat);
        QCOMPARE(f->jezyk, Angielski);
        QCOMPARE(f->wybrana, -1);
        QCOMPARE(f->sa_etykiety, 1);
        QCOMPARE(zaznaczone(*f), QStringList{"CheckBox2"});
        // Sorted without regard to case.
        QCOMPARE(linie(*f), (QStringList{"anvil", "Bravil"}));
        QCOMPARE(nazwy(f->tabela), (QStringList{"anvil", "Bravil"}));
        QVERIFY(f->wyniki.empty());
        QCOMPARE(widoczne(*f), (std::vector<int>{Bravil, Anvil}));

        // Markers exist for every world location, none for the island, the cities or code 40.
        QCOMPARE(f->znaczniki.size(), std::size_t(LiczbaRekordow));
        for (int i : {Bravil, Anvil, ElfRuin, OldRuin, CaveDeep})
            QVERIFY(f->znaczniki[i] != nullptr);
        for (int i : {IsleFort, IsleCave, SheothGate, PrisonCell, Nowhere, AnvilDock})
            QVERIFY(f->znaczniki[i] == nullptr);

        auto *mapa = kontrolka<MapImage>(*f, "Image1");
        QCOMPARE(mapa->size(), QSize(3248, 2633));
        QCOMPARE(poziomy(*f)->value(), 0);
        QCOMPARE(pionowy(*f)->value(), 0);

        auto *pasek = kontrolka<PanelStatusBar>(*f, "StatusBar1");
        QCOMPARE(pasek->width(), 893);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(pasek->panelWidth(i), 160);
        QCOMPARE(pasek->panelWidth(4), 200);
        QCOMPARE(pasek->panelWidth(5), 50);
        QCOMPARE(pasek->panelWidth(6), 50);
        QCOMPARE(pasek->panelText(5), "Map of Halvenna v.3.52");
        QVERIFY(pasek->panelText(6).startsWith("contact: "));
        for (int i = 0; i < 5; ++i)
            QVERIFY(pasek->panelText(i).isEmpty());

        QCOMPARE(kontrolka<QTabWidget>(*f, "PageControl1")->currentIndex(), 0);
        QCOMPARE(kontrolka<RadioGroup>(*f, "RadioGroup3")->itemIndex(), 0);
        QCOMPARE(kontrolka<RadioGroup>(*f, "RadioGroup2")->itemIndex(), 0);
        QCOMPARE(kontrolka<RadioGroup>(*f, "RadioGroup1")->itemIndex(), -1);
        QVERIFY(kontrolka<QCheckBox>(*f, "CheckBox14")->isChecked());
        QVERIFY(kontrolka<QCheckBox>(*f, "CheckBox15")->isChecked());
        QVERIFY(!kontrolka<QWidget>(*f, "GroupBox3")->isEnabled());
        QVERIFY(!kontrolka<QWidget>(*f, "Button2")->isEnabled());
        QVERIFY(!kontrolka<QWidget>(*f, "Button3")->isEnabled());
        QCOMPARE(f->PopupMenu1->actions().first()->text(), "Add location");
        QCOMPARE(kontrolka<QCheckBox>(*f, "CheckBox19")->text(), "Cities");
        QCOMPARE(kontrolka<QGroupBox>(*f, "GroupBox7")->title(), "Location type");
        QCOMPARE(kontrolka<RadioGroup>(*f, "RadioGroup1")->przycisk(9)->text(), "IC: Prison");
        QCOMPARE(kontrolka<RadioGroup>(*f, "RadioGroup1")->przycisk(11)->text(), "New Sheoth");
        QVERIFY(f->Timer1->isActive());
        QCOMPARE(f->Timer1->interval(), 10);
    }

    void withoutAFileStartsEmptyAndClosingCreatesIt()
    {
        Folder folder({}, false);
        auto f = otworz();
        QVERIFY(f->lokacje.empty());
        QVERIFY(linie(*f).isEmpty());
        QCOMPARE(zaznaczone(*f), QStringList{"CheckBox2"});
        QVERIFY(f->znaczniki.empty());
        QVERIFY(f->close());
        QFileInfo plik(folder.sciezka("location.map"));
        QVERIFY(plik.exists());
        QCOMPARE(plik.size(), 0);
    }

    void aFailedSaveAtCloseKeepsTheWindowOpen()
    {
        Folder folder(malySwiat());
        auto f = otworz();
        operacjePliku().rename = [](const char *, const char *) {
            errno = ENOSPC;
            return -1;
        };
        {
            ZamykaczBledow bledy;
            QVERIFY(!f->close());
            QTRY_COMPARE(bledy.teksty.size(), 1);
            QCOMPARE(bledy.tytuly.first(), "Map of Halvenna [by Quillon]");
            QVERIFY(f->isVisible());
        }
        operacjePliku() = OperacjePliku::systemowe();
        QVERIFY(f->close());
        QVERIFY(!QFile::exists(folder.sciezka("location.map.tmp")));
    }

    void aFailedLoadGoesOnAndNeverWritesTheFile()
    {
        std::vector<TLokacja> rekordy = malySwiat();
        Folder folder(rekordy);
        const QByteArray przed = [&] {
            QFile p(folder.sciezka("location.map"));
            p.open(QIODevice::ReadOnly);
            return p.readAll();
        }();
        // The read fails after the first three records.
        int wywolania = 0;
        operacjePliku().read = [&](int fd, void *buf, std::size_t n) -> ssize_t {
            if (wywolania++ == 0)
                return ::read(fd, buf, std::min<std::size_t>(n, 3 * sizeof(TLokacja)));
            errno = EIO;
            return -1;
        };
        ZamykaczBledow bledy;
        auto f = otworz();
        QTRY_COMPARE(bledy.teksty.size(), 1);
        QVERIFY(bledy.teksty.first().startsWith("I/O error 5."));
        QCOMPARE(f->lokacje.size(), std::size_t(3));
        QCOMPARE(linie(*f), (QStringList{"anvil", "Bravil"}));
        operacjePliku() = OperacjePliku::systemowe();
        QVERIFY(f->close());
        QFile p(folder.sciezka("location.map"));
        QVERIFY(p.open(QIODevice::ReadOnly));
        QCOMPARE(p.readAll(), przed);
    }

    void aMissingIconIsReportedOncePerBuildAndItsMarkersStillWork()
    {
        std::vector<TLokacja> rekordy = malySwiat();
        rekordy[CaveDeep].odwiedzona = 2; // only a damaged file holds this
        Folder folder(rekordy, true, {"ikona-city-uv.bmp"});
        ZamykaczBledow bledy;
        auto f = otworz();
        QTRY_COMPARE(bledy.teksty.size(), 2);
        QCOMPARE(bledy.teksty.first(),
                 QString("Cannot open file \"%1\". No such file or directory")
                     .arg(QFileInfo(folder.sciezka("ikona-city-uv.bmp")).absoluteFilePath()));
        QVERIFY(f->znaczniki[Bravil]->obraz.isNull());
        QVERIFY(!f->znaczniki[Anvil]->obraz.isNull());
        QCOMPARE(widoczne(*f), (std::vector<int>{Bravil, Anvil}));
        kliknij(*f, "CheckBox2");
        QVERIFY(widoczne(*f).empty());
        // The damaged visited byte names no file: the build reports that too, once.
        QVERIFY(bledy.teksty[1].contains("ikona-cave\""));
        kliknij(*f, "CheckBox3");
        QCOMPARE(widoczne(*f), std::vector<int>{CaveDeep});
        QVERIFY(f->znaczniki[CaveDeep]->obraz.isNull());
        // The next build reads the files again and reports again.
        kliknij(*f, "CheckBox17");
        QCOMPARE(f->widok, WidokWyspa);
        kliknij(*f, "CheckBox2");
        QCOMPARE(f->widok, WidokSwiat);
        QTRY_COMPARE(bledy.teksty.size(), 4);
    }
};

QTEST_MAIN(StartTest)
#include "start_test.moc"
