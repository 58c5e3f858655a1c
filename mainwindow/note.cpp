// The Info box: the note and the visited flag of the selected location.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "captions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

void TForm1::czysc_notke()
{
    ui->CheckBox13->setChecked(false);
    ui->Edit1->clear();
    if (const InfoBoxCaptions *n = infoBoxCaptions(model_.jezyk)) {
        ui->GroupBox3->setTitle(QString::fromUtf8(n->groupBox3));
        ui->CheckBox13->setText(QString::fromUtf8(n->checkBox13));
        ui->Label2->setText(QString::fromUtf8(n->label2));
    }
}
