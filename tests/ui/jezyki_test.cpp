// The interface languages: captions and the names the list shows.
#include "swiat.h"

#include <QGroupBox>
#include <QMenu>

class JezykiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { przygotujAplikacje(); }

    void switchingLanguageRecaptionsAndRelistsInThatLanguage()
    {
        std::vector<TLokacja> rekordy = malySwiat();
        rekordy[Bravil].nazwa[SlotPolish].set("Brawil");
        // The literal is split because a hex escape takes every hex digit that follows: unsplit,
        // the e and d of the name would be read as part of \x8a.
        rekordy[Bravil].nazwa[SlotCzech].set("\x8a"
                                             "ed\xe1");  // Windows-1250: "Šedá"
        rekordy[Anvil].nazwa[SlotGerman].set("Amb\xdf"); // Windows-1252: "Ambß"
        Folder folder(rekordy);
        auto f = otworz();

        wybierz(*f, "RadioGroup3", 1);
        QCOMPARE(f->jezyk, Polski);
        QCOMPARE(f->windowTitle(), "Mapa Halvenna wersja 3.52");
        QCOMPARE(kontrolka<QCheckBox>(*f, "CheckBox2")->text(), "Miasta");
        QCOMPARE(kontrolka<QTabWidget>(*f, "PageControl1")->tabText(0), QString::fromUtf8("Świat"));
        QCOMPARE(kontrolka<QGroupBox>(*f, "GroupBox3")->title(), "Informacje o lokacji");
        QCOMPARE(f->PopupMenu1->actions().first()->text(), QString::fromUtf8("Dodaj lokację"));
        // "anvil" comes first although a plain byte comparison would put the capital B before the
        // small a.
        QCOMPARE(linie(*f), (QStringList{"anvil", "Brawil"}));

        wybierz(*f, "RadioGroup3", 3);
        QCOMPARE(f->jezyk, Czeski);
        QCOMPARE(f->PopupMenu1->actions().first()->text(), QString::fromUtf8("Vložit poznámku"));
        // Only Bravil was given a Czech name of its own; the other line still reads as it does in
        // English.
        QCOMPARE(linie(*f), (QStringList{"anvil", QString::fromUtf8("Šedá")}));

        wybierz(*f, "RadioGroup3", 2);
        QCOMPARE(linie(*f), (QStringList{QString::fromUtf8("Ambß"), "Bravil"}));

        wybierz(*f, "RadioGroup3", 4);
        // The trailing blank belongs to the French captions of these boxes. The tab two lines
        // below has the same word without it, so the two texts are not interchangeable.
        QCOMPARE(kontrolka<QCheckBox>(*f, "CheckBox1")->text(), "Ruines elfiques ");
        QCOMPARE(kontrolka<QCheckBox>(*f, "CheckBox2")->text(), "Villes ");
        QCOMPARE(kontrolka<QTabWidget>(*f, "PageControl1")->tabText(1), "Villes");
        QCOMPARE(kontrolka<RadioGroup>(*f, "RadioGroup1")->przycisk(11)->text(), "New Sheoth");
        QCOMPARE(kontrolka<QGroupBox>(*f, "GroupBox7")->title(), "Location type");

        // Back to the first item: the names set for other languages must vanish from the list
        // again, which shows that switching leaves the records' own slots untouched.
        wybierz(*f, "RadioGroup3", 0);
        QCOMPARE(f->windowTitle(), "Map of Halvenna version 3.52");
        QCOMPARE(kontrolka<QCheckBox>(*f, "CheckBox19")->text(), "Cities");
        QCOMPARE(kontrolka<RadioGroup>(*f, "RadioGroup1")->przycisk(9)->text(), "IC: Prison");
        QCOMPARE(linie(*f), (QStringList{"anvil", "Bravil"}));
        // The ticked boxes and the names-or-notes choice stay as they were.
        QCOMPARE(zaznaczone(*f), QStringList{"CheckBox2"});
        QCOMPARE(kontrolka<RadioGroup>(*f, "RadioGroup2")->itemIndex(), 0);
        QVERIFY(znacznikiZgodneZTabela(*f));
    }
};

QTEST_MAIN(JezykiTest)
#include "jezyki_test.moc"
