#pragma once

#include <QListView>

#include <functional>

/** A list box whose lines are made when they are needed: it keeps the number of lines and a
 *  function that gives the text of a line, never the texts themselves. A list of 100,000 lines
 *  so costs no memory of its own, and rewriting it costs only the lines that come into view.
 *  Rows are addressed as a form's list box does: the count, the current row, the text of a row. */
class ListBox : public QListView
{
    Q_OBJECT
public:
    using LineText = std::function<QString(int row)>;

    explicit ListBox(QWidget *parent = nullptr);

    /** Replaces every line: count lines, the text of row i being text(i), asked for whenever the
     *  line is drawn or read. The current row and the highlight go, as with any new lines, and the
     *  list shows its first line. */
    void setLines(int count, LineText text);

    /** The record of a line changed: the line is drawn again from its text(row), where it is,
     *  and the other lines, the current row and the scrolling stay as they are. */
    void lineChanged(int row);

    /** Removes every line. */
    void clear();

    int count() const;

    /** The text of a line; empty for a row that is not one. */
    QString text(int row) const;

    /** The row of the current line, -1 when there is none. */
    int currentRow() const;

    /** Makes row the current line and highlights it alone; -1 leaves no line current. */
    void setCurrentRow(int row);

    /** Where a line lies in the viewport (empty when the row is not one). */
    QRect rowRect(int row) const;

    /** Scrolls so that a line is in view. */
    void scrollToRow(int row);

private:
    class Lines;
    Lines *lines_;
};
