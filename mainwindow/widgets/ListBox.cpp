/*
 * Puts a small list model between the view and a function that makes each line's text. Setting or
 * clearing lines resets the model and scrolls to the top; a changed line only announces its own
 * row. Reads by the view and by callers end in the same bounds-checked lookup.
 */
#include "ListBox.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>

#include <utility>

class ListBox::Lines : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void replace(int count, LineText text)
    {
        // The count and the function change together inside the reset, which also drops the view's
        // current row and selection.
        beginResetModel();
        count_ = std::max(0, count);
        text_ = std::move(text);
        endResetModel();
    }

    /** The text of one row changed: that row is drawn again, and nothing else moves. */
    void changed(int row)
    {
        if (row >= 0 && row < count_)
            emit dataChanged(index(row), index(row), {Qt::DisplayRole});
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // The list is flat: a valid parent is itself a row, and rows have no children.
        return parent.isValid() ? 0 : count_;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid())
            return {};
        return text(index.row());
    }

    QString text(int row) const
    {
        if (row < 0 || row >= count_ || !text_)
            return {};
        return text_(row);
    }

private:
    int count_ = 0;
    // Kept and called at later draws, so whatever it captures must stay alive until the next
    // replace.
    LineText text_;
};

ListBox::ListBox(QWidget *parent) : QListView(parent), lines_(new Lines(this))
{
    setModel(lines_);
}

void ListBox::setLines(int count, LineText text)
{
    lines_->replace(count, std::move(text));
    // New lines are a new list: it opens at its first line, not where the old one was scrolled.
    scrollToTop();
}

void ListBox::lineChanged(int row)
{
    lines_->changed(row);
}

void ListBox::clear()
{
    lines_->replace(0, {});
    scrollToTop();
}

int ListBox::count() const
{
    return lines_->rowCount();
}

QString ListBox::text(int row) const
{
    return lines_->text(row);
}

int ListBox::currentRow() const
{
    // With no current line the index is invalid and its row is -1.
    return currentIndex().row();
}

void ListBox::setCurrentRow(int row)
{
    const QModelIndex index = lines_->index(row, 0);
    // Row -1 gives an invalid index, which leaves no line current. Under NoSelection the current
    // row moves without any highlight.
    if (selectionMode() == SingleSelection)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else if (selectionMode() == NoSelection)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::SelectCurrent);
}

QRect ListBox::rowRect(int row) const
{
    return visualRect(lines_->index(row, 0));
}

void ListBox::scrollToRow(int row)
{
    scrollTo(lines_->index(row, 0));
}
