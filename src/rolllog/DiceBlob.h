#pragma once

#include "PressRecord.h"

#include <QByteArray>

#include <optional>
#include <vector>

// A press's dice as one compact value: each list as its width in bytes (1, 2, 4 or 8, the
// least that holds its largest die), its count and its dice, little-endian. The largest press,
// 8 x 32767 dice, takes 256 KiB.
namespace diceblob {

// The most a press rolls: lists, and dice in a list (a count entry's largest).
constexpr qsizetype MaxLists = 8;
constexpr std::uint32_t MaxDice = 32767;
// A die's largest face read back: far past any chain of maximums rolled again, and small
// enough that a list's sum never overflows.
constexpr dice::DieResult MaxFace = dice::DieResult{1} << 40;

QByteArray encode(const std::vector<DiceGroup>& groups);
// The labels of a press's lists as its row keeps them: each followed by a line break, so that
// no lists ("") and one unnamed list ("\n") differ.
QString labelsText(const std::vector<DiceGroup>& groups);
// The labels a row's text names; nothing when it is not one labelsText makes.
std::optional<QStringList> labelsOf(const QString& text);
// The text of an earlier version's labels, which joined them with line breaks, as labelsText
// makes it: its dice tell no lists from one unnamed list. Unchanged when it is already so.
QString labelsUpToDate(const QString& text, const QByteArray& blob);
// The labels of a row's lists, whichever version wrote them.
QStringList labelsIn(const QString& text, const QByteArray& blob);
// The dice of each list, given their labels; nothing when the value is not one encode made
// of a press this program rolls (more lists or dice than MaxLists and MaxDice, a die below
// 1 or above MaxFace).
std::optional<std::vector<LoggedDice>> decode(const QByteArray& blob, const QStringList& labels);

// One list of dice as it lies in a value, read in place: an export writes a press's quarter
// megabyte of dice without their two megabytes as numbers.
struct PackedList {
    QString label;
    int width = 1;
    std::size_t count = 0;
    const char* data = nullptr;

    dice::DieResult operator[](std::size_t i) const;
};
// The lists of a value, as encode wrote them, whatever their dice: an export writes a die as
// the figure it is. Valid while blob is, and unchanged.
std::optional<std::vector<PackedList>> unpack(const QByteArray& blob, const QStringList& labels);

} // namespace diceblob
