#pragma once

#include "Character.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <optional>

// A character as a JSON file, and back. Reading is strict: a file of the wrong shape, with
// numbers out of range, a key twice in one object, two tests or two pools of one name, too many
// of anything or text that is not UTF-8 is refused whole, with a line naming what is wrong. Its
// names go through characternames::clean, as typed ones do.
class CharacterJson {
    Q_DECLARE_TR_FUNCTIONS(CharacterJson)

public:
    // The largest file read.
    static constexpr qint64 MaxBytes = 1024 * 1024;

    static QByteArray write(const Character& character);
    // The character, without an id; or nothing, with why in problem. What cleaning its names
    // changed is added to changes, a line for each name.
    static std::optional<Character> read(const QByteArray& json, QString& problem,
                                         QStringList* changes = nullptr);
    // The same from a file, which must be a regular file of at most MaxBytes, and the same
    // from the size it had when opened to its last byte. A pipe, a device, a socket or a
    // folder is refused without being opened or waited on.
    static std::optional<Character> readFile(const QString& path, QString& problem,
                                             QStringList* changes = nullptr);
};
