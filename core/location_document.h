#pragma once
// The player's data and everything that keeps it: the records, location.map, its backups, the
// saves in the background, the changes not saved yet and the undo stack. Every change of a
// record is a command on the stack, so that undo and redo are the two halves of one piece of
// code, and the stack's clean state says whether the file holds what the window shows.

#include "TLokacja.h"
#include "backups.h"
#include "captions.h"
#include "location_file.h"
#include "map_model.h"
#include "record_snapshot.h"
#include "unsaved_changes.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class BackgroundSave;
class DocumentCommand;

/** What the saving thread works on, and the only thing it shares with the document: the file,
 *  its backups, and the thread's own copy of the records. The document holds it through a
 *  shared pointer and hands the save a share of it, never a pointer into itself; the file side
 *  is reached only under its lock, so that a use on the window's thread while a save runs waits
 *  for that save instead of meeting a file halfway through its writing. */
class SaveShare
{
public:
    explicit SaveShare(const std::string &path) : side_{LocationFile(path), Backups(path), {}} {}

    /** The file, its backups and the last backup failure said, for one save or one look. */
    struct FileSide
    {
        LocationFile file;
        Backups backups;
        std::string copyWarned; // the last failed backup said on standard error
    };

    /** Calls f with the file side, under its lock. */
    template <class F> auto withFile(F f)
    {
        std::lock_guard lock(mutex_);
        return f(side_);
    }

    /** The records as the saving thread writes them; brought up to date between saves. */
    RecordSnapshot &records() { return records_; }

private:
    std::mutex mutex_;
    FileSide side_;
    RecordSnapshot records_;
};

/** A step of the undo stack as the menu names it: what it does, and the record it names. */
struct DocumentStep
{
    enum Kind { Added, Deleted, Edited, Note, Visited };
    Kind kind = Added;
    TLokacja record = blankLocation();
};

/** The document of the map window: it owns the player's data and is the only writer of the
 *  records. The records live in the model's table, which the lists and markers read; the
 *  window turns the player's changes into calls of the operations below and follows the
 *  signals. Every operation runs on the user-interface thread. */
class LocationDocument : public QObject
{
    Q_OBJECT
public:
    /** How often a failed save is shown: once for a run of failing saves (every change is still
     *  tried, but the player is not shown one box per key), or at every try, for a button the
     *  player pressed and waits on. */
    enum class Report { OncePerRun, EveryTime };

    /** The document of the file at path, with its records in model's table. */
    explicit LocationDocument(MapModel &model, const std::string &path = "location.map",
                              QObject *parent = nullptr);
    /** A document that goes without a close (the application told to quit) still keeps what
     *  the player changed: the running save ends, and changes gathered behind it are written,
     *  with no box to show a failure on. */
    ~LocationDocument() override;

    // --- the file ------------------------------------------------------------------------------
    /** Reads the file into the records, which were empty; on failure the records read so far
     *  stay and the file is never written in this run. */
    FileResult load();
    /** After the load: tells the player once when the file was damaged or cannot be written. */
    void reportFileState();
    /** False after a failed load: no change reaches the file in this run. */
    bool writesFile() const { return writesFile_; }
    const std::string &path() const { return path_; }
    /** Where the last save kept another program's version aside. */
    std::string otherVersionCopy();

    // --- changes -------------------------------------------------------------------------------
    /** Appends own location l (its numer the next place) with picture on its marker, and saves
     *  while the player waits. False, with the error box shown and the records, the stack and
     *  the unsaved changes as before, when the save fails: the location still belongs to the
     *  dialog that may try again. A run that does not write the file keeps it. */
    bool addOwnLocation(const TLokacja &l, const QImage &picture);
    /** Stores the five names and the note of texts into own location texts.numer, nothing else
     *  of it, and saves while the player waits. False when there is no such own location, or,
     *  with the error box shown and everything as it was, when the save fails. */
    bool editOwnLocation(const TLokacja &texts);
    /** Deletes record d; the save in the background copies the file first. */
    bool deleteRecord(std::size_t d);
    /** Stores note (at most 255 bytes) into record numer; a run of keys into one note is one
     *  step. False, with nothing changed, when it holds that note already. */
    bool setNote(std::int32_t numer, std::string_view note);
    /** Stores the visited flag into record numer; false when it holds that flag already. */
    bool setVisited(std::int32_t numer, std::uint8_t odwiedzona);

    // --- undo and redo -------------------------------------------------------------------------
    QUndoStack &undoStack() { return stack_; }
    /** Undoes or redoes the last step and saves in the background. */
    void undo();
    void redo();
    /** The step undo or redo would take back or do again, as the menu names it. */
    std::optional<DocumentStep> undoStep() const;
    std::optional<DocumentStep> redoStep() const;
    /** True while the file holds what the records hold, as far as this window knows. */
    bool isClean() const { return stack_.isClean(); }

    // --- saving --------------------------------------------------------------------------------
    /** Waits until every change so far has been written, or the writing failed and the player
     *  was told as after any save. */
    void waitForSaves();
    /** Waits for the background save before a save on this thread, which writes the latest
     *  records and reports for both: only its success is kept. */
    void absorbBackgroundSave();
    /** Writes the records while the player waits; false, with the error box shown as report
     *  says, when they did not reach the file. */
    bool saveNow(Report report);
    /** The close's save: the latest records written, the result not reported. */
    FileResult saveForClose();
    /** The lines of what a failed save would lose, the first few and a count. */
    QStringList lostChanges() const;
    qsizetype unsavedCount() const { return unsaved_.size(); }
    /** Why changes do not reach the file now, as one line for the player; empty while they do. */
    QString notSavedText() const;

    // --- another program's version --------------------------------------------------------------
    /** A save found another program's version: the player's answer is awaited. */
    bool conflictPending() const { return conflictPending_; }
    void setConflictPending() { conflictPending_ = true; }
    /** The player's answer: load the other version (its records replace these, this window's
     *  kept aside first, and the steps are forgotten), or keep this window's records, which are
     *  then saved. True when this window's records are then in the file. */
    bool answerOtherVersion(bool load);

signals:
    /** A text for the platform's error box. */
    void errorRaised(const QString &text);
    /** notSavedText() may read otherwise. */
    void savingStateChanged();
    /** A save found another program's version; sent once the handler that saved has ended. */
    void otherVersionFound();
    /** Record place is about to go: whatever shows it lets go of it. */
    void recordAboutToBeRemoved(std::size_t place);
    /** Record place went; every later record moved one place down. */
    void recordRemoved(std::size_t place);
    /** A record came at place (a new one at the end, or a deleted one back). */
    void recordInserted(std::size_t place);
    /** The names and note of record numer changed. */
    void textsChanged(std::int32_t numer);
    /** The note of record numer changed. */
    void noteChanged(std::int32_t numer);
    /** The visited flag of record numer changed. */
    void visitedChanged(std::int32_t numer);
    /** Every record is about to be replaced by another program's version, and then was. */
    void recordsAboutToBeReplaced();
    void recordsReplaced();

private:
    friend class DocumentCommand;
    friend class AddCommand;
    friend class EditCommand;
    friend class DeleteCommand;
    friend class NoteCommand;
    friend class VisitedCommand;

    // The changes themselves, which the commands make in both directions.
    void appendRecord(const TLokacja &l, const QImage &picture);
    std::optional<RemovedRecord> removeRecord(std::size_t d);
    void insertRecord(const RemovedRecord &r);
    void writeTexts(std::size_t place, const TLokacja &from);
    void writeNote(std::int32_t numer, const ShortString &note);
    void writeVisited(std::int32_t numer, std::uint8_t odwiedzona);
    /** Notes a change of the records, named for the player (the close lists what a failed save
     *  would lose). */
    void changed(const char *FileMessages::*what, const TLokacja &l);

    /** Writes the records after a change, in the background: the save starts at once, or, while
     *  one runs, one more save of the latest records follows it. */
    void zapisz();
    /** Hands the changed records over to the background save, in turns when there are many,
     *  and starts the save once all are there. */
    void handOverAndSave();
    /** The save of records, the file it replaces kept as the backups that are due. */
    static FileResult writeFile(SaveShare::FileSide &side, const TTabela &records,
                                bool beforeDelete);
    /** A save has ended that held the changes up to serial: the file's result for the player. */
    bool takeSaveResult(const FileResult &w, std::uint64_t serial, Report report);
    void backgroundSaveFinished(const FileResult &w);
    /** A save of the changes up to serial starts: the file is no longer what any step holds
     *  until it ends well. */
    void saveStarts();
    /** Replaces the records with the file's, this window's kept aside beside it first; false,
     *  with the reason shown and nothing changed, when either fails. */
    bool reloadOtherVersion();
    /** Pushes a step, or takes back one that its save did not keep. */
    bool pushAndSaveNow(QUndoCommand *command);

    MapModel &model_;
    std::string path_;
    bool writesFile_ = true;
    QUndoStack stack_;
    UnsavedChanges unsaved_;          // the changes the file does not hold yet, for the player
    bool backupBeforeDelete_ = false; // the next save copies the file first: a location goes
    std::shared_ptr<SaveShare> share_;
    std::unique_ptr<BackgroundSave> saver_; // last of the save's parts: its job uses them
    std::uint64_t savingUpTo_ = 0;          // the last change the background save in flight holds
    bool saveAgain_ = false;                // changes came while it ran: one more save follows
    bool handingOver_ = false;              // a table goes over to the background save in turns
    bool saveFailing_ = false;     // the player was told that saves fail; no box until one succeeds
    QString lastFailure_;          // the reason of the last failed save
    bool conflictPending_ = false; // another program's version waits for the player's choice
    // A change the player waits on (an add, an edit) is announced by its caller once it is in
    // the file, and one that did not get there is taken back as though never made.
    bool quiet_ = false;
    bool rollingBack_ = false;
};
