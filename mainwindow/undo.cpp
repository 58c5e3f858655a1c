// The player's own adds, deletes and edits undone, the last first: Ctrl+Z and the map's menu.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "captions.h"
#include "text_encoding.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace {

// Enough for a player to walk back through a session's slips; older steps go.
constexpr std::size_t keptChanges = 20;

// The widest a location's name may make the undo entry, in pixels; longer names are cut.
constexpr int widestName = 200;

} // namespace

void TForm1::setUpUndo()
{
    undoEntry_ = new QAction(this);
    undoEntry_->setObjectName("UndoOwnChange");
    undoEntry_->setShortcuts(QKeySequence::Undo);
    // A window shortcut gives way to a focused text box, which takes its own undo keys first: in
    // the search and note boxes Ctrl+Z undoes typing.
    undoEntry_->setShortcutContext(Qt::WindowShortcut);
    PopupMenu1->addAction(undoEntry_);
    addAction(undoEntry_);
    connect(undoEntry_, &QAction::triggered, this, &TForm1::undoOwnChange);
    showUndoEntry();
}

void TForm1::rememberOwnChange(const OwnChange &c)
{
    ownChanges_.push_back(c);
    while (ownChanges_.size() > keptChanges)
        ownChanges_.pop_front();
    showUndoEntry();
}

void TForm1::forgetOwnChanges()
{
    ownChanges_.clear();
    showUndoEntry();
}

void TForm1::undoOwnChange()
{
    // The window takes no input while a dialog is open, and an edit dialog names its record by
    // number, which an undo would give to another location.
    if (dialog_otwarty || ownChanges_.empty())
        return;
    const OwnChange c = ownChanges_.back();
    ownChanges_.pop_back();
    const bool onButtons = ui->Button2->hasFocus() || ui->Button3->hasFocus();

    bool undone = false;
    if (c.kind == OwnChange::Edited) {
        undone = restoreOwnTexts(c.change);
    } else if (c.kind == OwnChange::Added) {
        // Every later add and delete was undone before this one, so the location is the last
        // record, in whatever names and note it has now; where it stands cannot be edited.
        const TTabela &lokacje = model_.lokacje;
        const std::size_t d = c.change.place;
        const bool stillThere =
            d + 1 == lokacje.size() && lokacje[d].rodzaj == c.change.record.rodzaj &&
            lokacje[d].x == c.change.record.x && lokacje[d].y == c.change.record.y;
        undone = stillThere && removeOwnLocation(d, false);
    } else {
        undone = restoreOwnLocation(c.change);
    }
    // The records are not what the kept steps speak of: none of them can be undone safely.
    if (!undone)
        ownChanges_.clear();
    showUndoEntry();
    // The Edit and Delete buttons are disabled now; the keyboard goes on in the list, as after a
    // delete.
    if (onButtons)
        ui->ListBox1->setFocus(Qt::OtherFocusReason);
}

bool TForm1::restoreOwnLocation(const RemovedRecord &r)
{
    if (!model_.insertRecord(r))
        return false;
    changed(QString::fromUtf8(fileMessages(model_.jezyk).restoredOf)
                .arg(encoding::name(r.record, nameSlot(model_.jezyk))));
    // The list's lines, the markers and the list first, so that the hover tracking and the list
    // box, alive under an error box of the rebuild or the save, meet the records as they are.
    // As after a delete, the record stays when the save fails: the next save or the close
    // writes it.
    endSelection();
    wypisz(currentList(), int(currentList().size()) - 1);
    ikony();
    czyszczenie();
    zapisz();
    return true;
}

bool TForm1::restoreOwnTexts(const RemovedRecord &r)
{
    // Every later add and delete was undone before this edit, so the location stands where it
    // stood; anything else there is not the location edited.
    if (r.place >= model_.lokacje.size())
        return false;
    TLokacja &l = model_.lokacje[r.place];
    if (l.rodzaj != r.record.rodzaj || l.x != r.record.x || l.y != r.record.y)
        return false;
    changed(QString::fromUtf8(fileMessages(model_.jezyk).editedOf)
                .arg(encoding::name(r.record, nameSlot(model_.jezyk))));
    // Byte for byte, what lies after each text too: the file gets back what it held.
    std::copy(std::begin(r.record.nazwa), std::end(r.record.nazwa), std::begin(l.nazwa));
    l.notatka = r.record.notatka;
    model_.changedRecords.mark(r.place);
    // The list, the labels and the Info box show the names again as they are stored.
    czyszczenie();
    forgetShownNames();
    zapisz();
    return true;
}

void TForm1::showUndoEntry()
{
    const WindowCaptions *n = windowCaptions(model_.jezyk);
    if (!n || !undoEntry_)
        return;
    QString text = QString::fromUtf8(n->undo);
    if (!ownChanges_.empty()) {
        const OwnChange &c = ownChanges_.back();
        const std::size_t d = c.change.place;
        const TLokacja *l = c.kind == OwnChange::Deleted ? &c.change.record
                            : d < model_.lokacje.size()  ? &model_.lokacje[d]
                                                         : nullptr;
        // One line, cut to fit: a menu entry takes a tab for the start of its shortcut and an &
        // for the mark of its key letter.
        const QString name = l ? PopupMenu1->fontMetrics().elidedText(
                                     encoding::name(*l, nameSlot(model_.jezyk)).simplified(),
                                     Qt::ElideRight, widestName)
                               : QString();
        if (!name.isEmpty())
            text = QString::fromUtf8(c.kind == OwnChange::Added     ? n->undoAdd
                                     : c.kind == OwnChange::Deleted ? n->undoDelete
                                                                    : n->undoEdit)
                       .arg(QString(name).replace('&', "&&"));
    }
    undoEntry_->setText(text);
    undoEntry_->setEnabled(!ownChanges_.empty());
}
