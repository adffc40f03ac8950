#pragma once

#include "Character.h"

#include <QByteArray>
#include <QCoreApplication>

#include <optional>

// A character as a JSON file, and back. Reading is strict: a file of the wrong shape, with
// numbers out of range, names too long, too many of anything or text that is not UTF-8 is
// refused whole, with a line naming what is wrong.
class CharacterJson {
    Q_DECLARE_TR_FUNCTIONS(CharacterJson)

public:
    // The largest file read.
    static constexpr qint64 MaxBytes = 1024 * 1024;

    static QByteArray write(const Character& character);
    // The character, without an id; or nothing, with why in problem.
    static std::optional<Character> read(const QByteArray& json, QString& problem);
};
