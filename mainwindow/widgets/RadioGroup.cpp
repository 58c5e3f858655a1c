#include "RadioGroup.h"

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent) {}

QButtonGroup *RadioGroup::group() const
{
    // The buttons are gathered at first use, when the form has made them all, in the order
    // they were made.
    if (!group_) {
        auto *self = const_cast<RadioGroup *>(this);
        group_ = new QButtonGroup(self);
        int id = 0;
        for (auto *b : findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            group_->addButton(b, id++);
        connect(group_, &QButtonGroup::idToggled, self, [self](int, bool checked) {
            if (checked)
                emit self->itemChosen();
        });
    }
    return group_;
}

bool RadioGroup::event(QEvent *event)
{
    // Before it is first shown every item exists; from then on a click must reach itemChosen even
    // if no code has asked the group anything yet.
    if (event->type() == QEvent::Polish)
        group();
    return QGroupBox::event(event);
}

int RadioGroup::count() const
{
    return int(group()->buttons().size());
}

QRadioButton *RadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton *>(group()->button(index));
}

int RadioGroup::itemIndex() const
{
    return group()->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        // An exclusive group cannot show no choice; lift it for a moment. Choosing none runs
        // no handler.
        if (!group()->checkedButton())
            return;
        group_->setExclusive(false);
        group_->checkedButton()->setChecked(false);
        group_->setExclusive(true);
        return;
    }
    button(index)->setChecked(true);
}

void RadioGroup::setItemText(int index, const QString &text)
{
    if (auto *b = button(index))
        b->setText(text);
}
