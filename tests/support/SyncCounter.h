#pragma once

#include <QString>

// The flushes to the disk that SQLite asks for in this process (fdatasync), counted by file,
// so that a test tells a commit forced to the disk from one left to the next. Only where the
// test program is built with them (Linux: SyncCounter.cpp and its exported symbols).
namespace syncs {

// Whether this process's flushes are counted: every library finds the counting one.
bool counted();
// The flushes of the file at path since the program started.
int of(const QString& path);

} // namespace syncs
