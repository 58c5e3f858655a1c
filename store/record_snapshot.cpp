#include "record_snapshot.h"

#include <algorithm>

void ChangedRecords::mark(std::size_t numer)
{
    if (numer >= from_)
        return;
    // A note is typed key by key into one record: that record is listed once.
    if (std::find(numbers_.begin(), numbers_.end(), numer) == numbers_.end())
        numbers_.push_back(numer);
}

void ChangedRecords::markFrom(std::size_t place)
{
    from_ = std::min(from_, place);
}

void ChangedRecords::copyTo(TTabela &copy, const TTabela &records, std::size_t limit)
{
    // The copy holds every record before from_ as it was last copied: a marked one is copied
    // again, those from from_ on are copied anew.
    for (const std::size_t n : numbers_)
        if (n < records.size() && n < from_)
            copy[n] = records[n];
    numbers_.clear();
    if (from_ < records.size()) {
        const std::size_t end = from_ + std::min(limit, records.size() - from_);
        copy.reserve(records.size()); // one block, filled in turns: no copy grows and moves
        copy.resize(from_);
        copy.insert(copy.end(), records.begin() + std::ptrdiff_t(from_),
                    records.begin() + std::ptrdiff_t(end));
        from_ = end;
    }
    if (from_ >= records.size()) {
        copy.resize(records.size());
        from_ = none;
    }
}
