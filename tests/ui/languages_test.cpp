// The interface languages: captions and the names the list shows.
#include "small_world.h"

#include <QGroupBox>
#include <QMenu>

class LanguagesTest : public QObject
{
    Q_OBJECT

    // The small world with names of their own in some slots.
    static std::vector<TLokacja> records()
    {
        std::vector<TLokacja> r = smallWorld();
        r[Bravil].nazwa[SlotPolish].set("Brawil");
        r[Bravil].nazwa[SlotCzech].set("\x8a"
                                       "ed\xe1");  // Windows-1250: "Šedá"
        r[Anvil].nazwa[SlotGerman].set("Amb\xdf"); // Windows-1252: "Ambß"
        return r;
    }

private slots:
    void initTestCase() { setUpApplication(); }

    void switchingLanguageRecaptionsAndRelistsInThatLanguage_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("cities");
        QTest::addColumn<QString>("worldTab");
        QTest::addColumn<QString>("addLocation");
        QTest::addColumn<QStringList>("listed");
        const auto u = [](const char *s) { return QString::fromUtf8(s); };
        QTest::newRow("English") << 0 << int(LangEnglish) << "Map of Halvenna version 3.52"
                                 << "Cities"
                                 << "World"
                                 << "Add location" << QStringList{"anvil", "Bravil"};
        QTest::newRow("Polish") << 1 << int(LangPolish) << "Mapa Halvenna wersja 3.52"
                                << "Miasta" << u("Świat") << u("Dodaj lokację")
                                << QStringList{"anvil", "Brawil"};
        QTest::newRow("German") << 2 << int(LangGerman) << "Map of Halvenna version 3.52"
                                << u("Städte") << "Welt" << u("Ort hinzufügen")
                                << QStringList{u("Ambß"), "Bravil"};
        QTest::newRow("Czech") << 3 << int(LangCzech) << u("Halvennská mapa verze 3.52")
                               << u("Města") << u("Svět") << u("Vložit poznámku")
                               << QStringList{"anvil", u("Šedá")};
        QTest::newRow("French") << 4 << int(LangFrench) << "Carte de Halvenna version 3.52"
                                << "Villes "
                                << "Monde"
                                << "Ajouter un lieu" << QStringList{"anvil", "Bravil"};
    }

    void switchingLanguageRecaptionsAndRelistsInThatLanguage()
    {
        QFETCH(int, item);
        QFETCH(int, code);
        QFETCH(QString, title);
        QFETCH(QString, cities);
        QFETCH(QString, worldTab);
        QFETCH(QString, addLocation);
        QFETCH(QStringList, listed);
        Folder folder(records());
        auto f = openWindow();

        // From another language first, so that every row sees a real change.
        choose(*f, "RadioGroup3", item == 1 ? 0 : 1);
        choose(*f, "RadioGroup3", item);
        QCOMPARE(int(f->model().jezyk), code);
        QCOMPARE(f->windowTitle(), title);
        QCOMPARE(control<QCheckBox>(*f, "CheckBox2")->text(), cities);
        QCOMPARE(control<QCheckBox>(*f, "CheckBox19")->text(), cities); // the island twin
        QCOMPARE(control<QTabWidget>(*f, "PageControl1")->tabText(0), worldTab);
        QCOMPARE(control<QMenu>(*f, "PopupMenu1")->actions().first()->text(), addLocation);
        QCOMPARE(lines(*f), listed);
        // The ticked boxes and the names-or-notes choice stay as they were.
        QCOMPARE(tickedBoxes(*f), QStringList{"CheckBox2"});
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup2")->itemIndex(), 0);
        QVERIFY(markersMatchTable(*f));
    }

    void captionsKeepTheirOwnSpellingAndSomeStayUntranslated()
    {
        Folder folder(records());
        auto f = openWindow();
        choose(*f, "RadioGroup3", 4);
        QCOMPARE(control<QCheckBox>(*f, "CheckBox1")->text(), "Ruines elfiques ");
        QCOMPARE(control<QTabWidget>(*f, "PageControl1")->tabText(1), "Villes");
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup1")->button(11)->text(), "New Sheoth");
        QCOMPARE(control<QGroupBox>(*f, "GroupBox7")->title(), "Location type");
        choose(*f, "RadioGroup3", 1);
        QCOMPARE(control<QGroupBox>(*f, "GroupBox3")->title(), "Informacje o lokacji");
        choose(*f, "RadioGroup3", 0);
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup1")->button(9)->text(), "IC: Prison");
    }
};

QTEST_MAIN(LanguagesTest)
#include "languages_test.moc"
