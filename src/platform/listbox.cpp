// A list box whose selection, by the user or from code, is announced before the setter returns.
#include "platform/listbox.h"

#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolTip>

namespace vn2::platform {

namespace {
// Each entry carries its record and its bare text as item data, since the displayed text may have
// a number in front and cannot serve for lookups.
constexpr int RecordRole = Qt::UserRole;
constexpr int TextRole = Qt::UserRole + 1; // the text without the number shown before it
} // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Follows the selection rather than the current row: a list that gains focus gets a current
    // row without a selection, and that is no choice of the user.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_settingFromCode && listIndex() >= 0)
            emit selected();
    });
    // Any change of the rows or of what they carry makes the index of records out of date; it is
    // made again when next asked. A new font or text (the marks) leaves it as it is.
    QAbstractItemModel* rows = model();
    const auto stale = [this] { m_indexed = false; };
    connect(rows, &QAbstractItemModel::rowsInserted, this, stale);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(rows, &QAbstractItemModel::rowsMoved, this, stale);
    connect(rows, &QAbstractItemModel::layoutChanged, this, stale);
    connect(rows, &QAbstractItemModel::modelReset, this, stale);
    connect(rows, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(RecordRole))
                    m_indexed = false;
            });
}

ListBox::~ListBox() {
    // The list widget empties its rows as it goes, after this part of it is gone.
    disconnect(model(), nullptr, this, nullptr);
}

void ListBox::clearEntries() {
    // The guard puts back the flag's earlier value on leaving the scope, rather than plain false,
    // so a setter may run inside another.
    const QScopedValueRollback guard(m_settingFromCode, true);
    clear();
}

void ListBox::addEntry(const QString& text, int record, const QString& number) {
    const QScopedValueRollback guard(m_settingFromCode, true);
    auto* entry = new QListWidgetItem(number.isEmpty() ? text : number + u':' + text);
    entry->setData(RecordRole, record);
    entry->setData(TextRole, text);
    // The list takes ownership of the entry here. Its data is set beforehand, so it goes in
    // complete.
    addItem(entry);
}

void ListBox::renameEntry(int r, const QString& text, const QString& number) {
    QListWidgetItem* entry = entryOf(r);
    if (!entry)
        return;
    const QScopedValueRollback guard(m_settingFromCode, true);
    entry->setText(number.isEmpty() ? text : number + u':' + text);
    entry->setData(TextRole, text);
}

QString ListBox::entryText(int row) const {
    // item() returns null for a row outside the list, -1 included, so callers may pass listIndex()
    // unchecked.
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(TextRole).toString() : QString();
}

int ListBox::entryRecord(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(RecordRole).toInt() : -1;
}

int ListBox::firstShownRow() const {
    for (int row = 0; row < count(); ++row)
        if (!isRowHidden(row))
            return row;
    return -1;
}

// Reads the selection and not currentRow(), because a row can be current without being selected.
int ListBox::listIndex() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::setListIndex(int i) {
    const bool inList = i >= 0 && i < count();
    {
        const QScopedValueRollback guard(m_settingFromCode, true);
        if (inList) {
            // Qt reports no change when row i is already selected, so the signal cannot be left to
            // itemSelectionChanged.
            setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
        } else {
            // Selection and current row are separate in Qt, so both are reset.
            clearSelection();
            setCurrentRow(-1);
        }
    }
    // Raised after the guard has ended, so a slot runs with the flag restored and its own calls to
    // the setters work as usual.
    if (inList)
        emit selected();
}

QString ListBox::text() const {
    const int row = listIndex();
    return row < 0 ? QString() : entryText(row);
}

bool ListBox::setText(const QString& t) {
    for (int row = 0; row < count(); ++row) {
        if (entryText(row) == t) {
            setListIndex(row);
            return true;
        }
    }
    return false;
}

QString ListBox::cutEntryText(int row) const {
    const QListWidgetItem* entry = item(row);
    if (!entry)
        return {};
    const QRect r = visualItemRect(entry);
    // Measures the displayed text, number included, as that is what takes up the width, though the
    // result leaves the number out.
    const int textWidth = fontMetrics().horizontalAdvance(entry->text());
    // Cut when the text runs past the visible width, or it is scrolled away to the left.
    const int margins = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
    // With left 0, margins 6 and a viewport of 100, a text of 94 just fits, while 95 gives 101 and
    // counts as cut.
    const bool cut = r.left() < 0 || r.left() + textWidth + margins > viewport()->width();
    return cut ? entryText(row) : QString();
}

bool ListBox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The event position is in viewport coordinates, as indexAt expects.
        const QModelIndex at = indexAt(help->pos());
        const QString whole = at.isValid() ? cutEntryText(at.row()) : QString();
        if (whole.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), whole, viewport(), visualRect(at));
        return true;
    }
    return QListWidget::viewportEvent(event);
}

int ListBox::rowOfRecord(int r) const {
    if (!m_indexed) {
        m_rowOfRecord.clear();
        for (int row = 0; row < count(); ++row) {
            const int record = entryRecord(row);
            if (record < 0)
                continue;
            const auto at = static_cast<std::size_t>(record);
            if (at >= m_rowOfRecord.size())
                m_rowOfRecord.resize(at + 1, -1);
            if (m_rowOfRecord[at] < 0)
                m_rowOfRecord[at] = row;
        }
        m_indexed = true;
    }
    const auto at = static_cast<std::size_t>(r);
    return r >= 0 && at < m_rowOfRecord.size() ? m_rowOfRecord[at] : -1;
}

QListWidgetItem* ListBox::entryOf(int r) const {
    const int row = rowOfRecord(r);
    return row < 0 ? nullptr : item(row);
}

int ListBox::record() const {
    return entryRecord(listIndex());
}

bool ListBox::setRecord(int r) {
    const int row = rowOfRecord(r);
    if (row < 0)
        return false;
    setListIndex(row);
    return true;
}

} // namespace vn2::platform
