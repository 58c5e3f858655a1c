// The interface languages: every caption of the window for the language code jezyk.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "ZoomControl.h"
#include "captions.h"
#include "text_encoding.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

void TForm1::translacja()
{
    const WindowCaptions *n = windowCaptions(model_.jezyk);
    if (!n)
        return;
    auto t = [](const char *s) { return QString::fromUtf8(s); };
    setWindowTitle(t(n->title));
    for (const Category &k : categories())
        categoryBox(k.code)->setText(t(n->categories[std::size_t(k.kind)]));
    ui->CheckBox13->setText(t(n->checkBox13));
    ui->CheckBox14->setText(t(n->checkBox14));
    ui->CheckBox15->setText(t(n->checkBox15));
    for (int i = 0; i < int(n->tabs.size()); ++i)
        ui->PageControl1->setTabText(i, t(n->tabs[std::size_t(i)]));
    ui->GroupBox1->setTitle(t(n->groupBox1));
    ui->GroupBox3->setTitle(t(n->groupBox3));
    ui->GroupBox4->setTitle(t(n->groupBox4));
    ui->GroupBox5->setTitle(t(n->groupBox5));
    ui->GroupBox6->setTitle(t(n->groupBox6));
    ui->Button2->setText(t(n->button2));
    ui->Button3->setText(t(n->button3));
    ui->Button4->setText(t(n->button4));
    ui->Label2->setText(t(n->label2));
    ui->RadioGroup1->setTitle(t(n->radioGroup1));
    for (int i = 0; i < int(n->cities.size()); ++i)
        ui->RadioGroup1->setItemText(i, t(n->cities[std::size_t(i)]));
    ui->RadioGroup2->setTitle(t(n->radioGroup2));
    ui->RadioGroup2->setItemText(0, t(n->showBy[0]));
    ui->RadioGroup2->setItemText(1, t(n->showBy[1]));
    PopupMenu1->actions().first()->setText(t(n->dodajLokacj1));
    showUndoEntries();
    zoomControl_->setCaptions(t(n->zoomIn), t(n->zoomOut), t(n->zoomLevel));

    nameForScreenReaders();

    zniszczetykiete();
    robetykiete();
    // Every stored text is decoded with its own code page wherever it is shown, so the list and
    // the note label need no character set of their own.
    showSavingState();
}

void TForm1::RadioGroup3Click()
{
    // The items follow the order of the name slots, not the language codes: English comes first.
    const int i = ui->RadioGroup3->itemIndex();
    if (i >= 0 && i < int(std::size(languagesInSlotOrder)))
        model_.jezyk = languagesInSlotOrder[i];
    translacja();
    czyszczenie();
}

void TForm1::nameForScreenReaders()
{
    // The controls without a caption of their own are named for a screen reader in the language
    // of the interface, as every caption is.
    const AccessibleTexts &a = accessibleTexts(model_.jezyk);
    auto t = [](const char *s) { return QString::fromUtf8(s); };
    for (QWidget *w : {static_cast<QWidget *>(ui->ScrollBox1), ui->ScrollBox1->viewport(),
                       static_cast<QWidget *>(ui->Image1)}) {
        w->setAccessibleName(t(a.map));
        w->setAccessibleDescription(t(a.mapHelp));
    }
    ui->Image2->setAccessibleName(t(a.minimap));
    ui->Image2->setAccessibleDescription(t(a.minimapHelp));
    ui->ListBox1->setAccessibleName(t(a.list));
    ui->ListBox1->setAccessibleDescription(t(a.listHelp));
    ui->StatusBar1->setAccessibleName(t(a.statusBar));
    ui->Edit1->setAccessibleName(t(a.note));
    ui->Edit2->setAccessibleName(t(a.search));
    ui->PageControl1->setAccessibleName(t(a.pages));
}

void TForm1::announcePlace(const char *AccessibleTexts::*what, const TLokacja *l)
{
    // The map area's description carries the place pointed at or chosen, in its five names: a
    // screen reader hears it change, and reads it with the map.
    const AccessibleTexts &a = accessibleTexts(model_.jezyk);
    QString text = QString::fromUtf8(a.mapHelp);
    if (l) {
        QStringList names;
        for (const std::uint8_t jezyk : languagesInSlotOrder)
            if (const QString n = encoding::name(*l, nameSlot(jezyk)); !names.contains(n))
                names << n;
        text = QString::fromUtf8(a.*what).arg(names.join(", "));
    }
    if (ui->ScrollBox1->accessibleDescription() != text)
        ui->ScrollBox1->setAccessibleDescription(text);
}
