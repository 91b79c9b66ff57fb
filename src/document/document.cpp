// The document: loading and writing the file, changes as undo steps, what differs from the file.
#include "document/document.h"


#include <QCoreApplication>
#include <QUndoCommand>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace vn2 {

namespace {

const FieldSchema& schemaField(const FieldRef& ref) {
    return SchemaOf(ref.kind).fields[static_cast<std::size_t>(ref.field)];
}

// Whether two models hold the same value in every field their file has.
bool sameValues(const EditModel& a, const EditModel& b) {
    for (const RecordKind kind : RecordKinds) {
        const RecordSchema& s = SchemaOf(kind);
        const int records = s.recordCount(a);
        if (records != s.recordCount(b))
            return false;
        for (int r = 0; r < records; ++r)
            for (int f = 0; f < static_cast<int>(s.fields.size()); ++f)
                if (s.value(a, r, f) != s.value(b, r, f))
                    return false;
        for (int r = 0; r < records; ++r)
            if (s.recordName(a, r) != s.recordName(b, r))
                return false;
    }
    return true;
}

// A field as one number, for sets and maps of the fields of a step: a step of many values must
// find each of its fields in constant time, not by walking those before it.
std::uint64_t keyOf(const FieldRef& ref) {
    // Records and fields are far below 2^24; NameField (-2) keeps its low 24 bits.
    return (std::uint64_t(static_cast<std::uint32_t>(ref.kind)) << 48) |
           (std::uint64_t(static_cast<std::uint32_t>(ref.record) & 0xFFFFFFu) << 24) |
           std::uint64_t(static_cast<std::uint32_t>(ref.field) & 0xFFFFFFu);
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
    connect(&m_stack, &QUndoStack::canUndoChanged, this, &Document::canUndoChanged);
    connect(&m_stack, &QUndoStack::canRedoChanged, this, &Document::canRedoChanged);
    connect(&m_stack, &QUndoStack::undoTextChanged, this, &Document::undoTextChanged);
    connect(&m_stack, &QUndoStack::redoTextChanged, this, &Document::redoTextChanged);
}

Document::~Document() {
    // The commands refer to this document; they go before its members do.
    m_stack.clear();
}

void Document::setFilePath(const QString& path) {
    m_model.FilePath = path;
}

Result<bool> Document::load(DataFileKind kind) {
    // On an error the reader leaves the model as it was; otherwise it sets the kind with the
    // records.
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
        // Another program replaced or wrote the file after the write: the edits are not in it.
        // They stay, with their history, to be written again; the file is not what was read.
        return IoError{IoError::Code::ReplacedAfterWrite, m_model.FilePath, QString()};
    }
    // Unread, the file is taken to hold what was just written into it; the check before the
    // next write still compares it with what was read last.
    if (read.ok())
        m_model.Loaded = reread.Loaded;
    m_loaded = m_model;
    // The next typing is a step of its own, so that undo can go back to what was written.
    endTyping();
    setEditedCount(0);
    emit modelReset();
    return written;
}

void Document::adopt(const EditModel& model) {
    replace(model);
}

void Document::discardEdits() {
    EditModel file = m_loaded;
    // The file state (its path, what was read) is the model's own.
    file.FilePath = m_model.FilePath;
    file.StartupDone = m_model.StartupDone;
    replace(file);
}

void Document::replace(const EditModel& model) {
    if (&model != &m_model)
        m_model = model;
    m_loaded = m_model;
    m_stack.clear();
    ++m_typingSerial;
    setEditedCount(0);
    emit modelReset();
}

void Document::setEditedCount(int count) {
    const bool wasClean = m_editedFields == 0;
    m_editedFields = count;
    if (wasClean != (count == 0))
        emit cleanChanged(count == 0);
}

Verdict Document::verdict(const FieldRef& ref, const FieldValue& value) const {
    return Judge(m_model, m_loaded, ref, value);
}

int Document::push(std::vector<Entry> entries, const QString& text, int typingSerial,
                   const std::vector<FieldRef>& counted) {
    std::erase_if(entries, [](const Entry& e) { return e.before == e.after; });
    if (entries.empty())
        return 0;
    std::unordered_set<std::uint64_t> countedKeys;
    for (const FieldRef& r : counted)
        countedKeys.insert(keyOf(r));
    const auto changed = std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return countedKeys.contains(keyOf(e.ref));
    });
    m_stack.push(new ChangeCommand(*this, std::move(entries), text, typingSerial));
    return static_cast<int>(changed);
}

bool Document::setField(RecordKind kind, int record, int field, int v) {
    const FieldRef ref{kind, record, field};
    const Verdict verdict = this->verdict(ref, v);
    if (!verdict.changes())
        return false;
    std::vector<Entry> entries{{ref, value(kind, record, field), v}};
    for (const auto& [to, derived] : DerivedChanges(kind, field, v))
        entries.push_back({{kind, record, to}, value(kind, record, to), derived});
    const FieldSchema& f = schemaField(ref);
    const int serial = f.edit == Edit::Number ? m_typingSerial : -1;
    return push(std::move(entries), f.caption(), serial, {ref}) > 0;
}

bool Document::rename(RecordKind kind, int record, const QString& name, Verdict* verdict) {
    const FieldRef ref{kind, record, NameField};
    const Verdict v = this->verdict(ref, name);
    if (verdict)
        *verdict = v;
    if (!v.changes())
        return false;
    const bool renamed =
        push({{ref, ValueOf(m_model, ref), v.value}},
             QCoreApplication::translate("vn2::Document", "名前の変更"), -1, {ref}) > 0;
    std::vector<LookAlike> taken;
    if (renamed && v.value != FieldValue(name))
        CodePageForm(name, &taken);
    if (!taken.empty())
        emit lookAlikesTaken(taken);
    return renamed;
}

StepReport Document::change(const std::vector<FieldChange>& changes, const QString& text,
                            RefusedValues refused) {
    StepReport report;
    std::vector<Entry> entries;
    std::vector<FieldRef> counted;
    std::unordered_map<std::uint64_t, std::size_t> entryOf; // field -> its entry
    const auto put = [&](const FieldRef& r, const FieldValue& after) {
        const auto [at, added] = entryOf.try_emplace(keyOf(r), entries.size());
        if (added)
            entries.push_back({r, ValueOf(m_model, r), after});
        else
            entries[at->second].after = after;
    };
    const PlanVerdict plan = JudgePlan(m_model, m_loaded, changes);
    std::vector<LookAlike> taken; // in the names the step takes
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Verdict& v = plan.verdicts[i];
        if (v.refused()) {
            report.refused.emplace_back(changes[i].ref, v);
        } else if (v.changes()) {
            put(changes[i].ref, v.value);
            counted.push_back(changes[i].ref);
            if (const QString* typed = std::get_if<QString>(&changes[i].value);
                typed && v.value != changes[i].value)
                CodePageForm(*typed, &taken);
        }
    }
    for (const auto& [to, derived] : plan.derived)
        put(to, derived);
    if (refused == RefusedValues::AllOrNothing && !report.refused.empty())
        return report;
    report.changed = push(std::move(entries), text, -1, counted);
    if (report.changed > 0 && !taken.empty())
        emit lookAlikesTaken(taken);
    return report;
}

int Document::setFields(const std::vector<FieldChange>& changes, const QString& text) {
    return change(changes, text, RefusedValues::AllOrNothing).changed;
}

StepReport Document::setPlanned(const std::vector<NewValue>& values, const QString& text) {
    std::vector<FieldChange> changes;
    changes.reserve(values.size());
    for (const NewValue& v : values)
        changes.push_back({v.ref, v.value});
    return change(changes, text, RefusedValues::AllOrNothing);
}

Document::MoveReport Document::moveKnights(const std::vector<int>& knights, int city,
                                           bool takeCountry) {
    MoveReport r;
    r.plan = PlanKnightMove(m_model, knights, city, takeCountry);
    if (!r.plan.refused())
        r.step =
            setPlanned(r.plan.values, QCoreApplication::translate("vn2::Document", "騎士の移動"));
    return r;
}

StepReport Document::setMax(const std::vector<FieldRef>& refs, const QString& text) {
    std::vector<FieldChange> changes;
    std::vector<std::pair<FieldRef, Verdict>> skipped;
    for (const FieldRef& ref : refs) {
        const Verdict v = JudgeMax(m_model, m_loaded, ref);
        if (v.refused())
            skipped.emplace_back(ref, v);
        else if (v.changes())
            changes.push_back({ref, std::get<int>(v.value)});
    }
    StepReport report = change(changes, text, RefusedValues::Skip);
    report.refused.insert(report.refused.begin(), skipped.begin(), skipped.end());
    return report;
}

void Document::endTyping() {
    ++m_typingSerial;
}

void Document::undo() {
    m_stack.undo();
}

void Document::redo() {
    m_stack.redo();
}

void Document::apply(const std::vector<Entry>& entries, bool after) {
    // The fields of the step, each once, to count how many differ from the file before and after.
    std::vector<FieldRef> touched;
    std::unordered_set<std::uint64_t> seen;
    for (const Entry& e : entries)
        if (seen.insert(keyOf(e.ref)).second)
            touched.push_back(e.ref);
    const auto editedAmong = [&] {
        int n = 0;
        for (const FieldRef& r : touched)
            n += isFieldEdited(r.kind, r.record, r.field) ? 1 : 0;
        return n;
    };
    const int before = editedAmong();
    // Undone in the reverse order, so that a field set twice ends as it began.
    const auto set = [this](const FieldRef& ref, const FieldValue& v) {
        const RecordSchema& s = SchemaOf(ref.kind);
        if (ref.field == NameField)
            s.name->at(m_model, ref.record) = std::get<QString>(v);
        else
            s.setValue(m_model, ref.record, ref.field, std::get<int>(v));
    };
    if (after) {
        for (const Entry& e : entries)
            set(e.ref, e.after);
    } else {
        for (auto e = entries.rbegin(); e != entries.rend(); ++e)
            set(e->ref, e->before);
    }
    setEditedCount(m_editedFields + editedAmong() - before);
    // Views hear of the changes once the whole step is in the model, each field once, then that
    // the step is done.
    for (const FieldRef& r : touched)
        emit fieldChanged(r.kind, r.record, r.field);
    emit stepApplied();
}

int Document::value(RecordKind kind, int record, int field) const {
    return SchemaOf(kind).value(m_model, record, field);
}

int Document::loadedValue(RecordKind kind, int record, int field) const {
    return SchemaOf(kind).value(m_loaded, record, field);
}

bool Document::isFieldEdited(RecordKind kind, int record, int field) const {
    if (field == NameField)
        return name(kind, record) != SchemaOf(kind).recordName(m_loaded, record);
    return value(kind, record, field) != loadedValue(kind, record, field);
}

QString Document::name(RecordKind kind, int record) const {
    return SchemaOf(kind).recordName(m_model, record);
}

bool Document::isEdited(RecordKind kind, int record) const {
    const RecordSchema& s = SchemaOf(kind);
    if (record < 0 || record >= s.recordCount(m_model))
        return false;
    for (int f = 0; f < static_cast<int>(s.fields.size()); ++f)
        if (isFieldEdited(kind, record, f))
            return true;
    return s.name && isFieldEdited(kind, record, NameField);
}

} // namespace vn2
