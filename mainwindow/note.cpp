// The Info box: the note and the visited flag of the selected location.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "captions.h"
#include "text_encoding.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <climits>

namespace {

// Notes are stored as Windows-1250 bytes. The box takes only letters that code page holds, so
// what the player sees is what is stored: of a typed or pasted text, every letter the page holds
// goes in and any other is left out. A damaged note may show replacement marks for bytes without
// a letter; they are let through here and keep the note from being stored until they are gone.
class NoteValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        QString kept;
        kept.reserve(input.size());
        int keptBeforeCursor = 0;
        for (int i = 0; i < input.size();) {
            // A letter outside the basic plane (an emoji) is two QChars, kept or left out whole.
            const int n = input[i].isHighSurrogate() && i + 1 < input.size() ? 2 : 1;
            const QString letter = input.mid(i, n);
            if (letter == QChar(QChar::ReplacementCharacter) || encoding::encode(letter, true)) {
                kept += letter;
                if (i < pos)
                    keptBeforeCursor += n;
            }
            i += n;
        }
        if (kept.size() != input.size()) {
            input = kept;
            pos = keptBeforeCursor;
        }
        return Acceptable;
    }
};

} // namespace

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

void TForm1::setUpInfoBox()
{
    ui->Edit1->setValidator(new NoteValidator(ui->Edit1));
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    connect(ui->CheckBox13, &QCheckBox::toggled, this, &TForm1::CheckBox13Click);
}

void TForm1::Edit1Change()
{
    // The lists name their records by number: what is stored here shows through both of them.
    const IndexList &list = currentList();
    const TLokacja *e = model_.entry(list, model_.wybrana);
    if (!e)
        return;
    const auto bytes = encoding::encode(ui->Edit1->text(), true);
    if (!bytes)
        return; // a damaged note still showing its replacement marks: left as it is stored
    // Filling the box for a selection stores what the record holds already: nothing to write.
    // The document saves, and the line of the list follows its signal (showNoteOf).
    document_.setNote(e->numer, *bytes);
}

void TForm1::showNoteOf(std::int32_t numer)
{
    const IndexList &list = currentList();
    const TLokacja *e = model_.entry(list, model_.wybrana);
    if (e && e->numer == numer) {
        // A key typed in the box finds it showing the note already; an undo or redo does not.
        const auto shown = encoding::encode(ui->Edit1->text(), true);
        if (!shown || *shown != e->notatka.view())
            ui->Edit1->setText(encoding::note(*e));
        // Only this entry's line may read otherwise now (when the list shows notes), and the
        // player is looking at it: that line is drawn again, and the list stays as it is,
        // however long.
        ui->ListBox1->lineChanged(model_.wybrana);
        return;
    }
    // An undo or redo of another record's note: its line, wherever the list shows it.
    const int shownLines = ui->ListBox1->count();
    for (int row = 0; row < shownLines && std::size_t(row) < list.size(); ++row)
        if (list[std::size_t(row)] == numer) {
            ui->ListBox1->lineChanged(row);
            break;
        }
}

void TForm1::CheckBox13Click()
{
    const TLokacja *e = model_.entry(currentList(), model_.wybrana);
    if (!e)
        return;
    // Filling the box for a selection: the record holds this flag already, and the document
    // changes nothing.
    document_.setVisited(e->numer, ui->CheckBox13->isChecked() ? 1 : 0);
}

void TForm1::showVisitedOf(std::int32_t numer)
{
    const TLokacja &l = model_.lokacje[std::size_t(numer)];
    QString error;
    QImage icon;
    if (onWorldMap(l.rodzaj) || onIslandMap(l.rodzaj))
        icon = icons_.read(QString::fromStdString(iconFileName(l.rodzaj, l.odwiedzona)), &error);
    // A failed icon does not keep the flag from being stored: the marker goes without a picture
    // and the player is told which file failed. The records are whole before the error box
    // opens, since the timer keeps running under it.
    model_.setMarkerPicture(numer, icon);
    if (const TLokacja *e = model_.entry(currentList(), model_.wybrana); e && e->numer == numer)
        ui->CheckBox13->setChecked(l.odwiedzona != 0);
    if (!error.isEmpty())
        showError(error);
}
