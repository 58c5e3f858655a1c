#include "code_page_text.h"

#include "text_encoding.h"

#include <algorithm>

namespace {

bool fits(QChar c, bool cp1250)
{
    return encoding::encode(QString(c), cp1250).has_value();
}

// Letters with a stroke have no canonical decomposition, yet their base letter is plain.
QChar strokeBase(QChar c)
{
    switch (c.unicode()) {
    case u'Ł':
        return u'L';
    case u'ł':
        return u'l';
    case u'Đ':
        return u'D';
    case u'đ':
        return u'd';
    case u'Ø':
        return u'O';
    case u'ø':
        return u'o';
    default:
        return {};
    }
}

QChar baseLetter(QChar c)
{
    if (const QChar s = strokeBase(c); !s.isNull())
        return s;
    if (c.decompositionTag() != QChar::Canonical)
        return {};
    // The first character of a canonical decomposition is the base; it may decompose further
    // (ǖ -> ü -> u).
    QChar base = c.decomposition().at(0);
    while (base.decompositionTag() == QChar::Canonical)
        base = base.decomposition().at(0);
    return base.isLetter() ? base : QChar();
}

} // namespace

QString fitToCodePage(const QString &text, bool cp1250)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            result += u'?'; // one character outside the basic plane, one "?"
            ++i;
        } else if (fits(c, cp1250)) {
            result += c;
        } else if (const QChar b = baseLetter(c); !b.isNull() && fits(b, cp1250)) {
            result += b;
        } else {
            result += u'?';
        }
    }
    return result;
}

QValidator::State CodePageValidator::validate(QString &input, int &pos) const
{
    if (typed_.size() != shown_.size())
        typed_ = shown_;
    // Every edit replaces one piece of the last text. Typing, pasting and deleting leave the
    // cursor at the end of the new piece, so what follows the cursor was there before; the
    // piece starts where the two texts part.
    const qsizetype cursor = std::clamp<qsizetype>(pos, 0, input.size());
    const qsizetype maxTail = std::min(input.size() - cursor, shown_.size());
    qsizetype tail = 0;
    while (tail < maxTail && input[input.size() - 1 - tail] == shown_[shown_.size() - 1 - tail])
        ++tail;
    const qsizetype maxHead = std::min(input.size(), shown_.size()) - tail;
    qsizetype head = 0;
    while (head < maxHead && input[head] == shown_[head])
        ++head;
    const qsizetype end = input.size() - tail;

    // Pasted text may spell a letter as its base and a combining mark (e + ´): joined, the
    // code page may hold it.
    const QString piece = input.mid(head, end - head).normalized(QString::NormalizationForm_C);
    QString shownPiece, typedPiece;
    for (const QChar c : piece) {
        if (c.isSurrogate())
            continue; // half of a character outside the basic plane: no code page holds it
        if (fits(c, cp1250_)) {
            shownPiece += c;
            typedPiece += c;
        } else if (missing_ == Missing::BaseLetter) {
            if (const QChar b = baseLetter(c); !b.isNull() && fits(b, cp1250_)) {
                shownPiece += b;
                typedPiece += c;
            }
        }
    }

    input = input.left(head) + shownPiece + input.right(tail);
    typed_ = typed_.left(head) + typedPiece + typed_.right(tail);
    shown_ = input;
    if (cursor >= end)
        pos = int(cursor - (end - head) + shownPiece.size());
    else if (cursor > head)
        pos = int(head + std::min(cursor - head, shownPiece.size()));
    return Acceptable;
}

QString CodePageValidator::typedText(const QString &shown) const
{
    return shown == shown_ && typed_.size() == shown_.size() ? typed_ : shown;
}

void CodePageValidator::setTypedText(const QString &typed, const QString &shown)
{
    if (shown == shown_ && typed.size() == shown.size())
        typed_ = typed;
}
