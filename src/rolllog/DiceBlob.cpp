/*
 * Packs a press's dice lists into one run of bytes and reads them back, and keeps their labels as
 * a separate text. The bytes hold neither labels nor the number of lists, so reading needs both
 * halves: labelsIn or labelsOf recovers the labels, and unpack then walks the bytes with one label
 * per list. unpack checks the layout alone and leaves the dice where they lie; decode goes through
 * it, adds the limits on lists, counts and faces, and copies the dice out as full numbers.
 */
#include "DiceBlob.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace diceblob {

namespace {

constexpr int HeaderSize = 1 + 4;

int widthFor(std::span<const dice::DieResult> dice) {
    // The bits of all dice at once: a die above a width, or below 0, sets a bit above it.
    std::uint64_t bits = 0;
    for (const dice::DieResult die : dice) {
        bits |= static_cast<std::uint64_t>(die);
    }
    // Dice 3 and 300 give bits 303, so two bytes each. An empty list gives 0 and width 1, and a
    // negative die sets the top bit and takes all 8.
    return bits <= 0xff ? 1 : bits <= 0xffff ? 2 : bits <= 0xffffffff ? 4 : 8;
}

// Narrow must be the type of the width widthFor chose for these dice, or the casts drop high bits;
// out needs room for dice.size() values of it.
template <typename Narrow> void store(std::span<const dice::DieResult> dice, char* out) {
    if constexpr (sizeof(Narrow) == 1) {
        // The common case, and a loop the compiler makes wide.
        std::transform(dice.begin(), dice.end(), reinterpret_cast<unsigned char*>(out),
                       [](dice::DieResult die) { return static_cast<unsigned char>(die); });
    } else {
        for (const dice::DieResult die : dice) {
            const auto narrow = static_cast<Narrow>(die);
            // Copied rather than assigned through a pointer, because the 5-byte headers leave the
            // dice at unaligned addresses.
            std::memcpy(out, &narrow, sizeof narrow); // the machine is little-endian
            out += sizeof narrow;
        }
    }
}

// An unsigned Narrow widens without a sign: the bytes ff ff read as uint16_t give 65535, not -1.
template <typename Narrow> dice::DieResult loadOne(const char* in) {
    Narrow narrow;
    std::memcpy(&narrow, in, sizeof narrow);
    return static_cast<dice::DieResult>(narrow);
}

// Reads count values without checking where the bytes end; unpack has already made sure that they
// are there.
template <typename Narrow> dice::Results load(const char* in, std::size_t count) {
    dice::Results dice(count);
    for (dice::DieResult& die : dice) {
        Narrow narrow;
        std::memcpy(&narrow, in, sizeof narrow);
        die = static_cast<dice::DieResult>(narrow);
        in += sizeof narrow;
    }
    return dice;
}

// No more lists or dice than a press rolls, and every die a face: a byte's dice are faces
// unless one is 0.
bool rolledByAPress(const std::vector<PackedList>& lists) {
    if (lists.size() > std::size_t{MaxLists}) {
        return false;
    }
    for (const PackedList& list : lists) {
        if (list.count > MaxDice) {
            return false;
        }
        // A byte cannot exceed 255, far below MaxFace, so only the lower bound needs a look. An
        // empty list holds no 0 and passes.
        if (list.width == 1) {
            if (std::memchr(list.data, 0, list.count) != nullptr) {
                return false;
            }
            continue;
        }
        for (std::size_t i = 0; i < list.count; ++i) {
            if (const dice::DieResult die = list[i]; die < 1 || die > MaxFace) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Two passes: the first settles each list's width and the total size, the second writes. Three d6
// dice take 5 + 3 x 1 = 8 bytes.
QByteArray encode(const std::vector<DiceGroup>& groups) {
    std::size_t size = 0;
    std::vector<int> widths;
    for (const DiceGroup& group : groups) {
        widths.push_back(widthFor(group.dice));
        size += HeaderSize + group.dice.size() * static_cast<std::size_t>(widths.back());
    }
    // Left unfilled because the loop below writes every byte; the size sum above and the steps of
    // out must therefore stay in agreement.
    QByteArray blob(static_cast<qsizetype>(size), Qt::Uninitialized);
    char* out = blob.data();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto dice = groups[g].dice;
        const auto width = static_cast<std::uint8_t>(widths[g]);
        const auto count = static_cast<std::uint32_t>(dice.size());
        *out = static_cast<char>(width);
        std::memcpy(out + 1, &count, sizeof count);
        out += HeaderSize;
        switch (width) {
        case 1:
            store<std::uint8_t>(dice, out);
            break;
        case 2:
            store<std::uint16_t>(dice, out);
            break;
        case 4:
            store<std::uint32_t>(dice, out);
            break;
        // Width 8 is stored signed, so a negative die comes back from unpack as it was.
        default:
            store<std::int64_t>(dice, out);
            break;
        }
        out += dice.size() * width;
    }
    return blob;
}

QString labelsText(const std::vector<DiceGroup>& groups) {
    QString text;
    for (const DiceGroup& group : groups) {
        text += group.label + u'\n';
    }
    return text;
}

std::optional<QStringList> labelsOf(const QString& text) {
    if (text.isEmpty()) {
        return QStringList{};
    }
    if (!text.endsWith(u'\n')) {
        return std::nullopt;
    }
    // The last line break ends a label and starts none, so it goes before the split: "d6\nd20\n"
    // gives two labels, and "\n" gives one empty label.
    return text.first(text.size() - 1).split(u'\n');
}

QString labelsUpToDate(const QString& text, const QByteArray& blob) {
    if (text.endsWith(u'\n') || (text.isEmpty() && blob.isEmpty())) {
        // The result is never a null string, only an empty one, even when the text came in null.
        return text.isNull() ? QStringLiteral("") : text;
    }
    return text + u'\n';
}

// The updated text is either empty or ends with a line break, which labelsOf accepts in both
// cases, so the empty fallback is only a formality.
QStringList labelsIn(const QString& text, const QByteArray& blob) {
    return labelsOf(labelsUpToDate(text, blob)).value_or(QStringList{});
}

std::optional<std::vector<PackedList>> unpack(const QByteArray& blob, const QStringList& labels) {
    std::vector<PackedList> lists;
    const char* in = blob.constData();
    const char* const end = in + blob.size();
    for (const QString& label : labels) {
        // The bytes left are compared, rather than a pointer moved ahead first, so that in never
        // passes end.
        if (end - in < HeaderSize) {
            return std::nullopt;
        }
        const int width = static_cast<std::uint8_t>(*in);
        std::uint32_t count = 0;
        std::memcpy(&count, in + 1, sizeof count);
        in += HeaderSize;
        // The count is widened before it is multiplied: in 32 bits, 0x80000000 dice of width 2
        // would wrap to 0 bytes and pass.
        if ((width != 1 && width != 2 && width != 4 && width != 8) ||
            static_cast<std::size_t>(end - in) <
                std::size_t{count} * static_cast<std::size_t>(width)) {
            return std::nullopt;
        }
        lists.push_back({label, width, count, in});
        in += std::size_t{count} * static_cast<std::size_t>(width);
    }
    // Bytes left over mean that the value holds more than the labels name, so the two do not
    // belong together.
    if (in != end) {
        return std::nullopt;
    }
    return lists;
}

// Does not check i, which must be below count. With width 2, die 3 starts at byte 6.
dice::DieResult PackedList::operator[](std::size_t i) const {
    const char* at = data + i * static_cast<std::size_t>(width);
    switch (width) {
    case 1:
        return static_cast<std::uint8_t>(*at);
    case 2:
        return loadOne<std::uint16_t>(at);
    case 4:
        return loadOne<std::uint32_t>(at);
    default:
        return loadOne<std::int64_t>(at);
    }
}

std::optional<std::vector<LoggedDice>> decode(const QByteArray& blob, const QStringList& labels) {
    const auto lists = unpack(blob, labels);
    // The limits are tested on the packed bytes, before load sets aside up to eight times their
    // size.
    if (!lists || !rolledByAPress(*lists)) {
        return std::nullopt;
    }
    std::vector<LoggedDice> groups;
    groups.reserve(lists->size());
    for (const PackedList& list : *lists) {
        dice::Results dice;
        // The width is chosen once per list, so that the copying loop need not choose it again for
        // each die as operator[] does.
        switch (list.width) {
        case 1:
            dice = load<std::uint8_t>(list.data, list.count);
            break;
        case 2:
            dice = load<std::uint16_t>(list.data, list.count);
            break;
        case 4:
            dice = load<std::uint32_t>(list.data, list.count);
            break;
        default:
            dice = load<std::int64_t>(list.data, list.count);
            break;
        }
        groups.push_back({list.label, std::move(dice)});
    }
    return groups;
}

} // namespace diceblob
