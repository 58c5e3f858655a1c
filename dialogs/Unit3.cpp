// The information dialog: a description of the program in five languages, and its links.
#include "Unit3.h"
#include "ui_Unit3.h"

#include "info_texts.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>

#ifndef HALVENNA_KONTAKT
#define HALVENNA_KONTAKT "halvenna-map@example.org"
#endif
#ifndef HALVENNA_KONTAKT_2
#define HALVENNA_KONTAKT_2 "halvenna-map-help@example.org"
#endif
#ifndef HALVENNA_SITE1_NAME
#define HALVENNA_SITE1_NAME "Mod Haven"
#define HALVENNA_SITE1_URL "https://modhaven.example.org/halvenna-map"
#endif
#ifndef HALVENNA_SITE2_NAME
#define HALVENNA_SITE2_NAME "Halvenna Archive"
#define HALVENNA_SITE2_URL "https://archive.example.net/halvenna-map"
#endif

TForm3::TForm3(QWidget *mainWindow, std::uint8_t jezyk, std::uint8_t &dialog_otwarty)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), ui(new Ui::TForm3),
      mainWindow_(mainWindow), dialog_otwarty_(&dialog_otwarty)
{
    // Not a child of the main window: disabling that would disable this window as well.
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(464, 364);
    if (mainWindow) {
        // Should the main window go first, the dialog goes with it and forgets its flag.
        connect(mainWindow, &QObject::destroyed, this, [this] {
            dialog_otwarty_ = nullptr;
            delete this;
        });
    }

    const QString contact = QStringLiteral(HALVENNA_KONTAKT);
    const QList<QPlainTextEdit *> memos = {ui->Memo2, ui->Memo3, ui->Memo1, ui->Memo4, ui->Memo5};
    for (int page = 0; page < memos.size(); ++page) {
        QPlainTextEdit *memo = memos[page];
        memo->setPlainText(infoText(page, contact, QStringLiteral(HALVENNA_KONTAKT_2)));
        // On the button face, as a text to read rather than to edit.
        QPalette p = memo->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        memo->setPalette(p);
    }

    ui->AsUrlLabel1->setText(QStringLiteral(HALVENNA_SITE1_NAME));
    ui->AsUrlLabel1->setUrl(QStringLiteral(HALVENNA_SITE1_URL));
    ui->AsUrlLabel2->setText(QStringLiteral(HALVENNA_SITE2_NAME));
    ui->AsUrlLabel2->setUrl(QStringLiteral(HALVENNA_SITE2_URL));
    ui->AsUrlLabel3->setText(contact);
    ui->AsUrlLabel3->setUrl(QStringLiteral("mailto:") + contact.trimmed());
    // The row of labels keeps its places; a caption longer than its place pushes the rest of
    // its line to the right instead of being cut.
    auto fit = [](QLabel *l, int left) {
        l->move(left, l->y());
        l->resize(std::max(l->width(), l->sizeHint().width()), l->height());
        return l->x() + l->width();
    };
    int x = fit(ui->Label1, ui->Label1->x());
    x = fit(ui->AsUrlLabel1, std::max(ui->AsUrlLabel1->x(), x + 3));
    x = fit(ui->Label3, std::max(ui->Label3->x(), x + 6));
    fit(ui->AsUrlLabel2, std::max(ui->AsUrlLabel2->x(), x + 7));
    x = fit(ui->Label2, ui->Label2->x());
    fit(ui->AsUrlLabel3, std::max(ui->AsUrlLabel3->x(), x + 7));

    connect(ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);

    // Centred on the desktop.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate(jezyk);
}

TForm3::~TForm3()
{
    delete ui;
}

void TForm3::FormCreate(std::uint8_t jezyk)
{
    *dialog_otwarty_ = 1;
    // The language codes run Polish, English, German, Czech, French; the pages English,
    // German, Polish, Czech, French.
    static constexpr int pageOf[] = {2, 0, 1, 3, 4};
    if (jezyk < std::size(pageOf))
        ui->PageControl1->setCurrentIndex(pageOf[jezyk]);
    // The French memo needs no character set of its own: every text here is Unicode.
}

void TForm3::release()
{
    if (dialog_otwarty_)
        *dialog_otwarty_ = 0;
    if (mainWindow_)
        mainWindow_->setEnabled(true);
}

void TForm3::Button1Click()
{
    release();
    close();
}

void TForm3::keyPressEvent(QKeyEvent *event)
{
    // Esc leaves as OK does, wherever the focus is.
    if (event->key() == Qt::Key_Escape &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        Button1Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm3::closeEvent(QCloseEvent *event)
{
    release();
    event->accept();
}
