#include "location_document.h"

#include "background_save.h"
#include "text_encoding.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstring>
#include <ctime>
#include <utility>

// --- the commands -------------------------------------------------------------------------------

/** A step of the stack: one change of the records, made and taken back through the document. */
class DocumentCommand : public QUndoCommand
{
public:
    explicit DocumentCommand(LocationDocument &document) : document_(document) {}
    /** The step as the undo entry (undoing) or the redo entry names it. */
    virtual DocumentStep step(bool undoing) const = 0;

protected:
    /** The record at place as it stands now, for a step that names it. */
    DocumentStep standing(DocumentStep::Kind kind, std::size_t place) const
    {
        const TTabela &records = document_.model_.lokacje;
        return {kind, place < records.size() ? records[place] : blankLocation()};
    }

    LocationDocument &document_;
};

/** An own location added at the end of the records. */
class AddCommand : public DocumentCommand
{
public:
    AddCommand(LocationDocument &d, const TLokacja &l, const QImage &picture)
        : DocumentCommand(d), record_(l), picture_(picture)
    {
    }
    void redo() override { document_.appendRecord(record_, picture_); }
    // Every later step was undone before this one, so the location is the last record.
    void undo() override
    {
        document_.removeRecord(std::size_t(record_.numer));
        setObsolete(document_.rollingBack_);
    }
    DocumentStep step(bool) const override { return {DocumentStep::Added, record_}; }

private:
    TLokacja record_;
    QImage picture_;
};

/** The names and note of an own location given anew. */
class EditCommand : public DocumentCommand
{
public:
    EditCommand(LocationDocument &d, const TLokacja &before, const TLokacja &after)
        : DocumentCommand(d), before_(before), after_(after)
    {
    }
    void redo() override { document_.writeTexts(std::size_t(before_.numer), after_); }
    // Byte for byte, what lies after each text too: the file gets back what it held.
    void undo() override
    {
        document_.writeTexts(std::size_t(before_.numer), before_);
        setObsolete(document_.rollingBack_);
    }
    DocumentStep step(bool) const override
    {
        return standing(DocumentStep::Edited, std::size_t(before_.numer));
    }

private:
    TLokacja before_, after_;
};

/** A record deleted: every later one moves a place down. */
class DeleteCommand : public DocumentCommand
{
public:
    DeleteCommand(LocationDocument &d, std::size_t place) : DocumentCommand(d), place_(place) {}
    void redo() override
    {
        if (const std::optional<RemovedRecord> r = document_.removeRecord(place_))
            removed_ = *r;
    }
    void undo() override { document_.insertRecord(removed_); }
    DocumentStep step(bool undoing) const override
    {
        return undoing ? DocumentStep{DocumentStep::Deleted, removed_.record}
                       : standing(DocumentStep::Deleted, place_);
    }

private:
    std::size_t place_;
    RemovedRecord removed_;
};

/** A note typed: the keys of one run into one record are one step. */
class NoteCommand : public DocumentCommand
{
public:
    static constexpr int runId = 1;
    NoteCommand(LocationDocument &d, std::int32_t numer, const ShortString &before,
                const ShortString &after)
        : DocumentCommand(d), numer_(numer), before_(before), after_(after)
    {
    }
    std::int32_t numer() const { return numer_; }
    int id() const override { return runId; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const NoteCommand *>(other);
        if (next->numer_ != numer_)
            return false;
        after_ = next->after_;
        // A run that typed its way back to the note it started from leaves nothing to undo.
        setObsolete(std::memcmp(&after_, &before_, sizeof after_) == 0);
        return true;
    }
    void redo() override { document_.writeNote(numer_, after_); }
    void undo() override { document_.writeNote(numer_, before_); }
    DocumentStep step(bool) const override
    {
        return standing(DocumentStep::Note, std::size_t(numer_));
    }

private:
    std::int32_t numer_;
    ShortString before_, after_;
};

/** A visited flag ticked or unticked. */
class VisitedCommand : public DocumentCommand
{
public:
    VisitedCommand(LocationDocument &d, std::int32_t numer, std::uint8_t before, std::uint8_t after)
        : DocumentCommand(d), numer_(numer), before_(before), after_(after)
    {
    }
    void redo() override { document_.writeVisited(numer_, after_); }
    void undo() override { document_.writeVisited(numer_, before_); }
    DocumentStep step(bool) const override
    {
        return standing(DocumentStep::Visited, std::size_t(numer_));
    }

private:
    std::int32_t numer_;
    std::uint8_t before_, after_;
};

// --- the document -------------------------------------------------------------------------------

namespace {

// Enough for a player to walk back through a session's slips; older steps go.
constexpr int keptSteps = 20;

QString reasonOf(const FileResult &w)
{
    QString r = QString::fromStdString(w.message);
    if (r.endsWith('.'))
        r.chop(1);
    return r;
}

} // namespace

LocationDocument::LocationDocument(MapModel &model, const std::string &path, QObject *parent)
    : QObject(parent), model_(model), path_(path), share_(std::make_shared<SaveShare>(path)),
      saver_(std::make_unique<BackgroundSave>())
{
    stack_.setUndoLimit(keptSteps);
    connect(saver_.get(), &BackgroundSave::finished, this,
            &LocationDocument::backgroundSaveFinished);
}

LocationDocument::~LocationDocument()
{
    const bool gathered = saveAgain_ || handingOver_;
    absorbBackgroundSave();
    if (gathered)
        share_->withFile([&](SaveShare::FileSide &side) {
            return writeFile(side, model_.lokacje, backupBeforeDelete_);
        });
    saver_.reset();
}

FileResult LocationDocument::load()
{
    model_.tabela.clear();
    model_.lokacje.clear();
    model_.wyniki.clear();
    const FileResult loaded = share_->withFile(
        [&](SaveShare::FileSide &side) { return side.file.wczytaj(model_.lokacje); });
    writesFile_ =
        share_->withFile([](SaveShare::FileSide &side) { return side.file.writesFile(); });
    model_.changedRecords.markAll(); // the first save hands the whole table over
    return loaded;
}

void LocationDocument::reportFileState()
{
    const FileMessages &m = fileMessages(model_.jezyk);
    auto t = [](const char *s) { return QString::fromUtf8(s); };
    // Gathered under the file's lock and shown after it: a box waits on the player.
    QStringList errors;
    share_->withFile([&](SaveShare::FileSide &side) {
        LocationFile &file = side.file;
        if (file.strayBytes() != 0) {
            const FileResult kept = file.keepDamagedCopy();
            const QString copy =
                QFileInfo(QFile::decodeName(QByteArray::fromStdString(file.damagedCopy())))
                    .absoluteFilePath();
            // The player was told when the copy was made; a start on the same damaged file,
            // before any change replaced it, only notes where the copy is.
            if (kept.ok() && file.damagedCopyFound()) {
                qInfo("location.map is damaged as before; its copy is %s", qPrintable(copy));
            } else {
                errors << (kept.ok() ? t(m.damaged)
                                           .arg(file.strayBytes())
                                           .arg(model_.lokacje.size())
                                           .arg(copy)
                                     : t(m.damagedNoCopy)
                                           .arg(file.strayBytes())
                                           .arg(model_.lokacje.size())
                                           .arg(reasonOf(kept)));
            }
            if (!kept.ok())
                return;
        }
        if (const FileResult w = file.probeWritable(); !w.ok()) {
            errors << t(m.cannotWrite)
                          .arg(QDir::current().absoluteFilePath("location.map"), reasonOf(w));
            // Told once: the saves that fail from here on do not each open a box of their own.
            saveFailing_ = true;
            lastFailure_ = reasonOf(w);
        }
    });
    for (const QString &e : errors)
        emit errorRaised(e);
}

std::string LocationDocument::otherVersionCopy()
{
    absorbBackgroundSave();
    return share_->withFile([](SaveShare::FileSide &side) { return side.file.otherVersionCopy(); });
}

// --- changes ------------------------------------------------------------------------------------

bool LocationDocument::addOwnLocation(const TLokacja &l, const QImage &picture)
{
    return pushAndSaveNow(new AddCommand(*this, l, picture));
}

bool LocationDocument::editOwnLocation(const TLokacja &texts)
{
    const std::int32_t numer = texts.numer;
    const TTabela &records = model_.lokacje;
    if (numer < 0 || std::size_t(numer) >= records.size() ||
        !isOwn(records[std::size_t(numer)].rodzaj))
        return false;
    const TLokacja before = records[std::size_t(numer)];
    TLokacja after = before;
    for (int slot = 0; slot < 5; ++slot)
        after.nazwa[slot].set(texts.nazwa[slot].view());
    after.notatka.set(texts.notatka.view());
    return pushAndSaveNow(new EditCommand(*this, before, after));
}

bool LocationDocument::pushAndSaveNow(QUndoCommand *command)
{
    const bool wasClean = stack_.isClean();
    const UnsavedChanges unsavedBefore = unsaved_;
    const bool backupBefore = backupBeforeDelete_;
    quiet_ = true;
    stack_.push(command);
    quiet_ = false;
    const bool kept = saveNow(Report::EveryTime) || share_->withFile([](SaveShare::FileSide &s) {
        return s.file.lastSaveInPlace();
    }) || !writesFile_;
    if (kept)
        return true;
    // Not in the file: the change goes back to the dialog, which keeps it in its boxes for the
    // next try. Left here, every retry would add one more copy, and a cancel would not cancel.
    // The step is taken back quietly, as though it had never been made, and leaves the stack.
    quiet_ = rollingBack_ = true;
    stack_.undo(); // the step marks itself obsolete, and the stack lets go of it
    quiet_ = rollingBack_ = false;
    unsaved_ = unsavedBefore;
    backupBeforeDelete_ = backupBefore;
    // The failed save left the file as it was.
    if (wasClean)
        stack_.setClean();
    return false;
}

bool LocationDocument::deleteRecord(std::size_t d)
{
    if (d >= model_.lokacje.size())
        return false;
    stack_.push(new DeleteCommand(*this, d));
    zapisz();
    return true;
}

bool LocationDocument::setNote(std::int32_t numer, std::string_view note)
{
    if (numer < 0 || std::size_t(numer) >= model_.lokacje.size())
        return false;
    const ShortString &before = model_.lokacje[std::size_t(numer)].notatka;
    note = note.substr(0, 255);
    if (before.view() == note)
        return false;
    ShortString after = before;
    after.set(note);
    // The stack keeps the step the file holds apart from later keys; a key of the same run
    // changes that step, so the file holds none of the steps any more.
    if (stack_.isClean() && stack_.index() > 0)
        if (const auto *top = dynamic_cast<const NoteCommand *>(stack_.command(stack_.index() - 1));
            top && top->numer() == numer)
            stack_.resetClean();
    stack_.push(new NoteCommand(*this, numer, before, after));
    zapisz();
    return true;
}

bool LocationDocument::setVisited(std::int32_t numer, std::uint8_t odwiedzona)
{
    if (numer < 0 || std::size_t(numer) >= model_.lokacje.size())
        return false;
    const std::uint8_t before = model_.lokacje[std::size_t(numer)].odwiedzona;
    if (before == odwiedzona)
        return false;
    stack_.push(new VisitedCommand(*this, numer, before, odwiedzona));
    zapisz();
    return true;
}

void LocationDocument::undo()
{
    if (!stack_.canUndo())
        return;
    stack_.undo();
    zapisz();
}

void LocationDocument::redo()
{
    if (!stack_.canRedo())
        return;
    stack_.redo();
    zapisz();
}

std::optional<DocumentStep> LocationDocument::undoStep() const
{
    if (!stack_.canUndo())
        return std::nullopt;
    return static_cast<const DocumentCommand *>(stack_.command(stack_.index() - 1))->step(true);
}

std::optional<DocumentStep> LocationDocument::redoStep() const
{
    if (!stack_.canRedo())
        return std::nullopt;
    return static_cast<const DocumentCommand *>(stack_.command(stack_.index()))->step(false);
}

// --- the records, changed in either direction ---------------------------------------------------

void LocationDocument::changed(const char *FileMessages::*what, const TLokacja &l)
{
    if (rollingBack_)
        return;
    // A note typed key by key is one change to the player.
    unsaved_.note(QString::fromUtf8(fileMessages(model_.jezyk).*what)
                      .arg(encoding::name(l, nameSlot(model_.jezyk))));
}

void LocationDocument::appendRecord(const TLokacja &l, const QImage &picture)
{
    // No tooltip: the note shows above the pointer as every marker's does, and a tooltip would
    // cover the name label.
    model_.appendOwnLocation(l, picture, QString());
    changed(&FileMessages::addedOf, l);
    if (!quiet_)
        emit recordInserted(model_.lokacje.size() - 1);
}

std::optional<RemovedRecord> LocationDocument::removeRecord(std::size_t d)
{
    if (d >= model_.lokacje.size())
        return std::nullopt;
    if (rollingBack_) {
        // Only an add is taken back, and its location is the last record.
        RemovedRecord r{d, model_.lokacje[d], {}};
        model_.dropLastRecord();
        return r;
    }
    changed(&FileMessages::deletedOf, model_.lokacje[d]);
    emit recordAboutToBeRemoved(d);
    std::optional<RemovedRecord> removed = model_.deleteRecord(d);
    // The next save copies the file first: the copies before deletes are what a player goes
    // back to.
    backupBeforeDelete_ = true;
    emit recordRemoved(d);
    return removed;
}

void LocationDocument::insertRecord(const RemovedRecord &r)
{
    if (!model_.insertRecord(r))
        return;
    changed(&FileMessages::restoredOf, r.record);
    emit recordInserted(r.place);
}

void LocationDocument::writeTexts(std::size_t place, const TLokacja &from)
{
    model_.setTexts(std::int32_t(place), from);
    changed(&FileMessages::editedOf, from);
    if (!quiet_)
        emit textsChanged(std::int32_t(place));
}

void LocationDocument::writeNote(std::int32_t numer, const ShortString &note)
{
    if (!model_.setNote(numer, note))
        return;
    changed(&FileMessages::noteOf, model_.lokacje[std::size_t(numer)]);
    emit noteChanged(numer);
}

void LocationDocument::writeVisited(std::int32_t numer, std::uint8_t odwiedzona)
{
    if (!model_.setVisited(numer, odwiedzona))
        return;
    changed(&FileMessages::visitedOf, model_.lokacje[std::size_t(numer)]);
    emit visitedChanged(numer);
}

// --- saving -------------------------------------------------------------------------------------

void LocationDocument::zapisz()
{
    // A run that keeps the file as it was writes nothing: the line above the Info box says so.
    if (!writesFile_)
        return;
    // One save at a time; the one that follows takes every change made meanwhile. While the
    // player has another program's version to decide on, the answer saves.
    if (saver_->busy() || conflictPending_ || handingOver_) {
        saveAgain_ = true;
        return;
    }
    handOverAndSave();
}

void LocationDocument::handOverAndSave()
{
    // The worker writes its own copy of the records, and the player goes on changing them
    // meanwhile. Between saves, the copy takes what changed since the last one; a whole table
    // (the first save, another program's version loaded) goes over in turns of a few thousand
    // records, each too short for a key to wait on, and the save starts with the last.
    constexpr std::size_t recordsPerTurn = 4096;
    share_->records().update(model_.changedRecords, model_.lokacje, recordsPerTurn);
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
    saveStarts();
    // The job holds a share of what it writes, and nothing of the document's own.
    saver_->start([share = share_, beforeDelete = std::exchange(backupBeforeDelete_, false)] {
        return share->records().withRecords([&](const TTabela &records) {
            return share->withFile(
                [&](SaveShare::FileSide &side) { return writeFile(side, records, beforeDelete); });
        });
    });
}

FileResult LocationDocument::writeFile(SaveShare::FileSide &side, const TTabela &records,
                                       bool beforeDelete)
{
    // A copy that fails keeps no change from the file: the player still has the file, and the
    // saves that come take it again. Said once for each reason, not at every key of a note.
    FileResult copyFailure;
    const FileResult w = saveKeepingCopies(side.file, side.backups, records, beforeDelete,
                                           std::time(nullptr), copyFailure);
    if (!copyFailure.ok() && copyFailure.message != side.copyWarned) {
        side.copyWarned = copyFailure.message;
        qWarning("No backup of location.map in %s: %s", side.backups.folder().c_str(),
                 copyFailure.message.c_str());
    }
    return w;
}

void LocationDocument::saveStarts()
{
    // From here the file may hold neither the clean step nor the one being written, until the
    // save tells which.
    stack_.resetClean();
}

void LocationDocument::backgroundSaveFinished(const FileResult &w)
{
    takeSaveResult(w, savingUpTo_, Report::OncePerRun);
    if (saveAgain_)
        zapisz();
}

void LocationDocument::waitForSaves()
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

void LocationDocument::absorbBackgroundSave()
{
    if (const std::optional<FileResult> w = saver_->wait(); w && w->ok()) {
        unsaved_.savedUpTo(savingUpTo_);
        if (savingUpTo_ == unsaved_.serial())
            stack_.setClean();
    }
    saveAgain_ = false;
}

bool LocationDocument::saveNow(Report report)
{
    absorbBackgroundSave();
    const std::uint64_t serial = unsaved_.serial();
    saveStarts();
    const FileResult w = share_->withFile([&](SaveShare::FileSide &side) {
        return writeFile(side, model_.lokacje, std::exchange(backupBeforeDelete_, false));
    });
    return takeSaveResult(w, serial, report);
}

FileResult LocationDocument::saveForClose()
{
    absorbBackgroundSave();
    saveStarts();
    return share_->withFile([&](SaveShare::FileSide &side) {
        return writeFile(side, model_.lokacje, std::exchange(backupBeforeDelete_, false));
    });
}

bool LocationDocument::takeSaveResult(const FileResult &w, std::uint64_t serial, Report report)
{
    if (w.ok()) {
        unsaved_.savedUpTo(serial);
        // The file holds the records as they are now only when no change came after the save
        // took them.
        if (serial == unsaved_.serial())
            stack_.setClean();
        if (saveFailing_) {
            saveFailing_ = false;
            emit savingStateChanged();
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
            QMetaObject::invokeMethod(
                this, [this] { emit otherVersionFound(); }, Qt::QueuedConnection);
        }
        return false;
    }
    const QString reason = reasonOf(w);
    const bool told = saveFailing_;
    saveFailing_ = true;
    if (reason != lastFailure_ || !told) {
        lastFailure_ = reason;
        emit savingStateChanged();
    }
    if (!told || report == Report::EveryTime)
        emit errorRaised(QString::fromStdString(w.message));
    return false;
}

QStringList LocationDocument::lostChanges() const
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

QString LocationDocument::notSavedText() const
{
    const FileMessages &m = fileMessages(model_.jezyk);
    if (!writesFile_)
        return QString::fromUtf8(m.blockedLine);
    if (saveFailing_)
        return QString::fromUtf8(m.failingLine).arg(lastFailure_);
    return {};
}

// --- another program's version ------------------------------------------------------------------

bool LocationDocument::answerOtherVersion(bool load)
{
    conflictPending_ = false;
    if (load && reloadOtherVersion())
        return false;
    share_->withFile([](SaveShare::FileSide &side) { side.file.acceptOtherVersion(); });
    return saveNow(Report::OncePerRun);
}

bool LocationDocument::reloadOtherVersion()
{
    absorbBackgroundSave();
    const FileMessages &m = fileMessages(model_.jezyk);
    LocationFile other(path_);
    TTabela records;
    if (const FileResult r = other.wczytaj(records); !r.ok()) {
        emit errorRaised(QString::fromUtf8(m.otherUnreadable).arg(reasonOf(r)));
        return false;
    }
    const FileResult kept = share_->withFile([&](SaveShare::FileSide &side) {
        std::string mine;
        return side.file.keepCopy(model_.lokacje, "this-window", mine);
    });
    if (!kept.ok()) {
        emit errorRaised(QString::fromUtf8(m.mineNotKept).arg(reasonOf(kept)));
        return false;
    }
    emit recordsAboutToBeReplaced();
    share_->withFile([&](SaveShare::FileSide &side) { side.file = std::move(other); });
    model_.lokacje = std::move(records);
    model_.changedRecords.markAll();
    // The steps speak of records that are no longer there.
    stack_.clear();
    unsaved_.clear();
    saveFailing_ = false;
    emit savingStateChanged();
    emit recordsReplaced();
    return true;
}
