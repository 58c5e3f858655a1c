#pragma once
// The records as the saving thread writes them. A save runs while the player goes on typing, so
// it needs records of its own; copying the whole table for every save made a keystroke wait for
// tens of megabytes at fifty thousand records. Instead the saving thread keeps its own copy, and
// between saves the window brings it up to date with the records that changed, a whole table in
// turns.

#include "TLokacja.h"

#include <cstddef>
#include <mutex>
#include <vector>

/** Which records changed since they were last copied: a few by number, and every record from one
 *  place on (an insert or a delete moves them all; a new table is all of them from the first).
 *  Kept on the thread that changes the records; a new one stands for the whole table. */
class ChangedRecords
{
public:
    /** The record at numer changed. */
    void mark(std::size_t numer);
    /** Records from place on moved or changed, and the table's size may have changed. */
    void markFrom(std::size_t place);
    /** The whole table is new. */
    void markAll() { markFrom(0); }

    bool any() const { return from_ != none || !numbers_.empty(); }

    /** Makes copy, a copy of records as they were when it was last brought up to date here, a
     *  copy of records as they are now: the records marked, and of those from the place on at
     *  most limit, so that a whole table goes over in turns short enough for a window to stay
     *  responsive. What is copied is no longer marked; any() tells whether more is left, and
     *  copy is whole only once nothing is. */
    void copyTo(TTabela &copy, const TTabela &records, std::size_t limit = std::size_t(-1));

private:
    static constexpr std::size_t none = std::size_t(-1);
    std::size_t from_ = 0; // records from here on are not in the copy yet
    std::vector<std::size_t> numbers_;
};

/** The saving thread's own copy of the records. The window brings it up to date (update) only
 *  while no save runs, and a save reads it (withRecords) for as long as it writes: the lock they
 *  share is never waited on by the window. */
class RecordSnapshot
{
public:
    /** Copies what changed in records (ChangedRecords::copyTo); on the window's thread, between
     *  saves. */
    void update(ChangedRecords &changed, const TTabela &records,
                std::size_t limit = std::size_t(-1))
    {
        std::lock_guard lock(mutex_);
        changed.copyTo(records_, records, limit);
    }

    /** Calls f with the records, on the saving thread, for the time of a save. */
    template <class F> auto withRecords(F f)
    {
        std::lock_guard lock(mutex_);
        return f(const_cast<const TTabela &>(records_));
    }

private:
    std::mutex mutex_;
    TTabela records_;
};
