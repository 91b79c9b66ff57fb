// The records of one kind as a table: a row per record (its place in the file and its name
// first; a knight's 騎士No next), a column per field of the file's kind, values shown and marked
// as the pages show them.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <functional>
#include <vector>

#include "datafile/fieldrules.h"
#include "datafile/schema.h"
#include "document/document.h"

namespace vn2::tables {

class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        SortRole = Qt::UserRole, // numbers as numbers, pick-list fields by their codes
        SearchKeyRole,           // column 0: the record's number and name in search form
        MinRole,                 // a field's limits, for its editor
        MaxRole,
        PickTextsRole, // a pick-list field: the texts of its list, in order
        PickCodesRole, // and their codes
        ColumnNameRole // header: the column's name as CSV and vn2tool give it
    };
    static constexpr int NumberColumn = 0;
    static constexpr int NameColumn = 1;
    static constexpr int FirstFieldColumn = 2;

    // Asks for one field of one record to take a value; true when it changed. The change comes
    // back through fieldChanged, as every change does.
    // A name's field is NameField and its value text.
    using Editor = std::function<bool(int record, int field, const FieldValue& value)>;

    explicit RecordTableModel(RecordKind kind, QObject* parent = nullptr);

    RecordKind kind() const { return m_kind; }
    // Shows the document and edits through it: the table listens to its changes and resets
    // itself when the document reads or writes the file; its cells are marked as the pages' are.
    // `nameRefused`, when given, hears the verdict on a name the rule book refuses.
    void setDocument(Document* document, std::function<void(const Verdict&)> nameRefused = {});
    // A model to show without a document, kept by reference, and the way edits go; nullptr shows
    // nothing. `file`, when given, holds the file's values for the edited marks. Call it again
    // after the model is read anew.
    void setSource(const EditModel* model, Editor editor, const EditModel* file = nullptr);
    // A field of a record changed (by any view, undo or redo): its cell is shown again.
    void fieldChanged(int record, int field);
    // A record of `kind` was renamed: its name cell, and the city pick lists for a city.
    void nameChanged(RecordKind kind, int record);

    // The schema field of a column, -1 for the number and the name.
    int fieldAt(int column) const;
    // The column of a schema field, -1 when the file's kind has none.
    int columnOf(int field) const;
    // The record of a row.
    int recordAt(int row) const { return row; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    struct Column {
        int field;
        QStringList pickTexts; // a pick-list field's items, in list order
        std::vector<int> pickCodes;
    };
    const FieldSchema& schemaField(const Column& c) const {
        return m_schema.fields[static_cast<std::size_t>(c.field)];
    }
    QString shownValue(const Column& c, int value) const;

    RecordKind m_kind;
    const RecordSchema& m_schema;
    Document* m_document = nullptr;
    const EditModel* m_model = nullptr;
    const EditModel* m_file = nullptr;
    Editor m_editor;
    int m_rows = 0;
    std::vector<Column> m_columns;
    std::vector<int> m_columnOfField;
    QStringList m_searchKeys;
    // The cells changed by the step in progress: the rectangle around them.
    struct Pending {
        int top = -1, bottom = -1, left = -1, right = -1;
        bool empty() const { return top < 0; }
        void add(int record, int column);
    };
    Pending m_pending;
};

// The table narrowed by the search (a part of the number or the name, folded as the lists fold
// it) and sorted by the sort role.
class RecordFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit RecordFilterModel(QObject* parent = nullptr);
    void setQuery(const QString& text);
    // Narrows the rows further to those whose `column` holds `code`; -1 for every code.
    void setCodeFilter(int column, int code);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_key;
    int m_codeColumn = -1;
    int m_code = -1;
};

} // namespace vn2::tables
