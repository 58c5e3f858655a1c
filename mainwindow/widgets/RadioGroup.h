#pragma once

#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

/** A captioned group of radio buttons in columns, with the item index of the choice: -1 for
 *  none. Its items are the group's direct QRadioButton children in the order they were made.
 *  itemChosen() follows every real change of the chosen item to another item, whether the user
 *  clicked it or code set it; choosing none runs nothing. */
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    int count() const;
    QRadioButton *button(int index) const;
    void setItemText(int index, const QString &text);

signals:
    void itemChosen();

protected:
    bool event(QEvent *event) override;

private:
    QButtonGroup *group() const;
    mutable QButtonGroup *group_ = nullptr;
};
