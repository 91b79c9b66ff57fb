// The table window: tables of knights, cities and countries, their search, bulk edits and CSV.
#include "tables/tablewindow.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSaveFile>
#include <QScreen>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <set>

#include "codes/number.h"
#include "controls/uctudtext.h"
#include "datafile/importfile.h"
#include "datafile/tablecsv.h"
#include "datafile/wording.h"
#include "platform/picklist.h"
#include "tables/headerstate.h"

namespace vn2::tables {

namespace {

// At most this many refusals are listed in a message; the rest are counted.
constexpr std::size_t ListedRefusals = 10;

// Cells edit with the limits and pick lists of the pages.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.column() == RecordTableModel::NameColumn)
            return QStyledItemDelegate::createEditor(parent, option, index);
        const QStringList texts = index.data(RecordTableModel::PickTextsRole).toStringList();
        if (!texts.isEmpty()) {
            auto* pick = new platform::PickList(parent);
            const QVariantList codes = index.data(RecordTableModel::PickCodesRole).toList();
            for (qsizetype i = 0; i < texts.size(); ++i)
                pick->addItemWithData(texts[i], codes.value(i).toInt());
            return pick;
        }
        // The pages' number field: the same folding of full-width digits, clamping and keys, so
        // that a cell stores what the page would of the same typing.
        auto* number = new uctUDText(parent);
        number->setMin(index.data(RecordTableModel::MinRole).toInt());
        number->setMax(index.data(RecordTableModel::MaxRole).toInt());
        number->setIncrement(1);
        number->textBox()->setFrame(false);
        return number;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (index.column() == RecordTableModel::NameColumn) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        const int v = index.data(Qt::EditRole).toInt();
        if (auto* pick = qobject_cast<platform::PickList*>(editor))
            pick->setListIndex(pick->findDataWord(v));
        else if (auto* number = qobject_cast<uctUDText*>(editor))
            number->showStoredValue(v);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (index.column() == RecordTableModel::NameColumn) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        const int stored = index.data(Qt::EditRole).toInt();
        if (auto* pick = qobject_cast<platform::PickList*>(editor)) {
            // A code that the list lacks shows no item: leaving the cell keeps the code.
            if (const std::optional<qint32> code = pick->selectedDataWord();
                code && *code != stored)
                model->setData(index, *code);
        } else if (auto* number = qobject_cast<uctUDText*>(editor)) {
            // A stored value beyond the limits shows as it is; leaving it so keeps the file's.
            if (const int typed = StoreNumber(number->value()); typed != stored)
                model->setData(index, typed);
        }
    }
};

QString fromView(std::string_view s) {
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

TablePage::TablePage(Document& document, platform::Dialogs& dialogs, RecordKind kind,
                     QWidget* parent)
    : QWidget(parent), m_document(document), m_dialogs(dialogs), m_model(kind),
      m_search(new QLineEdit(this)), m_view(new QTableView(this)), m_value(new QLineEdit(this)),
      m_shownRows(new QLabel(this)), m_columns(tr("表示する列"), this) {
    setObjectName(fromView(SchemaOf(kind).jsonName));
    m_filter.setSourceModel(&m_model);
    m_model.setDocument(&m_document, [this](const Verdict& v) {
        emit status(tr("名前の変更: %1").arg(DescribeNameRefusal(v)));
    });
    connect(&m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (m_model.columnCount() > 0)
            m_arranged = m_view->horizontalHeader()->saveState();
    });

    m_search->setObjectName(QStringLiteral("txtSearch"));
    m_search->setPlaceholderText(tr("検索"));
    m_search->setAccessibleName(tr("%1の検索").arg(SchemaOf(kind).caption()));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, &m_filter, &RecordFilterModel::setQuery);

    m_view->setObjectName(QStringLiteral("tblRecords"));
    m_view->setModel(&m_filter);
    m_view->setItemDelegate(new CellDelegate(m_view));
    m_view->setSortingEnabled(true);
    m_view->sortByColumn(RecordTableModel::NumberColumn, Qt::AscendingOrder);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint& at) {
                m_columns.popup(m_view->horizontalHeader()->viewport()->mapToGlobal(at));
            });
    m_columns.setObjectName(QStringLiteral("columnsMenu"));
    // Ticking a column leaves the menu open for the next one.
    m_columns.installEventFilter(this);
    // The selection as clearly seen when another window or control has the focus.
    QPalette selection = m_view->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        selection.setColor(QPalette::Inactive, role, selection.color(QPalette::Active, role));
    m_view->setPalette(selection);

    m_value->setObjectName(QStringLiteral("uctBulkValue"));
    // Empty until typed: one click never sets a value nobody chose.
    m_value->setPlaceholderText(tr("値を入力"));
    m_value->setAlignment(Qt::AlignRight);
    m_value->setMaximumWidth(m_value->fontMetrics().horizontalAdvance(QStringLiteral("-000000")) +
                             24);
    m_value->setAccessibleName(tr("一括設定の値"));
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QPushButton* set = button("cmdBulkSet", tr("一括設定"));
    m_set = set;
    set->setEnabled(false);
    connect(m_value, &QLineEdit::textChanged, this,
            [this] { m_set->setEnabled(bulkNumber().has_value()); });
    connect(m_value, &QLineEdit::returnPressed, this, [this] {
        if (bulkNumber())
            setSelected();
    });
    QPushButton* max = button("cmdBulkMax", QStringLiteral("Max"));
    QPushButton* columns = button("cmdColumns", tr("表示する列"));
    QPushButton* exportButton = button("cmdCsvExport", tr("CSV書出"));
    QPushButton* importButton = button("cmdCsvImport", tr("CSV読込"));
    set->setToolTip(tr("選択したセルに値を設定します"));
    max->setToolTip(tr("選択した数値のセルを最大にします"));
    columns->setMenu(&m_columns);
    connect(set, &QPushButton::clicked, this, &TablePage::setSelected);
    connect(max, &QPushButton::clicked, this, &TablePage::maxSelected);
    connect(exportButton, &QPushButton::clicked, this, &TablePage::exportCsv);
    connect(importButton, &QPushButton::clicked, this, &TablePage::importCsv);

    auto* top = new QHBoxLayout;
    top->addWidget(m_search, 1);
    if (kind == RecordKind::Knight) {
        // As beside the knight list: one country's knights, or all of them.
        auto* country = new platform::PickList(this);
        country->setObjectName(QStringLiteral("cmbCountryFilter"));
        country->setAccessibleName(tr("所属国で絞り込む"));
        // The file's own country names, following a read and a rename; the choice stays.
        const auto fill = [this, country] {
            const std::optional<qint32> shown = country->selectedDataWord();
            const QSignalBlocker quiet(country);
            country->clear();
            country->addItemWithData(tr("すべての国"), -1);
            for (const auto& [code, text] : PickItems(PickSource::Country, m_document.model()))
                country->addItemWithData(text, code);
            country->setListIndex(shown ? country->findDataWord(*shown) : 0);
        };
        fill();
        connect(&m_document, &Document::modelReset, country, fill);
        connect(&m_document, &Document::fieldChanged, country,
                [fill](RecordKind renamed, int, int field) {
                    if (renamed == RecordKind::Country && field == NameField)
                        fill();
                });
        connect(country, &QComboBox::currentIndexChanged, this, [this, country] {
            const int syozoku =
                m_model.columnOf(SchemaOf(RecordKind::Knight).fieldIndex("Syozoku"));
            m_filter.setCodeFilter(syozoku, country->selectedDataWord().value_or(-1));
        });
        m_country = country;
        top->addWidget(country);
        setTabOrder(m_search, country);
    }
    top->addWidget(columns);
    top->addWidget(exportButton);
    top->addWidget(importButton);
    auto* bottom = new QHBoxLayout;
    auto* valueLabel = new QLabel(tr("値"), this);
    valueLabel->setBuddy(m_value);
    bottom->addWidget(valueLabel);
    bottom->addWidget(m_value);
    bottom->addWidget(set);
    bottom->addWidget(max);
    if (kind == RecordKind::Knight) {
        // Their place and the cities' lists of knights together, as one step.
        QPushButton* move = button("cmdMoveKnights", tr("騎士を移動…"));
        connect(move, &QPushButton::clicked, this, [this] {
            const std::vector<int> knights = selectedRecords();
            if (knights.empty())
                emit status(tr("騎士を移動: 移動する騎士の行を選んでください。"));
            else
                emit moveKnightsAsked(knights);
        });
        bottom->addWidget(move);
    }
    bottom->addStretch(1);
    m_shownRows->setObjectName(QStringLiteral("lblShownRows"));
    bottom->addWidget(m_shownRows);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(m_view, 1);
    column->addLayout(bottom);
    // The count follows the search, the filter and every reset.
    connect(&m_filter, &QAbstractItemModel::modelReset, this, &TablePage::showRowCount);
    connect(&m_filter, &QAbstractItemModel::layoutChanged, this, &TablePage::showRowCount);
    connect(&m_filter, &QAbstractItemModel::rowsInserted, this, &TablePage::showRowCount);
    connect(&m_filter, &QAbstractItemModel::rowsRemoved, this, &TablePage::showRowCount);
    connect(m_view->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &TablePage::showRowCount);
    setTabOrder(m_country ? static_cast<QWidget*>(m_country) : m_search, m_view);
}

void TablePage::reset() {
    // The model has read the document anew itself, which reset the header: the arrangement the
    // user made (saved as the reset began) goes back on afterwards.
    const QByteArray arranged = m_arranged.isEmpty() ? m_keptColumns : m_arranged;
    m_arranged.clear();
    const QHeaderView* header = m_view->horizontalHeader();
    fitColumns();
    const bool kept = !m_keptColumns.isEmpty();
    if (!arranged.isEmpty() && takeArrangement(arranged))
        m_keptColumns.clear();
    // An arrangement kept from an earlier run starts in the file's order; one of this run keeps
    // the sort the player chose, and shows it.
    if (kept)
        m_view->sortByColumn(RecordTableModel::NumberColumn, Qt::AscendingOrder);
    else
        m_view->sortByColumn(header->sortIndicatorSection(), header->sortIndicatorOrder());
    rebuildColumnsMenu();
    showRowCount();
}

bool TablePage::takeArrangement(const QByteArray& state) {
    QHeaderView* header = m_view->horizontalHeader();
    const int columns = m_model.columnCount();
    // An arrangement of another table (a version with other columns), or one damaged in the
    // settings file, leaves this one as it was.
    if (!HeaderStateFits(state, columns))
        return false;
    const QByteArray before = header->saveState();
    if (header->restoreState(state) && HeaderConsistent(*header, columns))
        return true;
    header->restoreState(before);
    return false;
}

QByteArray TablePage::columnState() const {
    return m_model.columnCount() > 0 ? m_view->horizontalHeader()->saveState() : m_keptColumns;
}

void TablePage::setColumnState(const QByteArray& state) {
    m_keptColumns = state;
    if (m_model.columnCount() == 0 || state.isEmpty())
        return;
    takeArrangement(state);
    // A run starts in the file's order: a sort left from an earlier run would put rows where
    // nobody expects them.
    m_view->sortByColumn(RecordTableModel::NumberColumn, Qt::AscendingOrder);
    m_keptColumns.clear();
    rebuildColumnsMenu();
}

void TablePage::fitColumns() {
    // As wide as the caption and the widest value the column can show, measured from the texts a
    // column can hold rather than from every cell, which would take long for the knights.
    const QFontMetrics text = m_view->fontMetrics();
    const QFontMetrics header = m_view->horizontalHeader()->fontMetrics();
    constexpr int Margin = 14, SortMark = 14;
    for (int c = 0; c < m_model.columnCount(); ++c) {
        int width =
            header.horizontalAdvance(m_model.headerData(c, Qt::Horizontal).toString()) + SortMark;
        // With an empty table this index is invalid and every role answers empty. Columns other
        // than the name are then measured by their caption and "0".
        const QModelIndex top = m_model.index(0, c);
        QStringList samples = top.data(RecordTableModel::PickTextsRole).toStringList();
        // Names have no list or limits to measure by, so this is the one column whose rows are all
        // read.
        if (c == RecordTableModel::NameColumn) {
            for (int r = 0; r < m_model.rowCount(); ++r)
                samples << m_model.index(r, c).data().toString();
        } else if (samples.isEmpty()) {
            const int min = top.data(RecordTableModel::MinRole).toInt();
            // The number column has no limit roles. Its minimum reads as 0 and the row count
            // stands in for the maximum.
            const int max = c == RecordTableModel::NumberColumn
                                ? m_model.rowCount()
                                : top.data(RecordTableModel::MaxRole).toInt();
            // Both ends are measured, because a negative minimum can be wider than the maximum:
            // -100 takes more room than 99.
            samples << QString::number(min) << QString::number(max);
        }
        for (const QString& sample : samples)
            width = std::max(width, text.horizontalAdvance(sample));
        // The filter model narrows rows and leaves columns alone, so a column number means the
        // same in the view and in the record model.
        m_view->setColumnWidth(c, width + Margin);
    }
}

void TablePage::rebuildColumnsMenu() {
    // Deletes the old actions along with their connections, which held column numbers of the
    // former source.
    m_columns.clear();
    // Starts behind number and name, so those two cannot be hidden from this menu.
    for (int c = RecordTableModel::FirstFieldColumn; c < m_model.columnCount(); ++c) {
        QAction* a = m_columns.addAction(m_model.headerData(c, Qt::Horizontal).toString());
        a->setObjectName(
            m_model.headerData(c, Qt::Horizontal, RecordTableModel::ColumnNameRole).toString());
        a->setCheckable(true);
        // Set before toggled is connected, so taking over the view's present state does not write
        // it back.
        a->setChecked(!m_view->isColumnHidden(c));
        connect(a, &QAction::toggled, this,
                [this, c](bool shown) { m_view->setColumnHidden(c, !shown); });
    }
}

bool TablePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_columns) {
        // The release that would close the menu ticks the column instead; so do Space and Enter.
        QAction* ticked = nullptr;
        if (event->type() == QEvent::MouseButtonRelease)
            ticked = m_columns.actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
                ticked = m_columns.activeAction();
        }
        if (ticked && ticked->isCheckable() && ticked->isEnabled()) {
            ticked->trigger();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
            m_search->clear();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_filter.rowCount() > 0) {
                if (!m_view->currentIndex().isValid())
                    m_view->setCurrentIndex(m_filter.index(0, RecordTableModel::NameColumn));
                m_view->setFocus(Qt::OtherFocusReason);
            }
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

std::vector<FieldRef> TablePage::selectedFields() const {
    std::vector<FieldRef> refs;
    std::set<std::pair<int, int>> seen;
    for (const QModelIndex& shown : m_view->selectionModel()->selectedIndexes()) {
        const QModelIndex cell = m_filter.mapToSource(shown);
        const int field = m_model.fieldAt(cell.column());
        if (field < 0)
            continue;
        if (seen.insert({cell.row(), field}).second)
            refs.push_back({kind(), m_model.recordAt(cell.row()), field});
    }
    std::sort(refs.begin(), refs.end(), [](const FieldRef& a, const FieldRef& b) {
        return std::pair(a.record, a.field) < std::pair(b.record, b.field);
    });
    return refs;
}

void TablePage::report(const StepReport& done, const QString& step) {
    QString text = done.changed == 0 ? step + tr(": 変わった値はありません。")
                                     : step + tr(": %n件の値を変更しました。", "", done.changed);
    if (!done.refused.empty()) {
        // How many cells each reason left alone, in the order first met.
        std::vector<std::pair<QString, int>> reasons;
        for (const auto& [ref, verdict] : done.refused) {
            const QString why = RefusalBrief(verdict.reason);
            const auto same = std::find_if(reasons.begin(), reasons.end(),
                                           [&](const auto& r) { return r.first == why; });
            if (same != reasons.end())
                ++same->second;
            else
                reasons.emplace_back(why, 1);
        }
        QStringList parts;
        for (const auto& [why, count] : reasons)
            parts << tr("%1 %n件", "", count).arg(why);
        text += tr("%n件のセルは変更しませんでした（%1）。", "", int(done.refused.size()))
                    .arg(parts.join(tr("、")));
    }
    emit status(text);
}

std::optional<int> TablePage::bulkNumber() const {
    bool ok = false;
    const int v = NarrowForm(m_value->text()).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString TablePage::shownRowsText() const {
    QString text = tr("%1件中%2件を表示").arg(m_model.rowCount()).arg(m_filter.rowCount());
    const QHeaderView* header = m_view->horizontalHeader();
    const int sorted = header->sortIndicatorSection();
    // The sort in force, unless it is the file's order.
    if (sorted >= 0 && sorted < m_model.columnCount() &&
        !(sorted == RecordTableModel::NumberColumn &&
          header->sortIndicatorOrder() == Qt::AscendingOrder))
        text +=
            tr("（%1の%2）")
                .arg(m_model.headerData(sorted, Qt::Horizontal).toString(),
                     header->sortIndicatorOrder() == Qt::AscendingOrder ? tr("昇順") : tr("降順"));
    return text;
}

void TablePage::showRowCount() {
    m_shownRows->setText(shownRowsText());
}

void TablePage::selectAll() {
    m_view->selectAll();
}

void TablePage::setSelected() {
    const std::optional<int> typed = bulkNumber();
    const QString step = tr("一括設定");
    if (!typed) {
        emit status(step + tr(": 値を入力してください。"));
        return;
    }
    const int v = *typed;
    std::vector<FieldChange> changes;
    for (const FieldRef& ref : selectedFields())
        changes.push_back({ref, v});
    if (changes.empty()) {
        emit status(step + tr(": 選択したセルに設定できる項目がありません。"));
        return;
    }
    // One value into many cells: the cells that cannot take it are left alone and counted.
    report(m_document.change(changes, step, RefusedValues::Skip), step);
}

void TablePage::maxSelected() {
    const std::vector<FieldRef> refs = selectedFields();
    const QString step = tr("一括設定 Max");
    if (refs.empty()) {
        emit status(step + tr(": 選択したセルに設定できる項目がありません。"));
        return;
    }
    report(m_document.setMax(refs, step), step);
}

std::vector<int> TablePage::shownColumns() const {
    std::vector<int> columns;
    const QHeaderView& header = *m_view->horizontalHeader();
    for (int v = 0; v < header.count(); ++v)
        if (!m_view->isColumnHidden(header.logicalIndex(v)))
            columns.push_back(header.logicalIndex(v));
    return columns;
}

QString TablePage::recordLabel(int record) const {
    const RecordSchema& s = SchemaOf(kind());
    const QString name = tr("「%1」").arg(s.recordName(m_document.model(), record));
    // A knight by the 騎士No its list shows, never by its place in the file.
    const int kisiNo = s.fieldIndex("KisiNo");
    if (kisiNo >= 0)
        return tr("騎士No %1").arg(s.value(m_document.model(), record, kisiNo)) + name;
    return s.caption() + name;
}

namespace {

// A cell as a spreadsheet's clipboard carries it: in quotes when it holds a tab, a line break or
// a quote.
QString clipboardCell(const QString& text) {
    if (!text.contains(u'\t') && !text.contains(u'\n') && !text.contains(u'\r') &&
        !text.contains(u'"'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Tab-separated text as spreadsheets put it on the clipboard: rows end in CRLF, LF or CR (one at
// the very end starts no row), a cell in quotes may hold tabs, line breaks and doubled quotes.
CsvRows splitClipboard(const QString& text) {
    CsvRows rows;
    QStringList row;
    QString cell;
    bool quoted = false, started = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
            continue;
        }
        if (c == u'"' && !started) {
            quoted = started = true;
        } else if (c == u'\t') {
            row << cell;
            cell.clear();
            started = false;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row << cell;
            rows.push_back(row);
            row.clear();
            cell.clear();
            started = false;
        } else {
            cell += c;
            started = true;
        }
    }
    if (started || !cell.isEmpty() || !row.isEmpty()) {
        row << cell;
        rows.push_back(row);
    }
    return rows;
}

// What a paste would fill, counted without splitting the text, by the rules of splitClipboard:
// another program's clipboard may hold anything, and split into cells it takes many times its
// size. The bytes are counted as UTF-8, as an import's file is, and no further than past
// `maxBytes`.
struct PasteShape {
    qint64 bytes = 0;
    qsizetype rows = 0;
    qsizetype widest = 0;
};

PasteShape measurePaste(const QString& text, qint64 maxBytes) {
    PasteShape s;
    qsizetype cells = 1;
    bool quoted = false, started = false, inRow = false;
    const auto next = [&](qsizetype i, char16_t c) {
        return i + 1 < text.size() && text[i + 1] == c;
    };
    for (qsizetype i = 0; i < text.size() && s.bytes <= maxBytes; ++i) {
        const char16_t c = text[i].unicode();
        s.bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isSurrogate(c) ? 2 : 3;
        if (quoted) {
            if (c == u'"' && next(i, u'"'))
                ++i, ++s.bytes;
            else if (c == u'"')
                quoted = false;
        } else if (c == u'"' && !started) {
            quoted = started = inRow = true;
        } else if (c == u'\t') {
            ++cells;
            started = false;
            inRow = true;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && next(i, u'\n'))
                ++i, ++s.bytes;
            ++s.rows;
            s.widest = std::max(s.widest, cells);
            cells = 1;
            started = inRow = false;
        } else {
            started = inRow = true;
        }
    }
    if (inRow) {
        ++s.rows;
        s.widest = std::max(s.widest, cells);
    }
    return s;
}

// A pasted cell as CSV読込 takes it: the reader removes one leading "'" that an export put in
// front of a text, and a pasted text carries none.
QString withFormulaMark(const QString& cell) {
    return cell.startsWith(u'\'') ? u'\'' + cell : cell;
}

} // namespace

QString TablePage::selectionText() const {
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    const std::vector<int> columns = shownColumns();
    int top = m_filter.rowCount(), bottom = -1;
    std::size_t left = columns.size(), right = 0;
    for (const QModelIndex& i : selected) {
        const auto at = std::find(columns.begin(), columns.end(), i.column());
        if (at == columns.end())
            continue;
        const auto c = static_cast<std::size_t>(at - columns.begin());
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, c);
        right = std::max(right, c);
    }
    if (bottom < 0)
        return {};
    QString text;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (std::size_t c = left; c <= right; ++c) {
            const QModelIndex i = m_filter.index(r, columns[c]);
            if (!m_view->selectionModel()->isSelected(i)) {
                cells << QString();
                continue;
            }
            // As CSV writes the cell: a pick list's text, any other field's number (a check box
            // has no text, a 所属騎士 slot shows a name beside its number).
            const bool number = m_model.fieldAt(m_filter.mapToSource(i).column()) >= 0 &&
                                i.data(RecordTableModel::PickTextsRole).toStringList().isEmpty();
            cells << clipboardCell(i.data(number ? Qt::EditRole : Qt::DisplayRole).toString());
        }
        text += cells.join(u'\t') + QStringLiteral("\r\n");
    }
    return text;
}

void TablePage::copySelection() {
    const QString text = selectionText();
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
    emit status(tr("コピー: %1").arg(tr("%n行", "", int(text.count(u'\n')))));
}

void TablePage::pasteClipboard() {
    paste(QGuiApplication::clipboard()->text());
}

void TablePage::paste(const QString& text) {
    const QString step = tr("貼り付け");
    // Measured before it is split: at most what an import may be, and no more rows and columns
    // than the table can take from the current cell.
    const PasteShape shape = measurePaste(text, MaxImportSize);
    const QModelIndex current = m_view->currentIndex();
    if (shape.rows == 0 || !current.isValid()) {
        emit status(step + (shape.rows == 0 ? tr(": 貼り付けるものがありません。")
                                            : tr(": セルを選んでください。")));
        return;
    }
    const std::vector<int> columns = shownColumns();
    const auto from = std::find(columns.begin(), columns.end(), current.column());
    const qsizetype width = shape.widest;
    const auto refuse = [&](const QStringList& lines) {
        m_dialogs.message(
            this, tr("貼り付けられません。何も変更しませんでした。\n\n%1").arg(lines.join(u'\n')),
            platform::Severity::Warning);
    };
    if (shape.bytes > MaxImportSize) {
        refuse({tr("クリップボードの内容が %1 MiB を超えています（一度に貼り付けられるのは "
                   "CSV読込と同じく %1 MiB までです）。")
                    .arg(MaxImportSize >> 20)});
        return;
    }
    const qsizetype columnsLeft = from == columns.end() ? 0 : columns.end() - from;
    if (width > columnsLeft) {
        refuse({tr("%1列は、選んだセルから表示中の表の端（%2列）に入りません。")
                    .arg(width)
                    .arg(columnsLeft)});
        return;
    }
    // Bounded before the split: a block that names its records may land on any of them (with a
    // caption row), any other block on the rows shown from the current one, checked below.
    const int rowsLeft = m_filter.rowCount() - current.row();
    if (shape.rows > std::max<qsizetype>(rowsLeft, m_model.rowCount() + 1)) {
        refuse({tr("%1行は、選んだセルから表示中の表の端（%2行）に入りません。")
                    .arg(shape.rows)
                    .arg(rowsLeft)});
        return;
    }
    const CsvRows cells = splitClipboard(text);
    // The pasted cells as a table of CSV読込, its header the columns they land in, so that every
    // cell passes the same checks.
    const RecordSchema& s = SchemaOf(kind());
    const std::vector<int> target(from, from + width);
    QStringList header{QString::fromUtf16(TableNumberColumn)};
    std::vector<qsizetype> at; // the pasted column of each header column after No
    for (qsizetype c = 0; c < width; ++c) {
        const int column = target[static_cast<std::size_t>(c)];
        if (column == RecordTableModel::NumberColumn)
            continue;
        header << m_model.headerData(column, Qt::Horizontal, RecordTableModel::ColumnNameRole)
                      .toString();
        at.push_back(c);
    }
    // A block that holds the 記録番号 column (the CSV's No) goes row by row to the records it
    // names, whatever the sort; any other to the rows shown from the current one down.
    const auto numberColumn =
        std::find(target.begin(), target.end(), int(RecordTableModel::NumberColumn));
    const qsizetype numberAt = numberColumn - target.begin();
    const bool byRecord = numberColumn != target.end();
    std::vector<int> records;
    std::vector<std::size_t> pastedRows; // the row of `cells` of each record
    QStringList lines;
    if (byRecord) {
        const int count = m_model.rowCount();
        for (std::size_t r = 0; r < cells.size(); ++r) {
            const QString number = cells[r].value(numberAt).trimmed();
            // The header rows of a table copied with its rows hold no record.
            if (number == QStringView(TableNumberColumn) ||
                number == QStringView(TableNumberCaption) ||
                number == m_model.headerData(RecordTableModel::NumberColumn, Qt::Horizontal))
                continue;
            bool ok = false;
            const int record = NarrowForm(number).toInt(&ok);
            if (!ok || record < 0 || record >= count) {
                lines << tr("%1行目: 「%2」は%3ではありません（0～%4）。")
                             .arg(r + 1)
                             .arg(number,
                                  m_model.headerData(RecordTableModel::NumberColumn, Qt::Horizontal)
                                      .toString())
                             .arg(count - 1);
                continue;
            }
            records.push_back(record);
            pastedRows.push_back(r);
        }
    } else {
        if (static_cast<int>(cells.size()) > rowsLeft) {
            refuse({tr("%1行は、選んだセルから表示中の表の端（%2行）に入りません。")
                        .arg(cells.size())
                        .arg(rowsLeft)});
            return;
        }
        for (std::size_t r = 0; r < cells.size(); ++r) {
            const QModelIndex row = m_filter.index(current.row() + static_cast<int>(r), 0);
            records.push_back(m_model.recordAt(m_filter.mapToSource(row).row()));
            pastedRows.push_back(r);
        }
    }
    CsvRows table{header};
    for (std::size_t k = 0; k < records.size(); ++k) {
        const int record = records[k];
        const QStringList& pasted = cells[pastedRows[k]];
        QStringList line{QString::number(record)};
        for (qsizetype c : at) {
            // A short row leaves the rest of its cells as they are.
            const QString cell =
                c < pasted.size()
                    ? pasted[c]
                    : m_model.index(record, target[static_cast<std::size_t>(c)]).data().toString();
            line << withFormulaMark(cell);
        }
        table.push_back(line);
    }
    const auto read = ReadTableRows(table, m_document.model(), m_document.fileModel());
    if (!read)
        for (const TableRefusal& r : read.error()) {
            if (lines.size() >= static_cast<qsizetype>(ListedRefusals))
                break;
            const int record = r.row >= 2 ? records[static_cast<std::size_t>(r.row - 2)] : -1;
            const qsizetype c = header.indexOf(r.column);
            const QString caption =
                c > 0
                    ? m_model
                          .headerData(
                              target[static_cast<std::size_t>(at[static_cast<std::size_t>(c - 1)])],
                              Qt::Horizontal)
                          .toString()
                    : r.column;
            lines << tr("%1の「%2」: %3")
                         .arg(record >= 0 ? recordLabel(record) : QString(), caption,
                              DescribeReason(r));
        }
    if (!lines.isEmpty()) {
        refuse(lines);
        return;
    }
    std::vector<FieldChange> changes;
    for (const TableCell& c : read.value().changes)
        changes.push_back({{kind(), c.record, c.field}, c.value});
    for (const TableName& n : read.value().names)
        changes.push_back({{kind(), n.record, NameField}, n.name});
    // A value for each cell: all or nothing.
    const StepReport done = m_document.change(changes, step, RefusedValues::AllOrNothing);
    if (!done.refused.empty()) {
        QStringList why;
        for (const auto& [ref, verdict] : done.refused)
            why << tr("%1の「%2」: %3")
                       .arg(recordLabel(ref.record),
                            s.fields[static_cast<std::size_t>(ref.field)].caption(),
                            RefusalBrief(verdict.reason));
        refuse(why);
        return;
    }
    // The pasted cells selected, as a spreadsheet leaves them.
    QItemSelection pastedCells;
    for (const int record : records) {
        const int row = m_filter.mapFromSource(m_model.index(record, 0)).row();
        if (row >= 0)
            pastedCells.select(m_filter.index(row, target.front()),
                               m_filter.index(row, target.back()));
    }
    m_view->selectionModel()->select(pastedCells, QItemSelectionModel::ClearAndSelect);
    report(done, step);
}

std::vector<int> TablePage::selectedRecords() const {
    std::vector<int> rows;
    for (const QModelIndex& i : m_view->selectionModel()->selectedIndexes())
        rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<int> records;
    for (int row : rows)
        records.push_back(m_model.recordAt(m_filter.mapToSource(m_filter.index(row, 0)).row()));
    return records;
}

void TablePage::fillDown() {
    const QString step = tr("下方向へコピー");
    // The top selected cell of each column, in the order shown, and the cells below it.
    std::map<int, std::vector<int>> rowsOf; // column -> selected rows, shown order
    for (const QModelIndex& i : m_view->selectionModel()->selectedIndexes())
        rowsOf[i.column()].push_back(i.row());
    std::vector<FieldChange> changes;
    for (auto& [column, rows] : rowsOf) {
        const int field = m_model.fieldAt(column);
        std::sort(rows.begin(), rows.end());
        if (field < 0 || rows.size() < 2)
            continue;
        const int value = m_filter.index(rows.front(), column).data(Qt::EditRole).toInt();
        for (std::size_t k = 1; k < rows.size(); ++k) {
            const QModelIndex cell = m_filter.mapToSource(m_filter.index(rows[k], column));
            changes.push_back({{kind(), m_model.recordAt(cell.row()), field}, value});
        }
    }
    if (changes.empty()) {
        emit status(step + tr(": 列の2つ以上のセルを選んでください。"));
        return;
    }
    // One value into many cells: the cells that cannot take it are left alone and counted.
    report(m_document.change(changes, step, RefusedValues::Skip), step);
}

TableOptions TablePage::shownPart() const {
    TableOptions shown;
    for (int r = 0; r < m_filter.rowCount(); ++r)
        shown.records.push_back(m_model.recordAt(m_filter.mapToSource(m_filter.index(r, 0)).row()));
    const QHeaderView& header = *m_view->horizontalHeader();
    for (int v = 0; v < header.count(); ++v) {
        const int column = header.logicalIndex(v);
        const int field = m_model.fieldAt(column);
        if (field >= 0 && !m_view->isColumnHidden(column))
            shown.fields.push_back(field);
    }
    return shown;
}

void TablePage::exportCsv() {
    // Pick lists as the table shows them: their texts, which CSV読込 reads back.
    TableOptions options;
    options.names = true;
    const TableOptions shown = shownPart();
    const int fields = m_model.columnCount() - RecordTableModel::FirstFieldColumn;
    const bool narrowed = static_cast<int>(shown.records.size()) < m_model.rowCount() ||
                          static_cast<int>(shown.fields.size()) < fields;
    if (narrowed) {
        const int scope = m_dialogs.choose(
            this,
            tr("表に表示中の%1行%2列（検索・絞り込み・表示する列のとおり）を書き出しますか、"
               "すべての%3行%4列を書き出しますか？")
                .arg(shown.records.size())
                .arg(shown.fields.size() + 2)
                .arg(m_model.rowCount())
                .arg(m_model.columnCount()),
            {tr("表示中の行と列"), tr("すべての行と列")});
        if (scope < 0)
            return;
        if (scope == 0) {
            options.records = shown.records;
            options.fields = shown.fields;
        }
    }
    const int code =
        m_dialogs.choose(this,
                         tr("CSVの文字コードを選んでください。Shift_JISは日本語の表計算ソフトが"
                            "そのまま開ける形式です。"),
                         {QStringLiteral("UTF-8"), QStringLiteral("Shift_JIS")});
    if (code < 0)
        return;
    const CsvEncoding encoding = code == 1 ? CsvEncoding::Cp932 : CsvEncoding::Utf8;
    const auto table = ExportTableCsv(m_document.model(), kind(), options, encoding);
    if (!table) {
        m_dialogs.message(this,
                          tr("Shift_JISでは書き出せません。何も書き出しませんでした。"
                             "UTF-8を選んでください。\n\n%1")
                              .arg(Describe(table.error())),
                          platform::Severity::Warning);
        return;
    }
    const QFileInfo dataFile(m_document.filePath());
    platform::OpenFileDialog dlg;
    dlg.title = tr("CSV書出");
    dlg.filter = tr("CSVファイル (*.csv)|*.csv");
    dlg.defaultExt = QStringLiteral("csv");
    dlg.initDir = dataFile.absolutePath();
    dlg.fileName = dataFile.completeBaseName() + u'-' + objectName() + QStringLiteral(".csv");
    if (!m_dialogs.showSave(this, dlg))
        return;
    const QByteArray& csv = table.value();
    QSaveFile f(dlg.fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size() || !f.commit()) {
        m_dialogs.message(this,
                          tr("%1\n\nCSVファイルを書き込めませんでした。（%2）")
                              .arg(QDir::toNativeSeparators(dlg.fileName), f.errorString()),
                          platform::Severity::Error);
        return;
    }
    LastCsvFolder() = QFileInfo(dlg.fileName).absolutePath();
    emit status(tr("CSV書出: %1").arg(QDir::toNativeSeparators(dlg.fileName)));
}

void TablePage::importCsv() {
    platform::OpenFileDialog dlg;
    dlg.title = tr("CSV読込");
    dlg.filter = tr("CSVファイル (*.csv)|*.csv");
    dlg.defaultExt = QStringLiteral("csv");
    dlg.initDir = !LastCsvFolder().isEmpty() ? LastCsvFolder()
                                             : QFileInfo(m_document.filePath()).absolutePath();
    if (!m_dialogs.showOpen(this, dlg))
        return;
    const QString shownPath = QDir::toNativeSeparators(dlg.fileName);
    // The bound of every import, vn2tool's too: a table is a few hundred kilobytes at most.
    const Result<QByteArray, ImportFault> file = ReadImportFile(dlg.fileName);
    if (!file.ok()) {
        const ImportFault& f = file.error();
        const QString why =
            f.code == ImportFault::Code::TooLarge
                ? tr("CSVファイルが大きすぎます（%1 バイトまで）。").arg(MaxImportSize)
            : f.code == ImportFault::Code::NotFound ? tr("ファイルが見つかりません。")
            : f.code == ImportFault::Code::NotRegularFile
                ? tr("通常のファイルではありません。")
                : tr("CSVファイルを読めませんでした。（%1）").arg(f.detail);
        m_dialogs.message(this, tr("%1\n\n%2何も変更しませんでした。").arg(shownPath, why),
                          platform::Severity::Error);
        return;
    }
    const QByteArray& bytes = file.value();
    auto read = ReadTableCsv(bytes, m_document.model(), m_document.fileModel());
    if (!read && read.error().front().code == TableRefusal::Code::Csv &&
        read.error().front().csv.code == CsvError::Code::TwoReadings) {
        // Never a guess: the player says which reading is the table.
        const CsvError& e = read.error().front().csv;
        const int choice = m_dialogs.choose(
            this,
            tr("%1\n\nこのCSVはUTF-8としてもShift_JISとしても読めますが、読み方で内容が変わります。"
               "%2行目%3列目は、UTF-8では「%4」、Shift_JISでは「%5」です。"
               "どちらで保存したCSVですか？")
                .arg(shownPath)
                .arg(e.row)
                .arg(e.column)
                .arg(e.utf8, e.cp932),
            {tr("UTF-8（「%1」）").arg(e.utf8), tr("Shift_JIS（「%1」）").arg(e.cp932)});
        if (choice < 0)
            return;
        read = ReadTableCsv(bytes, m_document.model(), m_document.fileModel(),
                            choice == 0 ? CsvEncoding::Utf8 : CsvEncoding::Cp932);
    }
    if (!read) {
        const std::vector<TableRefusal>& refusals = read.error();
        QStringList lines;
        for (std::size_t i = 0; i < refusals.size() && i < ListedRefusals; ++i)
            lines << Describe(refusals[i]);
        if (refusals.size() > ListedRefusals)
            lines << tr("ほか%n件", "", int(refusals.size() - ListedRefusals));
        m_dialogs.message(this,
                          tr("%1\n\nこのCSVは読み込めません。何も変更しませんでした。\n\n%2")
                              .arg(shownPath, lines.join(u'\n')),
                          platform::Severity::Warning);
        return;
    }
    const RecordKind k = read.value().kind;
    std::vector<FieldChange> changes;
    for (const TableCell& c : read.value().changes)
        changes.push_back({{k, c.record, c.field}, c.value});
    for (const TableName& n : read.value().names)
        changes.push_back({{k, n.record, NameField}, n.name});
    if (k != kind())
        emit imported(k);
    if (changes.empty()) {
        emit status(tr("CSV読込: 変わった値はありません。"));
        return;
    }
    const int changed = m_document.setFields(changes, tr("CSV読込"));
    emit status(tr("CSV読込: %n件の値を変更しました。", "", changed));
}

QString& LastCsvFolder() {
    static QString folder;
    return folder;
}

TableWindow::TableWindow(Document& document, platform::Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), m_document(document), m_tabs(new QTabWidget(this)) {
    setObjectName(QStringLiteral("frmTable"));
    setWindowTitle(tr("一覧"));
    m_tabs->setObjectName(QStringLiteral("tabsTable"));
    setCentralWidget(m_tabs);
    // A tab for each kind of named records, in the order of the kinds.
    for (const RecordKind kind : RecordKinds) {
        if (!SchemaOf(kind).name)
            continue;
        auto* p = new TablePage(document, dialogs, kind, m_tabs);
        m_pages.push_back(p);
        m_tabs->addTab(p, SchemaOf(kind).caption());
        connect(p, &TablePage::status, this, [this](const QString& text) {
            // A note on the names the step took stays beside what the step did.
            const bool noted =
                !m_lookAlikes.isEmpty() && statusBar()->currentMessage() == m_lookAlikes;
            statusBar()->showMessage(noted ? text + u' ' + m_lookAlikes : text);
            m_lookAlikes.clear();
        });
        connect(p, &TablePage::imported, this,
                [this](RecordKind k) { m_tabs->setCurrentWidget(&page(k)); });
        connect(p, &TablePage::moveKnightsAsked, this, &TableWindow::moveKnightsAsked);
    }
    statusBar()->setObjectName(QStringLiteral("stbStatus"));

    // Undo and redo here too: the document has one history, whichever window changed it.
    const auto historyAction = [this, &document](const QString& caption, void (Document::*step)(),
                                                 bool can, const QString& text) {
        auto* a = new QAction(this);
        const auto name = [a, caption](const QString& what) {
            a->setText(what.isEmpty() ? caption : caption + QStringLiteral(": ") + what);
        };
        name(text);
        a->setEnabled(can);
        connect(a, &QAction::triggered, &document, step);
        addAction(a);
        return std::pair(a, name);
    };
    auto [undo, nameUndo] =
        historyAction(tr("元に戻す"), &Document::undo, document.canUndo(), document.undoText());
    auto [redo, nameRedo] =
        historyAction(tr("やり直し"), &Document::redo, document.canRedo(), document.redoText());
    undo->setObjectName(QStringLiteral("tableUndo"));
    redo->setObjectName(QStringLiteral("tableRedo"));
    // The main window's keys: Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z.
    undo->setShortcut(QKeySequence::Undo);
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(&document, &Document::canUndoChanged, undo, &QAction::setEnabled);
    connect(&document, &Document::canRedoChanged, redo, &QAction::setEnabled);
    connect(&document, &Document::undoTextChanged, undo, nameUndo);
    connect(&document, &Document::redoTextChanged, redo, nameRedo);
    // The 編集 menu: the history, and copy, paste and fill of the tab shown.
    QMenu* edit = menuBar()->addMenu(tr("編集(&E)"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    const auto cellAction = [this, edit](const char* name, const QString& caption,
                                         const QKeySequence& keys, void (TablePage::*run)()) {
        auto* a = edit->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        // The table's own copy would take the keys while it has the focus.
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, run] { (currentPage().*run)(); });
        return a;
    };
    cellAction("actCopy", tr("コピー"), QKeySequence::Copy, &TablePage::copySelection);
    cellAction("actPaste", tr("貼り付け"), QKeySequence::Paste, &TablePage::pasteClipboard);
    cellAction("actFillDown", tr("下方向へコピー"), QKeySequence(Qt::CTRL | Qt::Key_D),
               &TablePage::fillDown);
    cellAction("actSelectAll", tr("すべて選択"), QKeySequence::SelectAll, &TablePage::selectAll);
    QAction* find = new QAction(tr("検索"), this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        auto* p = static_cast<TablePage*>(m_tabs->currentWidget());
        p->searchBox().setFocus(Qt::ShortcutFocusReason);
        p->searchBox().selectAll();
    });
    addAction(find);

    connect(&document, &Document::modelReset, this, &TableWindow::reset);
    // What the status line said holds no longer once the step is undone or another file read.
    connect(&document, &Document::modelReset, statusBar(), &QStatusBar::clearMessage);
    connect(&document, &Document::stepReplayed, statusBar(), &QStatusBar::clearMessage);
    connect(&document, &Document::lookAlikesTaken, this,
            [this](const std::vector<LookAlike>& taken) {
                if (!isVisible())
                    return;
                m_lookAlikes = DescribeLookAlikes(taken);
                statusBar()->showMessage(m_lookAlikes);
            });
    reset();
    resize(900, 600);
}

void TableWindow::addWriteAction(QAction* write) {
    QMenu* file = new QMenu(tr("ファイル"), this);
    file->setObjectName(QStringLiteral("mnuFile"));
    menuBar()->insertMenu(menuBar()->actions().value(0), file);
    file->addAction(write);
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("cmdWrite"));
    button->setDefaultAction(write);
    statusBar()->addPermanentWidget(button);
}

QByteArray TableWindow::placement() const {
    return m_placed ? saveGeometry() : m_placement;
}

TablePage& TableWindow::currentPage() const {
    return *static_cast<TablePage*>(m_tabs->currentWidget());
}

TablePage& TableWindow::page(RecordKind kind) const {
    for (TablePage* p : m_pages)
        if (p->kind() == kind)
            return *p;
    // Reached for a kind without a tab. The first page is returned so that the reference is always
    // valid.
    return *m_pages[0];
}

// Every page is refilled, also one whose tab gets hidden because the open file's kind has no such
// records. A later file can bring the tab back.
void TableWindow::reset() {
    for (TablePage* p : m_pages) {
        p->reset();
        m_tabs->setTabVisible(m_tabs->indexOf(p),
                              SchemaOf(p->kind()).presentIn(m_document.model().DataFileKind));
    }
}

void TableWindow::showKind(RecordKind kind) {
    m_tabs->setCurrentWidget(&page(kind));
    if (!m_placed) {
        m_placed = true;
        if (m_placement.isEmpty() || !restoreGeometry(m_placement))
            placeBeside(parentWidget());
    }
    show();
    raise();
    activateWindow();
}

void TableWindow::placeBeside(const QWidget* other) {
    if (!other || !other->isVisible())
        return;
    // To the right of the other window where the screen has room, else to its left, else over
    // it; never under the screen's edge.
    const QRect owner = other->frameGeometry();
    const QScreen* screen = other->screen();
    const QRect room = screen ? screen->availableGeometry() : owner;
    const QSize size = frameGeometry().size().boundedTo(room.size());
    QPoint at(owner.right() + 1, owner.top());
    if (at.x() + size.width() > room.right() + 1)
        at.setX(owner.left() - size.width());
    if (at.x() < room.left())
        at.setX(room.right() + 1 - size.width());
    at.setY(
        std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    move(at);
}

QMap<QString, QByteArray> TableWindow::columnStates() const {
    QMap<QString, QByteArray> states;
    for (const TablePage* p : m_pages)
        states.insert(fromView(SchemaOf(p->kind()).jsonName), p->columnState());
    return states;
}

void TableWindow::setColumnStates(const QMap<QString, QByteArray>& states) {
    for (TablePage* p : m_pages)
        if (const auto at = states.find(fromView(SchemaOf(p->kind()).jsonName)); at != states.end())
            p->setColumnState(*at);
}

} // namespace vn2::tables
