#pragma once
// What every window test needs: a working folder with its own location.map and icons, a main
// window started in it, error boxes caught and closed, and the player's clicks.

#include "Unit1.h"
#include "plik.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

/** A record for a fixture: the same name in all five slots unless told otherwise. */
inline TLokacja rekord(int x, int y, int kod, const std::string &nazwa, int odwiedzona = 0,
                       const std::string &notatka = {})
{
    TLokacja l = nowaLokacja();
    l.x = x;
    l.y = y;
    l.rodzaj = std::uint8_t(kod);
    for (auto &n : l.nazwa)
        n.set(nazwa);
    l.notatka.set(notatka);
    l.odwiedzona = std::uint8_t(odwiedzona);
    return l;
}

/** Closes every error box that opens while it lives and keeps their texts. */
class ZamykaczBledow : public QObject
{
public:
    QStringList teksty;
    ZamykaczBledow()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                teksty << box->text();
                tytuly << box->windowTitle();
                box->accept();
            }
        });
        timer_.start();
    }
    QStringList tytuly;

private:
    QTimer timer_;
};

/** A working folder with location.map made of the given records and the 26 icons (or fewer),
 *  entered for the life of the object. */
class Folder
{
public:
    explicit Folder(const std::vector<TLokacja> &rekordy, bool zPlikiem = true,
                    const QStringList &bezIkon = {})
    {
        poprzedni_ = QDir::currentPath();
        const QDir ikony(QStringLiteral(HALVENNA_DATA_DIR "/icons"));
        for (const QString &n : ikony.entryList({"*.bmp"}, QDir::Files))
            if (!bezIkon.contains(n))
                QFile::copy(ikony.filePath(n), dir_.filePath(n));
        QDir::setCurrent(dir_.path());
        if (zPlikiem) {
            TTabela t(rekordy.begin(), rekordy.end());
            if (!Plik("location.map").zapisz(t).ok())
                qFatal("cannot write the fixture");
        }
    }
    ~Folder() { QDir::setCurrent(poprzedni_); }
    QString sciezka(const QString &n) const { return dir_.filePath(n); }

private:
    QTemporaryDir dir_;
    QString poprzedni_;
};

/** The main window, started in the current folder, shown at its design size. */
inline std::unique_ptr<TForm1> otworz()
{
    auto f = std::make_unique<TForm1>();
    f->show();
    if (!QTest::qWaitForWindowExposed(f.get()))
        qFatal("the window did not show");
    return f;
}

template <class T> T *kontrolka(const TForm1 &f, const char *nazwa)
{
    T *w = f.findChild<T *>(nazwa);
    if (!w)
        qFatal("no control %s", nazwa);
    return w;
}

/** Brings the page holding a control to the front, as the player must, and clicks it. */
inline void kliknij(TForm1 &f, QAbstractButton *b)
{
    auto *strony = kontrolka<QTabWidget>(f, "PageControl1");
    for (int i = 0; i < strony->count(); ++i)
        if (strony->widget(i)->isAncestorOf(b))
            strony->setCurrentIndex(i);
    // A whole click as the button itself takes it; synthetic mouse events sent in quick
    // succession can be merged into a double click.
    b->click();
}

inline void kliknij(TForm1 &f, const char *nazwa)
{
    kliknij(f, kontrolka<QAbstractButton>(f, nazwa));
}

/** Chooses item i of a radio group by clicking its button, found by name as the form made it. */
inline void wybierz(TForm1 &f, const char *grupa, int i)
{
    const QByteArray nazwa = QByteArray(grupa) + "Item" + QByteArray::number(i);
    kliknij(f, kontrolka<QRadioButton>(f, nazwa.constData()));
}

/** The lines of ListBox1. */
inline QStringList linie(const TForm1 &f)
{
    QStringList l;
    auto *lista = kontrolka<QListWidget>(f, "ListBox1");
    for (int i = 0; i < lista->count(); ++i)
        l << lista->item(i)->text();
    return l;
}

/** The names (English slot) of a list, in order. */
inline QStringList nazwy(const TTabela &t)
{
    QStringList l;
    for (const TLokacja &r : t)
        l << QString::fromLatin1(r.nazwa[SlotEnglish].view().data(),
                                 qsizetype(r.nazwa[SlotEnglish].view().size()));
    return l;
}

/** numer of every record whose marker is shown. */
inline std::vector<int> widoczne(const TForm1 &f)
{
    std::vector<int> w;
    for (std::size_t i = 0; i < f.znaczniki.size(); ++i)
        if (f.znaczniki[i] && f.znaczniki[i]->widoczny)
            w.push_back(int(i));
    return w;
}

/** On the world and island maps a marker shows exactly when its record is in tabela. */
inline bool znacznikiZgodneZTabela(const TForm1 &f)
{
    std::vector<bool> wTabeli(f.znaczniki.size());
    for (const TLokacja &l : f.tabela)
        if (std::size_t(l.numer) < wTabeli.size())
            wTabeli[std::size_t(l.numer)] = true;
    for (std::size_t i = 0; i < f.znaczniki.size(); ++i)
        if (f.znaczniki[i] && f.znaczniki[i]->widoczny != wTabeli[i])
            return false;
    return true;
}

/** The ticked category boxes. */
inline QStringList zaznaczone(const TForm1 &f)
{
    QStringList z;
    for (const Kategoria &k : kategorie())
        if (f.poleKategorii(k.kod)->isChecked())
            z << QString::fromLatin1(k.checkBox.data(), qsizetype(k.checkBox.size()));
    return z;
}

inline QScrollBar *poziomy(const TForm1 &f)
{
    return kontrolka<QScrollArea>(f, "ScrollBox1")->horizontalScrollBar();
}

inline QScrollBar *pionowy(const TForm1 &f)
{
    return kontrolka<QScrollArea>(f, "ScrollBox1")->verticalScrollBar();
}
