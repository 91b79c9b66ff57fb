// The open data file as the window edits it: the edit model, the one way to change it, and the
// history of changes that undo and redo walk.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <vector>

#include "datafile/datafile.h"
#include "datafile/schema.h"

namespace vn2 {

// One field of one record: `field` indexes SchemaOf(kind).fields.
struct FieldRef {
    RecordKind kind;
    int record;
    int field;
    bool operator==(const FieldRef&) const = default;
};

struct FieldChange {
    FieldRef ref;
    int value;
};

class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    const EditModel& model() const { return m_model; }
    QUndoStack& undoStack() { return m_stack; }

    // The file the next load and write go to; the kind a failed load leaves for the controls.
    const QString& filePath() const { return m_model.FilePath; }
    void setFilePath(const QString& path);
    void setKind(DataFileKind kind);
    void setStartupDone(bool done) { m_model.StartupDone = done; }

    // Reads filePath() as `kind`. On an error the model and the history stay as they were.
    // Otherwise the model holds the file whether it passes the validity rule or not (the value
    // says which), the history is emptied and clean, and modelReset follows.
    Result<bool> load(DataFileKind kind);
    // Writes the model into filePath() through SaveDataFile. Once written, the file is read back
    // as the values it now holds and the history is clean; it is kept when the file holds just
    // what was written, so that the written steps can still be undone.
    // `report`, when given, says where the backup of the file as it was went.
    Status write(const WriteOptions& options = {}, SaveReport* report = nullptr);
    // Takes `model` as if just read from its file: for a model made in memory.
    void adopt(const EditModel& model);

    // The one way to change data. Refuses (false) a value outside the field's limits unless it is
    // the file's own value, a read-only field, and a record or field the file does not have;
    // applies the derived rules; pushes one undo step (typing into one number field merges into
    // one step until endTyping); true when something changed.
    bool setField(RecordKind kind, int record, int field, int value);
    // Many changes as one undo step named `text`: every one acceptable or none applied. A field
    // set here keeps its value even where a derived rule of another change would set it. The
    // number of values changed (0: nothing pushed).
    int setFields(const std::vector<FieldChange>& changes, const QString& text);
    // Ends the typing step in progress: the next change of the same field is a step of its own.
    void endTyping();

    int value(RecordKind kind, int record, int field) const;
    int loadedValue(RecordKind kind, int record, int field) const; // as the file held it
    bool isEdited(RecordKind kind, int record) const; // any field differs from the file
    bool isFieldEdited(RecordKind kind, int record, int field) const;
    // Whether the field may take `value`: the record and field exist in the file, the field is
    // not read-only, and the value is within its limits or the file's own.
    bool accepts(const FieldRef& ref, int value) const;
    // The file's value lies outside the editor's limits of the field.
    bool loadedOutsideLimits(RecordKind kind, int record, int field) const;
    bool isClean() const { return m_stack.isClean(); }

signals:
    void fieldChanged(vn2::RecordKind kind, int record, int field); // after any change, undo, redo
    void modelReset();                                              // after load, write, adopt
    void cleanChanged(bool clean);
    // An undo or redo changed the model; `first` is the first field of the step, so that the
    // window can show where it happened.
    void stepReplayed(vn2::FieldRef first);

private:
    friend class ChangeCommand;
    struct Entry {
        FieldRef ref;
        int before;
        int after;
    };
    void apply(const std::vector<Entry>& entries, bool after);
    void replace(const EditModel& model);
    // The entries that setting `ref` to `value` makes: itself and what the rules derive.
    void entriesFor(const FieldRef& ref, int value, std::vector<Entry>& out,
                    const std::vector<FieldRef>& keep) const;

    EditModel m_model;
    EditModel m_loaded; // the values as the file holds them
    QUndoStack m_stack;
    int m_typingSerial = 0;
};

} // namespace vn2
