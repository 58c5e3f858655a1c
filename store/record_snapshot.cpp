#include "record_snapshot.h"

#include <algorithm>

void ChangedRecords::mark(std::size_t numer)
{
    if (all_ || numer >= from_)
        return;
    // A note is typed key by key into one record: that record is listed once.
    if (std::find(numbers_.begin(), numbers_.end(), numer) == numbers_.end())
        numbers_.push_back(numer);
}

void ChangedRecords::markFrom(std::size_t place)
{
    from_ = std::min(from_, place);
}

ChangedRecords::Handover ChangedRecords::take(const TTabela &records)
{
    Handover h;
    h.all = all_;
    h.size = records.size();
    if (all_) {
        h.records = records;
    } else {
        for (const std::size_t n : numbers_)
            if (n < records.size() && n < from_)
                h.changed.emplace_back(n, records[n]);
        for (std::size_t n = from_; n < records.size(); ++n)
            h.changed.emplace_back(n, records[n]);
    }
    all_ = false;
    from_ = none;
    numbers_.clear();
    return h;
}

void RecordSnapshot::handOver(ChangedRecords::Handover h)
{
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(h));
}

const TTabela &RecordSnapshot::records()
{
    std::vector<ChangedRecords::Handover> queued;
    {
        std::lock_guard lock(mutex_);
        queued.swap(queued_);
    }
    for (ChangedRecords::Handover &h : queued) {
        if (h.all) {
            records_ = std::move(h.records);
            continue;
        }
        records_.resize(h.size, blankLocation());
        for (const auto &[n, record] : h.changed)
            records_[n] = record;
    }
    return records_;
}
