// The main window's spine: the form, the start-up sequence, the final save and the error box.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "error_box.h"
#include "pictures.h"
#include "startup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#ifndef HALVENNA_KONTAKT
#define HALVENNA_KONTAKT "halvenna-map@example.org"
#endif

namespace {

// The list's lines are 14 pixels high whatever the font's own line height.
class ListRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 14};
    }
};

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent), ui(new Ui::TForm1)
{
    ui->setupUi(this);
    setWindowIcon(programIcon());
    ui->Image1->setModel(&model_);
    ui->ListBox1->setItemDelegate(new ListRowDelegate(ui->ListBox1));
    ui->ScrollBox1->horizontalScrollBar()->setTracking(true);
    ui->ScrollBox1->verticalScrollBar()->setTracking(true);
    // The window takes any size it is given; below the column's own minimum its controls are cut.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    QAction *addLocation = PopupMenu1->addAction(QString::fromUtf8("Dodaj Lokację"));
    addLocation->setObjectName("DodajLokacj1");
    connect(ui->Image1, &QWidget::customContextMenuRequested, this, &TForm1::Image1ContextPopup);
    connect(addLocation, &QAction::triggered, this, &TForm1::DodajLokacj1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

    for (const Category &k : categories())
        connect(categoryBox(k.code), &QCheckBox::toggled, this,
                [this, &k] { CategoryBoxClick(k); });
    connect(ui->CheckBox14, &QCheckBox::toggled, this, &TForm1::CheckBox14Click);
    connect(ui->CheckBox15, &QCheckBox::toggled, this, &TForm1::CheckBox15Click);
    connect(ui->RadioGroup1, &RadioGroup::itemChosen, this, &TForm1::RadioGroup1Click);
    connect(ui->RadioGroup2, &RadioGroup::itemChosen, this, &TForm1::RadioGroup2Click);
    connect(ui->RadioGroup3, &RadioGroup::itemChosen, this, &TForm1::RadioGroup3Click);
    connect(ui->Edit2, &QLineEdit::textChanged, this, &TForm1::Edit2Change);
    connect(ui->Image1, &ImageControl::clicked, this, &TForm1::Image1Click);
    connect(ui->Image2, &ImageControl::clicked, this, &TForm1::Image2Click);
    connectListBoxClicks();
    setUpInfoBox();
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);

    FormCreate();
}

TForm1::~TForm1()
{
    delete ui;
}

void TForm1::FormCreate()
{
    sa_etykiety = 0;
    dialog_otwarty = 0;

    showMapPicture(pictures::mapPicture(worldPicture().holder));
    ui->Image2->setPicture(pictures::minimap(false));

    model_.tabela.clear();
    model_.lokacje.clear();
    model_.wyniki.clear();

    if (const FileResult w = plik.wczytaj(model_.lokacje); !w.ok()) {
        // The map goes on with what was read; the file is left as it is for the whole session,
        // so that no save can drop the records that could not be read.
        showError(QString::fromStdString(w.message) +
                  QString("\n\nThe map shows the %1 locations read so far. location.map will not "
                          "be written until the program is started again.")
                      .arg(model_.lokacje.size()));
    }

    ui->StatusBar1->setPanelText(5, "Map of Halvenna v.3.52");
    ui->StatusBar1->setPanelText(6, QStringLiteral("contact: ") + HALVENNA_KONTAKT);

    // The status bar has its width only once the window is laid out.
    if (layout())
        layout()->activate();
    auto *bar = ui->StatusBar1;
    bar->setPanelWidth(4, 200);
    for (int i = 0; i < 4; ++i)
        bar->setPanelWidth(i, (bar->width() - bar->panelWidth(4) - bar->panelWidth(5)) / 4);

    model_.wybrana = -1;
    model_.widok = WorldView;
    mysz_x = 0;
    mysz_y = 0;
    model_.jezyk = LangEnglish;

    translacja();
    popupEnabled = true;
    ikony();
    ui->CheckBox2->setChecked(true);

    Timer1->start();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // FormClose: the last save. When it fails the window stays open and the user may try again.
    if (!zapisz())
        event->ignore();
    else
        event->accept();
}

bool TForm1::zapisz()
{
    const FileResult w = plik.zapisz(model_.lokacje);
    if (!w.ok())
        showError(QString::fromStdString(w.message));
    return w.ok();
}

void TForm1::showError(const QString &text)
{
    showErrorBox(this, text);
}

void TForm1::Image1ContextPopup(const QPoint &pos)
{
    if (!popupEnabled)
        return;
    popupPoint_ = ui->Image1->mapToGlobal(pos);
    PopupMenu1->popup(popupPoint_);
}

QCheckBox *TForm1::categoryBox(std::uint8_t code) const
{
    const Category *k = findCategory(code);
    return k ? findChild<QCheckBox *>(QString::fromLatin1(k->checkBox.data(), k->checkBox.size()))
             : nullptr;
}
