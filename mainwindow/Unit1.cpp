// The main window's spine: the form, the start-up sequence, the final save and the error box.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "FocusRing.h"
#include "MapImage.h"
#include "MinimapImage.h"
#include "Unit2.h"
#include "captions.h"
#include "config.h"
#include "error_box.h"
#include "map_renderer.h"
#include "pictures.h"
#include "startup.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWindow>

#include <ctime>
#include <unistd.h>
#include <utility>

namespace {

// The list's lines are 14 pixels high whatever the font's own line height.
class ListRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 14};
    }
};

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm1(std::make_unique<pictures::PictureStore>(), nullptr, parent)
{
}

TForm1::TForm1(pictures::PictureStore &pictures, QWidget *parent)
    : TForm1(nullptr, &pictures, parent)
{
}

TForm1::TForm1(std::unique_ptr<pictures::PictureStore> own, pictures::PictureStore *pictures,
               QWidget *parent)
    : QMainWindow(parent), ownPictures_(std::move(own)),
      pictures_(pictures ? *pictures : *ownPictures_), ui(new Ui::TForm1)
{
    ui->setupUi(this);
    // The icon is for the task bar, not for the first frame: given now, its three sizes would be
    // decoded and sent to the X server before the window is mapped, a tenth of the start. It
    // follows the first frame of the map instead.
    connect(
        ui->Image1, &MapImage::firstPainted, this,
        [this] { QTimer::singleShot(0, this, [this] { setWindowIcon(programIcon()); }); },
        Qt::SingleShotConnection);
    ui->Image1->setModel(&model_);
    ui->ListBox1->setItemDelegate(new ListRowDelegate(ui->ListBox1));
    ui->ScrollBox1->horizontalScrollBar()->setTracking(true);
    ui->ScrollBox1->verticalScrollBar()->setTracking(true);
    // The map area is a stop of the Tab chain: the arrow and page keys scroll it. A click on the
    // map gives it the keyboard too, as a player expects after clicking a map. The minimap is a
    // stop of its own, moving the view a page at a time.
    new FocusRing(ui->ScrollBox1);
    ui->ScrollBox1->setFocusPolicy(Qt::StrongFocus);
    // A click on the map passes the keyboard up to the area. A focus proxy would do the same,
    // but a child whose proxy is its own ancestor takes the area out of the Tab chain.
    ui->Image1->setFocusPolicy(Qt::NoFocus);
    // The area's own context menu events would come twice where the platform makes one of the
    // Menu key as well: the keys below open the popup, wherever the platform stands.
    ui->ScrollBox1->setContextMenuPolicy(Qt::PreventContextMenu);
    connect(ui->Image2, &MinimapImage::stepRequested, this, [this](int dx, int dy) {
        QScrollBar *h = ui->ScrollBox1->horizontalScrollBar();
        QScrollBar *v = ui->ScrollBox1->verticalScrollBar();
        h->setValue(h->value() + dx * h->pageStep());
        v->setValue(v->value() + dy * v->pageStep());
    });
    connect(ui->Image2, &MinimapImage::cornerRequested, this, [this] {
        ui->ScrollBox1->horizontalScrollBar()->setValue(0);
        ui->ScrollBox1->verticalScrollBar()->setValue(0);
    });
    connect(ui->Image2, &MinimapImage::middleRequested, this, [this] {
        QScrollBar *h = ui->ScrollBox1->horizontalScrollBar();
        QScrollBar *v = ui->ScrollBox1->verticalScrollBar();
        h->setValue(h->maximum() / 2);
        v->setValue(v->maximum() / 2);
    });
    connect(ui->ScrollBox1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &TForm1::mapMoved);
    connect(ui->ScrollBox1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TForm1::mapMoved);
    // The layout itself sets no limits; the window's one limit is the size below which a control
    // of the side column could no longer be reached: the minimap, the tabs, five lines of the
    // list and the Info box, beside a strip of map.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    constexpr int listLines = 5, mapStrip = 200;
    setMinimumSize(ui->Panel1->minimumWidth() + mapStrip,
                   ui->Image2->minimumHeight() + ui->PageControl1->minimumHeight() +
                       listLines * 14 + 2 * ui->ListBox1->frameWidth() +
                       ui->Panel2->minimumHeight() + ui->StatusBar1->sizeHint().height());

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(ui->Image1, &MapImage::pointerMoved, this, &TForm1::pointerMovedOverMap);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    QAction *addLocation = PopupMenu1->addAction(QString::fromUtf8("Dodaj Lokację"));
    addLocation->setObjectName("DodajLokacj1");
    setUpUndo();
    followDocument();
    // From the keyboard, as the right button does: a place can be added without the mouse.
    auto *popupKeys = new QAction(ui->ScrollBox1);
    popupKeys->setObjectName("PopupFromKeyboard");
    popupKeys->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    popupKeys->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ui->ScrollBox1->addAction(popupKeys);
    connect(popupKeys, &QAction::triggered, this, &TForm1::popupFromKeyboard);
    connect(ui->Image1, &QWidget::customContextMenuRequested, this, &TForm1::Image1ContextPopup);
    connect(addLocation, &QAction::triggered, this, &TForm1::DodajLokacj1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

    connect(&model_, &MapModel::listChanged, this, &TForm1::showList);
    connect(&model_, &MapModel::selectionChanged, this, [this] {
        // The Info box works on the chosen entry; choosing one enables it where the player
        // chose it.
        if (model_.wybrana < 0)
            ui->GroupBox3->setEnabled(false);
    });
    followOptions();
    for (const Category &k : categories())
        connect(categoryBox(k.code), &QCheckBox::toggled, this,
                [this, &k] { CategoryBoxClick(k); });
    connect(ui->CheckBox14, &QCheckBox::toggled, this, &TForm1::CheckBox14Click);
    connect(ui->CheckBox15, &QCheckBox::toggled, this, &TForm1::CheckBox15Click);
    connect(ui->RadioGroup1, &RadioGroup::itemChosen, this, &TForm1::RadioGroup1Click);
    connect(ui->RadioGroup2, &RadioGroup::itemChosen, this, &TForm1::RadioGroup2Click);
    connect(ui->RadioGroup3, &RadioGroup::itemChosen, this, &TForm1::RadioGroup3Click);
    connect(ui->Edit2, &QLineEdit::textChanged, this, &TForm1::Edit2Change);
    connect(ui->Image1, &ImageControl::clicked, this, &TForm1::Image1Click);
    connect(ui->Image2, &ImageControl::clicked, this, &TForm1::Image2Click);
    connectListBoxClicks();
    setUpZoom();
    setUpInfoBox();

    // Right above the Info box, where notes and flags are changed, so that no change is made
    // believing it kept. Word-wrapped: the column is narrow and the texts are long.
    notSavedLine_ = new QLabel(ui->Panel1);
    notSavedLine_->setObjectName("NotSavedLine");
    notSavedLine_->setTextFormat(Qt::PlainText);
    notSavedLine_->setWordWrap(true);
    notSavedLine_->setFrameShape(QFrame::Box);
    notSavedLine_->hide();
    if (auto *column = qobject_cast<QBoxLayout *>(ui->Panel1->layout()))
        column->insertWidget(column->indexOf(ui->Panel2), notSavedLine_);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);

    FormCreate();
}

TForm1::~TForm1()
{
    // The document, which goes after the window's widgets, writes what a save has not written
    // yet.
    delete ui;
}

void TForm1::followDocument()
{
    connect(&document_, &LocationDocument::errorRaised, this, &TForm1::showError);
    connect(&document_, &LocationDocument::savingStateChanged, this, &TForm1::showSavingState);
    connect(&document_, &LocationDocument::otherVersionFound, this, &TForm1::resolveConflict);
    // A record about to go: the markers and labels let go of it first, so that neither the
    // hover tracking nor the list box, both alive under an error box below, meets the record
    // gone or a number past the end.
    connect(&document_, &LocationDocument::recordAboutToBeRemoved, this, [this] {
        model_.dropShownMarkers();
        zniszczetykiete();
        forgetShownNames();
    });
    connect(&document_, &LocationDocument::recordRemoved, this, [this] {
        endSelection();
        wypisz(model_.tabela, int(model_.tabela.size()) - 1);
        ikony();
        czyszczenie();
        ui->GroupBox3->setEnabled(false);
    });
    // The list's lines, the markers and the list, so that the hover tracking and the list box,
    // alive under an error box of the rebuild, meet the records as they are.
    connect(&document_, &LocationDocument::recordInserted, this, [this] {
        endSelection();
        wypisz(currentList(), int(currentList().size()) - 1);
        ikony();
        czyszczenie();
    });
    // The list, the labels and the Info box show the names again as they are stored.
    connect(&document_, &LocationDocument::textsChanged, this, [this] {
        czyszczenie();
        forgetShownNames();
    });
    connect(&document_, &LocationDocument::noteChanged, this, &TForm1::showNoteOf);
    connect(&document_, &LocationDocument::visitedChanged, this, &TForm1::showVisitedOf);
    // An edit dialog names its record by number, which the other version may give to another
    // location; an add dialog's location is numbered when it is added, and stays open.
    connect(&document_, &LocationDocument::recordsAboutToBeReplaced, this, [this] {
        if (ownDialog_ && model_.tryb_edycji == 1)
            ownDialog_->Button2Click();
    });
    connect(&document_, &LocationDocument::recordsReplaced, this, [this] {
        ui->Edit2->clear();
        model_.wyniki.clear();
        endSelection();
        ikony();
        czyszczenie();
    });
}

void TForm1::FormCreate()
{
    sa_etykiety = 0;
    dialog_otwarty = 0;

    showMapPicture(worldPicture().holder);
    ui->Image2->setPicture(pictures_.minimap(false, ui->Image2->devicePixelRatioF()));

    if (const FileResult w = document_.load(); !w.ok()) {
        // The map goes on with what was read; the file is left as it is for the whole session,
        // so that no save can drop the records that could not be read.
        showError(QString::fromStdString(w.message) +
                  QString("\n\nThe map shows the %1 locations read so far. location.map will not "
                          "be written until the program is started again.")
                      .arg(model_.lokacje.size()));
    } else {
        document_.reportFileState();
    }
    showSavingState();

    ui->StatusBar1->setPanelText(5, "Map of Halvenna v.3.52");
    ui->StatusBar1->setPanelText(6, QStringLiteral("contact: ") + HALVENNA_KONTAKT);

    // The status bar has its width only once the window is laid out.
    if (layout())
        layout()->activate();
    auto *bar = ui->StatusBar1;
    bar->setPanelWidth(4, 200);
    for (int i = 0; i < 4; ++i)
        bar->setPanelWidth(i, (bar->width() - bar->panelWidth(4) - bar->panelWidth(5)) / 4);

    endSelection();
    model_.widok = WorldView;
    mysz_x = 0;
    mysz_y = 0;
    model_.jezyk = LangEnglish;

    translacja();
    popupEnabled = true;
    ikony();
    ui->CheckBox2->setChecked(true);

    // The keyboard starts on the map, which shows it has it: the first arrow key scrolls the
    // map a step, where the player looks.
    ui->ScrollBox1->setFocus(Qt::OtherFocusReason);
    Timer1->start();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // The close's own save below writes the latest records and reports for both.
    document_.absorbBackgroundSave();
    // The run that does not write the file loses its changes at the close: the player says so.
    if (!document_.writesFile()) {
        if (document_.isClean() || closeWithoutKeeping())
            event->accept();
        else
            event->ignore();
        return;
    }
    // FormClose: the last save, only when it keeps something. With nothing changed, a file in
    // its place is either the one last read or written (writing it again would change nothing,
    // and in a folder the player may not write it would keep the window from ever closing) or
    // another program's version, which this window has nothing to add to.
    if (document_.isClean() && identityOf(document_.path()).exists) {
        event->accept();
        return;
    }
    const FileResult w = document_.saveForClose();
    if (w.code == changedElsewhere) {
        // Asked now, whatever a keystroke queued: the window closes only with this window's
        // locations in the file; after loading the other version the player sees it first.
        document_.setConflictPending();
        if (resolveConflict())
            event->accept();
        else
            event->ignore();
        return;
    }
    if (w.ok() || closeWithoutSaving(w))
        event->accept();
    else
        event->ignore();
}

bool TForm1::closeWithoutSaving(const FileResult &failure)
{
    const FileMessages &m = fileMessages(model_.jezyk);
    auto t = [](const char *s) { return QString::fromUtf8(s); };
    QStringList lost;
    if (!identityOf(document_.path()).exists)
        lost << t(m.wholeMap).arg(model_.lokacje.size());
    lost << document_.lostChanges();

    QString reason = QString::fromStdString(failure.message);
    if (reason.endsWith('.'))
        reason.chop(1);
    // The advice names what the player can mend: a folder that can be written does not need
    // to be made writable.
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(document_.path())));
    const QString target = file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
    const auto writable = [](const QString &p) {
        return ::access(QFile::encodeName(p).constData(), W_OK) == 0;
    };
    const char *retry = !writable(QFileInfo(target).absolutePath()) ? m.retryFolder
                        : file.exists() && !writable(target)        ? m.retryFile
                                                                    : m.retryLater;
    return askToClose(t(m.closeFailed).arg(reason, lost.join('\n'), t(retry)));
}

bool TForm1::closeWithoutKeeping()
{
    const FileMessages &m = fileMessages(model_.jezyk);
    return askToClose(QString::fromUtf8(m.closeBlocked)
                          .arg(document_.unsavedCount())
                          .arg(document_.lostChanges().join('\n')));
}

bool TForm1::askToClose(const QString &text)
{
    const FileMessages &m = fileMessages(model_.jezyk);
    auto t = [](const char *s) { return QString::fromUtf8(s); };
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), text,
                    QMessageBox::NoButton, boxOwner());
    box.setTextFormat(Qt::PlainText); // names and paths, never markup
    stayAboveOwner(box);
    QPushButton *keep = box.addButton(t(m.keepOpen), QMessageBox::RejectRole);
    QPushButton *close = box.addButton(t(m.closeAnyway), QMessageBox::DestructiveRole);
    // Enter and Esc both keep the window: losing work takes a deliberate click.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == close;
}

void TForm1::waitForSaves()
{
    document_.waitForSaves();
}

bool TForm1::resolveConflict()
{
    if (!document_.conflictPending())
        return document_.isClean(); // answered meanwhile, by the close
    const FileMessages &m = fileMessages(model_.jezyk);
    auto t = [](const char *s) { return QString::fromUtf8(s); };
    const QString copy =
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(document_.otherVersionCopy())))
            .absoluteFilePath();
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                    t(m.otherVersion).arg(copy), QMessageBox::NoButton, boxOwner());
    box.setTextFormat(Qt::PlainText);
    stayAboveOwner(box);
    QPushButton *load = box.addButton(t(m.loadOther), QMessageBox::AcceptRole);
    QPushButton *keep = box.addButton(t(m.keepMine), QMessageBox::RejectRole);
    // Keeping this window's locations loses nothing: the other version is kept aside already.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return document_.answerOtherVersion(box.clickedButton() == load);
}

void TForm1::showSavingState()
{
    const QString text = document_.notSavedText();
    notSavedLine_->setText(text);
    notSavedLine_->setVisible(!text.isEmpty());
}

void TForm1::showDialog(QWidget *dialog)
{
    // The dialogs are windows of their own, so that disabling this one leaves them enabled; as
    // this window's transients, a compositor that places windows itself (Wayland, where a
    // program cannot) puts them over it, and keeps them with it.
    dialog_otwarty = 1;
    connect(this, &QObject::destroyed, dialog, [dialog] { delete dialog; });
    dialog->winId();
    if (QWindow *w = dialog->windowHandle())
        w->setTransientParent(windowHandle());
    dialog->show();
    setEnabled(false);
    openDialog_ = dialog;
    // A window manager gives a tool window no keyboard of its own accord: the player types into
    // the dialog at once, and Esc leaves it.
    dialog->activateWindow();
}

void TForm1::dialogClosed()
{
    dialog_otwarty = 0;
    setEnabled(true);
}

void TForm1::endSelection()
{
    model_.clearSelection();
}

void TForm1::showError(const QString &text)
{
    showErrorBox(boxOwner(), text);
}

QWidget *TForm1::boxOwner()
{
    if (openDialog_ && openDialog_->isVisible())
        return openDialog_;
    return this;
}

void TForm1::Image1ContextPopup(const QPoint &pos)
{
    if (!popupEnabled)
        return;
    popupPoint_ = ui->Image1->mapToGlobal(pos);
    PopupMenu1->popup(popupPoint_);
}

void TForm1::popupFromKeyboard()
{
    if (!popupEnabled)
        return;
    // The part of the picture in view: a picture smaller than the area lies within it.
    const QWidget *view = ui->ScrollBox1->viewport();
    const QRect visible = QRect(ui->Image1->mapFrom(view, QPoint(0, 0)), view->size())
                              .intersected(ui->Image1->rect());
    if (visible.isEmpty())
        return;
    QPoint at = visible.center();
    if (hovered_ && hovered_->holder == shownHolder_) {
        const QPoint p = ui->Image1->renderer().transform().toWidget(hovered_->x, hovered_->y);
        if (visible.contains(p))
            at = p;
    }
    Image1ContextPopup(at);
    // Enter adds at once, as a player who opened it from the keyboard expects.
    if (!PopupMenu1->actions().isEmpty())
        PopupMenu1->setActiveAction(PopupMenu1->actions().first());
}

QCheckBox *TForm1::categoryBox(std::uint8_t code) const
{
    const Category *k = findCategory(code);
    return k ? findChild<QCheckBox *>(QString::fromLatin1(k->checkBox.data(), k->checkBox.size()))
             : nullptr;
}
