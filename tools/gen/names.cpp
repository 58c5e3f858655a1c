/*
 * Builds one name per place, either its fixed name or two or three syllables from a generator
 * seeded by region and seed, and repeats it in all five slots, ignoring map and city.
 */
#include "atlas.h"

#include "rng.h"

namespace atlas {

QString properName(int flavour, std::uint64_t seed)
{
    static const char *syl[] = {"var", "del", "mor", "ith", "an", "sul", "ken", "ra"};
    Rng r(hash64(static_cast<std::uint64_t>(flavour), seed));
    QString s;
    for (int i = 0, n = r.between(2, 3); i < n; ++i)
        s += QString::fromLatin1(syl[r.between(0, 7)]);
    s[0] = s[0].toUpper();
    return s;
}

std::array<QString, 5> locationNames(const Place &place, int map, int cityIndex, std::uint64_t seed)
{
    const QString n = place.fixedName.isEmpty() ? properName(place.region, seed) : place.fixedName;
    (void)map;
    (void)cityIndex;
    return {n, n, n, n, n};
}

} // namespace atlas
