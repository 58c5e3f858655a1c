/*
 * Checks the picture code of the grafika namespace by running it beside Qt's own readers on the
 * same bytes. Sample files come from HALVENNA_DATA_DIR, while odd or broken icons are written into
 * one temporary folder that lives as long as the test object. Table-driven tests get their rows
 * from the function of the same name ending in _data, which Qt Test runs first. JPEG decoding is
 * tried without a destination, for the size alone, and then into a buffer for the pixels. The map
 * test depends on its order of calls, since its pictures share memory.
 */
#include "obrazy.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

QString plikDanych(const QString &nazwa)
{
    return QStringLiteral(HALVENNA_DATA_DIR "/") + nazwa;
}

// Ends the whole run through qFatal when a file cannot be opened, so a missing sample is not
// mistaken for an empty picture.
QByteArray wczytaj(const QString &sciezka)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(sciezka));
    return plik.readAll();
}

// With a null dest only the size is asked for. Otherwise dest needs width x height x 4 bytes,
// which the caller reserves beforehand.
QSize dekodujBajty(const QByteArray &bajty, unsigned char *dest)
{
    return grafika::dekoduj(reinterpret_cast<const unsigned char *>(bajty.constData()),
                            std::size_t(bajty.size()), dest);
}

// The largest difference of one colour channel between two pictures of the same size.
int najwiekszaRoznica(const QImage &a, const QImage &b)
{
    int wynik = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reading lines as QRgb needs 32 bits a pixel, so both pictures have to be in Format_RGB32
        // when they come here.
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            wynik = std::max({wynik, std::abs(qRed(pa[x]) - qRed(pb[x])),
                              std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                              std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
        }
    }
    return wynik;
}

} // namespace

class ObrazyTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir katalog;

private slots:
    void decodesLikeQtsReader_data()
    {
        QTest::addColumn<QString>("plik");
        QTest::addColumn<QSize>("rozmiar");
        QTest::newRow("baseline") << "shiver.jpg" << QSize(1683, 1363);
        QTest::newRow("progressive") << "icity.jpg" << QSize(2160, 2167);
    }

    void decodesLikeQtsReader()
    {
        QFETCH(QString, plik);
        QFETCH(QSize, rozmiar);
        const QString sciezka = plikDanych("pictures/" + plik);
        const QByteArray bajty = wczytaj(sciezka);
        QCOMPARE(dekodujBajty(bajty, nullptr), rozmiar);

        // A guard past the end catches rows written with the wrong stride.
        const std::size_t potrzeba = std::size_t(rozmiar.width()) * rozmiar.height() * 4;
        std::vector<unsigned char> piksele(potrzeba + 64, 0xab);
        QCOMPARE(dekodujBajty(bajty, piksele.data()), rozmiar);
        QVERIFY(std::all_of(piksele.begin() + potrzeba, piksele.end(),
                            [](unsigned char b) { return b == 0xab; }));

        // The image borrows the vector's memory without copying it, so piksele has to outlive
        // nasz. Rows follow each other with no padding, 1683 x 4 = 6732 bytes each for shiver.jpg.
        const QImage nasz(piksele.data(), rozmiar.width(), rozmiar.height(), QImage::Format_RGB32);
        for (std::size_t i = 3; i < potrzeba; i += 4) // Qt draws RGB32 assuming an opaque X byte
            QCOMPARE(piksele[i], 0xff);
        const QImage wzor = QImage(sciezka).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(wzor.size(), rozmiar);
        // Two differing pixels show that the reference holds a real picture; a flat one could
        // agree with a decoder that fills the buffer with a single colour.
        QVERIFY(wzor.pixel(0, 0) != wzor.pixel(rozmiar.width() / 2, rozmiar.height() / 2));
        // Two JPEG decoders may round differently, so a difference of up to 2 levels in a channel
        // passes.
        QCOMPARE_LE(najwiekszaRoznica(nasz, wzor), 2);
    }

    void rejectsBrokenBytes_data()
    {
        QTest::addColumn<QByteArray>("bajty");
        QTest::addColumn<bool>("rozmiarCzytelny");
        const QByteArray jpeg = wczytaj(plikDanych("pictures/shiver.jpg"));
        QByteArray smieci(4096, Qt::Uninitialized);
        // A fixed formula gives the same bytes on each run: 13 for i = 0, then (7919 + 13) & 255 =
        // 252 for i = 1.
        for (int i = 0; i < smieci.size(); ++i)
            smieci[i] = char((i * 7919 + 13) & 0xff);
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("garbage") << smieci << false;
        QTest::newRow("only the start marker") << jpeg.left(2) << false;
        QTest::newRow("cut in the headers") << jpeg.left(200) << false;
        // Half the file still holds the headers, so the size can be read although the picture
        // cannot be finished.
        QTest::newRow("cut in the picture") << jpeg.left(jpeg.size() / 2) << true;
        QTest::newRow("a bitmap") << wczytaj(plikDanych("pictures/minisi.bmp")) << false;
    }

    void rejectsBrokenBytes()
    {
        QFETCH(QByteArray, bajty);
        QFETCH(bool, rozmiarCzytelny);
        QCOMPARE(!dekodujBajty(bajty, nullptr).isEmpty(), rozmiarCzytelny);
        // Room for the whole of shiver.jpg, the source of the cut rows, because a decoder may
        // write some lines before it meets the break.
        std::vector<unsigned char> piksele(std::size_t(1683) * 1363 * 4);
        QVERIFY(dekodujBajty(bajty, piksele.data()).isEmpty());
    }

    void readsAnIcon()
    {
        QString blad;
        const QImage obraz = grafika::ikona(plikDanych("icons/ikona-camp-v.bmp"), &blad);
        QCOMPARE(obraz.size(), QSize(26, 26));
        QCOMPARE(obraz.format(), QImage::Format_RGB32);
        QVERIFY(blad.isEmpty());
        // Our own 24-bit reader must agree with Qt's, pixel for pixel.
        QCOMPARE(
            obraz,
            QImage(plikDanych("icons/ikona-camp-v.bmp")).convertToFormat(QImage::Format_RGB32));
    }

    void readsOtherKindsOfBitmap_data()
    {
        QTest::addColumn<QByteArray>("bajty");
        QTest::addColumn<QImage>("wzor");
        QImage wzor(5, 3, QImage::Format_RGB32); // an odd width: rows carry padding
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                wzor.setPixel(x, y, qRgb(40 * x, 80 * y, 200 - 30 * x));
        QByteArray bajty;
        QBuffer bufor(&bajty);
        bufor.open(QIODevice::WriteOnly);
        wzor.save(&bufor, "BMP");
        QTest::newRow("24 bits, bottom-up") << bajty << wzor;

        // The same rows stored top-down, as a negative height says.
        QByteArray odGory = bajty;
        // Each row of 5 x 3 = 15 bytes is padded to a multiple of 4: (15 + 3) & ~3 = 16.
        const int krok = (5 * 3 + 3) & ~3;
        const int poczatek = 54;
        // Row 0 of the new file comes from row 2 of the old, row 1 from row 1 and row 2 from row
        // 0; equal lengths keep the file size as it was.
        for (int y = 0; y < 3; ++y)
            odGory.replace(poczatek + y * krok, krok, bajty.mid(poczatek + (2 - y) * krok, krok));
        const qint32 minusTrzy = -3;
        odGory.replace(22, 4, QByteArray(reinterpret_cast<const char *>(&minusTrzy), 4));
        QTest::newRow("24 bits, top-down") << odGory << wzor;

        QImage paleta = wzor.convertToFormat(QImage::Format_Indexed8);
        QByteArray bajtyPalety;
        QBuffer buforPalety(&bajtyPalety);
        buforPalety.open(QIODevice::WriteOnly);
        paleta.save(&buforPalety, "BMP");
        QVERIFY(bajtyPalety.at(28) != 24); // a kind left to Qt's reader
        // The expected picture is made from the palette version, since reducing the colours may
        // already have changed some of them.
        QTest::newRow("palette") << bajtyPalety << paleta.convertToFormat(QImage::Format_RGB32);
    }

    void readsOtherKindsOfBitmap()
    {
        QFETCH(QByteArray, bajty);
        QFETCH(QImage, wzor);
        // The rows share one file name; opening it for writing empties what the row before left
        // there.
        const QString plik = QDir(katalog.path()).filePath("inna.bmp");
        QFile f(plik);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bajty) == bajty.size());
        // Closing flushes the bytes to disk before ikona opens the same file.
        f.close();
        QString blad;
        QCOMPARE(grafika::ikona(plik, &blad), wzor);
        QVERIFY(blad.isEmpty());
    }

    // Writes the broken files first and then the rows that name them; the files are still there
    // for the test function because katalog is a member.
    void reportsABadIcon_data()
    {
        QVERIFY(katalog.isValid());
        const QDir dir(katalog.path());
        const auto zapisz = [&](const char *nazwa, const QByteArray &bajty) {
            QFile plik(dir.filePath(nazwa));
            QVERIFY(plik.open(QIODevice::WriteOnly) && plik.write(bajty) == bajty.size());
        };
        const QByteArray ikona = wczytaj(plikDanych("icons/ikona-camp-v.bmp"));
        QByteArray png;
        QBuffer bufor(&png);
        bufor.open(QIODevice::WriteOnly);
        QImage(26, 26, QImage::Format_RGB32).save(&bufor, "PNG");
        zapisz("junk.bmp", QByteArray("this is no picture at all"));
        zapisz("empty.bmp", QByteArray());
        zapisz("png.bmp", png);
        zapisz("cut.bmp", ikona.left(40));
        QVERIFY(dir.mkdir("dir.bmp"));

        QTest::addColumn<QString>("plik");
        QTest::addColumn<QString>("blad");
        const QString brak = dir.filePath("nosuch.bmp");
        const QString nieWazny = "Bitmap image is not valid";
        QTest::newRow("missing") << brak
                                 << "Cannot open file \"" + brak + "\". No such file or directory";
        QTest::newRow("relative") << "nosuch-icon.bmp"
                                  << "Cannot open file \"" +
                                         QDir::current().absoluteFilePath("nosuch-icon.bmp") +
                                         "\". No such file or directory";
        QTest::newRow("directory")
            << dir.filePath("dir.bmp")
            << "Cannot open file \"" + dir.filePath("dir.bmp") + "\". Is a directory";
        QTest::newRow("junk") << dir.filePath("junk.bmp") << nieWazny;
        QTest::newRow("empty") << dir.filePath("empty.bmp") << nieWazny;
        QTest::newRow("another format") << dir.filePath("png.bmp") << nieWazny;
        QTest::newRow("cut header") << dir.filePath("cut.bmp") << nieWazny;
    }

    void reportsABadIcon()
    {
        QFETCH(QString, plik);
        QFETCH(QString, blad);
        QString wynik;
        QVERIFY(grafika::ikona(plik, &wynik).isNull());
        QCOMPARE(wynik, blad);
    }

    void minimapsAreEmbedded()
    {
        for (const bool wyspa : {false, true}) {
            const QImage obraz = grafika::minimapa(wyspa);
            QCOMPARE(obraz.size(), QSize(200, 162));
            QCOMPARE(obraz.format(), QImage::Format_RGB32);
        }
    }

    // Each call reuses one buffer, and the first world picture comes from the early decode; a
    // stale or half-written buffer shows as a wrong size or wrong pixels.
    void mapsShareOneBuffer()
    {
        const QByteArray swiat = wczytaj(plikDanych("pictures/world.jpg"));
        const QSize rozmiarSwiata(3248, 2633);
        std::vector<unsigned char> wzor(std::size_t(3248) * 2633 * 4);
        QCOMPARE(dekodujBajty(swiat, wzor.data()), rozmiarSwiata);
        const QImage wzorSwiata(wzor.data(), 3248, 2633, QImage::Format_RGB32);

        grafika::zacznijSwiat();
        const QImage wczesny = grafika::mapa("world");
        QCOMPARE(wczesny.size(), rozmiarSwiata);
        // The early decode may still be filling the lower rows.
        grafika::czekajNaWiersze(wczesny.height() - 1);
        // Compared before the next mapa call, since that call puts another picture into the shared
        // buffer.
        QCOMPARE(wczesny, wzorSwiata);
        QCOMPARE(grafika::mapa("shiver").size(), QSize(1683, 1363));
        QCOMPARE(grafika::mapa("icpri").size(), QSize(810, 726));
        // An unknown name gives a null picture and must not spoil the request for the world map
        // that follows.
        QVERIFY(grafika::mapa("nosuch").isNull());
        QCOMPARE(grafika::mapa("world"), wzorSwiata);
        QCOMPARE(grafika::jpeg("world"), swiat);
        QVERIFY(grafika::jpeg("nosuch").isEmpty());
    }
};

// QTEST_MAIN makes the main function; the moc include after it supplies the meta-object code for a
// Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(ObrazyTest)
#include "obrazy_test.moc"
