#pragma once

#include "PressRecord.h"

#include <QByteArray>

#include <optional>
#include <vector>

// A press's dice as one compact value: each list as its width in bytes (1, 2, 4 or 8, the
// least that holds its largest die), its count and its dice, little-endian. The largest press,
// 8 x 32767 dice, takes 256 KiB.
namespace diceblob {

QByteArray encode(const std::vector<DiceGroup>& groups);
// The dice of each list, given their labels; nothing when the value is not one encode made.
std::optional<std::vector<LoggedDice>> decode(const QByteArray& blob, const QStringList& labels);

} // namespace diceblob
