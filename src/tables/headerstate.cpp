// The check of a kept header arrangement: the fields QHeaderView::saveState() writes, read in
// its order (a stream of version Qt 5.0, big-endian), each count checked before it is used.
#include "tables/headerstate.h"

#include <QHeaderView>

#include <cstdint>
#include <optional>
#include <vector>

namespace vn2::tables {

namespace {

// The header's own limits: a section's size is kept in 20 bits, its resize mode is one of four.
constexpr qint64 MaxSectionSize = 1048575;
constexpr qint32 LastResizeMode = QHeaderView::ResizeToContents;
constexpr qint32 VersionMarker = 0xff;

class Reader {
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

    std::optional<qint32> int32() {
        if (m_bytes.size() - m_at < 4)
            return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | std::uint8_t(m_bytes[m_at++]);
        return qint32(v);
    }
    std::optional<bool> boolean() {
        if (m_at >= m_bytes.size())
            return std::nullopt;
        const auto b = std::uint8_t(m_bytes[m_at++]);
        return b <= 1 ? std::optional<bool>(b == 1) : std::nullopt;
    }
    bool skip(qint64 n) {
        if (n < 0 || m_bytes.size() - m_at < n)
            return false;
        m_at += n;
        return true;
    }
    // A count of at most `most` items, before any of them is read.
    std::optional<qint32> count(qint32 most) {
        const std::optional<qint32> n = int32();
        if (!n || *n < 0 || *n > most)
            return std::nullopt;
        return n;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

bool within(std::optional<qint32> v, qint64 low, qint64 high) {
    return v && *v >= low && *v <= high;
}

// A list of ints that is empty or a permutation of 0..sections-1.
std::optional<std::vector<int>> order(Reader& in, int sections) {
    const std::optional<qint32> n = in.count(sections);
    if (!n || (*n != 0 && *n != sections))
        return std::nullopt;
    std::vector<int> values;
    std::vector<bool> seen(std::size_t(sections), false);
    for (qint32 i = 0; i < *n; ++i) {
        const std::optional<qint32> v = in.int32();
        if (!within(v, 0, sections - 1) || seen[std::size_t(*v)])
            return std::nullopt;
        seen[std::size_t(*v)] = true;
        values.push_back(*v);
    }
    return values;
}

} // namespace

bool HeaderStateFits(QByteArrayView state, int sections) {
    if (sections <= 0)
        return false;
    Reader in(state);
    if (in.int32() != VersionMarker || in.int32() != 0)
        return false;
    if (in.int32() != qint32(Qt::Horizontal) || !within(in.int32(), 0, 1) ||
        !within(in.int32(), -1, sections - 1) || !in.boolean())
        return false;
    const std::optional<std::vector<int>> visual = order(in, sections);
    const std::optional<std::vector<int>> logical = order(in, sections);
    if (!visual || !logical || visual->size() != logical->size())
        return false;
    for (std::size_t v = 0; v < logical->size(); ++v)
        if ((*visual)[std::size_t((*logical)[v])] != int(v))
            return false;
    // The hidden sections: a bit each, then the sizes they had.
    const std::optional<qint32> bits = in.count(sections);
    if (!bits || !in.skip((qint64(*bits) + 7) / 8))
        return false;
    const std::optional<qint32> hidden = in.count(sections);
    if (!hidden)
        return false;
    for (qint32 i = 0; i < *hidden; ++i)
        if (!within(in.int32(), 0, sections - 1) || !within(in.int32(), 0, MaxSectionSize))
            return false;
    const std::optional<qint32> length = in.int32();
    if (!length || *length < 0 || in.int32() != sections)
        return false;
    for (int i = 0; i < 5; ++i) // movable, clickable, highlighted, last stretched, cascading
        if (!in.boolean())
            return false;
    // Stretched and fitted sections, the default and the least size (-1: the style's), the
    // alignment and the resize mode of all sections.
    if (!within(in.int32(), 0, sections) || !within(in.int32(), 0, sections) ||
        !within(in.int32(), -1, MaxSectionSize) || !within(in.int32(), -1, MaxSectionSize) ||
        !in.int32() || !within(in.int32(), 0, LastResizeMode))
        return false;
    const std::optional<qint32> items = in.count(sections);
    if (items != sections)
        return false;
    qint64 total = 0;
    for (qint32 i = 0; i < *items; ++i) {
        // Each item stands for one section; Qt would repeat one that says more as often.
        const std::optional<qint32> size = in.int32();
        if (!within(size, 0, MaxSectionSize) || in.int32() != 1 ||
            !within(in.int32(), 0, LastResizeMode))
            return false;
        total += *size;
    }
    return total == *length;
}

bool HeaderConsistent(const QHeaderView& header, int sections) {
    if (header.count() != sections)
        return false;
    std::vector<bool> seen(std::size_t(sections), false);
    for (int v = 0; v < sections; ++v) {
        const int l = header.logicalIndex(v);
        if (l < 0 || l >= sections || seen[std::size_t(l)] || header.visualIndex(l) != v)
            return false;
        seen[std::size_t(l)] = true;
    }
    return true;
}

} // namespace vn2::tables
