// The interface languages: captions and the names the list shows.
#include "small_world.h"

#include <QGroupBox>
#include <QMenu>

class LanguagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }

    void switchingLanguageRecaptionsAndRelistsInThatLanguage()
    {
        std::vector<TLokacja> records = smallWorld();
        records[Bravil].nazwa[SlotPolish].set("Brawil");
        records[Bravil].nazwa[SlotCzech].set("\x8a"
                                             "ed\xe1");  // Windows-1250: "Šedá"
        records[Anvil].nazwa[SlotGerman].set("Amb\xdf"); // Windows-1252: "Ambß"
        Folder folder(records);
        auto f = openWindow();

        choose(*f, "RadioGroup3", 1);
        QCOMPARE(f->jezyk, LangPolish);
        QCOMPARE(f->windowTitle(), "Mapa Halvenna wersja 3.52");
        QCOMPARE(control<QCheckBox>(*f, "CheckBox2")->text(), "Miasta");
        QCOMPARE(control<QTabWidget>(*f, "PageControl1")->tabText(0), QString::fromUtf8("Świat"));
        QCOMPARE(control<QGroupBox>(*f, "GroupBox3")->title(), "Informacje o lokacji");
        QCOMPARE(f->PopupMenu1->actions().first()->text(), QString::fromUtf8("Dodaj lokację"));
        QCOMPARE(lines(*f), (QStringList{"anvil", "Brawil"}));

        choose(*f, "RadioGroup3", 3);
        QCOMPARE(f->jezyk, LangCzech);
        QCOMPARE(f->PopupMenu1->actions().first()->text(), QString::fromUtf8("Vložit poznámku"));
        QCOMPARE(lines(*f), (QStringList{"anvil", QString::fromUtf8("Šedá")}));

        choose(*f, "RadioGroup3", 2);
        QCOMPARE(lines(*f), (QStringList{QString::fromUtf8("Ambß"), "Bravil"}));

        choose(*f, "RadioGroup3", 4);
        QCOMPARE(control<QCheckBox>(*f, "CheckBox1")->text(), "Ruines elfiques ");
        QCOMPARE(control<QCheckBox>(*f, "CheckBox2")->text(), "Villes ");
        QCOMPARE(control<QTabWidget>(*f, "PageControl1")->tabText(1), "Villes");
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup1")->button(11)->text(), "New Sheoth");
        QCOMPARE(control<QGroupBox>(*f, "GroupBox7")->title(), "Location type");

        choose(*f, "RadioGroup3", 0);
        QCOMPARE(f->windowTitle(), "Map of Halvenna version 3.52");
        QCOMPARE(control<QCheckBox>(*f, "CheckBox19")->text(), "Cities");
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup1")->button(9)->text(), "IC: Prison");
        QCOMPARE(lines(*f), (QStringList{"anvil", "Bravil"}));
        // The ticked boxes and the names-or-notes choice stay as they were.
        QCOMPARE(tickedBoxes(*f), QStringList{"CheckBox2"});
        QCOMPARE(control<RadioGroup>(*f, "RadioGroup2")->itemIndex(), 0);
        QVERIFY(markersMatchTable(*f));
    }
};

QTEST_MAIN(LanguagesTest)
#include "languages_test.moc"
