// The table of one record kind over the edit model, and its search.
#include "tables/recordtablemodel.h"

#include <QBrush>
#include <QFont>
#include <QPalette>

#include <algorithm>
#include <utility>

#include "codes/search.h"
#include "datafile/fieldrules.h"

namespace vn2::tables {

// The kind is fixed for the model's life, since m_schema is a reference bound here; the table has
// no rows or columns until setDocument or setSource gives it a model.
RecordTableModel::RecordTableModel(RecordKind kind, QObject* parent)
    : QAbstractTableModel(parent), m_kind(kind), m_schema(SchemaOf(kind)) {}

void RecordTableModel::setDocument(Document* document,
                                   std::function<void(const Verdict&)> nameRefused) {
    // Without this a second call would leave the earlier document's signals arriving here, or
    // handle each signal of the same document twice.
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (!document) {
        setSource(nullptr, {});
        return;
    }
    // Run once below and again at each modelReset, so it holds nameRefused by value and takes the
    // addresses of both models afresh each time.
    const auto show = [this, nameRefused] {
        Document* doc = m_document;
        const RecordKind k = m_kind;
        setSource(
            &doc->model(),
            [doc, k, nameRefused](int record, int field, const FieldValue& value) {
                // The variant must hold text for NameField and an int for any other field, or
                // std::get throws; setData keeps to this.
                if (field == NameField) {
                    Verdict v;
                    const bool renamed = doc->rename(k, record, std::get<QString>(value), &v);
                    if (v.refused() && nameRefused)
                        nameRefused(v);
                    return renamed;
                }
                const bool changed = doc->setField(k, record, field, std::get<int>(value));
                // Each cell is a step of its own; typing into a page's field merges, a table
                // does not.
                doc->endTyping();
                return changed;
            },
            &doc->fileModel());
    };
    connect(document, &Document::modelReset, this, show);
    // A rename is shown at once, while other fields only widen m_pending and wait for stepApplied.
    // A field with no column here gives -1, which Pending::add ignores.
    connect(document, &Document::fieldChanged, this,
            [this](RecordKind kind, int record, int field) {
                // A new name shows in its row and in the pick lists that name it.
                if (field == NameField)
                    nameChanged(kind, record);
                else if (kind == m_kind)
                    m_pending.add(record, columnOf(field));
            });
    // The cells of a step are shown again together, once it is done: a step of thousands of
    // values is one change of the view, not thousands.
    connect(document, &Document::stepApplied, this, [this] {
        // The rectangle is emptied before the signal goes out, so a step started by a listener
        // collects its own cells.
        const Pending p = std::exchange(m_pending, Pending{});
        if (!p.empty() && p.bottom < m_rows)
            emit dataChanged(index(p.top, p.left), index(p.bottom, p.right));
    });
    // The connections act only on later changes; this call fills the table now.
    show();
}

// Rebuilds everything derived from the model: columns, field lookup, search keys and row count.
// The model and file pointers are kept, so both must outlive their use here or be replaced by
// another call.
void RecordTableModel::setSource(const EditModel* model, Editor editor, const EditModel* file) {
    // Views must not read the table between here and endResetModel, while rows, columns and keys
    // do not yet agree with each other.
    beginResetModel();
    m_model = model;
    m_file = file;
    m_editor = std::move(editor);
    m_columns.clear();
    // Fields that get no column below keep -1, which is what columnOf reports for them.
    m_columnOfField.assign(m_schema.fields.size(), -1);
    m_searchKeys.clear();
    m_pending = Pending{};
    m_rows = model ? m_schema.recordCount(*model) : 0;
    if (model) {
        // A knight is named by its 騎士No and name, as its list names it: that column comes first.
        const int kisiNo = m_schema.fieldIndex("KisiNo");
        std::vector<int> order;
        if (kisiNo >= 0)
            order.push_back(kisiNo);
        // The other fields follow in schema order. With KisiNo at index 3 of five fields the order
        // is 3, 0, 1, 2, 4.
        for (int f = 0; f < static_cast<int>(m_schema.fields.size()); ++f)
            if (f != kisiNo)
                order.push_back(f);
        for (int f : order) {
            const FieldSchema& field = m_schema.fields[static_cast<std::size_t>(f)];
            // A skipped field leaves no gap, so column and field numbers drift apart: if field 1
            // of 0, 1, 2 is absent and there is no KisiNo, field 0 is column 2 and field 2 is
            // column 3. Go through fieldAt and columnOf instead of adding an offset.
            if (!field.presentIn(model->DataFileKind))
                continue;
            Column c{f, {}, {}};
            // The pick lists are made once: a cell is drawn far more often than a file is read.
            for (const auto& [code, text] : PickItems(field.pick, *model)) {
                c.pickCodes.push_back(code);
                c.pickTexts << text;
            }
            // Must come before the push_back, while the size of m_columns is still the new
            // column's index.
            m_columnOfField[static_cast<std::size_t>(f)] =
                FirstFieldColumn + static_cast<int>(m_columns.size());
            m_columns.push_back(std::move(c));
        }
        // What the search finds: the number the record's list shows (a knight's 騎士No, not its
        // place in the file) and the name.
        for (int r = 0; r < m_rows; ++r) {
            // Keys are appended in row order, one per record, because data and nameChanged look
            // them up by row.
            const int number = kisiNo >= 0 ? m_schema.value(*model, r, kisiNo) : r;
            m_searchKeys << SearchKey(
                QStringLiteral("%1:%2").arg(number).arg(m_schema.recordName(*model, r)));
        }
    }
    endResetModel();
}

// Grows one rectangle around all cells added. Cells (3, 5) and (40, 9) give rows 3 to 40 and
// columns 5 to 9; unchanged cells inside are merely shown again.
void RecordTableModel::Pending::add(int record, int column) {
    if (record < 0 || column < 0)
        return;
    // The first cell has to set all four edges, as std::min against the initial -1 would keep top
    // and left at -1.
    if (empty()) {
        top = bottom = record;
        left = right = column;
        return;
    }
    top = std::min(top, record);
    bottom = std::max(bottom, record);
    left = std::min(left, column);
    right = std::max(right, column);
}

// Announces a single cell at once, unlike the handler in setDocument, which gathers cells until
// the step is done. Records and fields the table does not show are ignored.
void RecordTableModel::fieldChanged(int record, int field) {
    const int column = columnOf(field);
    if (record < 0 || record >= m_rows || column < 0)
        return;
    const QModelIndex at = index(record, column);
    emit dataChanged(at, at);
}

// Does two independent things: refreshes the renamed record's own row when the kind is this
// table's, and refreshes city pick lists in a table of any kind. A city table may need both.
void RecordTableModel::nameChanged(RecordKind kind, int record) {
    if (!m_model)
        return;
    if (kind == m_kind && record >= 0 && record < m_rows) {
        // As setSource makes the key: the number the record's list shows, then the name.
        const int kisiNo = m_schema.fieldIndex("KisiNo");
        const int number = kisiNo >= 0 ? m_schema.value(*m_model, record, kisiNo) : record;
        // The stored key has to follow the name, or the search would go on matching the old one.
        m_searchKeys[record] = SearchKey(
            QStringLiteral("%1:%2").arg(number).arg(m_schema.recordName(*m_model, record)));
        const QModelIndex at = index(record, NameColumn);
        emit dataChanged(at, at);
    }
    if (kind != RecordKind::City)
        return;
    // The pick lists of the file's city names take the new name.
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const FieldSchema& f = schemaField(m_columns[c]);
        if (f.pick != PickSource::City)
            continue;
        // Only the texts are made anew. shownValue pairs texts with codes by position, so
        // PickItems must list the same codes in the same order as when setSource ran.
        m_columns[c].pickTexts.clear();
        for (const auto& [code, text] : PickItems(f.pick, *m_model))
            m_columns[c].pickTexts << text;
        const int column = FirstFieldColumn + static_cast<int>(c);
        // Any record may hold the renamed city's code, so the whole column is shown again.
        emit dataChanged(index(0, column), index(m_rows - 1, column));
    }
}

// The number and name columns come out negative after the subtraction and so give -1, as does a
// column past the last: column 1 gives -1, column 2 the first entry of m_columns.
int RecordTableModel::fieldAt(int column) const {
    const int c = column - FirstFieldColumn;
    return c >= 0 && c < static_cast<int>(m_columns.size())
               ? m_columns[static_cast<std::size_t>(c)].field
               : -1;
}

// The inverse of fieldAt, answered from the lookup that setSource fills; an index outside the
// schema also gives -1.
int RecordTableModel::columnOf(int field) const {
    return field >= 0 && field < static_cast<int>(m_columnOfField.size())
               ? m_columnOfField[static_cast<std::size_t>(field)]
               : -1;
}

// A valid parent is a cell, and cells of a flat table have no children.
int RecordTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_model ? 0 : FirstFieldColumn + static_cast<int>(m_columns.size());
}

// An empty pickCodes is what marks a plain number field, here and in data.
QString RecordTableModel::shownValue(const Column& c, int value) const {
    if (c.pickCodes.empty())
        return QString::number(value);
    for (std::size_t i = 0; i < c.pickCodes.size(); ++i)
        if (c.pickCodes[i] == value)
            return c.pickTexts[static_cast<qsizetype>(i)];
    // A code that the list does not have: the number, as the file holds it.
    return QString::number(value);
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
    if (!m_model || !index.isValid())
        return {};
    const int r = index.row();
    // The number and name columns have no entry in m_columns, so they must be dealt with before
    // the column is used as an index below.
    if (index.column() == NumberColumn) {
        switch (role) {
        case Qt::DisplayRole:
        case SortRole:
            // Returned as a number, not text, so that sorting puts 2 before 10.
            return r;
        case SearchKeyRole:
            return m_searchKeys.value(r);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    if (index.column() == NameColumn) {
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == SortRole ||
            role == Qt::ToolTipRole)
            return m_schema.recordName(*m_model, r);
        return {};
    }
    const Column& c = m_columns[static_cast<std::size_t>(index.column() - FirstFieldColumn)];
    const FieldSchema& f = schemaField(c);
    const int v = f.valueIn(*m_model, r);
    // The marks of the pages: bold where the value differs from the file, red outside the limits.
    const bool edited = m_file && f.valueIn(*m_file, r) != v;
    const bool outside = ShownOutsideLimits(f, v);
    switch (role) {
    case Qt::FontRole:
        if (edited) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole: {
        QStringList tip;
        if (edited)
            tip << tr("ファイルの値: %1").arg(shownValue(c, f.valueIn(*m_file, r)));
        if (outside)
            tip << tr("編集できる範囲 (%1-%2) の外の値です").arg(f.min).arg(f.max);
        if (tip.isEmpty())
            return {};
        return tip.join(QLatin1Char('\n'));
    }
    case Qt::DisplayRole:
        // The tick box carries the value through CheckStateRole; a text here would stand beside
        // it.
        if (f.edit == Edit::Check)
            return {};
        if (c.pickCodes.empty())
            return v;
        return shownValue(c, v);
    case Qt::EditRole:
    case SortRole:
        return v;
    case Qt::CheckStateRole:
        // Any value but 0 shows as ticked, while setData writes only 0 or 1: a 2 that is unticked
        // and ticked again becomes 1.
        if (f.edit == Edit::Check)
            return v ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (c.pickCodes.empty())
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ForegroundRole:
        // Tested before the grey, so a locked field whose value is outside its limits is still
        // red.
        if (outside)
            return QBrush(Qt::red);
        // Fields that are shown and never set here, as the pages grey them.
        if (!f.settable() || LockedIn(m_kind, c.field, m_model->DataFileKind))
            return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
        return {};
    case MinRole:
        return f.min;
    case MaxRole:
        return f.max;
    case PickTextsRole:
        return c.pickTexts;
    // Code i belongs to text i of PickTextsRole, so an editor can match them by position.
    case PickCodesRole: {
        QVariantList codes;
        for (int code : c.pickCodes)
            codes << code;
        return codes;
    }
    default:
        return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The base class numbers a vertical header from 1, whereas the number column counts from 0.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    QString caption;
    QString name;
    if (section == NumberColumn) {
        // A knight's list shows its 騎士No; this is its place in the file, as CSV and vn2tool
        // count records.
        caption = m_schema.fieldIndex("KisiNo") >= 0 ? tr("記録番号") : tr("番号");
        name = QStringLiteral("No");
    } else if (section == NameColumn) {
        caption = m_schema.name->caption();
        name = QString::fromLatin1(m_schema.name->name.data(),
                                   static_cast<qsizetype>(m_schema.name->name.size()));
    } else {
        const FieldSchema& f =
            schemaField(m_columns[static_cast<std::size_t>(section - FirstFieldColumn)]);
        caption = f.caption();
        name = QString::fromLatin1(f.name.data(), static_cast<qsizetype>(f.name.size()));
        // Fields with a slot take it into their name, so slot 2 appends [2]; a negative slot
        // leaves the name bare.
        if (f.slot >= 0)
            name += QStringLiteral("[%1]").arg(f.slot);
    }
    switch (role) {
    case Qt::DisplayRole:
        return caption;
    case Qt::ToolTipRole:
        return caption + QStringLiteral(" (") + name + u')';
    case ColumnNameRole:
        return name;
    default:
        return {};
    }
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The name has to be handled before fieldAt, which gives -1 for it just as for the number
    // column.
    if (index.column() == NameColumn && m_editor)
        return flags | Qt::ItemIsEditable;
    const int field = fieldAt(index.column());
    if (field < 0 || !m_editor)
        return flags;
    const FieldSchema& f = m_schema.fields[static_cast<std::size_t>(field)];
    // m_model is not null here: a field of 0 or more means there are columns, and setSource makes
    // those only with a model.
    if (!f.settable() || LockedIn(m_kind, field, m_model->DataFileKind))
        return flags;
    // A check field is ticked in place and opens no editor, which matches the CheckStateRole
    // branch of setData.
    return flags | (f.edit == Edit::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

// Passes the value to m_editor and returns its answer without emitting dataChanged; with a
// document, the cell is refreshed by the document's own signals.
bool RecordTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (index.isValid() && index.column() == NameColumn && m_editor && role == Qt::EditRole)
        return m_editor(index.row(), NameField, value.toString());
    const int field = fieldAt(index.column());
    if (!m_editor || field < 0 || !index.isValid())
        return false;
    const FieldSchema& f = m_schema.fields[static_cast<std::size_t>(field)];
    if (!f.settable())
        return false;
    int v = 0;
    if (role == Qt::CheckStateRole && f.edit == Edit::Check) {
        v = value.value<Qt::CheckState>() == Qt::Checked ? 1 : 0;
    } else if (role == Qt::EditRole) {
        bool ok = false;
        // Text that is no number is refused; without the check toInt would turn it into 0 and that
        // would be written.
        v = value.toInt(&ok);
        if (!ok)
            return false;
    } else {
        return false;
    }
    return m_editor(index.row(), field, v);
}

RecordFilterModel::RecordFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
    // The default sort role is DisplayRole, which would order pick lists by their text and find
    // nothing to compare in check fields.
    setSortRole(RecordTableModel::SortRole);
    setDynamicSortFilter(false); // a row edited in a sorted table stays where the user sees it
}

void RecordFilterModel::setQuery(const QString& text) {
    const QString key = SearchKey(text);
    // The folded keys are compared, so typing that does not alter the key costs no new filtering.
    if (key == m_key)
        return;
    m_key = key;
    invalidateRowsFilter();
}

void RecordFilterModel::setCodeFilter(int column, int code) {
    // A negative code switches the filter off through the column, and m_code is then not read.
    m_codeColumn = code < 0 ? -1 : column;
    m_code = code;
    invalidateRowsFilter();
}

// A row must pass both the code filter and the search; an empty key passes every row that the code
// filter lets through.
bool RecordFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (m_codeColumn >= 0 &&
        sourceModel()->index(sourceRow, m_codeColumn, sourceParent).data(Qt::EditRole).toInt() !=
            m_code)
        return false;
    if (m_key.isEmpty())
        return true;
    // Column 0 holds the key for number and name together, so one cell answers the whole search.
    const QModelIndex number =
        sourceModel()->index(sourceRow, RecordTableModel::NumberColumn, sourceParent);
    return SearchKeyMatches(number.data(RecordTableModel::SearchKeyRole).toString(), m_key);
}

} // namespace vn2::tables
