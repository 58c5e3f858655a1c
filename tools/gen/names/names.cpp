// Names of the world and the island: invented proper names with a sound of their own in every
// region, and category words and epithets put together in five languages.
#include "names_grammar.h"

#include "common/city_records.h"
#include "common/kinds.h"

#include <algorithm>

namespace atlas {
namespace names {

// Decodes a table literal as UTF-8, so that a letter such as "ö", two bytes in the source, becomes
// one QChar. The helpers below look at the first and last characters as whole letters and rely on
// that; a Latin-1 conversion would split the letter. A null pointer gives an empty string.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Raises only the first letter and leaves the rest alone, so "starý kámen" becomes "Starý kámen",
// as Czech writes a name whose noun is an ordinary word. The argument is a copy, and the guard is
// there because an empty string has no s[0].
QString capitalised(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

// Decides French elision by the first letter alone. The list holds both cases and the accented
// letters, so "Épave" and "Œil" count; y counts as a vowel and h does not, so a name beginning
// with "Hald" keeps "de". An empty string counts as not starting with a vowel.
bool startsWithVowel(const QString &s)
{
    if (s.isEmpty())
        return false;
    static const QString vowels = QString::fromUtf8("aeiouyáéíóúäöüâêîôûàèœAEIOUYÁÉÍÓÚÄÖÜÂÊÎÔÛÀÈŒ");
    return vowels.contains(s[0]);
}

// French "of" before a name that takes no article: "Athinor" gives "d'Athinor", "Skarheim" gives
// "de Skarheim". The names of signs need an article and go through frenchWithArticle instead.
QString frenchOf(const QString &proper)
{
    return startsWithVowel(proper) ? "d'" + proper : "de " + proper;
}

namespace {

QString lowerFirst(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toLower();
    return s;
}

// German joins a prefix and a noun into one word: "Grauwasser" + "Höhle" = "Grauwasserhöhle".
QString germanCompound(const QString &prefix, const QString &noun)
{
    // Nothing is inserted at the seam: linking letters are part of the prefix in the tables, as in
    // "Wolfs" or "Eulen". Only the noun's capital is lowered.
    return prefix + lowerFirst(noun);
}

// The capital in the table is a switch. "Wolfs" is a prefix and is joined to the noun; "am
// Hügelgrab" or "der Verbannten" starts in lower case and is set after the noun as words of its
// own. Changing the case of an entry therefore changes how the names built from it are put
// together.
bool germanIsPrefix(const char *de)
{
    const QString s = text(de);
    return !s.isEmpty() && s[0].isUpper();
}

// Adds the ending an adjective takes before a noun without an article: "Alt" gives "Alter" for a
// masculine noun, "Altes" for a neuter one and "Alte" for a feminine or plural one. The array is
// indexed by the Gender value itself, so the enum must run M, F, N, P.
QString germanAdjective(const char *stem, Gender g)
{
    static const char *endings[] = {"er", "e", "es", "e"};
    return text(stem) + endings[g];
}

// Picks the masculine form for M and the feminine one otherwise, then adds the plural mark for P.
// The French plurals among the nouns below (Ruines, Salles, Voûtes, Chutes) are feminine, so
// "blanche" becomes "blanches"; a masculine plural noun would need a gender of its own. The
// special form before a vowel applies to the masculine singular only: "vieil Arbre", but "vieille
// Épave".
QString frenchAdjective(const Adjective &a, Gender g, bool beforeVowel)
{
    if (g == M && beforeVowel && a.frBeforeVowel)
        return text(a.frBeforeVowel);
    QString s = text(a.fr[g == M ? 0 : 1]);
    if (g == P && !s.endsWith('s') && !s.endsWith('x'))
        s += s.endsWith("eau") ? "x" : "s";
    return s;
}

// The Polish and Czech tables hold three forms, and the neuter one serves the plural too: "Stare"
// stands before "Źródło" (neuter) and before "Ruiny" (plural) alike. M, F and N are used directly
// as 0, 1 and 2.
int slavicIndex(Gender g)
{
    return g == P ? 2 : static_cast<int>(g);
}

} // namespace

Five fixed(const Fixed &f)
{
    return {text(f.en), text(f.pl), text(f.de), text(f.cs), text(f.fr)};
}

// Joins a category word to an invented name, which is not declined. With "Skarheim", nCave gives
// "Skarheim Cave", "Jaskinia Skarheim", "Skarheimhöhle", "Jeskyně Skarheim" and "Grotte de
// Skarheim". The flags enFirst and deFirst turn the order round: nFort gives "Fort Skarheim" and
// "Festung Skarheim". The Czech nouns stand in lower case in the tables below, hence capitalised()
// here.
Five nounWithProper(const Noun &n, const QString &proper)
{
    Five out;
    out[En] = n.enFirst ? text(n.en) + " " + proper : proper + " " + text(n.en);
    out[Pl] = text(n.pl) + " " + proper;
    out[De] = n.deFirst ? text(n.de) + " " + proper : germanCompound(proper, text(n.de));
    out[Cs] = capitalised(text(n.cs)) + " " + proper;
    out[Fr] = text(n.fr) + " " + frenchOf(proper);
    return out;
}

// Joins a category word to an epithet. The Polish, Czech and French texts of a phrase are already
// in the case, or with the article, that follows a noun, so they are appended as they stand; only
// English and German choose between two constructions. A phrase needs p.enOf unless its p.en fits
// the noun, or the English name would end after "of".
Five nounWithPhrase(const Noun &n, const Phrase &p, Rng &rng)
{
    Five out;
    const QString compound = p.en ? text(p.en) : QString();
    // After "Fort" a compound reads as a name ("Fort Greywater") unless it is a possessive.
    const bool compoundFits = !compound.isEmpty() &&
                              (!n.enFirst || (!compound.contains('\'') && !compound.contains(' ')));
    // The coin is tossed only when both forms are possible, so the number of draws taken from rng
    // depends on the table entry. nKeep with "Shepherd's" gives "Shepherd's Keep" six times in ten
    // and "Keep of the Shepherd" otherwise; nFort refuses the possessive and gives "Fort of the
    // Shepherd" each time.
    if (compoundFits && (!p.enOf || rng.chance(0.6)))
        out[En] = n.enFirst ? text(n.en) + " " + compound : compound + " " + text(n.en);
    else
        out[En] = text(n.en) + " of " + text(p.enOf);
    out[Pl] = text(n.pl) + " " + text(p.pl);
    // With nCamp, "Wolfs" gives "Wolfslager" and "am Hügelgrab" gives "Lager am Hügelgrab". The
    // noun's deFirst flag plays no part here; it governs proper names.
    out[De] = germanIsPrefix(p.de) ? germanCompound(text(p.de), text(n.de))
                                   : text(n.de) + " " + text(p.de);
    out[Cs] = capitalised(text(n.cs)) + " " + text(p.cs);
    out[Fr] = text(n.fr) + " " + text(p.fr);
    return out;
}

// Makes the adjective agree separately in each language, since one noun can differ in gender and
// number between them. "Old" with nStone gives "Old Stone", "Stary Kamień", "Alter Stein", "Starý
// kámen" and, the French word being feminine, "Vieille Pierre".
Five adjectiveWithNoun(const Adjective &a, const Noun &n)
{
    Five out;
    out[En] = text(a.en) + " " + text(n.en);
    out[Pl] = text(a.pl[static_cast<std::size_t>(slavicIndex(n.plG))]) + " " + text(n.pl);
    out[De] = germanAdjective(a.de, n.deG) + " " + text(n.de);
    out[Cs] =
        capitalised(text(a.cs[static_cast<std::size_t>(slavicIndex(n.csG))]) + " " + text(n.cs));
    // The noun is needed before the adjective: when the adjective stands in front, the noun's
    // first letter decides between "Vieux Chêne" and "Vieil Arbre". When the adjective stands
    // behind, no noun follows it, so the vowel form is switched off with false.
    const QString noun = text(n.fr);
    if (a.frBefore)
        out[Fr] = capitalised(frenchAdjective(a, n.frG, startsWithVowel(noun))) + " " + noun;
    else
        out[Fr] = noun + " " + frenchAdjective(a, n.frG, false);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Invented words

namespace {

// The parts a word is drawn from. middleChance is the chance that a middle syllable is asked for;
// wordFrom may still leave it out, so words of three parts can turn up less often than the figure
// says.
struct Syllables
{
    std::vector<const char *> first;
    std::vector<const char *> middle;
    std::vector<const char *> last;
    double middleChance;
};

// One sound per region. Only letters every slot's code page holds: a-z and é á í ó ú ä ö ü.
const std::vector<Syllables> &syllableSets()
{
    // The position in this list is the set number: world regions use 0 to 7, the island's use 8 to
    // 11, and a city names one through the sounds field of its record. Moving a set or changing
    // the length of a syllable list can change the names drawn for the same seed.
    static const std::vector<Syllables> sets = {
        // 0 the western woods: soft and flowing
        {{"Ael", "Syl", "Ith", "Lae", "Eri", "Nim", "Fae", "Ilu", "Myr", "Tha", "Vae", "Eló"},
         {"la", "ri", "ve", "na", "the", "li", "ria"},
         {"wen", "riel", "dor", "lin", "thas", "mir", "nel", "lis", "vain", "ien", "nor"},
         0.45},
        // 1 the northern heights: hard and clipped
        {{"Skar", "Hrok", "Vald", "Grim", "Brak", "Thund", "Kjel", "Ulf", "Storr", "Jarn", "Hald",
          "Dörg", "Hvit"},
         {"ar", "un", "ol", "e", "i"},
         {"heim", "gard", "vik", "holt", "stad", "fell", "mark", "borg", "rik", "ness", "hald"},
         0.3},
        // 2 the fens: low and wet
        {{"Mor", "Slu", "Bog", "Glum", "Wal", "Fen", "Sump", "Dre", "Mud", "Hask", "Lurk", "Quel"},
         {"i", "e", "ow", "an"},
         {"wick", "mire", "fleet", "ham", "lough", "sedge", "by", "wash", "holm", "ditch", "moss"},
         0.25},
        // 3 the sunny south
        {{"Sar", "Mal", "Cor", "Ala", "Ves", "Tor", "Lu", "Qua", "Ar", "Ser", "Val", "Ró"},
         {"ra", "vi", "de", "ti", "lo", "ce", "ma"},
         {"ona", "essa", "ano", "ilo", "ara", "ella", "ento", "lía", "ado", "era"},
         0.5},
        // 4 the vine country
        {{"Bel", "Char", "Ros", "Mar", "Vin", "Lis", "Aur", "Gen", "Sau", "Pel", "Cor", "Mé"},
         {"e", "a", "ou", "i", "ar"},
         {"ette", "ac", "ois", "elle", "ande", "ignac", "ault", "ier", "ée", "on", "ine"},
         0.4},
        // 5 the dry east
        {{"Kha", "Zar", "Dhu", "Rav", "Ish", "Mer", "Tas", "Ul", "Bash", "Hez", "Qai", "Nar"},
         {"a", "i", "ra", "ur", "e"},
         {"an", "ir", "ad", "esh", "um", "abad", "ur", "ith", "ak", "ún"},
         0.45},
        // 6 the heartland: stately and old
        {{"Aur", "Cael", "Luc", "Ver", "Sev", "Tull", "Mav", "Cass", "Oct", "Ser", "Vel", "Dom"},
         {"e", "i", "a", "o", "er"},
         {"ium", "ilis", "ora", "ana", "enum", "icum", "ona", "entia", "ar", "ax"},
         0.55},
        // 7 the green middle: homely
        {{"Wyn", "Bran", "Elm", "Hal", "Tam", "Ash", "Lind", "Thorn", "Wil", "Brock", "Ned", "Ray"},
         {"er", "ing", "a"},
         {"ford", "ley", "wood", "ton", "bury", "stead", "hurst", "combe", "den", "well", "field"},
         0.2},
        // 8 the island's bright half: giddy
        {{"Bliz", "Zim", "Pip", "Quib", "Flur", "Gig", "Wib", "Fizz", "Dib", "Tupp", "Lull"},
         {"ble", "zle", "ly", "pi", "o", "wa"},
         {"boo", "erry", "indle", "dee", "wick", "bop", "ello", "ip", "ette", "ooly", "ump"},
         0.55},
        // 9 the island's dark half: brooding
        {{"Vex", "Morb", "Grisk", "Skur", "Drul", "Nox", "Hagg", "Gorm", "Virk", "Thol", "Wrel"},
         {"a", "o", "u", "ith"},
         {"moth", "oth", "ix", "urk", "olm", "rot", "ask", "wen", "ghast", "grin", "ulch"},
         0.4},
        // 10 the mushroom groves
        {{"Spor", "Myc", "Fung", "Lam", "Gill", "Cep", "Puff", "Mor", "Truff", "Helv", "Stip"},
         {"e", "i", "o", "el", "u"},
         {"ella", "ium", "oid", "ule", "ora", "ina", "ock", "ubé", "ola"},
         0.5},
        // 11 the island's far shore: nothing sounds right
        {{"Xo", "Ny", "Qua", "Zhe", "Yl", "Oo", "Vya", "Ix", "Ulu", "Eo", "Thü"},
         {"ra", "mi", "lo", "zu", "ya", "ö"},
         {"nth", "qua", "zar", "yx", "ula", "eth", "oon", "iq", "üm"},
         0.6},
    };
    return sets;
}

const Syllables &ancientSyllables()
{
    static const Syllables s{
        {"Ael", "Vyl", "Nen", "Sar", "Ily", "Mor", "Ath", "Ny", "Ors", "Vel", "Elú", "Cae"},
        {"a", "e", "i", "ya", "re", "lo"},
        {"inor", "atha", "elle", "orin", "amar", "eth", "ilos", "andil", "ethel", "ion", "uval"},
        0.5};
    return s;
}

// The dark gods end in a consonant that Polish and Czech decline with a plain -a.
const Syllables &darkGodSyllables()
{
    // Each ending here closes with a consonant, and wordFrom trims an ending only at its front, so
    // the rule above survives the trimming and shrineNames can simply append the "a".
    static const Syllables s{
        {"Vhar", "Mol", "Zag", "Kru", "Thar", "Gol", "Ner", "Bal", "Yog", "Xar", "Uth", "Sked"},
        {"a", "u", "o", "e"},
        {"gul", "mor", "dan", "rak", "thul", "vorn", "kad", "zim", "gor", "mal", "dun"},
        0.35};
    return s;
}

bool isVowel(QChar c)
{
    return QStringView(u"aeiouyáéíóúäöü").contains(c.toLower());
}

// Draws a first, a middle and a last part and smooths the seams. The middle is drawn even when it
// will not be used, and the draws keep a fixed order apart from the redraws below; changing that
// order changes the words a given seed produces. The first part is lowered so that letters compare
// in one case at the seams, and the capital returns at the end.
QString wordFrom(const Syllables &s, Rng &rng)
{
    QString w = text(pick(s.first, rng)).toLower();
    const QString middle = text(pick(s.middle, rng));
    QString end = text(pick(s.last, rng));
    // An ending of two letters cannot lose its vowel further down without shrinking to one letter,
    // so after "mé" an ending such as "ac" is drawn again, up to four times. If the last draw
    // clashes too, it is kept whole. Longer endings skip this loop, as they can be trimmed.
    for (int tries = 0; tries < 4 && end.size() <= 2 && isVowel(w.back()) && isVowel(end[0]);
         ++tries)
        end = text(pick(s.last, rng));
    // Two vowels meeting at a seam ("Domaium", "Valdeessa") read as a typing slip: a middle
    // syllable that would cause it is left out, a clashing ending loses its first vowel.
    const bool useMiddle = rng.chance(s.middleChance);
    // "dom", "a" and "ium" would put a beside i, so the middle is dropped and the word is
    // "Domium". With "er" as the middle, the r parts the vowels and the word is "Domerium".
    if (useMiddle && !(isVowel(w.back()) && isVowel(middle[0])) &&
        !(isVowel(middle.back()) && isVowel(end[0])))
        w += middle;
    // w may have grown by the middle syllable since the redraw loop, so the seam is tested afresh.
    // "lu" and "essa" without a middle lose the e and give "Lussa". The length test keeps a
    // two-letter ending whole.
    if (isVowel(w.back()) && isVowel(end[0]) && end.size() > 2)
        end.remove(0, 1);
    // Three equal letters in a row never look like a name.
    if (w.size() >= 2 && w[w.size() - 1] == end[0] && w[w.size() - 2] == end[0])
        end.remove(0, 1);
    return capitalised(w + end);
}

} // namespace

// Turns a set number into a word. The two special sets are tested first, so their values cannot
// fall under the range rules that follow. Numbers from 12 up mean a city, the number less 12,
// whose record names one of the regional sets. The generator is taken by reference and moves on
// with each draw, so a caller's later draws depend on this one.
QString inventedWord(int set, Rng &rng)
{
    if (set == ancientSet)
        return wordFrom(ancientSyllables(), rng);
    if (set == darkGodSet)
        return wordFrom(darkGodSyllables(), rng);
    // Set 14, for example, is city 2, which uses the syllables its record's sounds field points
    // to. The clamp below covers that value as well as a negative set, so the index stays within
    // the twelve lists.
    if (set >= 12)
        set = cityRecord(set - 12).sounds;
    return wordFrom(syllableSets()[static_cast<std::size_t>(std::clamp(set, 0, 11))], rng);
}

// ---------------------------------------------------------------------------------------------
// World and island vocabulary

namespace {

// The fields of an adjective run: English; Polish for masculine, feminine, and neuter or plural;
// the bare German stem that germanAdjective completes; Czech like Polish but in lower case; French
// masculine and feminine; whether French sets it before the noun; and the masculine form before a
// vowel, or null when nothing changes.
const Adjective adjOld{"Old",
                       {"Stary", "Stara", "Stare"},
                       "Alt",
                       {"starý", "stará", "staré"},
                       {"vieux", "vieille"},
                       true,
                       "vieil"};
const Adjective adjBlack{"Black",
                         {"Czarny", "Czarna", "Czarne"},
                         "Schwarz",
                         {"černý", "černá", "černé"},
                         {"noir", "noire"},
                         false,
                         nullptr};
const Adjective adjGrey{
    "Grey", {"Szary", "Szara", "Szare"}, "Grau", {"šedý", "šedá", "šedé"}, {"gris", "grise"}, false,
    nullptr};
const Adjective adjRed{"Red",
                       {"Czerwony", "Czerwona", "Czerwone"},
                       "Rot",
                       {"rudý", "rudá", "rudé"},
                       {"rouge", "rouge"},
                       false,
                       nullptr};
const Adjective adjWhite{"White",
                         {"Biały", "Biała", "Białe"},
                         "Weiß",
                         {"bílý", "bílá", "bílé"},
                         {"blanc", "blanche"},
                         false,
                         nullptr};
// The German entry is the stem as it looks before an ending, "Hoh" and not "Hoch", giving "Hoher
// Fels" with nRock.
const Adjective adjHigh{"High",
                        {"Wysoki", "Wysoka", "Wysokie"},
                        "Hoh",
                        {"vysoký", "vysoká", "vysoké"},
                        {"haut", "haute"},
                        true,
                        nullptr};
const Adjective adjDeep{"Deep",
                        {"Głęboki", "Głęboka", "Głębokie"},
                        "Tief",
                        {"hluboký", "hluboká", "hluboké"},
                        {"profond", "profonde"},
                        false,
                        nullptr};
const Adjective adjSilent{"Silent",
                          {"Cichy", "Cicha", "Ciche"},
                          "Still",
                          {"tichý", "tichá", "tiché"},
                          {"silencieux", "silencieuse"},
                          false,
                          nullptr};
const Adjective adjHidden{"Hidden",
                          {"Ukryty", "Ukryta", "Ukryte"},
                          "Verborgen",
                          {"skrytý", "skrytá", "skryté"},
                          {"caché", "cachée"},
                          false,
                          nullptr};
const Adjective adjLost{"Lost",
                        {"Zaginiony", "Zaginiona", "Zaginione"},
                        "Verloren",
                        {"ztracený", "ztracená", "ztracené"},
                        {"perdu", "perdue"},
                        false,
                        nullptr};
const Adjective adjSunken{"Sunken",
                          {"Zatopiony", "Zatopiona", "Zatopione"},
                          "Versunken",
                          {"potopený", "potopená", "potopené"},
                          {"englouti", "engloutie"},
                          false,
                          nullptr};
const Adjective adjFallen{"Fallen",
                          {"Upadły", "Upadła", "Upadłe"},
                          "Gefallen",
                          {"padlý", "padlá", "padlé"},
                          {"déchu", "déchue"},
                          false,
                          nullptr};
const Adjective adjCold{"Cold",
                        {"Zimny", "Zimna", "Zimne"},
                        "Kalt",
                        {"studený", "studená", "studené"},
                        {"froid", "froide"},
                        false,
                        nullptr};
const Adjective adjGreen{"Green",
                         {"Zielony", "Zielona", "Zielone"},
                         "Grün",
                         {"zelený", "zelená", "zelené"},
                         {"vert", "verte"},
                         false,
                         nullptr};
const Adjective adjLonely{"Lonely",
                          {"Samotny", "Samotna", "Samotne"},
                          "Einsam",
                          {"osamělý", "osamělá", "osamělé"},
                          {"solitaire", "solitaire"},
                          false,
                          nullptr};
const Adjective adjForgotten{"Forgotten",
                             {"Zapomniany", "Zapomniana", "Zapomniane"},
                             "Vergessen",
                             {"zapomenutý", "zapomenutá", "zapomenuté"},
                             {"oublié", "oubliée"},
                             false,
                             nullptr};
const Adjective adjDark{"Dark",
                        {"Mroczny", "Mroczna", "Mroczne"},
                        "Finster",
                        {"temný", "temná", "temné"},
                        {"sombre", "sombre"},
                        false,
                        nullptr};
const Adjective adjMisty{"Misty",
                         {"Mglisty", "Mglista", "Mgliste"},
                         "Neblig",
                         {"mlžný", "mlžná", "mlžné"},
                         {"brumeux", "brumeuse"},
                         false,
                         nullptr};
const Adjective adjWindy{"Windy",
                         {"Wietrzny", "Wietrzna", "Wietrzne"},
                         "Windig",
                         {"větrný", "větrná", "větrné"},
                         {"venteux", "venteuse"},
                         false,
                         nullptr};
const Adjective adjBurnt{"Burnt",
                         {"Spalony", "Spalona", "Spalone"},
                         "Verbrannt",
                         {"spálený", "spálená", "spálené"},
                         {"brûlé", "brûlée"},
                         false,
                         nullptr};
const Adjective adjBroken{"Broken",
                          {"Strzaskany", "Strzaskana", "Strzaskane"},
                          "Zerbrochen",
                          {"rozbitý", "rozbitá", "rozbité"},
                          {"brisé", "brisée"},
                          false,
                          nullptr};

// The island: one half giddy, the other brooding.
const Adjective adjLaughing{"Laughing",
                            {"Roześmiany", "Roześmiana", "Roześmiane"},
                            "Lachend",
                            {"rozesmátý", "rozesmátá", "rozesmáté"},
                            {"rieur", "rieuse"},
                            false,
                            nullptr};
const Adjective adjMerry{"Merry",
                         {"Wesoły", "Wesoła", "Wesołe"},
                         "Fröhlich",
                         {"veselý", "veselá", "veselé"},
                         {"joyeux", "joyeuse"},
                         false,
                         nullptr};
const Adjective adjGlowing{"Glowing",
                           {"Świecący", "Świecąca", "Świecące"},
                           "Leuchtend",
                           {"zářivý", "zářivá", "zářivé"},
                           {"luisant", "luisante"},
                           false,
                           nullptr};
const Adjective adjViolet{"Violet",
                          {"Fioletowy", "Fioletowa", "Fioletowe"},
                          "Violett",
                          {"fialový", "fialová", "fialové"},
                          {"violet", "violette"},
                          false,
                          nullptr};
// The Czech form does not change with gender, but all three places are filled, as slavicIndex
// picks one of them without checking for a gap. The repeated French forms, such as "solitaire"
// above, are there for the same reason.
const Adjective adjDancing{"Dancing",
                           {"Tańczący", "Tańcząca", "Tańczące"},
                           "Tanzend",
                           {"tančící", "tančící", "tančící"},
                           {"dansant", "dansante"},
                           false,
                           nullptr};
const Adjective adjSweet{"Sweet",
                         {"Słodki", "Słodka", "Słodkie"},
                         "Süß",
                         {"sladký", "sladká", "sladké"},
                         {"doux", "douce"},
                         false,
                         nullptr};
const Adjective adjWeeping{"Weeping",
                           {"Płaczący", "Płacząca", "Płaczące"},
                           "Weinend",
                           {"plačící", "plačící", "plačící"},
                           {"pleureur", "pleureuse"},
                           false,
                           nullptr};
const Adjective adjCrooked{"Crooked",
                           {"Krzywy", "Krzywa", "Krzywe"},
                           "Krumm",
                           {"křivý", "křivá", "křivé"},
                           {"tordu", "tordue"},
                           false,
                           nullptr};
const Adjective adjGloomy{"Gloomy",
                          {"Posępny", "Posępna", "Posępne"},
                          "Düster",
                          {"ponurý", "ponurá", "ponuré"},
                          {"morne", "morne"},
                          false,
                          nullptr};
const Adjective adjMad{"Mad",
                       {"Szalony", "Szalona", "Szalone"},
                       "Wahnsinnig",
                       {"šílený", "šílená", "šílené"},
                       {"fou", "folle"},
                       false,
                       nullptr};
const Adjective adjWhispering{"Whispering",
                              {"Szepczący", "Szepcząca", "Szepczące"},
                              "Flüsternd",
                              {"šeptající", "šeptající", "šeptající"},
                              {"murmurant", "murmurante"},
                              false,
                              nullptr};
const Adjective adjSleepless{"Sleepless",
                             {"Bezsenny", "Bezsenna", "Bezsenne"},
                             "Schlaflos",
                             {"bezesný", "bezesná", "bezesné"},
                             {"insomniaque", "insomniaque"},
                             false,
                             nullptr};
const Adjective adjPale{"Pale",           {"Blady", "Blada", "Blade"},
                        "Bleich",         {"bledý", "bledá", "bledé"},
                        {"pâle", "pâle"}, false,
                        nullptr};

using Adjectives = std::vector<const Adjective *>;

// Epithets by the ground a place stands on, in the order of Site up to Wild.
const std::vector<std::vector<Phrase>> &sitePhrases()
{
    // A phrase runs: short English form or null; English after "of", with its own "the" where one
    // is wanted; Polish genitive; German, prefix or trailing words by its first letter; Czech
    // genitive; French with its "de", "du" or "des" built in. The rows are indexed by the Site
    // value, so their order must not change, and each row needs at least one phrase for pick to
    // choose from.
    static const std::vector<std::vector<Phrase>> byType = {
        // Plain
        {{"Goldfield", "the Golden Fields", "Złotych Pól", "Goldfeld", "Zlatých polí",
          "des Champs dorés"},
         {"Larksong", "the Lark", "Skowronka", "Lerchen", "Skřivana", "de l'Alouette"},
         {"Wildhorse", "the Wild Horses", "Dzikich Koni", "Wildpferd", "Divokých koní",
          "des Chevaux sauvages"},
         {"Tallgrass", "the Tall Grass", "Wysokich Traw", "Hochgras", "Vysoké trávy",
          "des Hautes Herbes"},
         {"Ploughman's", "the Ploughman", "Oracza", "Pflug", "Oráče", "du Laboureur"},
         {"Windfield", "the Four Winds", "Czterech Wiatrów", "Vierwind", "Čtyř větrů",
          "des Quatre Vents"}},
        // Forest
        {{"Oakheart", "the Oak Heart", "Dębowego Serca", "Eichenherz", "Dubového srdce",
          "du Cœur-de-Chêne"},
         {"Wolfwood", "the Wolves", "Wilków", "Wolfs", "Vlků", "des Loups"},
         {"Deepwood", "the Deep Wood", "Głębokiego Lasu", "Tiefwald", "Hlubokého lesa",
          "du Bois profond"},
         {"Owlbough", "the Owl", "Sowy", "Eulen", "Sovy", "de la Chouette"},
         {"Mossvale", "the Moss", "Mchów", "Moos", "Mechu", "des Mousses"},
         {"Fernshade", "the Ferns", "Paproci", "Farn", "Kapradí", "des Fougères"},
         {"Stagrun", "the White Stag", "Białego Jelenia", "Weißhirsch", "Bílého jelena",
          "du Cerf blanc"}},
        // Hill
        {{"Heatherhill", "the Heather", "Wrzosów", "Heide", "Vřesu", "de la Bruyère"},
         {"Barrowdown", "the Barrow", "Kurhanu", "am Hügelgrab", "Mohyly", "du Tertre"},
         {"Ramshorn", "the Ram", "Barana", "Widder", "Berana", "du Bélier"},
         {"Shepherd's", "the Shepherd", "Pasterza", "Hirten", "Pastýře", "du Berger"},
         {"Windknoll", "the Windy Knoll", "Wietrznego Wzgórza", "Windbühl", "Větrného pahorku",
          "de la Butte-aux-Vents"}},
        // Mountain
        {{"Highcrag", "the High Crag", "Wysokiej Turni", "Hochfels", "Vysoké skály",
          "du Haut-Rocher"},
         {"Eaglecrest", "the Eagle", "Orła", "Adler", "Orla", "de l'Aigle"},
         {"Snowpeak", "the Snowy Peak", "Śnieżnego Szczytu", "Schneehorn", "Sněžného štítu",
          "du Pic neigeux"},
         {"Frostfang", "the Frost", "Mrozu", "Frost", "Mrazu", "du Givre"},
         {"Thunderpeak", "the Thunder", "Gromu", "Donner", "Hromu", "du Tonnerre"},
         {"Stonefang", "the Stone Fang", "Kamiennego Kła", "Steinzahn", "Kamenného tesáku",
          "du Croc-de-Pierre"}},
        // Pass
        {{nullptr, "the Narrow Pass", "Wąskiej Przełęczy", "am Engpass", "Úzkého průsmyku",
          "du Col étroit"},
         {"Windgap", "the Windy Gap", "Wietrznej Przełęczy", "an der Windscharte", "Větrného sedla",
          "du Col des Vents"},
         {"Coldgate", "the Cold Gate", "Zimnej Bramy", "am Kalten Tor", "Studené brány",
          "de la Porte froide"},
         {"Ravenpass", "the Ravens", "Kruków", "Raben", "Havranů", "des Corbeaux"},
         {"Saddleback", "the Saddle", "Siodła", "am Sattel", "Sedla", "de la Selle"}},
        // River
        {{"Greywater", "the Grey Water", "Szarej Wody", "Grauwasser", "Šedé vody",
          "de l'Eau-Grise"},
         {"Willowbank", "the Willows", "Wierzb", "Weiden", "Vrb", "des Saules"},
         {"Oldford", "the Old Ford", "Starego Brodu", "an der Alten Furt", "Starého brodu",
          "du Vieux Gué"},
         {"Swiftwater", "the Swift Water", "Bystrej Wody", "Wildwasser", "Bystré vody",
          "de l'Eau-Vive"},
         {"Otterbrook", "the Otter", "Wydry", "Otter", "Vydry", "de la Loutre"},
         {"Heronsreach", "the Heron", "Czapli", "Reiher", "Volavky", "du Héron"}},
        // Lake
        {{"Stillwater", "the Still Water", "Cichej Wody", "Stillwasser", "Tiché vody",
          "de l'Eau-Dormante"},
         {"Mirrormere", "the Mirror", "Lustra", "Spiegel", "Zrcadla", "du Miroir"},
         {"Reedmere", "the Reeds", "Trzcin", "Schilf", "Rákosí", "des Roseaux"},
         {"Swanmere", "the Swan", "Łabędzia", "Schwanen", "Labutě", "du Cygne"},
         {"Mistmere", "the Mist", "Mgły", "Nebel", "Mlhy", "de la Brume"}},
        // Coast
        {{"Saltwind", "the Salt Wind", "Słonego Wiatru", "Salzwind", "Slaného větru",
          "du Vent salé"},
         {"Gullcry", "the Gulls", "Mew", "Möwen", "Racků", "des Mouettes"},
         {"Tidewatch", "the Tide", "Przypływu", "Gezeiten", "Přílivu", "de la Marée"},
         {"Wreckshore", "the Wreck", "Wraku", "Wrack", "Vraku", "de l'Épave"},
         {"Seafoam", "the Sea Foam", "Morskiej Piany", "Meerschaum", "Mořské pěny", "de l'Écume"}},
        // Marsh
        {{"Blackmire", "the Black Mire", "Czarnego Bagna", "Schwarzmoor", "Černé bažiny",
          "du Marais noir"},
         {"Toadwater", "the Toads", "Ropuch", "Kröten", "Ropuch", "des Crapauds"},
         {"Wispfen", "the Wisps", "Błędnych Ogników", "Irrlicht", "Bludiček", "des Feux follets"},
         {"Rotreed", "the Rotting Reeds", "Gnijących Trzcin", "Faulschilf", "Hnijícího rákosí",
          "des Roseaux pourris"},
         {"Leechwater", "the Leeches", "Pijawek", "Egel", "Pijavic", "des Sangsues"}},
        // Road
        {{"Wayfarer's", "the Wayfarer", "Wędrowca", "Wanderer", "Poutníka", "du Voyageur"},
         {"Milestone", "the Milestone", "Kamienia Milowego", "Meilenstein", "Milníku",
          "de la Borne"},
         {nullptr, "the Old Road", "Starego Traktu", "an der Alten Straße", "Staré cesty",
          "de la Vieille Route"},
         {"Coachman's", "the Coachman", "Woźnicy", "Kutscher", "Kočího", "du Cocher"}},
        // Crossroads
        {{"Four Roads", "the Four Roads", "Czterech Dróg", "an den Vier Wegen", "Čtyř cest",
          "des Quatre-Chemins"},
         {"Signpost", "the Signpost", "Drogowskazu", "Wegweiser", "Rozcestníku", "du Poteau"},
         {"Gallows", "the Gallows", "Szubienicy", "Galgen", "Šibenice", "du Gibet"},
         {"Crossways", "the Crossing", "Rozstajów", "Kreuzweg", "Rozcestí", "de la Croisée"}},
        // Wild
        {{"Ravenscar", "the Raven", "Kruka", "Raben", "Havrana", "du Corbeau"},
         {"Bone", "the Bones", "Kości", "Knochen", "Kostí", "des Ossements"},
         {"Shadowfall", "the Shadows", "Cieni", "Schatten", "Stínů", "des Ombres"},
         {"Ashfall", "the Ashes", "Popiołów", "Aschen", "Popela", "des Cendres"},
         {"Thornwall", "the Thorns", "Cierni", "Dornen", "Trní", "des Épines"},
         {"Moonrise", "the Moon", "Księżyca", "Mond", "Měsíce", "de la Lune"},
         {"Dusk", "the Dusk", "Zmierzchu", "Dämmer", "Soumraku", "du Crépuscule"},
         {"Ember", "the Embers", "Żaru", "Glut", "Žáru", "des Braises"},
         {"Echo", "the Echo", "Echa", "Echo", "Ozvěny", "de l'Écho"},
         {"Whisper", "Whispers", "Szeptów", "Flüster", "Šepotů", "des Murmures"},
         {"Crow", "the Crows", "Wron", "Krähen", "Vran", "des Corneilles"}},
    };
    return byType;
}

const std::vector<Phrase> &wildPhrases()
{
    // Wild is found as the last row rather than by its Site value, so a row added after it would
    // quietly take its place here and in the fallback of phrasesOf.
    return sitePhrases().back();
}

const std::vector<Phrase> &phrasesOf(Site site)
{
    // The cast turns a negative value into a huge one, so the single comparison below catches
    // values off either end, and those places get the Wild epithets.
    const auto i = static_cast<std::size_t>(site);
    return i < sitePhrases().size() ? sitePhrases()[i] : wildPhrases();
}

// Most epithets come from the ground the place stands on; some from anywhere.
const Phrase &sitePhrase(Site site, Rng &rng)
{
    return rng.chance(0.75) ? pick(phrasesOf(site), rng) : pick(wildPhrases(), rng);
}

// For regions with an even number. Where the first field is null, English has only the "of" form,
// and a German text in lower case follows the noun: nCave gives "Cave of Laughter" and "Höhle des
// Gelächters".
const std::vector<Phrase> maniaPhrases = {
    {"Glowcap", "the Glowcaps", "Świecących Grzybów", "Leuchtpilz", "Svítících hub",
     "des Champignons luisants"},
    {"Rainbow", "the Rainbow", "Tęczy", "Regenbogen", "Duhy", "de l'Arc-en-ciel"},
    {"Jester's", "the Jester", "Błazna", "Narren", "Šaška", "du Bouffon"},
    {"Butterfly", "the Butterflies", "Motyli", "Schmetterlings", "Motýlů", "des Papillons"},
    {nullptr, "Laughter", "Śmiechu", "des Gelächters", "Smíchu", "du Rire"},
    {nullptr, "the Twelve Smiles", "Dwunastu Uśmiechów", "der Zwölf Lächeln", "Dvanácti úsměvů",
     "des Douze Sourires"},
    {nullptr, "the Singing Flowers", "Śpiewających Kwiatów", "der Singenden Blumen",
     "Zpívajících květin", "des Fleurs chantantes"},
    {"Honeycap", "the Honey Caps", "Miodowych Kapeluszy", "Honighut", "Medových klobouků",
     "des Chapeaux de miel"},
};

// For regions with an odd number. nounWithPhrase adds only "of", so the article belongs to the
// second field: "Weeping" has none and can give "Cave of Weeping", while "the Hollow Mind" brings
// its own.
const std::vector<Phrase> gloomPhrases = {
    {"Gloomspore", "the Grey Spores", "Szarych Zarodników", "Grauspor", "Šedých výtrusů",
     "des Spores grises"},
    {"Weeping", "Weeping", "Płaczu", "des Weinens", "Pláče", "des Pleurs"},
    {"Nightmare", "Nightmares", "Koszmarów", "Albtraum", "Nočních můr", "des Cauchemars"},
    {nullptr, "the Crooked Moon", "Krzywego Księżyca", "des Krummen Mondes", "Křivého měsíce",
     "de la Lune tordue"},
    {nullptr, "the Whispering Walls", "Szepczących Murów", "der Flüsternden Mauern",
     "Šeptajících zdí", "des Murs murmurants"},
    {nullptr, "the Hollow Mind", "Pustego Umysłu", "des Leeren Geistes", "Prázdné mysli",
     "de l'Esprit vide"},
    {"Blackcap", "the Blackcaps", "Czarnych Grzybów", "Schwarzpilz", "Černých hub",
     "des Champignons noirs"},
    {nullptr, "the Seven Doubts", "Siedmiu Wątpliwości", "der Sieben Zweifel", "Sedmi pochybností",
     "des Sept Doutes"},
};

const std::vector<Phrase> mushroomPhrases = {
    {"Toadstool", "the Toadstool", "Muchomora", "Fliegenpilz", "Muchomůrky", "de l'Amanite"},
    {"Sporewind", "the Spores", "Zarodników", "Sporen", "Výtrusů", "des Spores"},
    {"Puffball", "the Puffball", "Purchawki", "Bovist", "Pýchavky", "de la Vesse-de-loup"},
    {"Mycelwood", "the Hyphae", "Grzybni", "Myzel", "Podhoubí", "du Mycélium"},
};

// Pointers to the objects above, which live as long as the program, so no adjective is copied.
// adjPale stands in both this list and the next.
const Adjectives maniaAdjectives = {&adjLaughing, &adjMerry, &adjGlowing, &adjViolet,
                                    &adjDancing,  &adjSweet, &adjPale};
const Adjectives gloomAdjectives = {&adjWeeping,    &adjCrooked,   &adjGloomy, &adjMad,
                                    &adjWhispering, &adjSleepless, &adjPale};

// The island's two halves never agree: even regions are giddy, odd ones brood.
const Phrase &islandPhrase(int region, Rng &rng)
{
    // Three in ten island epithets come from the mushroom list whichever half the region belongs
    // to; the other seven follow the half.
    if (rng.chance(0.3))
        return pick(mushroomPhrases, rng);
    return pick(region % 2 == 0 ? maniaPhrases : gloomPhrases, rng);
}

const Adjective &islandAdjective(int region, Rng &rng)
{
    return *pick(region % 2 == 0 ? maniaAdjectives : gloomAdjectives, rng);
}

// Nouns of the categories.
const Noun nRuins{"Ruins", false, "Ruiny", P, "Ruinen", P, true, "ruiny", P, "Ruines", P};
// The fields of a noun run: English and whether it stands before a name; Polish and its gender;
// German, its gender and whether it stands before a name; Czech and its gender; French and its
// gender. With adjSilent this one gives "Silent Halls", "Ciche Komnaty", "Stille Hallen", "Tiché
// síně" and "Salles silencieuses".
const Noun nHalls{"Halls", false, "Komnaty", P, "Hallen", P, true, "síně", P, "Salles", P};
const Noun nVaults{"Vaults", false, "Krypty", P, "Gewölbe", P, true, "klenby", P, "Voûtes", P};

const Noun nStone{"Stone", false, "Kamień", M, "Stein", M, false, "kámen", M, "Pierre", F};
const Noun nRock{"Rock", false, "Skała", F, "Fels", M, false, "skála", F, "Rocher", M};
const Noun nOak{"Oak", false, "Dąb", M, "Eiche", F, false, "dub", M, "Chêne", M};
// Number differs as well as gender: a singular in Polish and Czech, a plural in German and French.
// With adjHigh the row gives "Wysoki Wodospad", "Hohe Fälle", "Vysoký vodopád" and "Hautes
// Chutes".
const Noun nFalls{"Falls", false, "Wodospad", M, "Fälle", P, false, "vodopád", M, "Chutes", P};
const Noun nBridge{"Bridge", false, "Most", M, "Brücke", F, false, "most", M, "Pont", M};
const Noun nStatue{"Statue", false, "Posąg", M, "Statue", F, false, "socha", F, "Statue", F};
const Noun nCairn{"Cairn", false, "Kopiec", M, "Hügel", M, false, "mohyla", F, "Cairn", M};
const Noun nObelisk{"Obelisk", false,     "Obelisk", M,           "Obelisk", M,
                    false,     "obelisk", M,         "Obélisque", M};
const Noun nLighthouse{"Lighthouse", false, "Latarnia", F, "Leuchtturm", M, false,
                       "maják",      M,     "Phare",    M};
const Noun nPeak{"Peak", false, "Szczyt", M, "Gipfel", M, false, "štít", M, "Pic", M};
const Noun nSpring{"Spring", false, "Źródło", N, "Quelle", F, false, "pramen", M, "Source", F};
const Noun nArch{"Arch", false, "Łuk", M, "Bogen", M, false, "oblouk", M, "Arche", F};
const Noun nGallows{"Gallows",  false, "Szubienica", F, "Galgen", M, false,
                    "šibenice", F,     "Gibet",      M};
const Noun nWreck{"Wreck", false, "Wrak", M, "Wrack", N, false, "vrak", M, "Épave", F};
const Noun nThrone{"Throne", false, "Tron", M, "Thron", M, false, "trůn", M, "Trône", M};
const Noun nTree{"Tree", false, "Drzewo", N, "Baum", M, false, "strom", M, "Arbre", M};
const Noun nPillar{"Pillar", false, "Filar", M, "Säule", F, false, "sloup", M, "Pilier", M};
const Noun nWatchtower{"Watchtower", false, "Strażnica",    F, "Warte", F, false,
                       "hláska",     F,     "Tour de guet", F};
const Noun nIsle{"Isle", false, "Wyspa", F, "Insel", F, false, "ostrov", M, "Île", F};
const Noun nBarrow{"Barrow", false, "Kurhan", M, "Hügelgrab", N, false, "mohyla", F, "Tumulus", M};
const Noun nGiantMushroom{"Mushroom", false, "Grzyb",      M, "Pilz", M, false,
                          "hřib",     M,     "Champignon", M};

const Noun nShrine{"Shrine",  false, "Kaplica",    F, "Schrein", M, true,
                   "svatyně", F,     "Sanctuaire", M};
const Noun nAltar{"Altar", false, "Ołtarz", M, "Altar", M, true, "oltář", M, "Autel", M};
const Noun nFane{"Fane", false, "Chram", M, "Heiligtum", N, true, "chrám", M, "Temple", M};

// The one noun in these tables with enFirst set, so it reads "Fort Skarheim", where nKeep gives
// "Skarheim Keep". The flag also makes nounWithPhrase stricter about which short forms it accepts.
const Noun nFort{"Fort", true, "Fort", M, "Festung", F, true, "pevnost", F, "Fort", M};
const Noun nKeep{"Keep", false, "Twierdza", F, "Burg", F, true, "tvrz", F, "Donjon", M};
const Noun nBastion{"Bastion", false, "Bastion", M, "Bastei", F, true, "bašta", F, "Bastion", M};
const Noun nCitadel{"Citadel",  false, "Cytadela",  F, "Zitadelle", F, true,
                    "citadela", F,     "Citadelle", F};

const Noun nCamp{"Camp", false, "Obóz", M, "Lager", N, true, "tábor", M, "Camp", M};
const Noun nHideout{"Hideout", false, "Kryjówka", F, "Versteck", N, true, "úkryt", M, "Repaire", M};

const Noun nFarm{"Farm", false, "Folwark", M, "Hof", M, false, "statek", M, "Ferme", F};
const Noun nMill{"Mill", false, "Młyn", M, "Mühle", F, false, "mlýn", M, "Moulin", M};
const Noun nLodge{"Lodge", false, "Chata", F, "Hütte", F, false, "chata", F, "Cabane", F};

// With deFirst set, an invented name follows as a separate word, "Grube Skarheim", but an ore is
// joined on regardless: oreNames builds "Eisengrube" without looking at the flag.
const Noun nMine{"Mine", false, "Kopalnia", F, "Grube", F, true, "důl", M, "Mine", F};
const Noun nQuarry{"Quarry", false, "Kamieniołom", M, "Steinbruch", M, true,
                   "lom",    M,     "Carrière",    F};
const Noun nPit{"Pit", false, "Szyb", M, "Schacht", M, true, "šachta", F, "Puits", M};

const Noun nCave{"Cave", false, "Jaskinia", F, "Höhle", F, false, "jeskyně", F, "Grotte", F};
const Noun nCavern{"Cavern", false, "Pieczara", F, "Grotte", F, false, "sluj", F, "Caverne", F};
const Noun nHollow{"Hollow", false, "Grota", F, "Höhle", F, false, "jeskyně", F, "Antre", M};
const Noun nDen{"Den", false, "Legowisko", N, "Bau", M, false, "doupě", N, "Tanière", F};
const Noun nGrotto{"Grotto", false, "Grota", F, "Grotte", F, false, "jeskyně", F, "Grotte", F};

const Noun nInn{"Inn", false, "Zajazd", M, "Gasthof", M, true, "hostinec", M, "Auberge", F};
const Noun nWayshrine{"Wayshrine", false, "Ołtarz",   M, "Wegschrein", M, true,
                      "kaplička",  F,     "Oratoire", M};
const Noun nMenhir{"Menhir", false, "Menhir", M, "Menhir", M, true, "menhir", M, "Menhir", M};

using Nouns = std::vector<const Noun *>;

const Nouns &landmarkNouns(Site site)
{
    // One row for each ground, in the same order as sitePhrases, so that a lighthouse stands only
    // on a coast and falls only on a river. The two tables must be changed together. A value past
    // the end falls back to the last row, as in phrasesOf, so noun and epithet stay in step.
    static const std::vector<Nouns> bySite = {
        {&nStone, &nObelisk, &nBarrow, &nStatue, &nPillar, &nTree},
        {&nOak, &nTree, &nStatue, &nStone, &nSpring},
        {&nCairn, &nBarrow, &nStone, &nWatchtower, &nRock},
        {&nPeak, &nRock, &nCairn, &nThrone, &nWatchtower},
        {&nArch, &nCairn, &nStatue, &nWatchtower, &nPillar},
        {&nFalls, &nBridge, &nStone, &nSpring},
        {&nIsle, &nStone, &nSpring, &nStatue},
        {&nLighthouse, &nWreck, &nRock, &nArch},
        {&nTree, &nStone, &nGallows, &nStatue},
        {&nStatue, &nGallows, &nPillar, &nObelisk, &nBridge},
        {&nGallows, &nStatue, &nObelisk, &nStone},
        {&nStone, &nThrone, &nRock, &nStatue, &nTree},
    };
    const auto i = static_cast<std::size_t>(site);
    return i < bySite.size() ? bySite[i] : bySite.back();
}

/** What comes out of a mine, as the mine's name wants it. */
struct Ore
{
    const char *en;
    const char *pl;                 // genitive
    const char *de;                 // compound prefix
    std::array<const char *, 3> cs; // adjective: masculine, feminine, neuter
    const char *fr;                 // complement
};

const std::vector<Ore> metals = {
    {"Iron", "Żelaza", "Eisen", {"železný", "železná", "železné"}, "de fer"},
    {"Copper", "Miedzi", "Kupfer", {"měděný", "měděná", "měděné"}, "de cuivre"},
    {"Silver", "Srebra", "Silber", {"stříbrný", "stříbrná", "stříbrné"}, "d'argent"},
    {"Gold", "Złota", "Gold", {"zlatý", "zlatá", "zlaté"}, "d'or"},
    {"Salt", "Soli", "Salz", {"solný", "solná", "solné"}, "de sel"},
    {"Coal", "Węgla", "Kohlen", {"uhelný", "uhelná", "uhelné"}, "de charbon"},
    {"Tin", "Cyny", "Zinn", {"cínový", "cínová", "cínové"}, "d'étain"},
    {"Lead", "Ołowiu", "Blei", {"olověný", "olověná", "olověné"}, "de plomb"},
    {"Sulphur", "Siarki", "Schwefel", {"sirný", "sirná", "sirné"}, "de soufre"},
};

const std::vector<Ore> stones = {
    {"Marble", "Marmuru", "Marmor", {"mramorový", "mramorová", "mramorové"}, "de marbre"},
    {"Granite", "Granitu", "Granit", {"žulový", "žulová", "žulové"}, "de granit"},
    {"Slate", "Łupku", "Schiefer", {"břidlicový", "břidlicová", "břidlicové"}, "d'ardoise"},
    {"Limestone", "Wapienia", "Kalk", {"vápencový", "vápencová", "vápencové"}, "de calcaire"},
    {"Sandstone", "Piaskowca", "Sandstein", {"pískovcový", "pískovcová", "pískovcové"}, "de grès"},
};

// Builds the five names of a mine from what it yields. Iron with nPit gives "Iron Pit", "Szyb
// Żelaza", "Eisenschacht", "Železná šachta" and "Puits de fer". Only the Czech word has to agree
// with its noun. The German noun is passed separately, because a quarry needs another one here
// than in its table row.
Five oreNames(const Ore &ore, const Noun &n, const char *deNoun)
{
    return {
        text(ore.en) + " " + text(n.en), text(n.pl) + " " + text(ore.pl),
        germanCompound(text(ore.de), text(deNoun)),
        capitalised(text(ore.cs[static_cast<std::size_t>(slavicIndex(n.csG))]) + " " + text(n.cs)),
        text(n.fr) + " " + text(ore.fr)};
}

/** "The Golden Stag": a sign in the forms an inn's name takes. */
struct Sign
{
    // The languages ask for different cases of the sign, so the entries are ready declined and
    // must not be put back in the nominative: "Raben" and "Bären" stand where the plain words
    // would be "Rabe" and "Bär". English and French are undeclined.
    const char *en;
    const char *pl; // instrumental, after "Pod"
    Gender plG;
    const char *de; // dative, after "zum" / "zur"
    Gender deG;
    const char *cs; // genitive, after "U"
    Gender csG;
    const char *fr;
    Gender frG;
    bool alive; // may be jolly, drunken or asleep
};

struct SignColour
{
    const char *en;
    std::array<const char *, 2> pl; // instrumental: masculine and neuter, feminine
    const char *de;                 // after the article, every gender alike
    std::array<const char *, 2> cs; // genitive: masculine and neuter, feminine
    std::array<const char *, 2> fr;
    bool frBefore;
    const char *frBeforeVowel;
};

// The gender is noted for each language apart: the swan is masculine in Polish, German and French
// and feminine in Czech; the barrel is feminine in Polish, neuter in German and masculine in the
// other two.
const std::vector<Sign> signs = {
    {"Goose", "Gęsią", F, "Gans", F, "husy", F, "Oie", F, true},
    {"Stag", "Jeleniem", M, "Hirsch", M, "jelena", M, "Cerf", M, true},
    {"Boar", "Dzikiem", M, "Eber", M, "kance", M, "Sanglier", M, true},
    {"Raven", "Krukiem", M, "Raben", M, "havrana", M, "Corbeau", M, true},
    {"Barrel", "Beczką", F, "Fass", N, "sudu", M, "Tonneau", M, false},
    {"Anchor", "Kotwicą", F, "Anker", M, "kotvy", F, "Ancre", F, false},
    {"Crown", "Koroną", F, "Krone", F, "koruny", F, "Couronne", F, false},
    {"Fox", "Lisem", M, "Fuchs", M, "lišky", F, "Renard", M, true},
    {"Lantern", "Latarnią", F, "Laterne", F, "lucerny", F, "Lanterne", F, false},
    {"Bell", "Dzwonem", M, "Glocke", F, "zvonu", M, "Cloche", F, false},
    {"Rooster", "Kogutem", M, "Hahn", M, "kohouta", M, "Coq", M, true},
    {"Swan", "Łabędziem", M, "Schwan", M, "labutě", F, "Cygne", M, true},
    {"Trout", "Pstrągiem", M, "Forelle", F, "pstruha", M, "Truite", F, true},
    {"Ox", "Wołem", M, "Ochsen", M, "vola", M, "Bœuf", M, true},
    {"Salmon", "Łososiem", M, "Lachs", M, "lososa", M, "Saumon", M, true},
    {"Bear", "Niedźwiedziem", M, "Bären", M, "medvěda", M, "Ours", M, true},
    {"Kettle", "Kotłem", M, "Kessel", M, "kotle", M, "Chaudron", M, false},
    {"Horseshoe", "Podkową", F, "Hufeisen", N, "podkovy", F, "Fer à cheval", M, false},
};

// The order carries meaning: the first nine, "Golden" to "Blue", suit any sign, the rest only a
// living one. A new colour that fits barrels and bells has to go before "Jolly", and
// livelessColours has to grow with it.
const std::vector<SignColour> signColours = {
    {"Golden",
     {"Złotym", "Złotą"},
     "Goldenen",
     {"Zlatého", "Zlaté"},
     {"d'or", "d'or"},
     false,
     nullptr},
    {"Gilded",
     {"Pozłacanym", "Pozłacaną"},
     "Vergoldeten",
     {"Pozlaceného", "Pozlacené"},
     {"doré", "dorée"},
     false,
     nullptr},
    {"Red",
     {"Czerwonym", "Czerwoną"},
     "Roten",
     {"Červeného", "Červené"},
     {"rouge", "rouge"},
     false,
     nullptr},
    {"Black",
     {"Czarnym", "Czarną"},
     "Schwarzen",
     {"Černého", "Černé"},
     {"noir", "noire"},
     false,
     nullptr},
    {"White",
     {"Białym", "Białą"},
     "Weißen",
     {"Bílého", "Bílé"},
     {"blanc", "blanche"},
     false,
     nullptr},
    {"Green",
     {"Zielonym", "Zieloną"},
     "Grünen",
     {"Zeleného", "Zelené"},
     {"vert", "verte"},
     false,
     nullptr},
    {"Silver",
     {"Srebrnym", "Srebrną"},
     "Silbernen",
     {"Stříbrného", "Stříbrné"},
     {"d'argent", "d'argent"},
     false,
     nullptr},
    {"Old",
     {"Starym", "Starą"},
     "Alten",
     {"Starého", "Staré"},
     {"vieux", "vieille"},
     true,
     "vieil"},
    {"Blue",
     {"Błękitnym", "Błękitną"},
     "Blauen",
     {"Modrého", "Modré"},
     {"bleu", "bleue"},
     false,
     nullptr},
    {"Jolly",
     {"Wesołym", "Wesołą"},
     "Lustigen",
     {"Veselého", "Veselé"},
     {"joyeux", "joyeuse"},
     false,
     nullptr},
    {"Drunken",
     {"Pijanym", "Pijaną"},
     "Betrunkenen",
     {"Opilého", "Opilé"},
     {"ivre", "ivre"},
     false,
     nullptr},
    {"Sleeping",
     {"Śpiącym", "Śpiącą"},
     "Schlafenden",
     {"Spícího", "Spící"},
     {"endormi", "endormie"},
     false,
     nullptr},
    {"Lame",
     {"Kulawym", "Kulawą"},
     "Lahmen",
     {"Kulhavého", "Kulhavé"},
     {"boiteux", "boiteuse"},
     false,
     nullptr},
    {"Laughing",
     {"Roześmianym", "Roześmianą"},
     "Lachenden",
     {"Rozesmátého", "Rozesmáté"},
     {"rieur", "rieuse"},
     false,
     nullptr},
};

constexpr int livelessColours = 9;

/** French "à" / "de" with the article the sign asks for: "au", "à la", "à l'", "du"... */
QString frenchWithArticle(bool toward, const QString &phrase, Gender g)
{
    // The vowel test comes before the gender, as elision hides it: "Oie rouge" gives "à l'Oie
    // rouge", though the goose is feminine. It looks at the whole phrase, so with the adjective in
    // front the same goose reads "à la Vieille Oie". Plurals are not handled, and no sign in the
    // table has one in French.
    if (startsWithVowel(phrase))
        return (toward ? "à l'" : "de l'") + phrase;
    if (g == F)
        return (toward ? "à la " : "de la ") + phrase;
    return (toward ? "au " : "du ") + phrase;
}

} // namespace

// Makes a sign in five languages from one noun and one colour; the flag inn chooses between the
// name of an inn and the bare sign. "Old" with "Raven" gives the signs "The Old Raven", "Pod
// Starym Krukiem", "Zum Alten Raben", "U Starého havrana" and "Au Vieux Corbeau"; as an inn the
// last becomes "Auberge du Vieux Corbeau".
Five signName(Rng &rng, bool inn)
{
    const Sign &s = pick(signs, rng);
    // Only the living can be jolly, drunken, asleep, lame or laughing; they come last.
    const int colours = s.alive ? static_cast<int>(signColours.size()) : livelessColours;
    const SignColour &c = signColours[static_cast<std::size_t>(rng.between(0, colours - 1))];
    // Only the feminine needs a form of its own in these cases, so neuter falls in with masculine
    // at index 0.
    const int plI = s.plG == F ? 1 : 0, csI = s.csG == F ? 1 : 0;
    const QString pl = "Pod " + text(c.pl[plI]) + " " + text(s.pl);
    // Starts in lower case, since the inn's name runs on from "Gasthof"; the bare sign is
    // capitalised when it is returned. Neuter nouns take "zum" like masculine ones, so the barrel
    // gives "zum Roten Fass".
    const QString de = QString(s.deG == F ? "zur " : "zum ") + text(c.de) + " " + text(s.de);
    const QString cs = "U " + text(c.cs[csI]) + " " + text(s.cs);
    const int frI = s.frG == F ? 1 : 0;
    const QString noun = text(s.fr);
    QString fr;
    if (c.frBefore) {
        // The vowel form needs three things: a masculine noun, a vowel at its start and an entry
        // in the table. "Old" with "Bear" gives "Vieil Ours", with "Goose" "Vieille Oie".
        const QString adj = (frI == 0 && startsWithVowel(noun) && c.frBeforeVowel)
                                ? text(c.frBeforeVowel)
                                : text(c.fr[frI]);
        fr = capitalised(adj) + " " + noun;
    } else {
        fr = noun + " " + text(c.fr[frI]);
    }
    if (inn) {
        // Drawn only for inns; half of them drop the word "Inn" in English, while the other
        // languages keep their word for the house.
        const bool bare = rng.chance(0.5);
        return {"The " + text(c.en) + " " + text(s.en) + (bare ? "" : " Inn"), "Zajazd " + pl,
                "Gasthof " + de, "Hostinec " + cs,
                "Auberge " + frenchWithArticle(false, fr, s.frG)};
    }
    return {"The " + text(c.en) + " " + text(s.en), pl, capitalised(de), cs,
            capitalised(frenchWithArticle(true, fr, s.frG))};
}

namespace {

Five same(const QString &s)
{
    return {s, s, s, s, s};
}

// Picks one of the nouns given, each with an equal share, so naming one twice doubles its chance.
// The result refers to the caller's noun and not to the local array, which holds only addresses;
// the arguments must therefore be lasting objects, as the table nouns are.
template <typename... T> const Noun &oneOf(Rng &rng, const T &...nouns)
{
    const Noun *all[] = {&nouns...};
    return *all[rng.between(0, static_cast<int>(sizeof...(T)) - 1)];
}

// Callers pass a brace list, which becomes a temporary vector of pointers. The reference returned
// is to the adjective itself, so it stays valid after that list is gone.
const Adjective &oneOfAdj(Rng &rng, const Adjectives &list)
{
    return *pick(list, rng);
}

// Draws the ancient word before the roll, so it is used up even when the name turns out to be
// built from common words. One roll serves all branches, each limit being the sum of the shares so
// far: 40% the bare word, 20% "Ruins of", 15% an adjective and 25% an epithet.
Five ruinNames(const Place &p, Rng &rng)
{
    const QString ancient = inventedWord(ancientSet, rng);
    const double roll = rng.uniform();
    if (roll < 0.4)
        return same(ancient);
    if (roll < 0.6) {
        // Ruins belong to the old name rather than bear it: "Ruins of Athinor".
        return {"Ruins of " + ancient, "Ruiny " + ancient, "Ruinen von " + ancient,
                "Zříceniny " + ancient, "Ruines " + frenchOf(ancient)};
    }
    const Noun &n = oneOf(rng, nRuins, nRuins, nHalls, nVaults);
    if (roll < 0.75)
        return adjectiveWithNoun(oneOfAdj(rng, {&adjSunken, &adjForgotten, &adjSilent, &adjLost,
                                                &adjWhite, &adjHidden, &adjFallen, &adjMisty}),
                                 n);
    return nounWithPhrase(n, sitePhrase(p.site, rng), rng);
}

// Shares: 45% an epithet, 25% an adjective, 30% an invented name. p.site chooses the noun and, off
// the island, the epithet; on the island p.region sets the mood of epithet and adjective instead.
// flavour is used for the invented word only.
Five landmarkNames(const Place &p, int flavour, bool island, Rng &rng)
{
    // The mushroom coin is tossed on the island only, because && stops when island is false; on
    // the world map the first draw is the noun itself.
    const Noun &n = island && rng.chance(0.2) ? nGiantMushroom : *pick(landmarkNouns(p.site), rng);
    const double roll = rng.uniform();
    if (roll < 0.45)
        return nounWithPhrase(n, island ? islandPhrase(p.region, rng) : sitePhrase(p.site, rng),
                              rng);
    if (roll < 0.7)
        return adjectiveWithNoun(
            island ? islandAdjective(p.region, rng)
                   : oneOfAdj(rng, {&adjOld, &adjBlack, &adjGrey, &adjRed, &adjWhite, &adjHigh,
                                    &adjLonely, &adjBroken, &adjGreen, &adjSilent, &adjWindy}),
            n);
    return nounWithProper(n, inventedWord(flavour, rng));
}

// Shares: 40% a god's name, 20% an adjective, 40% an epithet. The noun is drawn after the first
// branch is settled, since nAltar counts twice only where no god is named.
Five shrineNames(const Place &p, Rng &rng)
{
    const double roll = rng.uniform();
    if (roll < 0.4) {
        // A dark god's name: Polish and Czech take it in the genitive.
        const QString god = inventedWord(darkGodSet, rng);
        const Noun &n = oneOf(rng, nShrine, nAltar, nFane);
        // With "Zagrak" and nAltar the names read "Altar of Zagrak" or "Zagrak's Altar", "Ołtarz
        // Zagraka", "Altar des Zagrak", "Oltář Zagraka" and "Autel de Zagrak".
        const QString en = rng.chance(0.5) ? text(n.en) + " of " + god : god + "'s " + text(n.en);
        return {en, text(n.pl) + " " + god + "a", text(n.de) + " des " + god,
                capitalised(text(n.cs)) + " " + god + "a", text(n.fr) + " " + frenchOf(god)};
    }
    const Noun &n = oneOf(rng, nShrine, nAltar, nAltar, nFane);
    if (roll < 0.6)
        return adjectiveWithNoun(oneOfAdj(rng, {&adjBlack, &adjRed, &adjHidden, &adjForgotten,
                                                &adjDark, &adjBurnt, &adjBroken, &adjSilent}),
                                 n);
    // sitePhrase itself turns to the Wild list a quarter of the time, so at least 0.6 + 0.4 x 0.25
    // = 70% of these epithets are wild ones, whatever the ground.
    return nounWithPhrase(n, rng.chance(0.6) ? pick(wildPhrases(), rng) : sitePhrase(p.site, rng),
                          rng);
}

// Shares: 45% an invented name, 35% an epithet, 20% an adjective; nFort counts twice in five. On
// the island flavour sets the sounds and p.region the epithets, and both keep to the same half
// because of how locationNames derives flavour.
Five fortNames(const Place &p, int flavour, bool island, Rng &rng)
{
    const Noun &n = oneOf(rng, nFort, nFort, nKeep, nBastion, nCitadel);
    const double roll = rng.uniform();
    if (roll < 0.45)
        return nounWithProper(n, inventedWord(flavour, rng));
    if (roll < 0.8)
        return nounWithPhrase(n, island ? islandPhrase(p.region, rng) : sitePhrase(p.site, rng),
                              rng);
    return adjectiveWithNoun(
        island ? islandAdjective(p.region, rng)
               : oneOfAdj(rng, {&adjOld, &adjBlack, &adjGrey, &adjRed, &adjHigh, &adjFallen,
                                &adjCold, &adjLonely, &adjBurnt, &adjWhite, &adjForgotten}),
        n);
}

// Possessives such as "Hunters'" carry their apostrophe in the table, as nounWithPhrase adds only
// a space: "Hunters' Camp". Two German entries, "der Verbannten" and "der Fahnenflüchtigen",
// follow the noun instead of joining it.
const std::vector<Phrase> outlaws = {
    {"Outlaw", "the Outlaws", "Banitów", "Räuber", "Psanců", "des Hors-la-loi"},
    {"Smugglers'", "the Smugglers", "Przemytników", "Schmuggler", "Pašeráků", "des Contrebandiers"},
    {"Hunters'", "the Hunters", "Myśliwych", "Jäger", "Lovců", "des Chasseurs"},
    {"Poachers'", "the Poachers", "Kłusowników", "Wilderer", "Pytláků", "des Braconniers"},
    {"Mercenary", "the Mercenaries", "Najemników", "Söldner", "Žoldnéřů", "des Mercenaires"},
    {"Cutthroat", "the Cutthroats", "Rzezimieszków", "Halsabschneider", "Hrdlořezů",
     "des Coupe-jarrets"},
    {"Brigands'", "the Brigands", "Zbójców", "Wegelagerer", "Lupičů", "des Brigands"},
    {"Wolfskin", "the Wolfskins", "Wilczych Skór", "Wolfsfell", "Vlčích kůží", "des Peaux-de-Loup"},
    {"Exiles'", "the Exiles", "Wygnańców", "der Verbannten", "Vyhnanců", "des Exilés"},
    {"Deserters'", "the Deserters", "Dezerterów", "der Fahnenflüchtigen", "Dezertérů",
     "des Déserteurs"},
    {"Black Cloak", "the Black Cloaks", "Czarnych Płaszczy", "Schwarzmantel", "Černých plášťů",
     "des Manteaux noirs"},
    {"Red Hood", "the Red Hoods", "Czerwonych Kapturów", "Rotkappen", "Rudých kápí",
     "des Capuches rouges"},
};

const std::vector<Phrase> islandOutlaws = {
    {"Madcap", "the Madcaps", "Szaleńców", "Narrenkappen", "Šílenců", "des Écervelés"},
    {"Sporeherd", "the Spore Herders", "Pasterzy Zarodników", "Sporenhirten", "Pastevců výtrusů",
     "des Bergers de spores"},
    {"Dreamers'", "the Dreamers", "Śniących", "Träumer", "Snílků", "des Rêveurs"},
};

// Shares: 35% outlaws, 25% the ground or the island's mood, 30% an invented name, 10% an
// adjective. On the island the outlaws split again, so 0.35 x 0.6 = 21% of its camps draw from
// islandOutlaws.
Five campNames(const Place &p, int flavour, bool island, Rng &rng)
{
    const Noun &n = oneOf(rng, nCamp, nCamp, nHideout);
    const double roll = rng.uniform();
    if (roll < 0.35)
        return nounWithPhrase(n, pick(island && rng.chance(0.6) ? islandOutlaws : outlaws, rng),
                              rng);
    if (roll < 0.6)
        return nounWithPhrase(n, island ? islandPhrase(p.region, rng) : sitePhrase(p.site, rng),
                              rng);
    if (roll < 0.9)
        return nounWithProper(n, inventedWord(flavour, rng));
    return adjectiveWithNoun(
        island ? islandAdjective(p.region, rng)
               : oneOfAdj(rng, {&adjHidden, &adjBurnt, &adjGrey, &adjLonely, &adjCold, &adjOld}),
        n);
}

// The invented word is drawn first and is thrown away in the 20% of names that use an epithet. 55%
// are the bare word in all slots; 25% add a noun, so "Wynford" can give "Wynford Farm", "Folwark
// Wynford", "Wynfordhof", "Statek Wynford" and "Ferme de Wynford".
Five settlementNames(const Place &p, int flavour, bool island, Rng &rng)
{
    const QString proper = inventedWord(flavour, rng);
    const double roll = rng.uniform();
    if (roll < 0.55)
        return same(proper);
    const Noun &n = oneOf(rng, nFarm, nFarm, nMill, nLodge);
    if (roll < 0.8)
        return nounWithProper(n, proper);
    return nounWithPhrase(n, island ? islandPhrase(p.region, rng) : sitePhrase(p.site, rng), rng);
}

// Shares: 45% what is dug there, 30% an invented name, 15% an epithet of the ground, 10% an
// adjective. A quarter of the first group, about 11% of all, are quarries named after their stone.
Five mineNames(const Place &p, int flavour, Rng &rng)
{
    const double roll = rng.uniform();
    if (roll < 0.45) {
        // Here the German noun is "Bruch", giving "Marmorbruch"; the table's "Steinbruch" would
        // put a second stone into the word.
        if (rng.chance(0.25))
            return oreNames(pick(stones, rng), nQuarry, "Bruch");
        const Noun &n = oneOf(rng, nMine, nMine, nPit);
        return oreNames(pick(metals, rng), n, n.de);
    }
    const Noun &n = oneOf(rng, nMine, nMine, nPit, nQuarry);
    if (roll < 0.75)
        return nounWithProper(n, inventedWord(flavour, rng));
    if (roll < 0.9)
        return nounWithPhrase(n, sitePhrase(p.site, rng), rng);
    return adjectiveWithNoun(oneOfAdj(rng, {&adjDeep, &adjOld, &adjBlack, &adjSilent, &adjForgotten,
                                            &adjLost, &adjCold}),
                             n);
}

// Shares: 45% an epithet, 20% an adjective, 35% an invented name; nCave counts twice in six. Some
// of these nouns share a word in one language, such as Polish "Grota" for both nHollow and
// nGrotto, so caves that differ in English can read alike elsewhere.
Five caveNames(const Place &p, int flavour, bool island, Rng &rng)
{
    const Noun &n = oneOf(rng, nCave, nCave, nCavern, nHollow, nDen, nGrotto);
    const double roll = rng.uniform();
    if (roll < 0.45)
        return nounWithPhrase(n, island ? islandPhrase(p.region, rng) : sitePhrase(p.site, rng),
                              rng);
    if (roll < 0.65)
        return adjectiveWithNoun(
            island ? islandAdjective(p.region, rng)
                   : oneOfAdj(rng, {&adjDeep, &adjDark, &adjBlack, &adjSilent, &adjHidden,
                                    &adjMisty, &adjCold, &adjForgotten}),
            n);
    return nounWithProper(n, inventedWord(flavour, rng));
}

// Half of the inns take a sign, the others an epithet. The latter are put together here rather
// than by nounWithPhrase, because English wraps the epithet and Czech adds "U": "The Greywater
// Inn", "Zajazd Szarej Wody", "Grauwasserschenke", "Hostinec U Šedé vody", "Auberge de
// l'Eau-Grise".
Five innNames(const Place &p, Rng &rng)
{
    if (rng.chance(0.5))
        return signName(rng, true);
    const Phrase &ph = sitePhrase(p.site, rng);
    Five out;
    // A null ph.en skips the coin and forces the "of" form, so a phrase without its first field
    // needs the second. Otherwise seven in ten take the short form.
    if (ph.en && !rng.chance(0.3))
        out[En] = "The " + text(ph.en) + " Inn";
    else
        out[En] = "Inn of " + text(ph.enOf);
    out[Pl] = "Zajazd " + text(ph.pl);
    out[De] =
        germanIsPrefix(ph.de) ? germanCompound(text(ph.de), "Schenke") : "Gasthaus " + text(ph.de);
    out[Cs] = "Hostinec U " + text(ph.cs);
    out[Fr] = "Auberge " + text(ph.fr);
    return out;
}

} // namespace

// Devotions of wayshrines and of the temples of the city plans.
const std::vector<Phrase> sacred = {
    {nullptr, "the Dawn", "Świtu", "der Morgenröte", "Úsvitu", "de l'Aube"},
    {nullptr, "the Evening Star", "Gwiazdy Wieczornej", "des Abendsterns", "Večernice",
     "de l'Étoile du soir"},
    {nullptr, "the Seven Flames", "Siedmiu Płomieni", "der Sieben Flammen", "Sedmi plamenů",
     "des Sept Flammes"},
    {nullptr, "the Quiet Moon", "Cichego Księżyca", "des Stillen Mondes", "Tichého měsíce",
     "de la Lune paisible"},
    {nullptr, "the Harvest", "Żniw", "der Ernte", "Žní", "des Moissons"},
    {nullptr, "the Open Hand", "Otwartej Dłoni", "der Offenen Hand", "Otevřené dlaně",
     "de la Main ouverte"},
    {nullptr, "the Wanderer", "Wędrowca", "des Wanderers", "Poutníka", "du Voyageur"},
    {nullptr, "the Healer", "Uzdrowiciela", "des Heilers", "Léčitele", "du Guérisseur"},
    {nullptr, "the Eternal Flame", "Wiecznego Płomienia", "der Ewigen Flamme", "Věčného plamene",
     "de la Flamme éternelle"},
    {nullptr, "the Tides", "Pływów", "der Gezeiten", "Přílivů", "des Marées"},
    {nullptr, "the Silver Bell", "Srebrnego Dzwonu", "der Silbernen Glocke", "Stříbrného zvonu",
     "de la Cloche d'argent"},
    {nullptr, "the First Light", "Pierwszego Światła", "des Ersten Lichts", "Prvního světla",
     "de la Première Lumière"},
    {nullptr, "the Patient Stone", "Cierpliwego Kamienia", "des Geduldigen Steins",
     "Trpělivého kamene", "de la Pierre patiente"},
    {nullptr, "the Green Bough", "Zielonej Gałęzi", "des Grünen Zweiges", "Zelené větve",
     "du Rameau vert"},
    {nullptr, "the Mercies", "Miłosierdzia", "der Gnade", "Milosrdenství", "de la Miséricorde"},
    {nullptr, "the Twin Suns", "Bliźniaczych Słońc", "der Zwillingssonnen", "Dvou sluncí",
     "des Soleils jumeaux"},
    {nullptr, "the Watchful Eye", "Czujnego Oka", "des Wachsamen Auges", "Bdělého oka",
     "de l'Œil vigilant"},
    {nullptr, "the Nine Mercies", "Dziewięciu Łask", "der Neun Gnaden", "Devíti milostí",
     "des Neuf Grâces"},
    {nullptr, "the Silent Choir", "Milczącego Chóru", "des Schweigenden Chores", "Mlčícího sboru",
     "du Chœur silencieux"},
    {nullptr, "the Lamp-Bearer", "Niosącego Lampę", "des Lampenträgers", "Nositele lampy",
     "du Porte-Lampe"},
    {nullptr, "the Morning Dew", "Porannej Rosy", "des Morgentaus", "Ranní rosy",
     "de la Rosée du matin"},
    {nullptr, "the Ferryman", "Przewoźnika", "des Fährmanns", "Převozníka", "du Passeur"},
    {nullptr, "the Kind Hearth", "Dobrego Ogniska", "des Gütigen Herdes", "Dobrého krbu",
     "du Foyer bienveillant"},
    {nullptr, "the Shepherd", "Pasterza", "des Hirten", "Pastýře", "du Berger"},
};

namespace {

// 45% take an invented name, 55% a devotion from sacred. The devotions have no short English form
// and their German starts in lower case, so they read like "Wayshrine of the Dawn" and "Wegschrein
// der Morgenröte".
Five wayshrineNames(int flavour, Rng &rng)
{
    if (rng.chance(0.45))
        return nounWithProper(nWayshrine, inventedWord(flavour, rng));
    return nounWithPhrase(nWayshrine, pick(sacred, rng), rng);
}

// Each entry needs its first field, since doomstoneNames takes away the second and nounWithPhrase
// would have nothing left for English.
const std::vector<Phrase> omens = {
    {"Wolf", "the Wolf", "Wilka", "Wolfs", "Vlka", "du Loup"},
    {"Serpent", "the Serpent", "Węża", "Schlangen", "Hada", "du Serpent"},
    {"Thief's", "the Thief", "Złodzieja", "Diebes", "Zloděje", "du Voleur"},
    {"Warrior's", "the Warrior", "Wojownika", "Krieger", "Válečníka", "du Guerrier"},
    {"Sage's", "the Sage", "Mędrca", "Weisen", "Mudrce", "du Sage"},
    {"Steed", "the Steed", "Rumaka", "Ross", "Oře", "du Destrier"},
    {"Crown", "the Crown", "Korony", "Kronen", "Koruny", "de la Couronne"},
    {"Lantern", "the Lantern", "Latarni", "Laternen", "Lucerny", "de la Lanterne"},
    {"Tower", "the Tower", "Wieży", "Turm", "Věže", "de la Tour"},
    {"Maiden's", "the Maiden", "Panny", "Jungfern", "Panny", "de la Jeune Fille"},
    {"Owl", "the Owl", "Sowy", "Eulen", "Sovy", "de la Chouette"},
    {"Ship", "the Ship", "Statku", "Schiffs", "Lodi", "du Navire"},
    {"Hound", "the Hound", "Ogara", "Hunde", "Ohaře", "du Limier"},
    {"Lord's", "the Lord", "Władcy", "Herren", "Pána", "du Seigneur"},
    {"Lady's", "the Lady", "Damy", "Damen", "Dámy", "de la Dame"},
    {"Shadow", "the Shadow", "Cienia", "Schatten", "Stínu", "de l'Ombre"},
    {"Stag", "the Stag", "Jelenia", "Hirsch", "Jelena", "du Cerf"},
    {"Lover's", "the Lover", "Kochanka", "des Liebenden", "Milence", "de l'Amant"},
    {"Spider", "the Spider", "Pająka", "Spinnen", "Pavouka", "de l'Araignée"},
    {"Comet", "the Comet", "Komety", "Kometen", "Komety", "de la Comète"},
    {"Dragon", "the Dragon", "Smoka", "Drachen", "Draka", "du Dragon"},
    {"Hawk", "the Hawk", "Jastrzębia", "Falken", "Jestřába", "du Faucon"},
    {"Bear", "the Bear", "Niedźwiedzia", "Bären", "Medvěda", "de l'Ours"},
    {"Key", "the Key", "Klucza", "Schlüssel", "Klíče", "de la Clé"},
    {"Mirror", "the Mirror", "Lustra", "Spiegel", "Zrcadla", "du Miroir"},
    {"Sword", "the Sword", "Miecza", "Schwert", "Meče", "de l'Épée"},
    {"Hammer", "the Hammer", "Młota", "Hammer", "Kladiva", "du Marteau"},
    {"Twins'", "the Twins", "Bliźniąt", "Zwillings", "Dvojčat", "des Jumeaux"},
    {"Fool's", "the Fool", "Głupca", "Narren", "Blázna", "du Fou"},
    {"Crone's", "the Crone", "Staruchy", "Hexen", "Stařeny", "de la Vieille"},
};

Five doomstoneNames(Rng &rng)
{
    // Always the short form, so "Wolf Stone" never stands beside "Stone of the Wolf".
    Phrase omen = pick(omens, rng);
    // omen is a local copy, so clearing the field leaves the shared table as it is. With enOf
    // null, nounWithPhrase takes the short form without tossing a coin.
    omen.enOf = nullptr;
    // Both nouns follow the short form in English, so possessives such as "Thief's" fit too. Eight
    // in ten are stones: "Wolf Stone", "Kamień Wilka", "Wolfsstein", "Kámen Vlka", "Pierre du
    // Loup".
    return nounWithPhrase(rng.chance(0.8) ? nStone : nMenhir, omen, rng);
}

Five imperialCity()
{
    return fixed(
        {"Imperial City", "Cesarskie Miasto", "Kaiserstadt", "Imperial City", "Cité impériale"});
}

} // namespace
} // namespace names

// Gives the same word whenever it is called with the same two arguments. Flavours 0 to 11 are the
// syllable sets and 12 to 23 the cities; others are clamped. The hash takes the flavour before the
// clamp, so 23 and 24 share their syllables but not their seed.
QString properName(int flavour, std::uint64_t seed)
{
    Rng rng(hash64(0x50524f50ull, static_cast<std::uint64_t>(flavour), seed));
    return names::inventedWord(std::clamp(flavour, 0, 23), rng);
}

// The index is the place's position in the table being filled, and the attempt goes up when a name
// is already taken on its map. A place inserted early therefore shifts the seeds of those after it
// and can rename them.
std::uint64_t nameSeed(std::uint64_t index, std::uint64_t attempt)
{
    return hash64(0x4e414d45, index, attempt);
}

// Names one place in the five slots. A fixed name wins over everything, and asking again with
// another seed does not change it; then a city map takes its own path, and only after that are
// region and kind looked at. The branches below share the one generator made here.
std::array<QString, 5> locationNames(const Place &place, int map, int cityIndex, std::uint64_t seed)
{
    using namespace names;
    // The kind code goes into the seed, so a place whose kind changes gets a different stream and
    // not just another noun.
    Rng rng(hash64(seed, place.rodzaj, 0x4c4f43ull));
    if (!place.fixedName.isEmpty()) {
        if (place.fixedName == QLatin1String("Imperial City"))
            return imperialCity();
        return same(place.fixedName);
    }
    if (map == CityView)
        return cityPlaceNames(place, cityIndex, rng);
    const bool island = map == IslandView;
    // World regions map straight to sets 0 to 7. Island region 5 gives 8 + 5 % 4 = 9; as 8 and 4
    // are even, the set stays odd or even with the region, so the sounds agree with the half that
    // islandPhrase and islandAdjective choose. Both rules stay below 12, where the city numbers
    // begin.
    const int flavour = island ? 8 + place.region % 4 : std::clamp(place.region, 0, 7);
    // A code that matches no kind is treated as a city, which has no case below and so ends in the
    // default branch instead of failing.
    switch (kindOfCode(place.rodzaj).value_or(Kind::City)) {
    case Kind::Ruin:
        return ruinNames(place, rng);
    case Kind::Landmark:
        return landmarkNames(place, flavour, island, rng);
    case Kind::Shrine:
        return shrineNames(place, rng);
    case Kind::Fort:
        return fortNames(place, flavour, island, rng);
    case Kind::Camp:
        return campNames(place, flavour, island, rng);
    case Kind::Settlement:
        return settlementNames(place, flavour, island, rng);
    case Kind::Mine:
        return mineNames(place, flavour, rng);
    case Kind::Cave:
        return caveNames(place, flavour, island, rng);
    case Kind::Inn:
        return innNames(place, rng);
    case Kind::Wayshrine:
        return wayshrineNames(flavour, rng);
    case Kind::Doomstone:
        return doomstoneNames(rng);
    default: // cities, the user's own and anything new: a name of the region
        return same(inventedWord(flavour, rng));
    }
}

} // namespace atlas
