// The open data file as the window edits it: the edit model, the one way to change it, and the
// history of changes that undo and redo walk.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <vector>

#include "datafile/cp932.h"
#include "datafile/datafile.h"
#include "datafile/fieldrules.h"
#include "datafile/hints.h"
#include "datafile/schema.h"

namespace vn2 {

// What a step of many values did: how many values it changed, and the values the rule book
// refused with its verdicts (all or nothing: none changed when any was refused).
struct StepReport {
    int changed = 0;
    std::vector<std::pair<FieldRef, Verdict>> refused;
};

// How a step of many values treats the values the rule book refuses: operations that carry a
// value for each cell (CSV, restore, paste) take all or nothing; those that put one value or one
// rule into a selection (bulk set, Max, fill) skip the cells that cannot take it.
enum class RefusedValues { AllOrNothing, Skip };

class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    const EditModel& model() const { return m_model; }
    // The values as the file holds them (as last read or written).
    const EditModel& fileModel() const { return m_loaded; }

    // The file the next load and write go to.
    const QString& filePath() const { return m_model.FilePath; }
    void setFilePath(const QString& path);
    void setStartupDone(bool done) { m_model.StartupDone = done; }

    // Reads filePath() as `kind`. On an error the model (its kind too) and the history stay as
    // they were. Otherwise the model holds the file and its kind, whether it passes the validity
    // rule or not (the value says which), the history is emptied, and modelReset follows.
    Result<bool> load(DataFileKind kind);
    // Writes the model into filePath() through SaveDataFile. Once written, the file is read back;
    // when it holds just what was written, the history is kept, so that the written steps can
    // still be undone, and modelReset follows. When it holds other values (another program put
    // its file there just after the write) the write is ReplacedAfterWrite and the document keeps
    // its edits and history, to be written again. `report`, when given, says where the backup of
    // the file as it was went.
    Status write(const WriteOptions& options = {}, SaveReport* report = nullptr);
    // Takes `model` as if just read from its file: for a model made in memory.
    void adopt(const EditModel& model);
    // Gives up the unwritten edits: the model goes back to the file's values, the history is
    // emptied, and modelReset follows.
    void discardEdits();

    // The rule book's verdict on setting the field to `value` now.
    Verdict verdict(const FieldRef& ref, const FieldValue& value) const;
    bool accepts(const FieldRef& ref, int value) const { return !verdict(ref, value).refused(); }

    // The one way to change one field: what the rule book allows, with the derived changes, as
    // one undo step (typing into one number field merges into one step until endTyping); true
    // when something changed.
    bool setField(RecordKind kind, int record, int field, int value);
    // Renames a record, as the rule book allows, as one undo step; true when the name changed.
    // The verdict, when given, says why not.
    bool rename(RecordKind kind, int record, const QString& name, Verdict* verdict = nullptr);
    // Many changes as one undo step named `text`. A field set here keeps its value even where a
    // derived rule of another change would set it, unless it is itself derived.
    StepReport change(const std::vector<FieldChange>& changes, const QString& text,
                      RefusedValues refused);
    // All or nothing: the number of values changed (0 when refused or when nothing differed).
    int setFields(const std::vector<FieldChange>& changes, const QString& text);
    // The values a plan made (a hint's fix, a move of knights) as one undo step named `text`,
    // through the rule book, all or nothing.
    StepReport setPlanned(const std::vector<NewValue>& values, const QString& text);
    // Moves the knights to the city as one undo step (datafile/hints.h says what changes); a
    // move that PlanKnightMove refuses changes nothing and is returned with its reason.
    struct MoveReport {
        KnightMove plan;
        StepReport step;
        bool moved() const { return !plan.refused() && step.refused.empty() && step.changed > 0; }
    };
    MoveReport moveKnights(const std::vector<int>& knights, int city, bool takeCountry);
    // Sets each field to what Max sets it to, skipping the fields Max leaves alone.
    StepReport setMax(const std::vector<FieldRef>& refs, const QString& text);
    // Ends the typing step in progress: the next change of the same field is a step of its own.
    void endTyping();

    // The history, only through the document.
    void undo();
    void redo();
    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    QString undoText() const { return m_stack.undoText(); }
    QString redoText() const { return m_stack.redoText(); }
    int stepCount() const { return m_stack.count(); } // undone steps that can be redone included

    int value(RecordKind kind, int record, int field) const;
    int loadedValue(RecordKind kind, int record, int field) const; // as the file held it
    bool isEdited(RecordKind kind, int record) const; // any field differs from the file
    bool isFieldEdited(RecordKind kind, int record, int field) const; // NameField too
    QString name(RecordKind kind, int record) const;
    // Unwritten edits: the model differs from the file, whatever the history's position.
    bool hasUnwrittenEdits() const { return m_editedFields > 0; }
    bool isClean() const { return !hasUnwrittenEdits(); }

signals:
    void fieldChanged(vn2::RecordKind kind, int record, int field); // after any change, undo, redo
    // After the fieldChanged of every field of a change, an undo or a redo: a view that gathers
    // the fields of a step updates once, here, rather than once for each field.
    void stepApplied();
    void modelReset(); // after load, write, adopt, discardEdits: the kind and records together
    void cleanChanged(bool clean);
    // An undo or redo changed the model; `first` is the first field of the step, so that the
    // window can show where it happened.
    void stepReplayed(vn2::FieldRef first);
    void canUndoChanged(bool can);
    void canRedoChanged(bool can);
    void undoTextChanged(const QString& text);
    void redoTextChanged(const QString& text);
    // A rename took the code page's own characters for look-alikes typed ("〜" as "～").
    void lookAlikesTaken(const std::vector<vn2::LookAlike>& taken);

private:
    friend class ChangeCommand;
    struct Entry {
        FieldRef ref;
        FieldValue before;
        FieldValue after;
    };
    void apply(const std::vector<Entry>& entries, bool after);
    void replace(const EditModel& model);
    void setEditedCount(int count);
    // Pushes the entries that differ as one step; the values it changed among `counted`.
    int push(std::vector<Entry> entries, const QString& text, int typingSerial,
             const std::vector<FieldRef>& counted);

    EditModel m_model;
    EditModel m_loaded; // the values as the file holds them
    QUndoStack m_stack;
    int m_typingSerial = 0;
    int m_editedFields = 0; // fields whose value differs from the file's
};

} // namespace vn2
