// Names on the city plans: gates, squares, temples, shops of the townsfolk and their houses.
#include "names_grammar.h"

#include <algorithm>

namespace atlas::names {
namespace {

// Given names end so that Polish and Czech decline them without a change of stem: men in a
// plain consonant (+a), women in -a after n, d, t, l, s or m.
const std::vector<const char *> menNames = {
    "Oswin",   "Merel",  "Tobran", "Aldwin",  "Brannor", "Ulmar",  "Jorund",  "Keldan",
    "Lorwin",  "Wendel", "Hollin", "Idrin",   "Nevan",   "Orrin",  "Quillan", "Edmar",
    "Berrin",  "Hamund", "Radvar", "Stellan", "Tarvin",  "Corwen", "Galdor",  "Pellam",
    "Dunstan", "Ferrol", "Haldor", "Ivor",    "Mattan",  "Rudmar"};
// Each entry must end in -a, because womanGenitivePl, czechPossessive and makePerson cut off the
// last character without looking at it. "Ingrid" would lose its d and become "Ingriy" in Polish. A
// name in -ka or -ga does not fit either: Polish wants -ki and -gi there, but the code tests for l
// alone and would write "Branky".
const std::vector<const char *> womenNames = {
    "Ilsa",  "Marna",   "Elda",   "Brinna",  "Tessa", "Gilda",  "Hesta",
    "Jorna", "Kelda",   "Linna",  "Mirela",  "Nessa", "Perla",  "Rowanna",
    "Talla", "Welma",   "Ardena", "Corinna", "Fenna", "Sabeta", "Odalla",
    "Brisa", "Helvina", "Amma",   "Dorla",   "Elsa",  "Greta",  "Idna"};
// A surname has to end in a consonant, since the endings are glued on with no change of stem: -a
// for the Polish and Czech genitive, -ova, -ovo or -ův for the Czech possessive, -ów for a Polish
// family. "Tarr" gives "Tarra", "Tarrova" and "Tarrów", while a surname ending in a vowel would
// put two vowels side by side.
const std::vector<const char *> surnames = {
    "Tarr",    "Marn",   "Vell",     "Brask",  "Quell",  "Ambrel", "Fenwold", "Corran",
    "Gorvin",  "Hallam", "Istrel",   "Jorrin", "Lamond", "Norrit", "Pennar",  "Rell",
    "Sorrin",  "Umber",  "Wendholt", "Dabrin", "Ostrum", "Kettel", "Brodar",  "Halmer",
    "Trennol", "Varden", "Mirrin",   "Galt",   "Hobran", "Pellin", "Thornel", "Adlar"};

// Genitive for a Polish phrase such as "Dom Mireli". The final -a is dropped first, and the last
// letter of what remains decides the ending: "Mirela" leaves "Mirel" and gives "Mireli", "Marna"
// leaves "Marn" and gives "Marny".
QString womanGenitivePl(const QString &name)
{
    // -la takes -li in Polish, every other -a here takes -y.
    QString stem = name.left(name.size() - 1);
    // The test has to look at the stem and not at the name, because the name itself ends in a and
    // would never match l.
    return stem + (stem.endsWith('l') ? "i" : "y");
}

} // namespace

// Two genders meet here. The owner's sex, held in female, chooses the table, while g is the gender
// of the thing owned and chooses the ending within it. Merel with a feminine noun gives
// "Merelova", as in "Merelova pekárna"; Elsa with a neuter noun gives "Elsino", as in "Elsino
// knihkupectví".
QString Person::czechPossessive(Gender g) const
{
    // Both tables are indexed directly by the value of Gender, so their order, masculine,
    // feminine, neuter, plural, has to match the numeric order of that enum. There is no range
    // check: a fifth gender would read past the end unless both tables grew with it.
    static const char *men[] = {"ův", "ova", "ovo", "ovy"};
    static const char *women[] = {"in", "ina", "ino", "iny"};
    // A woman's name gives up its -a before the ending, "Elsa" to "Els" to "Elsina". A man's name
    // keeps all its letters.
    if (female)
        return given.left(given.size() - 1) + women[g];
    return given + men[g];
}

// Works out the declined forms once, at the time the names are drawn, so that shopName and
// houseName can join strings without knowing any declension. The draws run in the order sex, given
// name, surname; moving or adding one changes which people come out of the same generator state,
// and every draw that follows.
Person makePerson(Rng &rng)
{
    Person p;
    p.female = rng.chance(0.45);
    // Just one side of the conditional is evaluated, so a person costs a single given-name pick
    // whatever the sex. The sex has to be settled before this line, as it selects the list.
    p.given = text(p.female ? pick(womenNames, rng) : pick(menNames, rng));
    p.surname = text(pick(surnames, rng));
    // A man's genitive is the name plus -a, "Oswin" to "Oswina". A woman's goes through
    // womanGenitivePl because the Polish ending depends on the stem.
    p.givenPl = p.female ? womanGenitivePl(p.given) : p.given + "a";
    // Czech takes -y after l as well, so the Polish helper can't be reused here: "Perla" is
    // "Perli" in Polish but "Perly" in Czech.
    p.givenCs = p.female ? p.given.left(p.given.size() - 1) + "y" : p.given + "a";
    // One field serves both languages, as both put -a on a masculine surname. It is filled for
    // women too: the family branch of shopName reads it without asking for the sex, whereas
    // houseName passes over it when the owner is a woman.
    p.surnamePlCs = p.surname + "a";
    return p;
}

namespace {

/** A shop: "Bakery" / "Piekarnia" / "Bäckerei" / "pekárna" / "Boulangerie". en follows the
 *  owner's possessive ("Merel's Bakery"). */
struct Shop
{
    const char *en;
    // Stands first and capitalised, with the owner's genitive after it: "Piekarnia Merela".
    const char *pl;
    const char *de;
    // Followed by the undeclined name, so no gender is needed for German: "Bäckerei Merel".
    const char *cs;
    // Gender of the Czech noun in cs, not of the owner. It picks the ending of the possessive in
    // front of that noun, so the two must be changed together: feminine "kovárna" needs "Tarrova",
    // masculine "pivovar" needs "Tarrův".
    Gender csG;
    // Holds the bare noun with no "de" after it; shopName puts a space and the result of frenchOf
    // behind it.
    const char *fr;
};

// The Czech nouns are in lower case because the possessive comes before them and carries the
// capital. The gender sits between the Czech and the French text, so a new row has to keep that
// place. The pick is made over the whole list, so a row added here needs no other change.
const std::vector<Shop> shops = {
    {"Bakery", "Piekarnia", "Bäckerei", "pekárna", F, "Boulangerie"},
    {"Smithy", "Kuźnia", "Schmiede", "kovárna", F, "Forge"},
    {"Apothecary", "Apteka", "Apotheke", "lékárna", F, "Apothicairerie"},
    {"Books", "Księgarnia", "Buchhandlung", "knihkupectví", N, "Librairie"},
    {"Pottery", "Garncarnia", "Töpferei", "hrnčírna", F, "Poterie"},
    {"Armoury", "Zbrojownia", "Waffenladen", "zbrojnice", F, "Armurerie"},
    {"Jewels", "Pracownia Złotnicza", "Goldschmiede", "zlatnictví", N, "Orfèvrerie"},
    {"Cobblery", "Pracownia Szewska", "Schusterei", "ševcovna", F, "Cordonnerie"},
    {"Herbs", "Zielarnia", "Kräuterladen", "bylinkářství", N, "Herboristerie"},
    {"Cooperage", "Bednarnia", "Böttcherei", "bednárna", F, "Tonnellerie"},
    {"Brewery", "Browar", "Brauerei", "pivovar", M, "Brasserie"},
    {"Tailoring", "Pracownia Krawiecka", "Schneiderei", "krejčovství", N, "Atelier de couture"},
    {"Sundries", "Sklep", "Gemischtwarenladen", "smíšené zboží", N, "Épicerie"},
    {"Fish Stall", "Sklep Rybny", "Fischhandlung", "rybárna", F, "Poissonnerie"},
    {"Candles", "Świecarnia", "Kerzenzieherei", "svíčkárna", F, "Chandellerie"},
    {"Maps", "Pracownia Kartografa", "Kartenladen", "mapárna", F, "Cartographie"},
};

// Draws the shop, then a complete person, then whether the name is the family's or the owner's.
// Since the person is drawn before that choice, both branches have every form ready and use up the
// same draws. The strings go into Five in the order English, Polish, German, Czech, French.
Five shopName(Rng &rng)
{
    const Shop &s = pick(shops, rng);
    const Person who = makePerson(rng);
    // The family form builds its own Czech possessive, because czechPossessive works from the
    // given name and the owner's sex. Here the surname takes the masculine endings even when a
    // woman was drawn, and a noun that is neither feminine nor neuter falls through to -ův.
    if (rng.chance(0.35)) {
        // Named after the family rather than the owner.
        const QString cs = who.surname + (s.csG == F ? "ova" : s.csG == N ? "ovo" : "ův");
        // With Tarr and the smithy this reads "Tarr's Smithy", "Kuźnia Tarra", "Schmiede Tarr" and
        // "Tarrova kovárna".
        return {who.surname + "'s " + text(s.en), text(s.pl) + " " + who.surnamePlCs,
                text(s.de) + " " + who.surname, cs + " " + text(s.cs),
                text(s.fr) + " " + frenchOf(who.surname)};
    }
    // Elsa with the bookshop gives "Elsa's Books", "Księgarnia Elsy", "Buchhandlung Elsa" and
    // "Elsino knihkupectví". The Shop fields go through text() before the +, since a raw pointer
    // and a literal such as " " can't be added in C++.
    return {who.given + "'s " + text(s.en), text(s.pl) + " " + who.givenPl,
            text(s.de) + " " + who.given, who.czechPossessive(s.csG) + " " + text(s.cs),
            text(s.fr) + " " + frenchOf(who.given)};
}

// A quarter of the houses are called after the family alone, the rest after one person with given
// name and surname. As in shopName, the person is drawn first, so both kinds take the same draws.
Five houseName(Rng &rng)
{
    const Person who = makePerson(rng);
    if (rng.chance(0.25)) {
        // The owner's sex plays no part, as the name means the whole family. The Polish -ów and
        // the French "des" are plurals for that reason, and the Czech ending is fixed at -ovo
        // because "sídlo" is neuter. Tarr gives "Tarr Manor", "Dwór Tarrów", "Haus Tarr", "Tarrovo
        // sídlo" and "Manoir des Tarr".
        return {who.surname + " Manor", "Dwór " + who.surname + "ów", "Haus " + who.surname,
                who.surname + "ovo sídlo", "Manoir des " + who.surname};
    }
    // The undeclined form serves English, German and French. Polish and Czech can't use it,
    // because given name and surname are declined separately there.
    const QString full = who.given + " " + who.surname;
    // Polish and Czech leave a woman's consonant-final surname as it is.
    const QString surnameGen = who.female ? who.surname : who.surnamePlCs;
    // The man Merel Tarr gives "Dom Merela Tarra", "Haus des Merel Tarr" and "Dům Merela Tarra".
    // The woman Elsa Tarr gives "Dom Elsy Tarr", "Haus der Elsa Tarr" and "Dům Elsy Tarr": in
    // German the article alone shows the sex.
    return {"House of " + full, "Dom " + who.givenPl + " " + surnameGen,
            QString(who.female ? "Haus der " : "Haus des ") + full,
            "Dům " + who.givenCs + " " + surnameGen, "Maison " + frenchOf(full)};
}

// Each noun but the English one is followed by its own gender, because the genders don't agree
// between languages: a gate is feminine in Polish, Czech and French but neuter in German. The
// initialisers are positional, and the two flags are easy to swap: one follows the English word,
// the other the German gender.
const Noun nGate{"Gate", false, "Brama", F, "Tor", N, false, "brána", F, "Porte", F};
const Noun nCastle{"Castle", true, "Zamek", M, "Schloss", N, true, "hrad", M, "Château", M};
const Noun nTower{"Tower", false, "Wieża", F, "Turm", M, false, "věž", F, "Tour", F};
const Noun nSquare{"Square", false, "Plac", M, "Platz", M, false, "náměstí", N, "Place", F};
const Noun nMarket{"Market", false, "Targ", M, "Markt", M, false, "trh", M, "Marché", M};
const Noun nGarden{"Garden", false, "Ogród", M, "Garten", M, false, "zahrada", F, "Jardin", M};
const Noun nQuay{"Quay", false, "Nabrzeże", N, "Kai", M, false, "nábřeží", N, "Quai", M};
// This noun and the three after it are combined with an entry of sacred through nounWithPhrase,
// where the nouns above take an invented word through nounWithProper. Temples have no list of
// ready names, so every temple name comes from these four.
const Noun nTemple{"Temple", false, "Świątynia", F, "Tempel", M, true, "chrám", M, "Temple", M};
const Noun nChapel{"Chapel", false, "Kaplica", F, "Kapelle", F, true, "kaple", F, "Chapelle", F};
const Noun nCathedral{"Cathedral", false, "Katedra",    F, "Kathedrale", F, true,
                      "katedrála", F,     "Cathédrale", F};
const Noun nSanctuary{"Sanctuary", false, "Sanktuarium", N, "Heiligtum", N, true,
                      "svatyně",   F,     "Sanctuaire",  M};

// Ready names, written out in all five languages in the order English, Polish, German, Czech,
// French. They are stored whole because no simple joining would give them: Polish has "Brama
// Północna" but "Stara Brama", and German mostly makes one compound, "Nordtor", yet writes "Altes
// Tor". Nothing declines or checks them later, so a row must be right as it stands.
const std::vector<Fixed> gates = {
    {"North Gate", "Brama Północna", "Nordtor", "Severní brána", "Porte du Nord"},
    {"South Gate", "Brama Południowa", "Südtor", "Jižní brána", "Porte du Sud"},
    {"East Gate", "Brama Wschodnia", "Osttor", "Východní brána", "Porte de l'Est"},
    {"West Gate", "Brama Zachodnia", "Westtor", "Západní brána", "Porte de l'Ouest"},
    {"River Gate", "Brama Rzeczna", "Flusstor", "Říční brána", "Porte de la Rivière"},
    {"Harbour Gate", "Brama Portowa", "Hafentor", "Přístavní brána", "Porte du Port"},
    {"Old Gate", "Stara Brama", "Altes Tor", "Stará brána", "Vieille Porte"},
    {"Lion Gate", "Lwia Brama", "Löwentor", "Lví brána", "Porte des Lions"},
    {"Merchants' Gate", "Brama Kupiecka", "Kaufmannstor", "Kupecká brána", "Porte des Marchands"},
    {"Iron Gate", "Żelazna Brama", "Eisentor", "Železná brána", "Porte de Fer"},
    {"Moon Gate", "Brama Księżycowa", "Mondtor", "Měsíční brána", "Porte de la Lune"},
    {"Crown Gate", "Brama Koronna", "Kronentor", "Korunní brána", "Porte de la Couronne"},
    {"Pilgrims' Gate", "Brama Pielgrzymów", "Pilgertor", "Poutnická brána", "Porte des Pèlerins"},
    {"Hay Gate", "Brama Sienna", "Heutor", "Senná brána", "Porte du Foin"},
};

// Czech changes its word order with the kind of name: an adjective goes before the noun, "Staré
// náměstí", a genitive after it, "Náměstí Hrdinů". A new row has to choose between the two by
// hand.
const std::vector<Fixed> squares = {
    {"Fountain Square", "Plac Fontanny", "Brunnenplatz", "Kašnové náměstí", "Place de la Fontaine"},
    {"Temple Square", "Plac Świątynny", "Tempelplatz", "Chrámové náměstí", "Place du Temple"},
    {"Bell Square", "Plac Dzwonów", "Glockenplatz", "Náměstí Zvonů", "Place des Cloches"},
    {"Old Square", "Stary Plac", "Alter Platz", "Staré náměstí", "Vieille Place"},
    {"Heroes' Square", "Plac Bohaterów", "Heldenplatz", "Náměstí Hrdinů", "Place des Héros"},
    {"Lantern Square", "Plac Latarni", "Laternenplatz", "Náměstí Luceren", "Place des Lanternes"},
    {"Founders' Square", "Plac Założycieli", "Gründerplatz", "Náměstí Zakladatelů",
     "Place des Fondateurs"},
    {"Pigeon Square", "Plac Gołębi", "Taubenplatz", "Holubí náměstí", "Place des Pigeons"},
    {"Sundial Square", "Plac Zegara Słonecznego", "Sonnenuhrplatz", "Náměstí Slunečních hodin",
     "Place du Cadran solaire"},
    {"Victory Square", "Plac Zwycięstwa", "Siegesplatz", "Náměstí Vítězství",
     "Place de la Victoire"},
    {"Guild Square", "Plac Cechowy", "Zunftplatz", "Cechovní náměstí", "Place des Guildes"},
    {"High Square", "Plac Górny", "Oberer Platz", "Horní náměstí", "Place Haute"},
    {"Low Square", "Plac Dolny", "Unterer Platz", "Dolní náměstí", "Place Basse"},
    {"Herald's Square", "Plac Herolda", "Heroldsplatz", "Náměstí Heroldů", "Place du Héraut"},
};

// The noun may differ from the one in nMarket. Polish has "Rynek" for some rows where the Noun
// says "Targ", and the "Market Square" row is a square in German, Czech and French.
const std::vector<Fixed> markets = {
    {"Fish Market", "Targ Rybny", "Fischmarkt", "Rybí trh", "Marché aux Poissons"},
    {"Grain Market", "Targ Zbożowy", "Kornmarkt", "Obilní trh", "Marché aux Grains"},
    {"Cloth Market", "Targ Sukienny", "Tuchmarkt", "Soukenný trh", "Marché aux Draps"},
    {"Horse Market", "Koński Targ", "Rossmarkt", "Koňský trh", "Marché aux Chevaux"},
    {"Spice Market", "Targ Korzenny", "Gewürzmarkt", "Kořenný trh", "Marché aux Épices"},
    {"Lower Market", "Dolny Rynek", "Untermarkt", "Dolní trh", "Marché d'en Bas"},
    {"Upper Market", "Górny Rynek", "Obermarkt", "Horní trh", "Marché d'en Haut"},
    {"Night Market", "Nocny Targ", "Nachtmarkt", "Noční trh", "Marché de Nuit"},
    {"Salt Market", "Targ Solny", "Salzmarkt", "Solný trh", "Marché au Sel"},
    {"Market Square", "Rynek", "Marktplatz", "Tržní náměstí", "Place du Marché"},
    {"Flower Market", "Targ Kwiatowy", "Blumenmarkt", "Květinový trh", "Marché aux Fleurs"},
    {"Cattle Market", "Targ Bydlęcy", "Viehmarkt", "Dobytčí trh", "Marché aux Bestiaux"},
    {"Flea Market", "Pchli Targ", "Flohmarkt", "Bleší trh", "Marché aux Puces"},
    {"Wine Market", "Targ Winny", "Weinmarkt", "Vinný trh", "Marché aux Vins"},
};

// Takes in parts of a castle, such as the throne room and the courtyard, beside whole buildings,
// so a name from here need not stand for an entire castle.
const std::vector<Fixed> castles = {
    {"Count's Palace", "Pałac Hrabiego", "Grafenpalast", "Hraběcí palác", "Palais du Comte"},
    {"Countess's Palace", "Pałac Hrabiny", "Palast der Gräfin", "Palác hraběnky",
     "Palais de la Comtesse"},
    {"High Keep", "Górny Zamek", "Hochburg", "Horní hrad", "Haut Donjon"},
    {"Old Castle", "Stary Zamek", "Altes Schloss", "Starý hrad", "Vieux Château"},
    {"Governor's Residence", "Rezydencja Namiestnika", "Residenz des Statthalters",
     "Sídlo místodržitele", "Résidence du Gouverneur"},
    {"Citadel", "Cytadela", "Zitadelle", "Citadela", "Citadelle"},
    {"Castle Courtyard", "Dziedziniec Zamkowy", "Burghof", "Hradní nádvoří", "Cour du Château"},
    {"Knights' Hall", "Sala Rycerska", "Rittersaal", "Rytířský sál", "Salle des Chevaliers"},
    {"Throne Room", "Sala Tronowa", "Thronsaal", "Trůnní sál", "Salle du Trône"},
};

const std::vector<Fixed> towers = {
    {"Bell Tower", "Dzwonnica", "Glockenturm", "Zvonice", "Clocher"},
    {"Watchtower", "Strażnica", "Wachturm", "Strážní věž", "Tour de guet"},
    {"Astronomer's Tower", "Wieża Astronoma", "Sternwarte", "Hvězdárna", "Tour de l'Astronome"},
    {"Old Tower", "Stara Wieża", "Alter Turm", "Stará věž", "Vieille Tour"},
    {"Tower of the Winds", "Wieża Wiatrów", "Turm der Winde", "Věž větrů", "Tour des Vents"},
    {"Lantern Tower", "Wieża Latarni", "Laternenturm", "Věž s lucernou", "Tour de la Lanterne"},
    {"Crooked Tower", "Krzywa Wieża", "Schiefer Turm", "Šikmá věž", "Tour penchée"},
    {"Raven Tower", "Krucza Wieża", "Rabenturm", "Havraní věž", "Tour aux Corbeaux"},
    {"White Tower", "Biała Wieża", "Weißer Turm", "Bílá věž", "Tour blanche"},
    {"Clock Tower", "Wieża Zegarowa", "Uhrturm", "Hodinová věž", "Tour de l'Horloge"},
    {"Powder Tower", "Baszta Prochowa", "Pulverturm", "Prašná věž", "Tour des Poudres"},
    {"Wizard's Tower", "Wieża Czarodzieja", "Zaubererturm", "Čarodějova věž", "Tour du Sorcier"},
    {"Signal Tower", "Wieża Sygnałowa", "Signalturm", "Signální věž", "Tour des Signaux"},
};

// Guild sites have no invented alternative, so this list sets how many different guild names there
// can be.
const std::vector<Fixed> guilds = {
    {"Weavers' Guild", "Gildia Tkaczy", "Weberzunft", "Cech tkalců", "Guilde des Tisserands"},
    {"Smiths' Guild", "Gildia Kowali", "Schmiedezunft", "Cech kovářů", "Guilde des Forgerons"},
    {"Merchants' Guild", "Gildia Kupców", "Kaufmannsgilde", "Cech kupců", "Guilde des Marchands"},
    {"Fishers' Guild", "Gildia Rybaków", "Fischerzunft", "Cech rybářů", "Guilde des Pêcheurs"},
    {"Masons' Guild", "Gildia Kamieniarzy", "Steinmetzzunft", "Cech kameníků", "Guilde des Maçons"},
    {"Glassblowers' Guild", "Gildia Szklarzy", "Glasbläserzunft", "Cech sklářů",
     "Guilde des Verriers"},
    {"Scribes' Guild", "Gildia Pisarzy", "Schreiberzunft", "Cech písařů", "Guilde des Scribes"},
    {"Tanners' Guild", "Gildia Garbarzy", "Gerberzunft", "Cech koželuhů", "Guilde des Tanneurs"},
    {"Carpenters' Guild", "Gildia Cieśli", "Zimmererzunft", "Cech tesařů",
     "Guilde des Charpentiers"},
    {"Brewers' Guild", "Gildia Piwowarów", "Brauerzunft", "Cech sládků", "Guilde des Brasseurs"},
    {"Bakers' Guild", "Gildia Piekarzy", "Bäckerzunft", "Cech pekařů", "Guilde des Boulangers"},
    {"Dyers' Guild", "Gildia Farbiarzy", "Färberzunft", "Cech barvířů", "Guilde des Teinturiers"},
    {"Goldsmiths' Guild", "Gildia Złotników", "Goldschmiedezunft", "Cech zlatníků",
     "Guilde des Orfèvres"},
    {"Cartographers' Guild", "Gildia Kartografów", "Kartografengilde", "Cech kartografů",
     "Guilde des Cartographes"},
    {"Apothecaries' Guild", "Gildia Aptekarzy", "Apothekergilde", "Cech lékárníků",
     "Guilde des Apothicaires"},
};

// Whole sign names with the preposition and the case it governs already in them: "Pod" with the
// instrumental, "Zum", "Zur" or "Zu den" with the dative, "U" with the genitive. Nothing may be
// put in front of them again.
const std::vector<Fixed> oddTaverns = {
    {"The Leaky Bucket", "Pod Dziurawym Wiadrem", "Zum Löchrigen Eimer", "U Děravého vědra",
     "Au Seau percé"},
    {"The Last Drop", "Pod Ostatnią Kroplą", "Zum Letzten Tropfen", "U Poslední kapky",
     "À la Dernière Goutte"},
    {"The Wandering Minstrel", "Pod Wędrownym Grajkiem", "Zum Fahrenden Spielmann",
     "U Potulného muzikanta", "Au Ménestrel errant"},
    {"The Crooked Chimney", "Pod Krzywym Kominem", "Zum Krummen Schornstein", "U Křivého komína",
     "À la Cheminée tordue"},
    {"The Three Candles", "Pod Trzema Świecami", "Zu den Drei Kerzen", "U Tří svíček",
     "Aux Trois Chandelles"},
    {"The Sleepy Cat", "Pod Sennym Kotem", "Zur Schläfrigen Katze", "U Ospalé kočky",
     "Au Chat somnolent"},
    {"The Seven Keys", "Pod Siedmioma Kluczami", "Zu den Sieben Schlüsseln", "U Sedmi klíčů",
     "Aux Sept Clés"},
};

const std::vector<Fixed> quays = {
    {"Fishers' Wharf", "Nabrzeże Rybackie", "Fischerkai", "Rybářské nábřeží", "Quai des Pêcheurs"},
    {"Salt Quay", "Nabrzeże Solne", "Salzkai", "Solné nábřeží", "Quai du Sel"},
    {"Old Docks", "Stare Doki", "Alter Hafen", "Staré doky", "Vieux Docks"},
    {"Ferry Landing", "Przystań Promowa", "Fähranleger", "Přívoz", "Embarcadère du Bac"},
    {"Timber Wharf", "Nabrzeże Drzewne", "Holzkai", "Dřevařské nábřeží", "Quai au Bois"},
    {"Lantern Pier", "Molo Latarni", "Laternensteg", "Molo U Lucerny", "Jetée de la Lanterne"},
    {"Customs Quay", "Nabrzeże Celne", "Zollkai", "Celní nábřeží", "Quai de la Douane"},
    {"Long Pier", "Długie Molo", "Langer Steg", "Dlouhé molo", "Longue Jetée"},
    {"Boatmen's Landing", "Przystań Flisaków", "Schifferlände", "Přístaviště převozníků",
     "Débarcadère des Bateliers"},
    {"Grain Wharf", "Nabrzeże Zbożowe", "Kornkai", "Obilní nábřeží", "Quai aux Grains"},
    {"Shipwrights' Yard", "Stocznia", "Werft", "Loděnice", "Chantier naval"},
    {"Smugglers' Steps", "Schody Przemytników", "Schmugglertreppe", "Pašerácké schody",
     "Escalier des Contrebandiers"},
};

const std::vector<Fixed> gardens = {
    {"Rose Garden", "Ogród Różany", "Rosengarten", "Růžová zahrada", "Roseraie"},
    {"Garden of Whispers", "Ogród Szeptów", "Garten des Flüsterns", "Zahrada šepotů",
     "Jardin des Murmures"},
    {"Herb Garden", "Ogród Ziołowy", "Kräutergarten", "Bylinková zahrada", "Jardin des Simples"},
    {"Orchard", "Sad", "Obstgarten", "Ovocný sad", "Verger"},
    {"Willow Park", "Park Wierzbowy", "Weidenpark", "Vrbový park", "Parc des Saules"},
    {"Garden of the Seven Fountains", "Ogród Siedmiu Fontann", "Garten der Sieben Brunnen",
     "Zahrada Sedmi fontán", "Jardin des Sept Fontaines"},
    {"Moonflower Garden", "Ogród Księżycowych Kwiatów", "Mondblumengarten",
     "Zahrada Měsíčních květů", "Jardin des Fleurs de lune"},
    {"Count's Garden", "Ogród Hrabiowski", "Grafengarten", "Hraběcí zahrada", "Jardin du Comte"},
    {"Lovers' Walk", "Aleja Zakochanych", "Pfad der Liebenden", "Alej milenců",
     "Allée des Amoureux"},
    {"Cherry Orchard", "Wiśniowy Sad", "Kirschgarten", "Třešňový sad", "Cerisaie"},
    {"Lantern Garden", "Ogród Latarni", "Laternengarten", "Zahrada luceren",
     "Jardin des Lanternes"},
    {"Statue Garden", "Ogród Posągów", "Statuengarten", "Zahrada soch", "Jardin des Statues"},
};

// "Armoury" is also a row in shops, but there it is a place that sells weapons, "Waffenladen" and
// "Armurerie", and here a military store, "Zeughaus" and "Arsenal". The English word alone
// therefore doesn't settle the translation.
const std::vector<Fixed> barracks = {
    {"City Watch Barracks", "Koszary Straży Miejskiej", "Kaserne der Stadtwache",
     "Kasárny městské stráže", "Caserne du Guet"},
    {"Guardhouse", "Wartownia", "Wachhaus", "Strážnice", "Corps de garde"},
    {"Old Barracks", "Stare Koszary", "Alte Kaserne", "Staré kasárny", "Vieille Caserne"},
    {"Armoury", "Zbrojownia", "Zeughaus", "Zbrojnice", "Arsenal"},
    {"North Barracks", "Koszary Północne", "Nordkaserne", "Severní kasárny", "Caserne du Nord"},
    {"South Barracks", "Koszary Południowe", "Südkaserne", "Jižní kasárny", "Caserne du Sud"},
    {"Training Yard", "Plac Ćwiczeń", "Exerzierplatz", "Cvičiště", "Cour d'exercice"},
    {"Gate Guardhouse", "Wartownia Bramna", "Torwache", "Strážnice u brány", "Poste de la Porte"},
    {"Archers' Quarters", "Kwatery Łuczników", "Bogenschützenquartier", "Ubikace lučištníků",
     "Quartier des Archers"},
    {"Cavalry Stables", "Stajnie Kawalerii", "Reiterstall", "Jezdecké stáje",
     "Écuries de la Cavalerie"},
};

const std::vector<Fixed> cells = {
    {"Dungeon", "Lochy", "Verlies", "Žalář", "Cachot"},
    {"Lower Cells", "Dolne Cele", "Untere Zellen", "Dolní cely", "Cellules inférieures"},
    {"Debtors' Prison", "Więzienie dla Dłużników", "Schuldturm", "Dlužnické vězení",
     "Prison des Débiteurs"},
    {"Black Cells", "Czarne Cele", "Schwarze Zellen", "Černé cely", "Cellules noires"},
    {"Oubliette", "Loch Zapomnienia", "Angstloch", "Hladomorna", "Oubliette"},
    {"Gaol", "Areszt", "Kerker", "Vězení", "Geôle"},
    {"Interrogation Room", "Sala Przesłuchań", "Verhörraum", "Vyslýchací místnost",
     "Salle d'interrogatoire"},
    {"Condemned Cells", "Cele Skazańców", "Todeszellen", "Cely odsouzenců",
     "Cellules des condamnés"},
    {"Warden's Office", "Kancelaria Naczelnika", "Amtsstube des Kerkermeisters",
     "Kancelář žalářníka", "Bureau du Geôlier"},
    {"East Block", "Blok Wschodni", "Ostflügel", "Východní křídlo", "Bloc Est"},
    {"West Block", "Blok Zachodni", "Westflügel", "Západní křídlo", "Bloc Ouest"},
    {"Deep Cells", "Głębokie Cele", "Tiefe Zellen", "Hluboké cely", "Cellules profondes"},
    {"Prison Yard", "Dziedziniec Więzienny", "Gefängnishof", "Vězeňský dvůr", "Cour de la Prison"},
};

const std::vector<Fixed> halls = {
    {"Hall of the Council", "Sala Rady", "Ratssaal", "Síň rady", "Salle du Conseil"},
    {"Town Hall", "Ratusz", "Rathaus", "Radnice", "Hôtel de Ville"},
    {"Hall of Records", "Archiwum", "Archiv", "Archiv", "Salle des Archives"},
    {"Guildhall", "Dom Cechowy", "Zunfthaus", "Cechovní dům", "Maison des Guildes"},
    {"Hall of Justice", "Pałac Sprawiedliwości", "Justizpalast", "Justiční palác",
     "Palais de Justice"},
    {"Great Library", "Wielka Biblioteka", "Große Bibliothek", "Velká knihovna",
     "Grande Bibliothèque"},
    {"Lecture Hall", "Aula", "Hörsaal", "Posluchárna", "Amphithéâtre"},
    {"Hall of Lanterns", "Sala Latarni", "Laternensaal", "Síň luceren", "Salle des Lanternes"},
    {"Banquet Hall", "Sala Biesiadna", "Festsaal", "Hodovní síň", "Salle des Banquets"},
    {"Exchange", "Giełda", "Börse", "Burza", "Bourse"},
    {"Assembly Hall", "Sala Zgromadzeń", "Versammlungshalle", "Zasedací síň",
     "Salle des Assemblées"},
    {"Mint", "Mennica", "Münze", "Mincovna", "Hôtel des Monnaies"},
    {"Customs House", "Urząd Celny", "Zollhaus", "Celnice", "Bureau des Douanes"},
};

} // namespace

// Chooses the source of a name by the kind of site: a ready list, a Noun with an invented word, or
// a name built around a person. Where both a list and an invented word are possible, the chance is
// drawn first and just the chosen side draws further, so the number of draws depends on the site
// and the outcome. No record is kept of names handed out, so a caller can't count on them being
// distinct.
Five cityPlaceNames(const Place &place, int cityIndex, Rng &rng)
{
    // Cities use the flavours 12 to 23, one for each index from 0 to 11, so that all invented
    // words on one plan share a flavour. The clamp keeps other indices in that range: -1 gives 12,
    // 5 gives 17, and 11 and 40 both give 23.
    const int flavour = 12 + std::clamp(cityIndex, 0, 11);
    switch (place.site) {
    case Site::Gate:
        if (rng.chance(0.2))
            return nounWithProper(nGate, inventedWord(flavour, rng));
        return fixed(pick(gates, rng));
    case Site::Square:
        if (rng.chance(0.25))
            return nounWithProper(nSquare, inventedWord(flavour, rng));
        return fixed(pick(squares, rng));
    case Site::Market:
        if (rng.chance(0.15))
            return nounWithProper(nMarket, inventedWord(flavour, rng));
        return fixed(pick(markets, rng));
    // The braces are needed because kinds is initialised inside the case; without them the jumps
    // to the later labels would cross its initialisation, which C++ rejects.
    case Site::Temple: {
        // nTemple is listed twice to give it double weight: with an even draw, two in five are
        // temples and one in five each a chapel, a cathedral or a sanctuary. The bounds 0 and 4
        // are the first and last index, so a change in the length of the table must change them
        // too.
        const Noun *kinds[] = {&nTemple, &nTemple, &nChapel, &nCathedral, &nSanctuary};
        return nounWithPhrase(*kinds[rng.between(0, 4)], pick(sacred, rng), rng);
    }
    case Site::Castle:
        // The largest share of invented names among the sites, 0.3, goes with one of the shorter
        // lists.
        if (rng.chance(0.3))
            return nounWithProper(nCastle, inventedWord(flavour, rng));
        return fixed(pick(castles, rng));
    case Site::Tower:
        if (rng.chance(0.2))
            return nounWithProper(nTower, inventedWord(flavour, rng));
        return fixed(pick(towers, rng));
    case Site::Guild:
        return fixed(pick(guilds, rng));
    case Site::Tavern:
        // The odd signs are the exception, about one tavern in five; the others get their name
        // from signName.
        if (rng.chance(0.2))
            return fixed(pick(oddTaverns, rng));
        return signName(rng, false);
    // Shops and houses ignore flavour, so their names are drawn from the same people in every
    // city.
    case Site::Shop:
        return shopName(rng);
    case Site::House:
        return houseName(rng);
    case Site::Quay:
        if (rng.chance(0.2))
            return nounWithProper(nQuay, inventedWord(flavour, rng));
        return fixed(pick(quays, rng));
    case Site::Garden:
        if (rng.chance(0.2))
            return nounWithProper(nGarden, inventedWord(flavour, rng));
        return fixed(pick(gardens, rng));
    case Site::Barracks:
        return fixed(pick(barracks, rng));
    case Site::Cells:
        return fixed(pick(cells, rng));
    case Site::Hall:
        return fixed(pick(halls, rng));
    // Because of this label a compiler won't warn when a new Site value has no case of its own; it
    // will quietly be named as a house. It also makes every path through the switch return a
    // value.
    default: // a world site on a city plan: a house of the town is the safest guess
        return houseName(rng);
    }
}

} // namespace atlas::names
