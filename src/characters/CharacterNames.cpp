/*
 * Makes names and other people's text fit to keep or show. clean() and plain() walk the UTF-16
 * units of the text with the same character tests, then compose, trim and cut() what is left. They
 * part ways on bad input: clean() refuses it and reports what it changed, while plain() mends it
 * silently. No state is kept between calls.
 */
#include "CharacterNames.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

// The context of the names' lines for the translators.
class CharacterNames {
    Q_DECLARE_TR_FUNCTIONS(CharacterNames)
};

namespace {

// Overlaps isControl(), so callers ask this first: a tab between two words has to become a space,
// not vanish and join them.
bool isLineBreakOrTab(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool isDirectionMark(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Drawn as nothing: spaces, format characters (the zero-width ones among them), and the letters
// and marks that fonts leave blank (Hangul fillers, variation selectors, the empty Braille cell).
bool isInvisible(char32_t c) {
    if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format) {
        return true;
    }
    return c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 ||
           (c >= 0x180B && c <= 0x180F) || c == 0x2800 || c == 0x3164 ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFFA0 || (c >= 0xE0100 && c <= 0xE01EF);
}

bool nothingVisible(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A pair is joined before the test, as some invisible characters lie beyond the first
        // plane: U+E0100 taken as two halves would count as visible.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!isInvisible(c)) {
            return false;
        }
    }
    // Empty text ends here too, so an empty name is refused by the same test as a blank one.
    return true;
}

} // namespace

namespace characternames {

std::optional<Cleaned> clean(const QString& typed, QString& problem, const QString& subject) {
    problem.clear();
    const QString named = subject.isEmpty() ? CharacterNames::tr("The name") : subject;
    QString kept;
    kept.reserve(typed.size());
    bool spaced = false;
    bool controls = false;
    bool marks = false;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar unit = typed[i];
        if (unit.isHighSurrogate() && i + 1 < typed.size() && typed[i + 1].isLowSurrogate()) {
            // Beyond the first plane: none of the characters taken out are there.
            kept += unit;
            kept += typed[++i];
        } else if (unit.isSurrogate()) {
            // One broken half refuses the whole name; plain() puts U+FFFD there instead.
            problem = CharacterNames::tr("%1 has a broken character in it (half of a UTF-16 pair).")
                          .arg(named);
            return std::nullopt;
        } else if (isLineBreakOrTab(unit.unicode())) {
            kept += u' ';
            spaced = true;
        } else if (isControl(unit.unicode())) {
            controls = true;
        } else if (isDirectionMark(unit.unicode())) {
            marks = true;
        } else {
            kept += unit;
        }
    }
    // Composed only after the removals, which can bring a letter and its mark together: "e",
    // U+200E, U+0301 ends as the single "é". The length below is therefore that of the composed,
    // trimmed name.
    kept = kept.normalized(QString::NormalizationForm_C).trimmed();
    const bool tooLong = kept.size() > characterlimits::NameLength;
    if (tooLong) {
        // The cut can fall just after a space, so the end is trimmed again; that only shortens the
        // name, and the limit still holds.
        kept = cut(kept).trimmed();
    }
    // Asked of the shortened name, so one whose first visible character lies past the limit is
    // refused.
    if (nothingVisible(kept)) {
        problem = CharacterNames::tr("%1 has nothing visible in it.").arg(named);
        return std::nullopt;
    }
    QStringList changes;
    if (spaced) {
        changes << CharacterNames::tr("%1 had line breaks or tabs in it; they were made spaces.")
                       .arg(named);
    }
    if (controls) {
        changes << CharacterNames::tr("%1 had control characters in it; they were taken out.")
                       .arg(named);
    }
    if (marks) {
        changes << CharacterNames::tr(
                       "%1 had marks that turn the direction of text in it; they were taken out.")
                       .arg(named);
    }
    if (tooLong) {
        changes << CharacterNames::tr("%1 was longer than %2 characters; it was shortened.")
                       .arg(named)
                       .arg(characterlimits::NameLength);
    }
    return Cleaned{kept, changes.join(u' ')};
}

QString plain(const QString& text, qsizetype most) {
    QString kept;
    kept.reserve(std::min(text.size(), most + 1));
    // Reads at most a little over twice the limit, however long the text: with most 10 the loop
    // stops at 21 or 22 units. The surplus is there because composing and trimming can shorten
    // what was read.
    for (qsizetype i = 0; i < text.size() && kept.size() <= most * 2; ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            kept += unit;
            kept += text[++i];
        } else if (unit.isSurrogate()) {
            kept += QChar::ReplacementCharacter;
        } else if (isLineBreakOrTab(unit.unicode())) {
            kept += u' ';
        } else if (!isControl(unit.unicode()) && !isDirectionMark(unit.unicode())) {
            kept += unit;
        }
    }
    return cut(kept.normalized(QString::NormalizationForm_C).trimmed(), most).trimmed();
}

QString cut(const QString& name, qsizetype most) {
    if (name.size() <= most) {
        return name;
    }
    // Also keeps name[most - 1] below within the text.
    if (most <= 0) {
        return {};
    }
    // Whether `most` is a boundary depends on what comes before it and on the one character
    // after it, so that is all the finder is given.
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, name.left(most + 2));
    clusters.setPosition(most);
    // With most 5, a letter at unit 4 and its combining mark at unit 5, 5 is no boundary: the cut
    // moves back to 4, and letter and mark go together.
    qsizetype at = clusters.isAtBoundary() ? most : clusters.toPreviousBoundary();
    // The result can be empty: with most 1 and a surrogate pair at the start, the cut falls at 0
    // rather than inside the pair.
    if (at <= 0) {
        // One cluster longer than the limit (a letter under a heap of marks).
        at = name[most - 1].isHighSurrogate() ? most - 1 : most;
    }
    return name.left(at);
}

} // namespace characternames
