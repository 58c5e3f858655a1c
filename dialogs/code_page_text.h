#pragma once

#include <QString>
#include <QValidator>

/** Texts typed into the add/edit dialog end up as single bytes of one code page: Windows-1250
 *  for the Polish and Czech names and the note, Windows-1252 for the English, German and French
 *  names. These helpers keep every box to what its code page can store, so that the player sees
 *  in each box exactly what will be written. */

/** The text as the code page can hold it: a character the page lacks becomes its base letter
 *  when the page has that (ř -> r, ł -> l, Å -> A), anything else a "?". */
QString fitToCodePage(const QString &text, bool cp1250);

/** Keeps a box to its code page as the player types or pastes: every character the page holds
 *  stays, a letter it lacks becomes its base letter (name boxes) or goes (the note box), and
 *  anything else goes. Nothing typed or pasted is refused whole.
 *
 *  A name box also remembers the text as it was typed, letter for letter with what it shows,
 *  so that a name typed into a Western box still reaches the Polish and Czech boxes with its
 *  own letters. */
class CodePageValidator : public QValidator
{
    Q_OBJECT
public:
    /** What becomes of a letter the code page lacks. */
    enum class Missing { BaseLetter, Dropped };

    CodePageValidator(bool cp1250, Missing missing, QObject *parent)
        : QValidator(parent), cp1250_(cp1250), missing_(missing)
    {
    }
    State validate(QString &input, int &pos) const override;

    /** The box's text shown as the player typed it: the letters themselves where the box shows
     *  their base letters. A text other than the box's own after its last edit comes back as
     *  it is. */
    QString typedText(const QString &shown) const;
    /** Takes typed as the typed form of what the box shows, when it is that letter for letter;
     *  for a text that another box copied in. */
    void setTypedText(const QString &typed, const QString &shown);

private:
    bool cp1250_;
    Missing missing_;
    // The box's text after the last edit, and the same text as typed: always of one length.
    mutable QString shown_;
    mutable QString typed_;
};
