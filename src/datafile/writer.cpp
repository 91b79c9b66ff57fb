// Writing the model back in place: every byte is prepared first, then written in a few runs.
#include <algorithm>
#include <utility>
#include <vector>

#include <QFile>
#include <QFileInfo>

#include "datafile/datafile.h"

namespace vn2 {

namespace {

// Bytes that the editor writes, collected with their absolute offsets.
class Sink {
public:
    void put(qint64 at, Width w, int v) {
        switch (w) {
        case Width::U8:
            byte(at, v);
            return;
        case Width::S16:
        case Width::U16: // both take the low 16 bits, low byte first
            byte(at, v);
            byte(at + 1, v >> 8);
            return;
        case Width::Flag4: // the flag can be set through writing, never cleared
            if (v == 1)
                for (int i = 0; i < 4; ++i)
                    byte(at + i, 0xFF);
            return;
        }
    }
    std::vector<std::pair<qint64, char>> take() { return std::move(bytes_); }

private:
    void byte(qint64 at, int v) { bytes_.emplace_back(at, static_cast<char>(v & 0xFF)); }
    std::vector<std::pair<qint64, char>> bytes_;
};

template <class Record, std::size_t N>
void putFields(Sink& out, const Record& r, const std::array<FieldDef<Record>, N>& table,
               qint64 start, bool isSave) {
    for (const auto& f : table)
        if (f.written())
            out.put(start + f.offsetFor(isSave), f.width, r.*f.member);
}

template <class Record, std::size_t N>
void putArray(Sink& out, const Record& r, const ArrayFieldDef<Record, N>& a, qint64 start) {
    const auto& values = r.*a.member;
    for (std::size_t j = 0; j < N; ++j)
        out.put(start + a.k + static_cast<qint64>(j) * a.step, a.width, values[j]);
}

qint64 recordStart(Placement p, int i) {
    return p.base + static_cast<qint64>(i) * p.stride;
}

// Runs closer than this are written as one span, the bytes between them rewritten as they are.
constexpr qint64 MergeGap = 4096;

struct Span {
    qint64 offset;
    QByteArray original;
    QByteArray replacement;
};

bool seekAndWrite(QIODevice& device, qint64 offset, const QByteArray& bytes) {
    return device.seek(offset) && device.write(bytes) == bytes.size();
}

bool seekAndRead(QIODevice& device, qint64 offset, QByteArray& into) {
    if (!device.seek(offset))
        return false;
    qint64 done = 0;
    while (done < into.size()) {
        const qint64 got = device.read(into.data() + done, into.size() - done);
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

} // namespace

std::vector<Patch> EncodeDataFile(const EditModel& model) {
    const KindLayout layout = LayoutOf(model.DataFileKind);
    const bool isSave = layout.isSave;
    Sink out;

    if (isSave)
        putFields(out, model.global, GlobalFields, 0, true);
    for (int n = 0; n < KnightCount; ++n)
        putFields(out, model.knights[static_cast<std::size_t>(n)], KnightFields,
                  recordStart(layout.knights, n), isSave);
    for (int n = 0; n < CityCount; ++n) {
        const City& c = model.cities[static_cast<std::size_t>(n)];
        const qint64 start = recordStart(layout.cities, n);
        putFields(out, c, CityFields, start, isSave);
        if (isSave)
            putArray(out, c, CityKisiNo, start);
    }
    if (isSave) {
        // Only the countries that the file held; the reader stopped at the first empty name.
        for (int n = 0; n < model.countryCount; ++n) {
            const Country& c = model.countries[static_cast<std::size_t>(n)];
            if (c.CountryName.isEmpty())
                break;
            const qint64 start = recordStart(layout.countries, n);
            putArray(out, c, CountryItems, start);
            out.put(start + CountryNaiseiF.k, CountryNaiseiF.width, c.NaiseiF);
        }
    }

    auto bytes = out.take();
    std::stable_sort(bytes.begin(), bytes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Patch> patches;
    for (const auto& [at, b] : bytes) {
        if (!patches.empty()) {
            Patch& last = patches.back();
            const qint64 end = last.offset + last.bytes.size();
            if (at < end) { // never happens with the layout's tables; the later byte wins
                last.bytes[at - last.offset] = b;
                continue;
            }
            if (at == end) {
                last.bytes.append(b);
                continue;
            }
        }
        patches.push_back({at, QByteArray(1, b)});
    }
    return patches;
}

Status WriteDataFile(const EditModel& model, QIODevice& device, const QString& pathForErrors) {
    const std::vector<Patch> patches = EncodeDataFile(model);
    if (patches.empty())
        return Done{};
    auto fail = [&](IoError::Code code, QString detail = {}) {
        return IoError{code, pathForErrors, std::move(detail)};
    };

    const qint64 needed = patches.back().offset + patches.back().bytes.size();
    const qint64 size = device.size();
    if (size < needed) {
        IoError e = fail(IoError::Code::TooShort);
        e.size = size;
        e.needed = needed;
        return e;
    }

    // Prepare every span in memory before the first byte goes out.
    std::vector<Span> spans;
    for (const Patch& p : patches) {
        if (!spans.empty()) {
            Span& s = spans.back();
            const qint64 end = s.offset + s.replacement.size();
            if (p.offset - end <= MergeGap) {
                s.replacement.resize(p.offset + p.bytes.size() - s.offset);
                s.replacement.replace(p.offset - s.offset, p.bytes.size(), p.bytes);
                continue;
            }
        }
        spans.push_back({p.offset, QByteArray(), p.bytes});
    }
    for (Span& s : spans) {
        s.original.resize(s.replacement.size());
        if (!seekAndRead(device, s.offset, s.original))
            return fail(IoError::Code::ReadFailed, device.errorString());
    }
    // Gap bytes inside a span keep the values they have now.
    for (Span& s : spans) {
        QByteArray merged = s.original;
        for (const Patch& p : patches) {
            const qint64 rel = p.offset - s.offset;
            if (rel >= 0 && rel + p.bytes.size() <= merged.size())
                merged.replace(rel, p.bytes.size(), p.bytes);
        }
        s.replacement = std::move(merged);
    }

    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (seekAndWrite(device, spans[i].offset, spans[i].replacement))
            continue;
        IoError e = fail(IoError::Code::WriteFailed, device.errorString());
        // Put back what this run may have written so far, so the file is as before the write.
        e.restored = true;
        for (std::size_t j = 0; j <= i; ++j)
            e.restored = seekAndWrite(device, spans[j].offset, spans[j].original) && e.restored;
        return e;
    }
    return Done{};
}

Status WriteDataFile(const EditModel& model) {
    const QString& path = model.FilePath;
    if (!QFileInfo::exists(path))
        return IoError{IoError::Code::NotFound, path, QString()};
    QFile file(path);
    // ExistingOnly: a file that vanished is never created anew; ReadWrite never truncates.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return IoError{IoError::Code::OpenFailed, path, file.errorString()};
    Status s = WriteDataFile(model, file, path);
    if (s.ok() && !file.flush())
        return IoError{IoError::Code::WriteFailed, path, file.errorString()};
    return s;
}

} // namespace vn2
