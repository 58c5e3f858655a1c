#pragma once
// What every window test needs: a working folder with its own location.map and icons, a main
// window started in it, error boxes caught and closed, and the player's clicks.

#include "MapImage.h"
#include "MinimapImage.h"
#include "PanelStatusBar.h"
#include "RadioGroup.h"
#include "Unit1.h"
#include "location_file.h"
#include "startup.h"

#include "ListBox.h"
#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

/** A record for a fixture: the same name in all five slots unless told otherwise. */
inline TLokacja record(int x, int y, int code, const std::string &name, int odwiedzona = 0,
                       const std::string &notatka = {})
{
    TLokacja l = blankLocation();
    l.x = x;
    l.y = y;
    l.rodzaj = std::uint8_t(code);
    for (auto &n : l.nazwa)
        n.set(name);
    l.notatka.set(notatka);
    l.odwiedzona = std::uint8_t(odwiedzona);
    return l;
}

/** Closes every error box that opens while it lives and keeps their texts. */
class ErrorBoxCloser : public QObject
{
public:
    QStringList texts;
    ErrorBoxCloser()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                titles << box->windowTitle();
                box->accept();
            }
        });
        timer_.start();
    }
    QStringList titles;

private:
    QTimer timer_;
};

/** Answers the next message box with the button that reads answer, and keeps its texts. */
struct BoxAnswer
{
    QString text;
    QString defaultButton;
    QString escapeButton;

    ~BoxAnswer() { delete timer_; } // a box that never came must not be answered later

    explicit BoxAnswer(const QString &answer)
    {
        auto *timer = new QTimer;
        timer_ = timer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [this, timer, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            escapeButton = box->escapeButton() ? box->escapeButton()->text() : QString();
            for (QAbstractButton *b : box->buttons())
                if (b->text() == answer)
                    b->click();
            timer->deleteLater();
        });
        timer->start();
    }

private:
    QPointer<QTimer> timer_;
};

/** A working folder with location.map made of the given records and the 26 icons (or fewer),
 *  entered for the life of the object. nameTemplate, when given, is the folder's path with
 *  XXXXXX where the unique part goes. */
class Folder
{
public:
    explicit Folder(const std::vector<TLokacja> &records, bool withFile = true,
                    const QStringList &withoutIcons = {}, const QString &nameTemplate = {})
        : dir_(nameTemplate.isEmpty() ? QDir::tempPath() + "/halvenna-XXXXXX" : nameTemplate)
    {
        previous_ = QDir::currentPath();
        const QDir icons(QStringLiteral(HALVENNA_DATA_DIR "/icons"));
        for (const QString &n : icons.entryList({"*.bmp"}, QDir::Files))
            if (!withoutIcons.contains(n))
                QFile::copy(icons.filePath(n), dir_.filePath(n));
        QDir::setCurrent(dir_.path());
        if (withFile) {
            TTabela t(records.begin(), records.end());
            if (!LocationFile("location.map").zapisz(t).ok())
                qFatal("cannot write the fixture");
        }
    }
    ~Folder() { QDir::setCurrent(previous_); }
    QString path() const { return dir_.path(); }
    QString path(const QString &n) const { return dir_.filePath(n); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

/** The main window, started in the current folder, shown at its design size. */
inline std::unique_ptr<TForm1> openWindow()
{
    auto f = std::make_unique<TForm1>();
    f->show();
    if (!QTest::qWaitForWindowExposed(f.get()))
        qFatal("the window did not show");
    return f;
}

/** A minimap as the program carries it, from a store of its own. */
inline QImage embeddedMinimap(bool island)
{
    return pictures::PictureStore().minimap(island);
}

/** Waits until every open window has written its changes, which it saves in the background. */
inline void waitForSaves()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TForm1 *>(w))
            f->waitForSaves();
}

/** The real file calls again, once no background save is using the swapped ones. */
inline void restoreFileOps()
{
    waitForSaves();
    fileOps() = FileOps::real();
}

/** A window on a folder of its own, for test classes that open it afresh with other records:
 *  start() closes the window and leaves the folder before making new ones. */
struct WindowOnFolder
{
    std::unique_ptr<Folder> folder;
    std::unique_ptr<TForm1> f;

    void start(const std::vector<TLokacja> &records, const QStringList &withoutIcons = {})
    {
        f.reset();
        folder.reset();
        folder = std::make_unique<Folder>(records, true, withoutIcons);
        f = openWindow();
    }
};

template <class T> T *control(const TForm1 &f, const char *name)
{
    T *w = f.findChild<T *>(name);
    if (!w)
        qFatal("no control %s", name);
    return w;
}

/** Brings the page holding a control to the front, as the player must, and clicks it. */
inline void click(TForm1 &f, QAbstractButton *b)
{
    auto *pages = control<QTabWidget>(f, "PageControl1");
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(b))
            pages->setCurrentIndex(i);
    // A whole click as the button itself takes it; synthetic mouse events sent in quick
    // succession can be merged into a double click.
    b->click();
}

inline void click(TForm1 &f, const char *name)
{
    click(f, control<QAbstractButton>(f, name));
}

/** A test's rows for the five interface languages: column "item", RadioGroup3's item. */
inline void languageRows()
{
    QTest::addColumn<int>("item");
    const char *const names[] = {"English", "Polish", "German", "Czech", "French"};
    for (int item = 0; item < 5; ++item)
        QTest::newRow(names[item]) << item;
}

/** Chooses item i of a radio group by clicking its button, found by name as the form made it. */
inline void choose(TForm1 &f, const char *group, int i)
{
    const QByteArray name = QByteArray(group) + "Item" + QByteArray::number(i);
    click(f, control<QRadioButton>(f, name.constData()));
}

/** The lines of ListBox1. */
inline QStringList lines(const TForm1 &f)
{
    QStringList l;
    auto *list = control<ListBox>(f, "ListBox1");
    for (int i = 0; i < list->count(); ++i)
        l << list->text(i);
    return l;
}

/** The names (English slot) of the records of a list of the window, in order. */
inline QStringList names(const TForm1 &f, const IndexList &list)
{
    QStringList l;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TLokacja *r = f.model().entry(list, std::int32_t(i));
        if (!r) {
            l << QStringLiteral("<no record %1>").arg(list[i]);
            continue;
        }
        l << QString::fromLatin1(r->nazwa[SlotEnglish].view().data(),
                                 qsizetype(r->nazwa[SlotEnglish].view().size()));
    }
    return l;
}

/** numer of every record whose marker is shown. */
inline std::vector<int> shownMarkers(const TForm1 &f)
{
    std::vector<int> w;
    for (std::size_t i = 0; i < f.model().znaczniki.size(); ++i)
        if (f.model().znaczniki[i] && f.model().znaczniki[i]->visible)
            w.push_back(int(i));
    return w;
}

/** On the world and island maps a marker shows exactly when its record is in tabela. */
inline bool markersMatchTable(const TForm1 &f)
{
    std::vector<bool> inTable(f.model().znaczniki.size());
    for (const std::int32_t numer : f.model().tabela)
        if (std::size_t(numer) < inTable.size())
            inTable[std::size_t(numer)] = true;
    for (std::size_t i = 0; i < f.model().znaczniki.size(); ++i)
        if (f.model().znaczniki[i] && f.model().znaczniki[i]->visible != inTable[i])
            return false;
    return true;
}

/** The ticked category boxes. */
inline QStringList tickedBoxes(const TForm1 &f)
{
    QStringList z;
    for (const Category &k : categories())
        if (control<QCheckBox>(f, std::string(k.checkBox).c_str())->isChecked())
            z << QString::fromLatin1(k.checkBox.data(), qsizetype(k.checkBox.size()));
    return z;
}

inline QScrollBar *horizontal(const TForm1 &f)
{
    return control<QScrollArea>(f, "ScrollBox1")->horizontalScrollBar();
}

inline QScrollBar *vertical(const TForm1 &f)
{
    return control<QScrollArea>(f, "ScrollBox1")->verticalScrollBar();
}

/** Whether the four run-time labels over the map exist. */
inline bool labelsExist(const TForm1 &f)
{
    for (const char *name :
         {"etykieta_nazwy", "obwodka_nazwy", "etykieta_notatki", "obwodka_notatki"})
        if (f.findChildren<QLabel *>(name).size() != 1)
            return false;
    return true;
}
