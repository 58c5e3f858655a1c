// The main window's spine: the form, the start-up sequence, the final save and the error box.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "captions.h"
#include "config.h"
#include "error_box.h"
#include "FocusRing.h"
#include "map_renderer.h"
#include "MapImage.h"
#include "MinimapImage.h"
#include "pictures.h"
#include "startup.h"
#include "Unit2.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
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

    saver_ = std::make_unique<BackgroundSave>();
    connect(saver_.get(), &BackgroundSave::finished, this, &TForm1::backgroundSaveFinished);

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
    // A window that goes without a close (the application told to quit) still keeps what the
    // player changed: the running save ends, and changes gathered behind it are written, with
    // no box to show a failure on. The file object outlives both.
    const bool gathered = saveAgain_ || handingOver_;
    absorbBackgroundSave();
    if (gathered)
        writeFile(file_, backups_, model_.lokacje, backupBeforeDelete_, copyWarned_);
    saver_.reset();
    delete ui;
}

void TForm1::FormCreate()
{
    sa_etykiety = 0;
    dialog_otwarty = 0;

    showMapPicture(worldPicture().holder);
    ui->Image2->setPicture(pictures_.minimap(false, ui->Image2->devicePixelRatioF()));

    model_.tabela.clear();
    model_.lokacje.clear();
    model_.wyniki.clear();

    const FileResult loaded = file_.wczytaj(model_.lokacje);
    model_.changedRecords.markAll(); // the first save hands the whole table over
    if (const FileResult &w = loaded; !w.ok()) {
        // The map goes on with what was read; the file is left as it is for the whole session,
        // so that no save can drop the records that could not be read.
        showError(QString::fromStdString(w.message) +
                  QString("\n\nThe map shows the %1 locations read so far. location.map will not "
                          "be written until the program is started again.")
                      .arg(model_.lokacje.size()));
    } else {
        reportFileState();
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
    absorbBackgroundSave();
    // The run that does not write the file loses its changes at the close: the player says so.
    if (!file_.writesFile()) {
        if (unsaved_.isEmpty() || closeWithoutKeeping())
            event->accept();
        else
            event->ignore();
        return;
    }
    // FormClose: the last save, only when it keeps something. With nothing changed, a file in
    // its place is either the one last read or written (writing it again would change nothing,
    // and in a folder the player may not write it would keep the window from ever closing) or
    // another program's version, which this window has nothing to add to.
    if (unsaved_.isEmpty() && identityOf(file_.path()).exists) {
        event->accept();
        return;
    }
    const FileResult w = writeFile(file_, backups_, model_.lokacje,
                                   std::exchange(backupBeforeDelete_, false), copyWarned_);
    if (w.code == changedElsewhere) {
        // Asked now, whatever a keystroke queued: the window closes only with this window's
        // locations in the file; after loading the other version the player sees it first.
        conflictPending_ = true;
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

QStringList TForm1::lostChanges() const
{
    const FileMessages &m = fileMessages(model_.jezyk);
    QStringList lost;
    constexpr int shown = 8;
    for (int i = 0; i < std::min<int>(shown, unsaved_.size()); ++i)
        lost << unsaved_.at(i);
    if (unsaved_.size() > shown)
        lost << QString::fromUtf8(m.andMore).arg(unsaved_.size() - shown);
    return lost;
}

bool TForm1::closeWithoutSaving(const FileResult &failure)
{
    const FileMessages &m = fileMessages(model_.jezyk);
    auto t = [](const char *s) { return QString::fromUtf8(s); };
    QStringList lost;
    if (!identityOf(file_.path()).exists)
        lost << t(m.wholeMap).arg(model_.lokacje.size());
    lost << lostChanges();

    QString reason = QString::fromStdString(failure.message);
    if (reason.endsWith('.'))
        reason.chop(1);
    // The advice names what the player can mend: a folder that can be written does not need
    // to be made writable.
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(file_.path())));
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
    return askToClose(
        QString::fromUtf8(m.closeBlocked).arg(unsaved_.size()).arg(lostChanges().join('\n')));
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

void TForm1::zapisz()
{
    // A run that keeps the file as it was writes nothing: the line above the Info box says so.
    if (!file_.writesFile())
        return;
    // One save at a time; the one that follows takes every change made meanwhile. While the
    // player has another program's version to decide on, the answer saves.
    if (saver_->busy() || conflictPending_ || handingOver_) {
        saveAgain_ = true;
        return;
    }
    handOverAndSave();
}

void TForm1::handOverAndSave()
{
    // The worker writes its own copy of the records, and the player goes on changing them
    // meanwhile. Between saves, the copy takes what changed since the last one; a whole table
    // (the first save, another program's version loaded) goes over in turns of a few thousand
    // records, each too short for a key to wait on, and the save starts with the last.
    constexpr std::size_t recordsPerTurn = 4096;
    snapshot_->update(model_.changedRecords, model_.lokacje, recordsPerTurn);
    handingOver_ = model_.changedRecords.any();
    if (handingOver_) {
        // A turn may come after the rest was handed over by waitForSaves.
        QTimer::singleShot(0, this, [this] {
            if (handingOver_)
                handOverAndSave();
        });
        return;
    }
    // Another program's version came up meanwhile, in a save the player waited on: the answer
    // saves.
    if (conflictPending_) {
        saveAgain_ = true;
        return;
    }
    saveAgain_ = false;
    savingUpTo_ = unsaved_.serial();
    saver_->start([file = &file_, backups = &backups_, warned = &copyWarned_, snapshot = snapshot_,
                   beforeDelete = std::exchange(backupBeforeDelete_, false)] {
        return snapshot->withRecords([&](const TTabela &records) {
            return writeFile(*file, *backups, records, beforeDelete, *warned);
        });
    });
}

FileResult TForm1::writeFile(LocationFile &file, Backups &backups, const TTabela &records,
                             bool beforeDelete, std::string &copyWarned)
{
    // A copy that fails keeps no change from the file: the player still has the file, and the
    // saves that come take it again. Said once for each reason, not at every key of a note.
    FileResult copyFailure;
    const FileResult w =
        saveKeepingCopies(file, backups, records, beforeDelete, std::time(nullptr), copyFailure);
    if (!copyFailure.ok() && copyFailure.message != copyWarned) {
        copyWarned = copyFailure.message;
        qWarning("No backup of location.map in %s: %s", backups.folder().c_str(),
                 copyFailure.message.c_str());
    }
    return w;
}

void TForm1::backgroundSaveFinished(const FileResult &w)
{
    takeSaveResult(w, savingUpTo_, Report::OncePerRun);
    if (saveAgain_)
        zapisz();
}

void TForm1::waitForSaves()
{
    // A table still going over in turns is handed over at once: its save is one of those waited
    // for.
    while (handingOver_ || saver_->busy()) {
        if (handingOver_)
            handOverAndSave();
        else if (const std::optional<FileResult> w = saver_->wait())
            backgroundSaveFinished(*w);
    }
}

void TForm1::absorbBackgroundSave()
{
    if (const std::optional<FileResult> w = saver_->wait(); w && w->ok())
        unsaved_.savedUpTo(savingUpTo_);
    saveAgain_ = false;
}

bool TForm1::saveNow(Report report)
{
    absorbBackgroundSave();
    return takeSaveResult(writeFile(file_, backups_, model_.lokacje,
                                    std::exchange(backupBeforeDelete_, false), copyWarned_),
                          unsaved_.serial(), report);
}

bool TForm1::takeSaveResult(const FileResult &w, std::uint64_t serial, Report report)
{
    if (w.ok()) {
        unsaved_.savedUpTo(serial);
        if (saveFailing_) {
            saveFailing_ = false;
            showSavingState();
        }
        return true;
    }
    // A run that keeps the file as it was: the line above the Info box says so all the time,
    // and the close counts what is lost.
    if (w.code == notWrittenThisRun)
        return false;
    if (w.code == changedElsewhere) {
        if (!conflictPending_) {
            conflictPending_ = true;
            // Asked once the handler that saved has finished: loading the other version
            // replaces the records that handler is working on.
            QMetaObject::invokeMethod(this, [this] { resolveConflict(); }, Qt::QueuedConnection);
        }
        return false;
    }
    QString reason = QString::fromStdString(w.message);
    if (reason.endsWith('.'))
        reason.chop(1);
    const bool told = saveFailing_;
    saveFailing_ = true;
    if (reason != lastFailure_ || !told) {
        lastFailure_ = reason;
        showSavingState();
    }
    if (!told || report == Report::EveryTime)
        showError(QString::fromStdString(w.message));
    return false;
}

bool TForm1::resolveConflict()
{
    if (!conflictPending_)
        return unsaved_.isEmpty(); // answered meanwhile, by the close
    // The file object is this thread's from here: it is replaced or told to write.
    absorbBackgroundSave();
    const FileMessages &m = fileMessages(model_.jezyk);
    auto t = [](const char *s) { return QString::fromUtf8(s); };
    const QString copy =
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(file_.otherVersionCopy())))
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
    conflictPending_ = false;
    if (box.clickedButton() == load && reloadOtherVersion())
        return false;
    file_.acceptOtherVersion();
    return saveNow(Report::OncePerRun);
}

bool TForm1::reloadOtherVersion()
{
    const FileMessages &m = fileMessages(model_.jezyk);
    auto reason = [](const FileResult &w) {
        QString r = QString::fromStdString(w.message);
        if (r.endsWith('.'))
            r.chop(1);
        return r;
    };
    LocationFile other(file_.path());
    TTabela records;
    if (const FileResult r = other.wczytaj(records); !r.ok()) {
        showError(QString::fromUtf8(m.otherUnreadable).arg(reason(r)));
        return false;
    }
    std::string mine;
    if (const FileResult k = file_.keepCopy(model_.lokacje, "this-window", mine); !k.ok()) {
        showError(QString::fromUtf8(m.mineNotKept).arg(reason(k)));
        return false;
    }
    // An edit dialog names its record by number, which the other version may give to another
    // location; an add dialog's location is numbered when it is added, and stays open.
    if (ownDialog_ && model_.tryb_edycji == 1)
        ownDialog_->Button2Click();
    file_ = std::move(other);
    model_.lokacje = std::move(records);
    model_.changedRecords.markAll();
    forgetOwnChanges();
    unsaved_.clear();
    saveFailing_ = false;
    showSavingState();
    ui->Edit2->clear();
    model_.wyniki.clear();
    endSelection();
    ikony();
    czyszczenie();
    return true;
}

QString TForm1::notSavedText() const
{
    const FileMessages &m = fileMessages(model_.jezyk);
    if (!file_.writesFile())
        return QString::fromUtf8(m.blockedLine);
    if (saveFailing_)
        return QString::fromUtf8(m.failingLine).arg(lastFailure_);
    return {};
}

void TForm1::showSavingState()
{
    const QString text = notSavedText();
    notSavedLine_->setText(text);
    notSavedLine_->setVisible(!text.isEmpty());
}

void TForm1::changed(const QString &what)
{
    // A note typed key by key is one change to the player.
    unsaved_.note(what);
}

void TForm1::reportFileState()
{
    const FileMessages &m = fileMessages(model_.jezyk);
    auto t = [](const char *s) { return QString::fromUtf8(s); };
    auto reason = [](const FileResult &w) {
        QString r = QString::fromStdString(w.message);
        if (r.endsWith('.'))
            r.chop(1);
        return r;
    };
    if (file_.strayBytes() != 0) {
        const FileResult kept = file_.keepDamagedCopy();
        const QString copy =
            QFileInfo(QFile::decodeName(QByteArray::fromStdString(file_.damagedCopy())))
                .absoluteFilePath();
        // The player was told when the copy was made; a start on the same damaged file, before
        // any change replaced it, only notes where the copy is.
        if (kept.ok() && file_.damagedCopyFound()) {
            qInfo("location.map is damaged as before; its copy is %s", qPrintable(copy));
        } else {
            showError(
                kept.ok()
                    ? t(m.damaged).arg(file_.strayBytes()).arg(model_.lokacje.size()).arg(copy)
                    : t(m.damagedNoCopy)
                          .arg(file_.strayBytes())
                          .arg(model_.lokacje.size())
                          .arg(reason(kept)));
        }
        if (!kept.ok())
            return;
    }
    if (const FileResult w = file_.probeWritable(); !w.ok()) {
        showError(t(m.cannotWrite).arg(QDir::current().absoluteFilePath("location.map"), reason(w)));
        // Told once: the saves that fail from here on do not each open a box of their own.
        saveFailing_ = true;
        lastFailure_ = reason(w);
    }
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
    model_.endSelection();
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
