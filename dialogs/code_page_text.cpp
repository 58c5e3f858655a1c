#include "code_page_text.h"

#include "text_encoding.h"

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

QValidator::State CodePageValidator::validate(QString &input, int &) const
{
    return encoding::encode(input, cp1250_) ? Acceptable : Invalid;
}
