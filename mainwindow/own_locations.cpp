// The player's own locations: adding one at a point of the map, editing and deleting it.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "Unit2.h"
#include "captions.h"
#include "map_renderer.h"
#include "pictures.h"
#include "text_encoding.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

void TForm1::DodajLokacj1Click()
{
    // The map picture moves inside the scroll box, so its own origin gives the point on the map
    // whatever the scrolling; the transform takes it back to picture pixels whatever the zoom.
    const QPoint origin = ui->Image1->mapToGlobal(QPoint(0, 0));
    const pictures::PicturePoint p = ui->Image1->renderer().transform().toPicture(
        std::int64_t(popupPoint_.x()) - origin.x(), std::int64_t(popupPoint_.y()) - origin.y());
    model_.punkt_x = std::int32_t(p.x);
    model_.punkt_y = std::int32_t(p.y);
    model_.tryb_edycji = 0;
    openOwnLocationDialog();
}

void TForm1::Button2Click()
{
    model_.tryb_edycji = 1;
    // Hovering clears the selection but leaves the button enabled; with no entry there is
    // nothing to edit.
    if (editedEntry())
        openOwnLocationDialog();
}

void TForm1::openOwnLocationDialog()
{
    OwnLocationForm form;
    form.editing = model_.tryb_edycji == 1;
    form.jezyk = model_.jezyk;
    if (form.editing) {
        // No entry (the callers check) edits no record.
        if (const TLokacja *e = editedEntry())
            form.record = *e;
        else
            form.record.numer = -1;
    } else {
        form.record.x = model_.punkt_x;
        form.record.y = model_.punkt_y;
        form.record.rodzaj = ownCodeOf(model_.widok);
    }
    form.notSaved = document_.notSavedText();
    auto *dialog = new TForm2(form);
    dialog->setWindowIcon(windowIcon());
    connect(dialog, &TForm2::added, this, &TForm1::ownLocationAdded);
    connect(dialog, &TForm2::edited, this, &TForm1::ownLocationEdited);
    connect(dialog, &TForm2::closed, this, &TForm1::dialogClosed);
    ownDialog_ = dialog;
    showDialog(dialog);
}

void TForm1::ownLocationAdded(TLokacja l)
{
    l.numer = std::int32_t(model_.lokacje.size());
    if (addOwnLocation(l))
        closeOwnLocationDialog();
}

void TForm1::ownLocationEdited(const TLokacja &texts)
{
    // No record to edit (the entry went before the dialog opened) leaves nothing to store.
    const bool saved = document_.editOwnLocation(texts) || texts.numer < 0;
    model_.tryb_edycji = 0;
    czyszczenie();
    forgetShownNames();
    if (saved)
        closeOwnLocationDialog();
}

void TForm1::closeOwnLocationDialog()
{
    if (ownDialog_)
        ownDialog_->zapisiwyjscie();
    relistOwnLocations();
}

const TLokacja *TForm1::editedEntry() const
{
    return model_.entry(model_.tabela, model_.wybrana);
}

bool TForm1::addOwnLocation(const TLokacja &l)
{
    QString error;
    const QImage picture =
        pictures::readIcon(QString::fromStdString(iconFileName(l.rodzaj, 1)), &error);
    if (picture.isNull()) {
        showError(error);
        return false;
    }
    return document_.addOwnLocation(l, picture);
}

void TForm1::relistOwnLocations()
{
    QCheckBox *box = model_.widok == WorldView    ? ui->CheckBox12
                     : model_.widok == IslandView ? ui->CheckBox23
                                                  : nullptr;
    if (!box)
        return;
    // Not ticked: ticking it lists them, as the player's tick would.
    if (!box->isChecked()) {
        box->setChecked(true);
        return;
    }
    // Ticked: listed anew in the order a tick gives, the other ticked categories first.
    const std::uint8_t own = ownCodeOf(model_.widok);
    endSelection();
    model_.dropCategory(own);
    czyscliste(own);
    dodaj(own);
}

void TForm1::Button3Click()
{
    const TLokacja *entry = editedEntry();
    if (!entry)
        return;
    document_.deleteRecord(std::size_t(entry->numer));
    // The disabled Delete button had the focus; left to Qt it would pass to the next button, where
    // a following Space would open a dialog.
    ui->ListBox1->setFocus(Qt::OtherFocusReason);
}
