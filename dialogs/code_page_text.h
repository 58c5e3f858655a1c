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

/** Accepts a text only when every character of it has a byte in the code page, so that typing or
 *  pasting a character the page cannot store changes nothing. */
class CodePageValidator : public QValidator
{
    Q_OBJECT
public:
    CodePageValidator(bool cp1250, QObject *parent) : QValidator(parent), cp1250_(cp1250) {}
    State validate(QString &input, int &pos) const override;

private:
    bool cp1250_;
};
