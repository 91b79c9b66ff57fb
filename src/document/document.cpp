// The document: loading and writing the file, changes as undo steps, what differs from the file.
#include "document/document.h"

#include <QUndoCommand>

#include <algorithm>

namespace vn2 {

namespace {

const FieldSchema& schemaField(const FieldRef& ref) {
    return SchemaOf(ref.kind).fields[static_cast<std::size_t>(ref.field)];
}

constexpr std::array<RecordKind, 4> AllKinds{RecordKind::Knight, RecordKind::City,
                                             RecordKind::Country, RecordKind::Global};

// Whether two models hold the same value in every field their file has.
bool sameValues(const EditModel& a, const EditModel& b) {
    for (const RecordKind kind : AllKinds) {
        const RecordSchema& s = SchemaOf(kind);
        const int records = s.recordCount(a);
        if (records != s.recordCount(b))
            return false;
        for (int r = 0; r < records; ++r)
            for (int f = 0; f < static_cast<int>(s.fields.size()); ++f)
                if (s.value(a, r, f) != s.value(b, r, f))
                    return false;
    }
    return true;
}

} // namespace

// One step: fields with their values before and after. Typing into one number field goes on
// merging into the step it began until the document ends the typing.
class ChangeCommand : public QUndoCommand {
public:
    static constexpr int TypingId = 1;

    ChangeCommand(Document& doc, std::vector<Document::Entry> entries, const QString& text,
                  int typingSerial)
        : QUndoCommand(text), m_doc(doc), m_entries(std::move(entries)),
          m_typingSerial(typingSerial) {}

    int id() const override { return m_typingSerial < 0 ? -1 : TypingId; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const ChangeCommand*>(other);
        if (next->m_typingSerial != m_typingSerial ||
            !(next->m_entries.front().ref == m_entries.front().ref))
            return false;
        for (const Document::Entry& e : next->m_entries) {
            const auto same =
                std::find_if(m_entries.begin(), m_entries.end(),
                             [&](const Document::Entry& mine) { return mine.ref == e.ref; });
            if (same != m_entries.end())
                same->after = e.after;
            else
                m_entries.push_back(e);
        }
        // Typed back to where it began: the step is dropped, and with it the unwritten edit.
        setObsolete(std::all_of(m_entries.begin(), m_entries.end(),
                                [](const Document::Entry& e) { return e.before == e.after; }));
        return true;
    }

    void redo() override {
        m_doc.apply(m_entries, true);
        // The first redo is the change itself, made where the user is.
        if (m_done)
            replayed();
        m_done = true;
    }

    void undo() override {
        m_doc.apply(m_entries, false);
        replayed();
    }

private:
    void replayed() {
        // Typing after an undo or redo is a step of its own, never merged into an older one.
        m_doc.endTyping();
        emit m_doc.stepReplayed(m_entries.front().ref);
    }

    Document& m_doc;
    std::vector<Document::Entry> m_entries;
    int m_typingSerial; // -1: a step of its own
    bool m_done = false;
};

Document::Document(QObject* parent) : QObject(parent) {
    connect(&m_stack, &QUndoStack::cleanChanged, this, &Document::cleanChanged);
}

Document::~Document() {
    // The commands refer to this document; they go before its members do.
    m_stack.clear();
}

void Document::setFilePath(const QString& path) {
    m_model.FilePath = path;
}

void Document::setKind(DataFileKind kind) {
    m_model.DataFileKind = kind;
}

Result<bool> Document::load(DataFileKind kind) {
    // On an error the reader leaves the model as it was.
    const Result<bool> read = ReadDataFile(m_model, m_model.FilePath, kind);
    if (read.ok())
        replace(m_model);
    return read;
}

Status Document::write(const WriteOptions& options, SaveReport* report) {
    Status written = SaveDataFile(m_model, options, report);
    if (!written.ok())
        return written;
    EditModel reread = m_model;
    const Result<bool> read = ReadDataFile(reread, m_model.FilePath, m_model.DataFileKind);
    if (read.ok() && !sameValues(reread, m_model)) {
        // The file holds other values than were written (the facility flag is never cleared):
        // the history would no longer match the model.
        replace(reread);
        return written;
    }
    // Unread, the file is taken to hold what was just written into it; the check before the
    // next write still compares it with what was read last.
    if (read.ok())
        m_model.Loaded = reread.Loaded;
    m_loaded = m_model;
    m_stack.setClean();
    emit modelReset();
    return written;
}

void Document::adopt(const EditModel& model) {
    replace(model);
}

void Document::replace(const EditModel& model) {
    if (&model != &m_model)
        m_model = model;
    m_loaded = m_model;
    m_stack.clear();
    ++m_typingSerial;
    emit modelReset();
}

bool Document::accepts(const FieldRef& ref, int v) const {
    const RecordSchema& s = SchemaOf(ref.kind);
    if (ref.record < 0 || ref.record >= s.recordCount(m_model) || ref.field < 0 ||
        ref.field >= static_cast<int>(s.fields.size()))
        return false;
    const FieldSchema& f = schemaField(ref);
    if (f.edit == Edit::ReadOnly || !f.presentIn(m_model.DataFileKind))
        return false;
    return (v >= f.min && v <= f.max) || v == loadedValue(ref.kind, ref.record, ref.field);
}

void Document::entriesFor(const FieldRef& ref, int v, std::vector<Entry>& out,
                          const std::vector<FieldRef>& keep) const {
    const auto put = [&](const FieldRef& r, int after) {
        const auto same =
            std::find_if(out.begin(), out.end(), [&](const Entry& e) { return e.ref == r; });
        if (same != out.end())
            same->after = after;
        else
            out.push_back({r, value(r.kind, r.record, r.field), after});
    };
    put(ref, v);
    for (const auto& [to, derived] : DerivedChanges(ref.kind, ref.field, v)) {
        const FieldRef target{ref.kind, ref.record, to};
        if (std::find(keep.begin(), keep.end(), target) == keep.end())
            put(target, derived);
    }
}

bool Document::setField(RecordKind kind, int record, int field, int v) {
    const FieldRef ref{kind, record, field};
    if (!accepts(ref, v) || value(kind, record, field) == v)
        return false;
    std::vector<Entry> entries;
    entriesFor(ref, v, entries, {});
    const FieldSchema& f = schemaField(ref);
    const int serial = f.edit == Edit::Number ? m_typingSerial : -1;
    m_stack.push(new ChangeCommand(*this, std::move(entries), f.caption(), serial));
    return true;
}

int Document::setFields(const std::vector<FieldChange>& changes, const QString& text) {
    std::vector<FieldRef> explicitRefs;
    for (const FieldChange& c : changes) {
        if (!accepts(c.ref, c.value))
            return 0;
        explicitRefs.push_back(c.ref);
    }
    std::vector<Entry> entries;
    for (const FieldChange& c : changes)
        entriesFor(c.ref, c.value, entries, explicitRefs);
    std::erase_if(entries, [](const Entry& e) { return e.before == e.after; });
    const auto changed = std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return std::find(explicitRefs.begin(), explicitRefs.end(), e.ref) != explicitRefs.end();
    });
    if (entries.empty())
        return 0;
    m_stack.push(new ChangeCommand(*this, std::move(entries), text, -1));
    return static_cast<int>(changed);
}

void Document::endTyping() {
    ++m_typingSerial;
}

void Document::apply(const std::vector<Entry>& entries, bool after) {
    // Undone in the reverse order, so that a field set twice ends as it began.
    if (after) {
        for (const Entry& e : entries)
            SchemaOf(e.ref.kind).setValue(m_model, e.ref.record, e.ref.field, e.after);
    } else {
        for (auto e = entries.rbegin(); e != entries.rend(); ++e)
            SchemaOf(e->ref.kind).setValue(m_model, e->ref.record, e->ref.field, e->before);
    }
    // Views hear of the changes once the whole step is in the model.
    for (const Entry& e : entries)
        emit fieldChanged(e.ref.kind, e.ref.record, e.ref.field);
}

int Document::value(RecordKind kind, int record, int field) const {
    return SchemaOf(kind).value(m_model, record, field);
}

int Document::loadedValue(RecordKind kind, int record, int field) const {
    return SchemaOf(kind).value(m_loaded, record, field);
}

bool Document::isFieldEdited(RecordKind kind, int record, int field) const {
    return value(kind, record, field) != loadedValue(kind, record, field);
}

bool Document::isEdited(RecordKind kind, int record) const {
    const RecordSchema& s = SchemaOf(kind);
    if (record < 0 || record >= s.recordCount(m_model))
        return false;
    for (int f = 0; f < static_cast<int>(s.fields.size()); ++f)
        if (isFieldEdited(kind, record, f))
            return true;
    return false;
}

bool Document::loadedOutsideLimits(RecordKind kind, int record, int field) const {
    const FieldSchema& f = schemaField({kind, record, field});
    const int v = loadedValue(kind, record, field);
    return v < f.min || v > f.max;
}

} // namespace vn2
