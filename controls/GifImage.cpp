// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "controls/GifImage.h"

#include <QList>

#include <array>
#include <optional>

namespace controls {

namespace {

// Decodes the first picture of a GIF held in memory. A bounds-aware cursor walks the bytes once,
// from the header and global colour table through the extensions to the first image block. That
// block's sub-blocks are joined, unpacked by LZW into one colour index per pixel, and copied row
// by row through the colour table onto a transparent screen-sized image. Because the cursor only
// moves forward, the reads must follow the order of the format. Malformed structure ends in a null
// image, while pixel data that merely stops early still gives a picture.
class Reader {
public:
    explicit Reader(QByteArrayView data) : data_(data) { }

    bool has(qsizetype count) const { return data_.size() - at_ >= count; }
    std::optional<quint8> byte()
    {
        if (!has(1))
            return std::nullopt;
        return quint8(data_[at_++]);
    }
    std::optional<int> word()
    {
        if (!has(2))
            return std::nullopt;
        // Low byte first: 0x40 0x01 reads as 0x0140, which is 320.
        const int value = quint8(data_[at_]) | quint8(data_[at_ + 1]) << 8;
        at_ += 2;
        return value;
    }
    // Does no check of its own: callers ask has() first. The view points into the caller's data
    // and copies nothing.
    QByteArrayView take(qsizetype count)
    {
        const QByteArrayView part = data_.sliced(at_, count);
        at_ += count;
        return part;
    }
    // Skips a run of data sub-blocks up to its empty terminator.
    bool skipSubBlocks()
    {
        // The condition tests whether a byte was there, not its value, so a zero size still enters
        // the loop and ends the run.
        while (const auto size = byte()) {
            if (*size == 0)
                return true;
            if (!has(*size))
                return false;
            at_ += *size;
        }
        return false;
    }
    // Joins a run of data sub-blocks.
    std::optional<QByteArray> subBlocks()
    {
        QByteArray joined;
        while (const auto size = byte()) {
            if (*size == 0)
                return joined;
            if (!has(*size))
                return std::nullopt;
            joined.append(take(*size));
        }
        return std::nullopt;
    }

private:
    QByteArrayView data_;
    qsizetype at_ = 0;
};

std::optional<QList<QRgb>> colourTable(Reader &in, int packed)
{
    // The low three bits n stand for 2^(n+1) entries: 0 gives 2, 7 gives 256.
    const int count = 2 << (packed & 7);
    if (!in.has(3 * count))
        return std::nullopt;
    QList<QRgb> colours;
    colours.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QByteArrayView rgb = in.take(3);
        colours.append(qRgb(quint8(rgb[0]), quint8(rgb[1]), quint8(rgb[2])));
    }
    return colours;
}

// Variable-length LZW as GIF uses it: codes of up to 12 bits, least
// significant bit first. Returns the colour indexes, or nothing on a code
// the table cannot hold.
std::optional<QByteArray> decompress(QByteArrayView codes, int minimumBits, qsizetype pixels)
{
    if (minimumBits < 2 || minimumBits > 8)
        return std::nullopt;
    constexpr int kMaxCodes = 4096;
    const int clear = 1 << minimumBits;
    const int end = clear + 1;
    // Each string is stored as the code of its beginning (prefix) plus its last index (suffix);
    // first keeps its opening index, so that it need not be walked to find it.
    std::array<quint16, kMaxCodes> prefix{};
    std::array<quint8, kMaxCodes> suffix{};
    std::array<quint8, kMaxCodes> first{};
    std::array<quint8, kMaxCodes + 1> stack{};
    for (int code = 0; code < clear; ++code)
        suffix[size_t(code)] = first[size_t(code)] = quint8(code);

    QByteArray out;
    out.reserve(pixels);
    // Codes start one bit wider than the indexes to make room for clear and end. With minimumBits
    // 2, clear is 4, end is 5, the first free code is 6 and codes are 3 bits wide.
    int bits = minimumBits + 1;
    int next = end + 1;
    int previous = -1;
    quint32 buffer = 0;
    int buffered = 0;
    qsizetype at = 0;
    while (out.size() < pixels) {
        while (buffered < bits && at < codes.size()) {
            buffer |= quint32(quint8(codes[at++])) << buffered;
            buffered += 8;
        }
        if (buffered < bits)
            break; // data ends early: the rest stays index 0, as decoders do
        const int code = int(buffer & ((1u << bits) - 1));
        buffer >>= bits;
        buffered -= bits;
        if (code == clear) {
            bits = minimumBits + 1;
            next = end + 1;
            previous = -1;
            continue;
        }
        if (code == end)
            break;
        // Right after a clear there is no string to extend, so this code must be a plain index; it
        // adds no table entry.
        if (previous < 0) {
            if (code >= clear)
                return std::nullopt;
            out.append(char(code));
            previous = code;
            continue;
        }
        int depth = 0;
        int walk = code;
        quint8 head;
        if (code < next) {
            head = first[size_t(code)];
        } else if (code == next) {
            // The code being defined by this very step: its string is the previous one plus that
            // string's own first index. With minimumBits 2, the codes 4, 1, 6 give 1 and then 1 1,
            // and entry 6 becomes 1 1.
            head = first[size_t(previous)];
            stack[size_t(depth++)] = head;
            walk = previous;
        } else {
            return std::nullopt;
        }
        // Following the prefixes yields the string from its end, hence the stack. The walk ends
        // because a prefix is always a lower code than its entry.
        while (walk >= clear) {
            stack[size_t(depth++)] = suffix[size_t(walk)];
            walk = prefix[size_t(walk)];
        }
        stack[size_t(depth++)] = quint8(walk);
        while (depth > 0)
            out.append(char(stack[size_t(--depth)]));
        // A full table stays as it is, and codes remain 12 bits wide until a clear.
        if (next < kMaxCodes) {
            prefix[size_t(next)] = quint16(previous);
            suffix[size_t(next)] = head;
            first[size_t(next)] = first[size_t(previous)];
            ++next;
            // The width grows as soon as the next free code needs it: from 3 to 4 bits once entry
            // 7 is stored and next is 8.
            if (next == 1 << bits && bits < 12)
                ++bits;
        }
        previous = code;
    }
    // Also cuts off what the last string wrote beyond the frame.
    out.resize(pixels, '\0');
    return out;
}

// The rows of an interlaced frame in the order they are stored.
QList<int> rowOrder(int height, bool interlaced)
{
    QList<int> rows;
    rows.reserve(height);
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.append(y);
        return rows;
    }
    // Ten rows are stored as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    for (const auto &[start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = start; y < height; y += step)
            rows.append(y);
    return rows;
}

} // namespace

QImage firstGifFrame(QByteArrayView data)
{
    Reader in(data);
    // Signature 6, size 4, flags 1 and two more bytes make 13, so the reads below can be
    // dereferenced without a check.
    if (!in.has(13))
        return {};
    const QByteArrayView signature = in.take(6);
    if (signature != "GIF87a" && signature != "GIF89a")
        return {};
    const int width = *in.word();
    const int height = *in.word();
    const int screenPacked = *in.byte();
    in.take(2); // background colour and aspect ratio
    if (width == 0 || height == 0)
        return {};
    QList<QRgb> global;
    if (screenPacked & 0x80) {
        const auto table = colourTable(in, screenPacked);
        if (!table)
            return {};
        global = *table;
    }

    // Kept across other extensions until the image block; a later graphic control replaces it.
    int transparent = -1; // no colour
    while (const auto introducer = in.byte()) {
        if (*introducer == 0x21) { // an extension
            const auto label = in.byte();
            if (!label)
                return {};
            if (*label == 0xf9) { // graphic control: the transparent colour
                const auto block = in.subBlocks();
                if (!block || block->size() < 4)
                    return {};
                transparent = block->at(0) & 1 ? quint8(block->at(3)) : -1;
            } else if (!in.skipSubBlocks()) {
                return {};
            }
            continue;
        }
        if (*introducer != 0x2c) // the trailer, or no GIF block at all
            return {};

        // Four words and one byte, dereferenced below without further checks.
        if (!in.has(9))
            return {};
        const int left = *in.word();
        const int top = *in.word();
        const int frameWidth = *in.word();
        const int frameHeight = *in.word();
        const int framePacked = *in.byte();
        QList<QRgb> colours = global;
        if (framePacked & 0x80) {
            const auto table = colourTable(in, framePacked);
            if (!table)
                return {};
            colours = *table;
        }
        const auto minimumBits = in.byte();
        // No colours means that neither a global nor a local table was given.
        if (!minimumBits || colours.isEmpty())
            return {};
        const auto codes = in.subBlocks();
        if (!codes)
            return {};
        const auto indexes = decompress(*codes, *minimumBits, qsizetype(frameWidth) * frameHeight);
        if (!indexes)
            return {};

        QImage image(width, height, QImage::Format_ARGB32);
        if (image.isNull())
            return {};
        image.fill(Qt::transparent);
        const QList<int> rows = rowOrder(frameHeight, framePacked & 0x40);
        for (int row = 0; row < frameHeight; ++row) {
            // Stored row to screen row. A frame may reach past the screen; what lies outside is
            // dropped here and in the loop over x.
            const int y = top + rows[row];
            if (y >= height)
                continue;
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            const char *source = indexes->constData() + qsizetype(row) * frameWidth;
            for (int x = 0; x < frameWidth && left + x < width; ++x) {
                const int index = quint8(source[x]);
                // Skipped pixels keep the transparent fill, including those whose index lies
                // beyond a short colour table.
                if (index == transparent || index >= colours.size())
                    continue;
                line[left + x] = colours[index];
            }
        }
        return image;
    }
    return {};
}

} // namespace controls
