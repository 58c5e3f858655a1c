// The add/edit dialog of the player's own locations.
#include "Unit2.h"
#include "ui_Unit2.h"

#include "code_page_text.h"
#include "text_encoding.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

struct DialogCaptions
{
    const char *title;
    const char *groupBox1;
    const char *checkBox1;
    const char *label4;
    const char *button1;
    const char *button2;
    const char *button3;
};

// By language code: Polish, English, German, Czech, French.
constexpr DialogCaptions dialogCaptions[] = {
    {"Dodawanie lokacji", "Nazwy lokacji", "Ta sama nazwa we wszystkich językach", "Notatka",
     "Dodaj", "Anuluj", "Zapisz edycję"},
    {"Adding location", "Names of lacation", "The same name in all languages", "Note", "Add",
     "Cancel", "Save Edited"},
    {"Ort hinzufügen", "Orts-Name", "The same name in all languages", "Notiz", "Hinzufügen",
     "Abbrechen", "Änderungen speichern"},
    {"Přidat lokaci", "Název lokace", "Stejný název pro všechny jazyky", "Poznámka", "Přidat",
     "Zpět", "Uložit"},
    {"Ajouter un lieu ", "Noms du lieu", "Le même nom dans toutes les langues", "Note", "Ajouter",
     "Annuler", "Sauvegarder l'édition"},
};

constexpr int labelGap = 6;        // between a label and its box
constexpr int leftmostLabel = 8;   // clear of the group box's frame
constexpr int captionPadding = 12; // free on each side of a button's caption

/** Sizes each label to its text and sets it level with its box. A column of labels too wide
 *  for the place before its boxes moves left, down to leftmostLabel; beyond that the boxes
 *  give up width on their left, so that a gap always stays. */
template <std::size_t N>
void placeLabels(const std::array<QLabel *, N> &labels, const std::array<QLineEdit *, N> &boxes)
{
    int widest = 0;
    for (QLabel *l : labels) {
        l->adjustSize();
        widest = std::max(widest, l->width());
    }
    const int boxLeft = boxes[0]->x();
    const int left = std::max(leftmostLabel, std::min(labels[0]->x(), boxLeft - labelGap - widest));
    for (QLineEdit *b : boxes)
        if (const int needed = left + widest + labelGap; b->x() < needed)
            b->setGeometry(needed, b->y(), b->geometry().right() + 1 - needed, b->height());
    for (std::size_t i = 0; i < N; ++i)
        labels[i]->move(left, boxes[i]->y() + (boxes[i]->height() - labels[i]->height()) / 2);
}

/** The one name of a location whose five names are one, as the same-name option copies it:
 *  each slot holds what that name becomes in the slot's code page. Nothing for five names. */
std::optional<QString> oneNameInEverySlot(const TLokacja &l)
{
    for (int source = 0; source < 5; ++source) {
        const QString name = encoding::name(l, source);
        bool same = true;
        for (int slot = 0; slot < 5 && same; ++slot)
            same = encoding::name(l, slot) == fitToCodePage(name, slotIsCp1250(slot));
        if (same)
            return name;
    }
    return std::nullopt;
}

/** The style marks the default button as it marks the one with the keyboard, so that the Add
 *  button looked the same with the keyboard on it and without: a dotted frame inside the button
 *  that has the keyboard tells them apart. */
class FocusMarkStyle : public QProxyStyle
{
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButton || !(option->state & State_HasFocus))
            return;
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(4, 4, -5, -5));
        painter->restore();
    }
};

std::string stored(const QLineEdit *box, bool cp1250)
{
    // The validators and the copying keep every box to its code page; fitting again costs
    // nothing and makes sure no text is lost on the way into the record.
    return *encoding::encode(fitToCodePage(box->text(), cp1250), cp1250);
}

} // namespace

TForm2::TForm2(const OwnLocationForm &form) : QWidget(nullptr), form_(form), ui(new Ui::TForm2)
{
    // No parent: disabling the main window would disable a child window with it.
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
    setFixedSize(430, 276);
    nameBoxes_ = {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit5, ui->Edit6};
    nameLabels_ = {ui->Label1, ui->Label2, ui->Label3, ui->Label5, ui->Label6};
    for (std::size_t slot = 0; slot < 5; ++slot) {
        nameValidators_[slot] = new CodePageValidator(
            slotIsCp1250(int(slot)), CodePageValidator::Missing::BaseLetter, nameBoxes_[slot]);
        nameBoxes_[slot]->setValidator(nameValidators_[slot]);
    }
    ui->Edit4->setValidator(
        new CodePageValidator(true, CodePageValidator::Missing::Dropped, ui->Edit4));

    auto *buttons = new FocusMarkStyle;
    buttons->setParent(this);
    for (QPushButton *b : {ui->Button1, ui->Button2, ui->Button3})
        b->setStyle(buttons);

    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TForm2::CheckBox1Click);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TForm2::Edit1Change);
    connect(ui->Edit2, &QLineEdit::textChanged, this, &TForm2::Edit2Change);
    connect(ui->Edit3, &QLineEdit::textChanged, this, &TForm2::Edit3Change);
    connect(ui->Edit5, &QLineEdit::textChanged, this, &TForm2::Edit5Change);
    connect(ui->Edit6, &QLineEdit::textChanged, this, &TForm2::Edit6Change);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm2::Button3Click);

    FormCreate();
    // The keyboard starts in the first name box the player can type into: the interface
    // language's while the same name goes everywhere, else the English one.
    for (QLineEdit *box : nameBoxes_)
        if (box->isEnabled()) {
            box->setFocus(Qt::ActiveWindowFocusReason);
            break;
        }
}

void TForm2::showEvent(QShowEvent *event)
{
    // Centred with its frame, which is known once the window is shown, on the screen of the
    // window it belongs to.
    if (!event->spontaneous()) {
        const QWindow *owner = windowHandle() ? windowHandle()->transientParent() : nullptr;
        QRect frame = frameGeometry();
        frame.moveCenter((owner ? owner->screen() : screen())->geometry().center());
        move(frame.topLeft());
    }
    QWidget::showEvent(event);
}

TForm2::~TForm2()
{
    delete ui;
}

void TForm2::FormCreate()
{
    podana_nazwa = 0;

    if (form_.editing) {
        ui->Button1->setEnabled(false);
        ui->Button3->setEnabled(true);
        saveButton_ = ui->Button3;
        // Each box opens with its own language's name: filling copies nothing. The list may be
        // rebuilt before the edit is saved (a failed save rebuilds it): the dialog keeps to its
        // record by its numer.
        copying_ = true;
        for (int slot = 0; slot < 5; ++slot)
            nameBoxes_[std::size_t(slot)]->setText(encoding::name(form_.record, slot));
        ui->Edit4->setText(encoding::note(form_.record));
        copying_ = false;
        // Ticked, the first key in a name box would put that name over the other four: it
        // opens ticked only for a location that has one name in every language. Each box then
        // knows that name with all its letters, so that a box of base letters passes them on.
        const std::optional<QString> one = oneNameInEverySlot(form_.record);
        ui->CheckBox1->setChecked(one.has_value());
        if (one)
            for (std::size_t slot = 0; slot < 5; ++slot)
                nameValidators_[slot]->setTypedText(*one, nameBoxes_[slot]->text());
    } else {
        ui->Button1->setEnabled(true);
        ui->Button3->setEnabled(false);
        saveButton_ = ui->Button1;
    }
    // Enter presses the save button of the mode (keyPressEvent); it looks the default.
    saveButton_->setDefault(true);

    CheckBox1Click();
    if (form_.jezyk < std::size(dialogCaptions)) {
        const DialogCaptions &c = dialogCaptions[form_.jezyk];
        auto t = [](const char *s) { return QString::fromUtf8(s); };
        setWindowTitle(t(c.title));
        ui->GroupBox1->setTitle(t(c.groupBox1));
        ui->CheckBox1->setText(t(c.checkBox1));
        ui->Label4->setText(t(c.label4));
        ui->Button1->setText(t(c.button1));
        ui->Button2->setText(t(c.button2));
        ui->Button3->setText(t(c.button3));
    }
    // Below the buttons, when changes do not reach the file: the player reads it before adding.
    if (!form_.notSaved.isEmpty()) {
        auto *line = new QLabel(form_.notSaved, this);
        line->setObjectName("NotSavedLine");
        line->setTextFormat(Qt::PlainText);
        line->setWordWrap(true);
        constexpr int margin = 16, gap = 6;
        const int width = 430 - 2 * margin;
        const int top = ui->Button2->geometry().bottom() + 1 + gap;
        line->setGeometry(margin, top, width, line->heightForWidth(width));
        setFixedSize(430, line->geometry().bottom() + 1 + gap);
    }
    placeLabels(nameLabels_, nameBoxes_);
    placeLabels(std::array{ui->Label4}, std::array{ui->Edit4});
    // A button whose caption needs more than the form's size grows, the cancel button towards
    // the left, so that its right edge stays.
    for (QPushButton *b : {ui->Button1, ui->Button3, ui->Button2}) {
        const int wanted = b->fontMetrics().horizontalAdvance(b->text()) + 2 * captionPadding;
        if (wanted <= b->width())
            continue;
        const int right = b->geometry().right();
        b->resize(wanted, b->height());
        if (b == ui->Button2)
            b->move(right + 1 - wanted, b->y());
    }
}

void TForm2::enableOnlyCurrentLanguage()
{
    const int current = nameSlot(form_.jezyk);
    for (int slot = 0; slot < 5; ++slot) {
        nameBoxes_[std::size_t(slot)]->setEnabled(slot == current);
        nameLabels_[std::size_t(slot)]->setEnabled(slot == current);
    }
}

void TForm2::CheckBox1Click()
{
    if (ui->CheckBox1->isChecked()) {
        enableOnlyCurrentLanguage();
        return;
    }
    // Every name box opens, French too: the player can name a location in each language
    // without switching the interface.
    for (int slot = 0; slot < 5; ++slot) {
        nameBoxes_[std::size_t(slot)]->setEnabled(true);
        nameLabels_[std::size_t(slot)]->setEnabled(true);
    }
}

void TForm2::copyName(const QLineEdit *from)
{
    // A box that receives a copy passes nothing on: its text is the same name, and copying it
    // back would turn the source's letters into the base letters of a narrower code page.
    if (copying_)
        return;
    copying_ = true;
    // The name as the player typed it: a letter the source box shows as its base letter
    // reaches the boxes whose code page has it as itself, and stays with them for later copies.
    const auto source =
        std::size_t(std::find(nameBoxes_.begin(), nameBoxes_.end(), from) - nameBoxes_.begin());
    const QString name = nameValidators_[source]->typedText(from->text());
    for (std::size_t slot = 0; slot < 5; ++slot) {
        if (slot == source)
            continue;
        QLineEdit *to = nameBoxes_[slot];
        to->setText(fitToCodePage(name, slotIsCp1250(int(slot))));
        nameValidators_[slot]->setTypedText(name, to->text());
    }
    copying_ = false;
}

void TForm2::Edit1Change()
{
    if (ui->CheckBox1->isChecked())
        copyName(ui->Edit1);
}

void TForm2::Edit2Change()
{
    if (ui->CheckBox1->isChecked())
        copyName(ui->Edit2);
}

void TForm2::Edit3Change()
{
    if (ui->CheckBox1->isChecked())
        copyName(ui->Edit3);
}

void TForm2::Edit5Change()
{
    // As the other three: unticked, each box keeps the name the player gave it.
    if (ui->CheckBox1->isChecked())
        copyName(ui->Edit5);
}

void TForm2::Edit6Change()
{
    if (ui->CheckBox1->isChecked())
        copyName(ui->Edit6);
}

void TForm2::Button1Click()
{
    // A name of blanks passes; only an empty box fails, silently.
    if (ui->CheckBox1->isChecked() && !ui->Edit1->text().isEmpty())
        podana_nazwa = 1;
    if (!ui->CheckBox1->isChecked() &&
        !nameBoxes_[std::size_t(nameSlot(form_.jezyk))]->text().isEmpty())
        podana_nazwa = 1;
    if (podana_nazwa == 1)
        dopisz();
}

void TForm2::dopisz()
{
    TLokacja l = blankLocation();
    l.x = form_.record.x;
    l.y = form_.record.y;
    l.rodzaj = form_.record.rodzaj;
    for (int slot = 0; slot < 5; ++slot)
        l.nazwa[slot].set(stored(nameBoxes_[std::size_t(slot)], slotIsCp1250(slot)));
    l.notatka.set(stored(ui->Edit4, true));
    l.odwiedzona = 1;
    // Until the location is in the file it is the dialog's alone: a failure leaves the records
    // as they were and the dialog open, for another try or a cancel that keeps nothing.
    emit added(l);
}

void TForm2::Button3Click()
{
    TLokacja l = form_.record;
    for (int slot = 0; slot < 5; ++slot)
        l.nazwa[slot].set(stored(nameBoxes_[std::size_t(slot)], slotIsCp1250(slot)));
    l.notatka.set(stored(ui->Edit4, true));
    emit edited(l);
}

void TForm2::zapisiwyjscie()
{
    close();
}

void TForm2::Button2Click()
{
    close();
}

void TForm2::FormClose()
{
    emit closed();
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    // Keys the boxes and buttons leave unused come here, as to a dialog: Esc is the cancel
    // button, Enter the save button of the mode, or the button that has the focus.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Escape:
            Button2Click();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            QPushButton *b = qobject_cast<QPushButton *>(focusWidget());
            if (!b || !b->isEnabled())
                b = saveButton_;
            if (b && b->isEnabled())
                b->click();
            return;
        }
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

void TForm2::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}
