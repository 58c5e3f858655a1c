// The side column in every language: every caption has the room it needs, nothing lies over a
// frame, a group's title or another control.
#include "small_world.h"

#include "WrappingTabBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace {

QString nameOf(const QWidget *w)
{
    return w->objectName() + " \"" +
           (qobject_cast<const QAbstractButton *>(w)
                ? static_cast<const QAbstractButton *>(w)->text()
            : qobject_cast<const QGroupBox *>(w) ? static_cast<const QGroupBox *>(w)->title()
                                                 : QString()) +
           "\"";
}

QRect titleOf(const QGroupBox *g)
{
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    o.textAlignment = g->alignment();
    return g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
}

/** What does not fit in the side column, one line per fault. */
QStringList faults(const TForm1 &f)
{
    QStringList w;
    auto *panel = control<QWidget>(f, "Panel1");
    // Every caption wants at least its size hint's width. A check box or radio button needs the
    // height of its box or circle and of a line of its text, or one of them is cut; the rest of
    // its size hint is the room of a focus frame, which rows of boxes share with their
    // neighbours.
    for (auto *b : panel->findChildren<QAbstractButton *>()) {
        const QSize want = b->sizeHint();
        if (want.width() > b->width())
            w << QString("%1 wants %2 px, has %3").arg(nameOf(b)).arg(want.width()).arg(b->width());
        const QStyle::PixelMetric indicator =
            qobject_cast<QRadioButton *>(b) ? QStyle::PM_ExclusiveIndicatorHeight
            : qobject_cast<QCheckBox *>(b)  ? QStyle::PM_IndicatorHeight
                                            : QStyle::PM_CustomBase;
        if (indicator == QStyle::PM_CustomBase)
            continue;
        const int high =
            std::max(b->style()->pixelMetric(indicator, nullptr, b), b->fontMetrics().height());
        if (high > b->height())
            w << QString("%1 wants %2 px high, has %3").arg(nameOf(b)).arg(high).arg(b->height());
    }
    for (auto *l : panel->findChildren<QLabel *>())
        if (l->sizeHint().width() > l->width())
            w << QString("%1 \"%2\" wants %3 px, has %4")
                     .arg(l->objectName(), l->text())
                     .arg(l->sizeHint().width())
                     .arg(l->width());
    // A group's title lies within the group; its controls lie inside its frame, under the
    // title, and apart from one another.
    for (auto *g : panel->findChildren<QGroupBox *>()) {
        const QRect title = titleOf(g);
        if (title.right() >= g->width() - 1 ||
            title.width() < g->fontMetrics().horizontalAdvance(g->title()))
            w << QString("%1: title cut (%2 px of %3)")
                     .arg(nameOf(g))
                     .arg(g->fontMetrics().horizontalAdvance(g->title()))
                     .arg(g->width());
        // The style's own room for the contents: inside the frame, under the title's line.
        const QRect inside = g->contentsRect();
        const auto children = g->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (auto *c : children) {
            if (!inside.contains(c->geometry()))
                w << QString("%1 (%2,%3 %4x%5) outside the room of %6 (%7,%8 %9x%10)")
                         .arg(nameOf(c))
                         .arg(c->x())
                         .arg(c->y())
                         .arg(c->width())
                         .arg(c->height())
                         .arg(g->objectName())
                         .arg(inside.x())
                         .arg(inside.y())
                         .arg(inside.width())
                         .arg(inside.height());
            for (auto *d : children)
                if (c < d && c->geometry().intersects(d->geometry()))
                    w << QString("%1 lies over %2").arg(nameOf(c), nameOf(d));
        }
    }
    // The controls placed on a page lie on it and apart from one another.
    auto *pages = control<QTabWidget>(f, "PageControl1");
    for (int i = 0; i < pages->count(); ++i) {
        QWidget *page = pages->widget(i);
        const auto children = page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (auto *c : children) {
            if (!page->rect().contains(c->geometry()))
                w << QString("%1 leaves page %2 (%3 px high)")
                         .arg(nameOf(c))
                         .arg(i)
                         .arg(page->height());
            for (auto *d : children)
                if (c < d && c->geometry().intersects(d->geometry()))
                    w << QString("%1 lies over %2").arg(nameOf(c), nameOf(d));
        }
    }
    // Tabs: the bar wraps its tabs, so each must fit the row it lies in.
    auto *bar = pages->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        const QRect r = static_cast<WrappingTabBar *>(bar)->wrappedTabRect(i);
        if (bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + 4 > r.width() ||
            r.right() >= bar->width())
            w << QString("tab %1 \"%2\" cut").arg(i).arg(bar->tabText(i));
    }
    return w;
}

} // namespace

class SidePanelFitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }

    void everyCaptionHasItsRoom_data()
    {
        languageRows();
    }

    void everyCaptionHasItsRoom()
    {
        QFETCH(int, item);
        Folder folder(smallWorld());
        auto f = openWindow();
        choose(*f, "RadioGroup3", item);
        // Every page once in front, so that each is laid out as the player sees it.
        auto *pages = control<QTabWidget>(*f, "PageControl1");
        for (int i = pages->count() - 1; i >= 0; --i) {
            pages->setCurrentIndex(i);
            QCoreApplication::processEvents();
        }
        const QStringList w = faults(*f);
        for (const QString &fault : w)
            qInfo().noquote() << fault;
        QVERIFY2(w.isEmpty(), qPrintable("\n" + w.join('\n')));
    }
};

QTEST_MAIN(SidePanelFitTest)
#include "side_panel_fit_test.moc"
