// The exchange sort's order without its n²/2 comparisons.
//
// Write the sort ascending (the descending one is the same on reversed ranks). Pass i carries
// the item at i along the rest of the list; at each strictly smaller item it drops the carried
// one there and carries the smaller on, and at the end it drops the smallest at i. So a pass
// rotates its strict prefix minima p0 = i < p1 < ... < pk one step: p(t+1) receives what p(t)
// held and i receives what pk held. Position i then holds the first of the smallest keys and
// is never touched again.
//
// Only the order within a run of equal keys needs working out: the final list ascends by key.
// Fix a key v and call the items with a key below v "smaller", those equal to it "equal".
//
// 1. The places of the smaller items. While some are left beyond i, pass i takes the first of
//    them, at f: the smaller items of the prefix-minima chain all lie at or after f and rotate
//    among themselves, and f's place goes to the chain item before it (if f > i) while the
//    smallest lands on i. Seen from the unsorted rest, the pass just removes the first smaller
//    place f; the others stay where they were at the start. So pass t consumes the t-th
//    smaller place, in the order of the places in the input.
// 2. The equal items. A pass moves at most one of them: the first, at e, and only when it is a
//    strict prefix minimum, that is when no smaller item lies between i and e; then it is
//    dropped at the next strictly smaller item, which is f. So at each smaller place f, taken
//    in increasing order: if the first equal item lies before f, it jumps to f.
// 3. Once no smaller item is left, each pass takes the first remaining equal item, so the
//    equal items come out in the order of their places at that moment.
//
// Sweep the places in increasing order. The equal items behind the sweep (places below the
// current f) form a queue ordered by place: the front is the first equal item, and after it
// jumps to f it lies behind every other item behind the sweep, so it goes to the back; an
// equal item the sweep passes joins at the back too. With e1 < ... < em the equal items' places
// and ct the number of smaller places between e(t) and e(t+1) (after em for t = m), the queue
// is built by: append e(t), then rotate it by ct mod t, for t = 1..m; the final queue is the
// order. The ct come from a Fenwick tree of the places of the smaller items. The queue is
// rebuilt backwards: in the final queue e(m) stands (m - 1 - cm mod m) places after the head,
// and the queue before its append is the circular order that starts just after it, and so on
// down to e(1); a second Fenwick tree over the m final slots finds each place in O(log m).
#include "exchange_sort.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <numeric>

namespace {

/** Counts of present places with prefix sums and the k-th present place. */
class Fenwick
{
public:
    /** n places, all absent. */
    void reset(std::size_t n) { tree_.assign(n + 1, 0); }

    /** n places, all present: every node covers exactly its own span. */
    void fill(std::size_t n)
    {
        tree_.resize(n + 1);
        for (std::size_t k = 1; k <= n; ++k)
            tree_[k] = static_cast<std::uint32_t>(k & (~k + 1));
    }

    void add(std::size_t place, std::int32_t d)
    {
        for (std::size_t k = place + 1; k < tree_.size(); k += k & (~k + 1))
            tree_[k] += static_cast<std::uint32_t>(d);
    }

    /** Present places below place. */
    std::uint32_t before(std::size_t place) const
    {
        std::uint32_t s = 0;
        for (std::size_t k = place; k > 0; k &= k - 1)
            s += tree_[k];
        return s;
    }

    /** The present place with k present places before it (k below the number present). */
    std::size_t kth(std::uint32_t k) const
    {
        std::size_t pos = 0;
        for (std::size_t step = std::bit_floor(tree_.size() - 1); step > 0; step >>= 1)
            if (pos + step < tree_.size() && tree_[pos + step] <= k) {
                pos += step;
                k -= tree_[pos];
            }
        return pos;
    }

private:
    std::vector<std::uint32_t> tree_;
};

/** byRank: the items sorted by rank, equal ranks by place. Writes into byRank the order the
 *  exchange sort leaves them in. */
void orderTies(std::span<const std::uint32_t> ranks, std::vector<std::uint32_t> &byRank)
{
    const std::size_t n = byRank.size();
    Fenwick smaller;
    smaller.reset(n);
    Fenwick slots;
    std::vector<std::uint32_t> rotation;
    std::vector<std::uint32_t> group;
    std::uint32_t placed = 0; // smaller items entered into the tree
    for (std::size_t begin = 0; begin < n;) {
        std::size_t end = begin + 1;
        while (end < n && ranks[byRank[end]] == ranks[byRank[begin]])
            ++end;
        const std::size_t m = end - begin;
        if (m > 1) {
            const std::uint32_t *e = byRank.data() + begin;
            rotation.resize(m);
            for (std::size_t t = 0; t < m; ++t) {
                const std::uint32_t upTo = t + 1 < m ? smaller.before(e[t + 1]) : placed;
                rotation[t] = (upTo - smaller.before(e[t])) % static_cast<std::uint32_t>(t + 1);
            }
            group.assign(e, e + m);
            slots.fill(m);
            std::uint32_t head = 0; // the queue's first item, counted among the present slots
            for (std::size_t t = m; t >= 1; --t) {
                const auto size = static_cast<std::uint32_t>(t);
                const std::uint32_t fromHead = (size - 1 - rotation[t - 1]) % size;
                const std::uint32_t k = (head + fromHead) % size;
                const std::size_t slot = slots.kth(k);
                byRank[begin + slot] = group[t - 1];
                slots.add(slot, -1);
                head = size > 1 ? k % (size - 1) : 0;
            }
            for (std::size_t t = 0; t < m; ++t)
                smaller.add(group[t], 1);
        } else {
            smaller.add(byRank[begin], 1);
        }
        placed += static_cast<std::uint32_t>(m);
        begin = end;
    }
}

} // namespace

std::vector<std::uint32_t> exchangeSortOrderOfRanks(std::span<const std::uint32_t> ranks)
{
    const std::size_t n = ranks.size();
    if (std::is_sorted(ranks.begin(), ranks.end()))
        return {};
    // Counting sort by rank keeps equal ranks in place order.
    const std::uint32_t top = *std::max_element(ranks.begin(), ranks.end());
    std::vector<std::uint32_t> start(std::size_t(top) + 2, 0);
    for (const std::uint32_t r : ranks)
        ++start[r + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::uint32_t> byRank(n);
    bool ties = false;
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t r = ranks[k];
        ties = ties || start[r + 1] - start[r] > 1;
        byRank[start[r]++] = static_cast<std::uint32_t>(k);
    }
    // With all keys distinct every sort agrees.
    if (ties)
        orderTies(ranks, byRank);
    return byRank;
}

std::vector<std::uint32_t> exchangeSortOrder(std::span<const std::string_view> keys,
                                             bool descending)
{
    const std::size_t n = keys.size();
    auto inOrder = [&](std::string_view a, std::string_view b) {
        return descending ? b < a : a < b;
    };
    // A list sorted already stays as it is: nothing is ever strictly out of order.
    bool sorted = true;
    for (std::size_t k = 1; k < n && sorted; ++k)
        sorted = !inOrder(keys[k], keys[k - 1]);
    if (sorted)
        return {};

    // Equal keys get one id through a hash table, so that only the distinct keys are sorted:
    // lists of places repeat their names a lot.
    std::vector<std::uint32_t> id(n);
    std::vector<std::uint32_t> distinct; // an item of each distinct key, by id
    {
        const std::size_t size = std::bit_ceil(2 * n);
        constexpr std::uint32_t none = ~0u;
        std::vector<std::uint32_t> table(size, none);
        const std::hash<std::string_view> hash;
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t at = hash(keys[k]) & (size - 1);
            while (table[at] != none && keys[distinct[table[at]]] != keys[k])
                at = (at + 1) & (size - 1);
            if (table[at] == none) {
                table[at] = static_cast<std::uint32_t>(distinct.size());
                distinct.push_back(static_cast<std::uint32_t>(k));
            }
            id[k] = table[at];
        }
    }

    // The distinct keys sorted by their first eight bytes read as a big-endian number, and only
    // where those agree by the whole key: std::string_view compares through char_traits<char>,
    // which orders bytes as unsigned values and puts a prefix before the longer key.
    struct Entry
    {
        std::uint64_t head;
        std::uint32_t id;
    };
    std::vector<Entry> entries(distinct.size());
    for (std::size_t d = 0; d < distinct.size(); ++d) {
        const std::string_view key = keys[distinct[d]];
        std::uint64_t head = 0;
        for (std::size_t b = 0; b < 8; ++b)
            head = head << 8 | (b < key.size() ? static_cast<std::uint8_t>(key[b]) : 0u);
        entries[d] = {descending ? ~head : head, static_cast<std::uint32_t>(d)};
    }
    std::sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
        if (a.head != b.head)
            return a.head < b.head;
        const int c = keys[distinct[a.id]].compare(keys[distinct[b.id]]);
        return descending ? c > 0 : c < 0;
    });
    std::vector<std::uint32_t> rankOfId(distinct.size());
    for (std::size_t r = 0; r < entries.size(); ++r)
        rankOfId[entries[r].id] = static_cast<std::uint32_t>(r);
    for (std::size_t k = 0; k < n; ++k)
        id[k] = rankOfId[id[k]];
    return exchangeSortOrderOfRanks(id);
}
