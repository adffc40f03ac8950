#pragma once

#include "Character.h"

#include <QString>

#include <optional>

// The names on a sheet (the character's, a test's, a pool's, a modifier's reason) as they may be
// kept and shown, whether read from a file or typed by the player: every one goes through
// clean().
//
// Cleaned, with a line saying so:
// - line breaks and tabs (U+0009–U+000D, U+0085, U+2028, U+2029) become spaces;
// - other control characters (U+0000–U+001F, U+007F–U+009F) are taken out;
// - the marks that turn the direction of text (U+061C, U+200E, U+200F, U+202A–U+202E,
//   U+2066–U+2069) are taken out, as they can make one name read as another;
// - a name longer than characterlimits::NameLength is shortened by cut().
// Cleaned without a line, as neither changes what is seen: the spaces at its ends are trimmed,
// and it is put in Unicode's composed form (NFC), so that names that look alike compare alike.
// Refused: a name with half a surrogate pair in it (broken UTF-16, which no keyboard gives),
// and one with nothing visible in it (empty, or only spaces, zero-width and format characters).
namespace characternames {

struct Cleaned {
    QString name;
    // What was changed, a sentence for each kind of change; empty if nothing was.
    QString change;
};

// The name as it may be kept; or nothing, with why in problem. subject is how the lines name it
// ("Test 2: \"name\""); "The name" if empty.
std::optional<Cleaned> clean(const QString& typed, QString& problem, const QString& subject = {});

// name, at most `most` UTF-16 units long, cut between two characters as a reader sees them
// (grapheme clusters); within one cluster longer than that, between two code points.
QString cut(const QString& name, qsizetype most = characterlimits::NameLength);

// Someone else's text made safe to show as plain text, without a word about it: line breaks
// and tabs become spaces, control characters and the marks that turn the direction of text are
// taken out, half a surrogate pair becomes U+FFFD, and it is trimmed, in NFC, and cut() to
// most.
QString plain(const QString& text, qsizetype most);

} // namespace characternames
