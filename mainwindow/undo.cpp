// The player's changes undone, the last first, and made again: the keys and the map's menu. The
// steps themselves are the document's.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "captions.h"
#include "text_encoding.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <array>

namespace {

// The widest a location's name may make an entry, in pixels; longer names are cut.
constexpr int widestName = 200;

} // namespace

void TForm1::setUpUndo()
{
    undoEntry_ = new QAction(this);
    undoEntry_->setObjectName("UndoOwnChange");
    undoEntry_->setShortcuts(QKeySequence::Undo);
    redoEntry_ = new QAction(this);
    redoEntry_->setObjectName("RedoOwnChange");
    redoEntry_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction *entry : {undoEntry_, redoEntry_}) {
        // A window shortcut gives way to a focused text box, which takes its own undo and redo
        // keys first: in the search and note boxes Ctrl+Z undoes typing.
        entry->setShortcutContext(Qt::WindowShortcut);
        PopupMenu1->addAction(entry);
        addAction(entry);
    }
    connect(undoEntry_, &QAction::triggered, this, [this] { stepThroughHistory(false); });
    connect(redoEntry_, &QAction::triggered, this, [this] { stepThroughHistory(true); });
    connect(&document_.undoStack(), &QUndoStack::indexChanged, this, &TForm1::showUndoEntries);
    showUndoEntries();
}

void TForm1::stepThroughHistory(bool forward)
{
    // The window takes no input while a dialog is open, and an edit dialog names its record by
    // number, which a step would give to another location.
    if (dialog_otwarty)
        return;
    const bool onButtons = ui->Button2->hasFocus() || ui->Button3->hasFocus();
    if (forward)
        document_.redo();
    else
        document_.undo();
    // The Edit and Delete buttons are disabled now; the keyboard goes on in the list, as after a
    // delete.
    if (onButtons)
        ui->ListBox1->setFocus(Qt::OtherFocusReason);
}

void TForm1::showUndoEntries()
{
    const WindowCaptions *n = windowCaptions(model_.jezyk);
    if (!n || !undoEntry_)
        return;
    // Every key of a note changes the step on top, and mostly leaves its entry as it reads: the
    // entry keeps what it was made from, and is made again only when that changed.
    const auto show = [this](QAction *entry, const std::optional<DocumentStep> &step,
                             const char *plain, const std::array<const char *, 5> &named) {
        const int slot = nameSlot(model_.jezyk);
        const QByteArray source =
            step ? QByteArray::number(step->kind) + ' ' + QByteArray::number(model_.jezyk) + ' ' +
                       QByteArray(step->record.nazwa[slot].view().data(),
                                  qsizetype(step->record.nazwa[slot].view().size()))
                 : QByteArray::number(model_.jezyk);
        if (entry->data().toByteArray() == source && !entry->text().isEmpty())
            return;
        entry->setData(source);
        entry->setEnabled(step.has_value());
        QString text = QString::fromUtf8(plain);
        if (step) {
            // One line, cut to fit: a menu entry takes a tab for the start of its shortcut and
            // an & for the mark of its key letter.
            const QString name = PopupMenu1->fontMetrics().elidedText(
                encoding::name(step->record, slot).simplified(), Qt::ElideRight, widestName);
            if (!name.isEmpty())
                text = QString::fromUtf8(named[step->kind]).arg(QString(name).replace('&', "&&"));
        }
        entry->setText(text);
    };
    show(undoEntry_, document_.undoStep(), n->undo,
         {n->undoAdd, n->undoDelete, n->undoEdit, n->undoNote, n->undoVisited});
    show(redoEntry_, document_.redoStep(), n->redo,
         {n->redoAdd, n->redoDelete, n->redoEdit, n->redoNote, n->redoVisited});
}
