#pragma once

#include "LogWriter.h"

#include <QString>

#include <optional>
#include <vector>

// What the writer had not written when the program ended, because another program held the
// log: a file of its own beside the log (<log>.waiting.jsonl, the owner's alone, a JSON object a
// line), read at the next start and written into the log in the same order.
namespace waitingpresses {

struct Entry {
    enum class Kind { Press, Forget, Clear } kind = Kind::Press;
    // A press, and the press its re-roll points at when that one was written before the end.
    PressRow row;
    std::optional<qint64> rerollOf;
    // A Clear Log that had not run: the presses up to this id go, and these written since.
    qint64 upTo = 0;
    std::vector<qint64> ids;
};

QString pathFor(const QString& log);
// Replaces the file with the entries, all or nothing.
bool write(const QString& path, const std::vector<Entry>& entries);
// The entries, in order; nothing when the file is missing, and nothing with damaged set when any
// line is not one this program writes.
std::optional<std::vector<Entry>> read(const QString& path, bool& damaged);

} // namespace waitingpresses
