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
    form.notSaved = notSavedText();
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
    const bool saved = editOwnLocation(texts) || texts.numer < 0;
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
    const UnsavedChanges unsavedBefore = unsaved_;
    // No tooltip: the note shows above the pointer as every marker's does, and a tooltip would
    // cover the name label.
    model_.appendOwnLocation(l, picture, QString());
    changed(QString::fromUtf8(fileMessages(model_.jezyk).addedOf)
                .arg(encoding::name(l, nameSlot(model_.jezyk))));
    // A run that does not write the file keeps the location in the window, as the dialog said.
    if (saveNow(Report::EveryTime) || file_.lastSaveInPlace() || !file_.writesFile()) {
        rememberOwnChange({OwnChange::Added, {std::size_t(l.numer), l, {}}});
        return true;
    }
    // Not in the file: the location goes back to the dialog, which keeps it in its boxes for the
    // next try. Left here, every retry would add one more copy, and a cancel would not cancel.
    model_.dropLastRecord();
    unsaved_ = unsavedBefore;
    return false;
}

bool TForm1::editOwnLocation(const TLokacja &texts)
{
    const std::int32_t numer = texts.numer;
    if (numer < 0 || std::size_t(numer) >= model_.lokacje.size() ||
        !isOwn(model_.lokacje[std::size_t(numer)].rodzaj))
        return false;
    TLokacja &l = model_.lokacje[std::size_t(numer)];
    const TLokacja before = l;
    const UnsavedChanges unsavedBefore = unsaved_;
    for (int slot = 0; slot < 5; ++slot)
        l.nazwa[slot].set(texts.nazwa[slot].view());
    l.notatka.set(texts.notatka.view());
    model_.changedRecords.mark(std::size_t(numer));
    changed(QString::fromUtf8(fileMessages(model_.jezyk).editedOf)
                .arg(encoding::name(l, nameSlot(model_.jezyk))));
    if (saveNow(Report::EveryTime) || file_.lastSaveInPlace() || !file_.writesFile()) {
        rememberOwnChange({OwnChange::Edited, {std::size_t(numer), before, {}}});
        return true;
    }
    // As a failed add: the dialog keeps the new texts, the record keeps the old ones until a
    // save takes the new ones.
    l = before;
    model_.changedRecords.mark(std::size_t(numer));
    unsaved_ = unsavedBefore;
    return false;
}

void TForm1::relistOwnLocations()
{
    QCheckBox *box = model_.widok == WorldView    ? ui->CheckBox12
                     : model_.widok == IslandView ? ui->CheckBox23
                                                  : nullptr;
    if (!box)
        return;
    box->setChecked(false);
    box->setChecked(true);
}

void TForm1::Button3Click()
{
    const TLokacja *entry = editedEntry();
    if (!entry)
        return;
    removeOwnLocation(std::size_t(entry->numer), true);
    // The disabled Delete button had the focus; left to Qt it would pass to the next button, where
    // a following Space would open a dialog.
    ui->ListBox1->setFocus(Qt::OtherFocusReason);
}

bool TForm1::removeOwnLocation(std::size_t d, bool undoable)
{
    const TTabela &lokacje = model_.lokacje;
    if (d >= lokacje.size())
        return false;
    changed(QString::fromUtf8(fileMessages(model_.jezyk).deletedOf)
                .arg(encoding::name(lokacje[d], nameSlot(model_.jezyk))));

    model_.dropShownMarkers();
    zniszczetykiete();
    forgetShownNames();

    // The shown list and its lines follow at once, so that neither the hover tracking nor the
    // list box, both alive under an error box below, meets the deleted location or a number past
    // the end.
    const std::optional<RemovedRecord> removed = model_.deleteRecord(d);
    endSelection();
    wypisz(model_.tabela, int(model_.tabela.size()) - 1);
    // Kept before the save: a reload of another program's version, which forgets every undo,
    // may run while an error box of the rebuild below waits.
    if (undoable && removed)
        rememberOwnChange({OwnChange::Deleted, *removed});

    // The markers and the list are rebuilt even when the save fails: the record is gone from
    // memory and from the file the next save writes, which copies the file first.
    backupBeforeDelete_ = true;
    zapisz();
    ikony();
    czyszczenie();
    ui->GroupBox3->setEnabled(false);
    return true;
}
