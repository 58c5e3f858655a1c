// The information dialog: a description of the program in five languages, and its links.
#include "Unit3.h"
#include "ui_Unit3.h"

#include "config.h"
#include "info_texts.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>

TForm3::TForm3(std::uint8_t jezyk)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), ui(new Ui::TForm3)
{
    // Not a child of the main window: disabling that would disable this window as well.
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(464, 364);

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
    // The keyboard starts on the button that closes it: Enter or Space reads and leaves.
    ui->Button1->setFocus(Qt::ActiveWindowFocusReason);
}

TForm3::~TForm3()
{
    delete ui;
}

void TForm3::FormCreate(std::uint8_t jezyk)
{
    // The language codes run Polish, English, German, Czech, French; the pages English,
    // German, Polish, Czech, French.
    static constexpr int pageOf[] = {2, 0, 1, 3, 4};
    if (jezyk < std::size(pageOf))
        ui->PageControl1->setCurrentIndex(pageOf[jezyk]);
    // The French memo needs no character set of its own: every text here is Unicode.
}

void TForm3::Button1Click()
{
    close();
}

void TForm3::keyPressEvent(QKeyEvent *event)
{
    // Esc and Enter leave as OK does, wherever the focus is: nothing here takes Enter, and the
    // window, no dialog class of Qt's, has no default button to pass it to.
    const int key = event->key();
    if ((key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        Button1Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm3::closeEvent(QCloseEvent *event)
{
    emit closed();
    event->accept();
}
