#pragma once
// The records as the saving thread writes them. A save runs while the player goes on typing, so
// it needs records of its own; copying the whole table for every save made a keystroke wait for
// tens of megabytes at fifty thousand records. Instead the saving thread keeps its own copy and
// the window hands over only the records that changed since the last save.

#include "TLokacja.h"

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

/** Which records changed since they were last handed over: a few by number, every record from
 *  one place on (an insert or a delete moves them all), or the whole table. Kept on the thread
 *  that changes the records; a new one stands for the whole table. */
class ChangedRecords
{
public:
    /** The record at numer changed. */
    void mark(std::size_t numer);
    /** Records from place on moved or changed, and the table's size may have changed. */
    void markFrom(std::size_t place);
    /** The whole table is new. */
    void markAll() { all_ = true; }

    bool any() const { return all_ || from_ != none || !numbers_.empty(); }

    /** What changed in records, ready to hand over; nothing is marked afterwards. */
    struct Handover
    {
        bool all = false;
        TTabela records;      // all: the whole table
        std::size_t size = 0; // otherwise the table's size, and the records that changed
        std::vector<std::pair<std::size_t, TLokacja>> changed;
    };
    Handover take(const TTabela &records);

private:
    static constexpr std::size_t none = std::size_t(-1);
    bool all_ = true;
    std::size_t from_ = none;
    std::vector<std::size_t> numbers_;
};

/** The saving thread's own copy of the records, brought up to date from what was handed over.
 *  handOver runs on the window's thread and holds a lock only to queue what it is given;
 *  records() runs on the saving thread, which alone touches the copy. */
class RecordSnapshot
{
public:
    void handOver(ChangedRecords::Handover h);

    /** The records with everything handed over so far; only on the saving thread. */
    const TTabela &records();

private:
    std::mutex mutex_;
    std::vector<ChangedRecords::Handover> queued_; // under mutex_
    TTabela records_;                              // the saving thread's
};
