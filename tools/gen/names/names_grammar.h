#pragma once
// The small grammar the names are built with: category nouns that know their gender in every
// language, adjectives that agree with them, and "of" phrases that are already in the genitive
// (or the preposition a language prefers), so that no word is ever declined at run time.

#include "common/atlas.h"
#include "common/rng.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace atlas::names {

/** Grammatical gender; Plural stands for a plural-only noun (Polish non-virile, Czech inanimate
 *  or feminine plural, German plural, French feminine plural). */
enum Gender : std::uint8_t { M, F, N, P };

/** The five name slots in order. */
using Five = std::array<QString, 5>;
enum Lang : int { En = 0, Pl = 1, De = 2, Cs = 3, Fr = 4 };

/** A category noun: "Cave" / "Jaskinia" / "Höhle" / "jeskyně" / "Grotte". */
struct Noun
{
    const char *en;
    bool enFirst; // "Fort Karvelle" rather than "Karvelle Cave"
    const char *pl;
    Gender plG;
    const char *de;
    Gender deG;
    bool deFirst;   // "Festung Karvelle" rather than "Karvellehöhle"
    const char *cs; // lower case: Czech capitalises only the first word of a name
    Gender csG;
    const char *fr;
    Gender frG; // M, F or P (feminine plural)
};

/** An adjective in every form a noun may ask for. de is the stem the strong endings go on. */
struct Adjective
{
    const char *en;
    std::array<const char *, 3> pl; // masculine, feminine, neuter (also non-virile plural)
    const char *de;
    std::array<const char *, 3> cs; // masculine, feminine, neuter (also inanimate plural)
    std::array<const char *, 2> fr; // masculine, feminine
    bool frBefore;                  // "Vieux Fort", not "Fort vieux"
    const char *frBeforeVowel;      // "Vieil" before a masculine vowel, when it differs
};

/** "of something", in the genitive or the idiom of each language.
 *  en: a prefix for a compound ("Greywater Cave"), or null; enOf: "the Grey Water".
 *  de: a compound prefix when it starts in upper case ("Grauwasser"), else a phrase after the
 *  noun ("am Engpass"). fr: the whole complement ("de l'Eau-Grise"). */
struct Phrase
{
    const char *en;
    const char *enOf;
    const char *pl;
    const char *de;
    const char *cs;
    const char *fr;
};

/** A name already written out in the five languages. */
struct Fixed
{
    const char *en;
    const char *pl;
    const char *de;
    const char *cs;
    const char *fr;
};

QString text(const char *utf8);
QString capitalised(QString s);
bool startsWithVowel(const QString &s);

/** "de Karvelle" / "d'Aldemar". */
QString frenchOf(const QString &proper);

Five fixed(const Fixed &f);
Five nounWithProper(const Noun &n, const QString &proper);
Five nounWithPhrase(const Noun &n, const Phrase &p, Rng &rng);
Five adjectiveWithNoun(const Adjective &a, const Noun &n);

/** A person of a city: the forms the shop and house names need. */
struct Person
{
    QString given;
    bool female;
    QString surname;
    QString givenPl;     // Polish genitive
    QString givenCs;     // Czech genitive
    QString surnamePlCs; // genitive, the same in Polish and Czech for our surnames
    /** Czech possessive adjective agreeing with a noun of gender g: "Merelova", "Ilsina". */
    QString czechPossessive(Gender g) const;
};
Person makePerson(Rng &rng);

template <typename T> const T &pick(const std::vector<T> &v, Rng &rng)
{
    return v[static_cast<std::size_t>(rng.between(0, static_cast<int>(v.size()) - 1))];
}

/** An invented word from a syllable set: 0..23 as properName's flavours, 24 the ancient elven
 *  tongue, 25 the names of the dark gods. */
QString inventedWord(int set, Rng &rng);
inline constexpr int ancientSet = 24;
inline constexpr int darkGodSet = 25;

/** "The Golden Stag": a sign name; inn asks for a roadside inn's words rather than a tavern's. */
Five signName(Rng &rng, bool inn);

/** Names on a city plan; cityIndex is the city item. names_city.cpp */
Five cityPlaceNames(const Place &place, int cityIndex, Rng &rng);

/** Devotions ("of the Dawn") for shrines and temples, in every language. */
extern const std::vector<Phrase> sacred;

} // namespace atlas::names
