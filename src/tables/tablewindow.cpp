// The table window: tables of knights, cities and countries, their search, bulk edits and CSV.
#include "tables/tablewindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSaveFile>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <set>

#include "datafile/importfile.h"
#include "datafile/tablecsv.h"
#include "platform/picklist.h"

namespace vn2::tables {

namespace {

// At most this many refusals are listed in a message; the rest are counted.
constexpr std::size_t ListedRefusals = 10;

// Cells edit with the limits and pick lists of the pages.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const QStringList texts = index.data(RecordTableModel::PickTextsRole).toStringList();
        if (!texts.isEmpty()) {
            auto* pick = new platform::PickList(parent);
            const QVariantList codes = index.data(RecordTableModel::PickCodesRole).toList();
            for (qsizetype i = 0; i < texts.size(); ++i)
                pick->addItemWithData(texts[i], codes.value(i).toInt());
            return pick;
        }
        auto* number = new QSpinBox(parent);
        number->setRange(index.data(RecordTableModel::MinRole).toInt(),
                         index.data(RecordTableModel::MaxRole).toInt());
        number->setAlignment(Qt::AlignRight);
        return number;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const int v = index.data(Qt::EditRole).toInt();
        if (auto* pick = qobject_cast<platform::PickList*>(editor))
            pick->setListIndex(pick->findDataWord(v));
        else if (auto* number = qobject_cast<QSpinBox*>(editor))
            number->setValue(v);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        const int stored = index.data(Qt::EditRole).toInt();
        if (auto* pick = qobject_cast<platform::PickList*>(editor)) {
            // A code that the list lacks shows no item: leaving the cell keeps the code.
            if (const std::optional<qint32> code = pick->selectedDataWord();
                code && *code != stored)
                model->setData(index, *code);
        } else if (auto* number = qobject_cast<QSpinBox*>(editor)) {
            // A stored value beyond the limits shows clamped; leaving it so keeps the file's.
            const int shown = std::clamp(stored, number->minimum(), number->maximum());
            if (number->value() != shown)
                model->setData(index, number->value());
        }
    }
};

QString fromView(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

TablePage::TablePage(Document& document, platform::Dialogs& dialogs, RecordKind kind,
                     QWidget* parent)
    : QWidget(parent), m_document(document), m_dialogs(dialogs), m_model(kind),
      m_search(new QLineEdit(this)), m_view(new QTableView(this)), m_value(new QSpinBox(this)),
      m_columns(QStringLiteral("表示する列"), this) {
    setObjectName(fromView(SchemaOf(kind).jsonName));
    m_filter.setSourceModel(&m_model);
    m_model.setDocument(&m_document);

    m_search->setObjectName(QStringLiteral("txtSearch"));
    m_search->setPlaceholderText(QStringLiteral("検索"));
    m_search->setAccessibleName(SchemaOf(kind).caption() + QStringLiteral("の検索"));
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

    m_value->setObjectName(QStringLiteral("uctBulkValue"));
    m_value->setRange(-32768, 65535);
    m_value->setAccessibleName(QStringLiteral("一括設定の値"));
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QPushButton* set = button("cmdBulkSet", QStringLiteral("一括設定"));
    QPushButton* max = button("cmdBulkMax", QStringLiteral("Max"));
    QPushButton* columns = button("cmdColumns", QStringLiteral("表示する列"));
    QPushButton* exportButton = button("cmdCsvExport", QStringLiteral("CSV書出"));
    QPushButton* importButton = button("cmdCsvImport", QStringLiteral("CSV読込"));
    set->setToolTip(QStringLiteral("選択したセルに値を設定します"));
    max->setToolTip(QStringLiteral("選択した数値のセルを最大にします"));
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
        country->setAccessibleName(QStringLiteral("所属国で絞り込む"));
        country->addItemWithData(QStringLiteral("すべての国"), -1);
        EditModel none;
        for (const auto& [code, text] : PickItems(PickSource::Country, none))
            country->addItemWithData(text, code);
        country->setListIndex(0);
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
    auto* valueLabel = new QLabel(QStringLiteral("値"), this);
    valueLabel->setBuddy(m_value);
    bottom->addWidget(valueLabel);
    bottom->addWidget(m_value);
    bottom->addWidget(set);
    bottom->addWidget(max);
    bottom->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(m_view, 1);
    column->addLayout(bottom);
    setTabOrder(m_country ? static_cast<QWidget*>(m_country) : m_search, m_view);
}

void TablePage::reset() {
    // The table model has read the document anew itself; the view sorts and fits it.
    m_view->sortByColumn(m_view->horizontalHeader()->sortIndicatorSection(),
                         m_view->horizontalHeader()->sortIndicatorOrder());
    fitColumns();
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
        const QModelIndex top = m_model.index(0, c);
        QStringList samples = top.data(RecordTableModel::PickTextsRole).toStringList();
        if (c == RecordTableModel::NameColumn) {
            for (int r = 0; r < m_model.rowCount(); ++r)
                samples << m_model.index(r, c).data().toString();
        } else if (samples.isEmpty()) {
            const int min = top.data(RecordTableModel::MinRole).toInt();
            const int max = c == RecordTableModel::NumberColumn
                                ? m_model.rowCount()
                                : top.data(RecordTableModel::MaxRole).toInt();
            samples << QString::number(min) << QString::number(max);
        }
        for (const QString& sample : samples)
            width = std::max(width, text.horizontalAdvance(sample));
        m_view->setColumnWidth(c, width + Margin);
    }
}

void TablePage::rebuildColumnsMenu() {
    m_columns.clear();
    for (int c = RecordTableModel::FirstFieldColumn; c < m_model.columnCount(); ++c) {
        QAction* a = m_columns.addAction(m_model.headerData(c, Qt::Horizontal).toString());
        a->setObjectName(
            m_model.headerData(c, Qt::Horizontal, RecordTableModel::ColumnNameRole).toString());
        a->setCheckable(true);
        a->setChecked(!m_view->isColumnHidden(c));
        connect(a, &QAction::toggled, this,
                [this, c](bool shown) { m_view->setColumnHidden(c, !shown); });
    }
}

bool TablePage::eventFilter(QObject* watched, QEvent* event) {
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

namespace {

// Why the rule book left a cell alone, as the status line says it.
QString skippedBecause(Refusal why) {
    switch (why) {
    case Refusal::ReadOnly:
        return QStringLiteral("変更できない項目");
    case Refusal::Derived:
        return QStringLiteral("ほかの項目から決まる項目");
    case Refusal::Locked:
        return QStringLiteral("このファイルでは変更できない項目");
    case Refusal::OutOfLimits:
        return QStringLiteral("範囲外");
    case Refusal::Fixed:
        return QStringLiteral("固定のアイテム");
    case Refusal::NoMax:
        return QStringLiteral("Maxのない項目");
    case Refusal::None:
    case Refusal::NoRecord:
    case Refusal::NoField:
    case Refusal::WrongType:
        break;
    }
    return QStringLiteral("設定できない項目");
}

} // namespace

void TablePage::report(const StepReport& done, const QString& step) {
    QString text = done.changed == 0
                       ? step + QStringLiteral(": 変わった値はありません。")
                       : step + QStringLiteral(": %1件の値を変更しました。").arg(done.changed);
    if (!done.refused.empty()) {
        // How many cells each reason left alone, in the order first met.
        std::vector<std::pair<QString, int>> reasons;
        for (const auto& [ref, verdict] : done.refused) {
            const QString why = skippedBecause(verdict.reason);
            const auto same = std::find_if(reasons.begin(), reasons.end(),
                                           [&](const auto& r) { return r.first == why; });
            if (same != reasons.end())
                ++same->second;
            else
                reasons.emplace_back(why, 1);
        }
        QStringList parts;
        for (const auto& [why, count] : reasons)
            parts << QStringLiteral("%1 %2件").arg(why).arg(count);
        text += QStringLiteral("%1件のセルは変更しませんでした（%2）。")
                    .arg(done.refused.size())
                    .arg(parts.join(QStringLiteral("、")));
    }
    emit status(text);
}

void TablePage::setSelected() {
    const int v = m_value->value();
    std::vector<FieldChange> changes;
    for (const FieldRef& ref : selectedFields())
        changes.push_back({ref, v});
    const QString step = QStringLiteral("一括設定");
    if (changes.empty()) {
        emit status(step + QStringLiteral(": 選択したセルに設定できる項目がありません。"));
        return;
    }
    // One value into many cells: the cells that cannot take it are left alone and counted.
    report(m_document.change(changes, step, RefusedValues::Skip), step);
}

void TablePage::maxSelected() {
    const std::vector<FieldRef> refs = selectedFields();
    const QString step = QStringLiteral("一括設定 Max");
    if (refs.empty()) {
        emit status(step + QStringLiteral(": 選択したセルに設定できる項目がありません。"));
        return;
    }
    report(m_document.setMax(refs, step), step);
}

void TablePage::exportCsv() {
    const QFileInfo dataFile(m_document.filePath());
    platform::OpenFileDialog dlg;
    dlg.title = QStringLiteral("CSV書出");
    dlg.filter = QStringLiteral("CSVファイル (*.csv)|*.csv");
    dlg.defaultExt = QStringLiteral("csv");
    dlg.initDir = dataFile.absolutePath();
    dlg.fileName = dataFile.completeBaseName() + u'-' + objectName() + QStringLiteral(".csv");
    if (!m_dialogs.showSave(this, dlg))
        return;
    const QByteArray csv = ExportTableCsv(m_document.model(), kind());
    QSaveFile f(dlg.fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size() || !f.commit()) {
        m_dialogs.message(this,
                          QStringLiteral("%1\n\nCSVファイルを書き込めませんでした。（%2）")
                              .arg(QDir::toNativeSeparators(dlg.fileName), f.errorString()),
                          platform::Severity::Error);
        return;
    }
    emit status(QStringLiteral("CSV書出: %1").arg(QDir::toNativeSeparators(dlg.fileName)));
}

void TablePage::importCsv() {
    platform::OpenFileDialog dlg;
    dlg.title = QStringLiteral("CSV読込");
    dlg.filter = QStringLiteral("CSVファイル (*.csv)|*.csv");
    dlg.defaultExt = QStringLiteral("csv");
    dlg.initDir = QFileInfo(m_document.filePath()).absolutePath();
    if (!m_dialogs.showOpen(this, dlg))
        return;
    const QString shownPath = QDir::toNativeSeparators(dlg.fileName);
    // The bound of every import, vn2tool's too: a table is a few hundred kilobytes at most.
    const Result<QByteArray, ImportFault> file = ReadImportFile(dlg.fileName);
    if (!file.ok()) {
        const ImportFault& f = file.error();
        const QString why =
            f.code == ImportFault::Code::TooLarge
                ? QStringLiteral("CSVファイルが大きすぎます（%1 バイトまで）。").arg(MaxImportSize)
            : f.code == ImportFault::Code::NotFound ? QStringLiteral("ファイルが見つかりません。")
            : f.code == ImportFault::Code::NotRegularFile
                ? QStringLiteral("通常のファイルではありません。")
                : QStringLiteral("CSVファイルを読めませんでした。（%1）").arg(f.detail);
        m_dialogs.message(this,
                          QStringLiteral("%1\n\n%2何も変更しませんでした。").arg(shownPath, why),
                          platform::Severity::Error);
        return;
    }
    const QByteArray& bytes = file.value();
    const auto read = ReadTableCsv(bytes, m_document.model(), m_document.fileModel());
    if (!read) {
        const std::vector<TableRefusal>& refusals = read.error();
        QStringList lines;
        for (std::size_t i = 0; i < refusals.size() && i < ListedRefusals; ++i)
            lines << DescribeJapanese(refusals[i]);
        if (refusals.size() > ListedRefusals)
            lines << QStringLiteral("ほか%1件").arg(refusals.size() - ListedRefusals);
        m_dialogs.message(
            this,
            QStringLiteral("%1\n\nこのCSVは読み込めません。何も変更しませんでした。\n\n%2")
                .arg(shownPath, lines.join(u'\n')),
            platform::Severity::Warning);
        return;
    }
    const RecordKind k = read.value().kind;
    std::vector<FieldChange> changes;
    for (const TableCell& c : read.value().changes)
        changes.push_back({{k, c.record, c.field}, c.value});
    if (k != kind())
        emit imported(k);
    if (changes.empty()) {
        emit status(QStringLiteral("CSV読込: 変わった値はありません。"));
        return;
    }
    const int changed = m_document.setFields(changes, QStringLiteral("CSV読込"));
    emit status(QStringLiteral("CSV読込: %1件の値を変更しました。").arg(changed));
}

TableWindow::TableWindow(Document& document, platform::Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), m_document(document), m_tabs(new QTabWidget(this)) {
    setObjectName(QStringLiteral("frmTable"));
    setWindowTitle(QStringLiteral("一覧"));
    m_tabs->setObjectName(QStringLiteral("tabsTable"));
    setCentralWidget(m_tabs);
    // A tab for each kind of named records, in the order of the kinds.
    for (const RecordKind kind : RecordKinds) {
        if (!SchemaOf(kind).name)
            continue;
        auto* p = new TablePage(document, dialogs, kind, m_tabs);
        m_pages.push_back(p);
        m_tabs->addTab(p, SchemaOf(kind).caption());
        connect(p, &TablePage::status, this,
                [this](const QString& text) { statusBar()->showMessage(text); });
        connect(p, &TablePage::imported, this,
                [this](RecordKind k) { m_tabs->setCurrentWidget(&page(k)); });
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
    auto [undo, nameUndo] = historyAction(QStringLiteral("元に戻す"), &Document::undo,
                                          document.canUndo(), document.undoText());
    auto [redo, nameRedo] = historyAction(QStringLiteral("やり直し"), &Document::redo,
                                          document.canRedo(), document.redoText());
    undo->setObjectName(QStringLiteral("undo"));
    redo->setObjectName(QStringLiteral("redo"));
    undo->setShortcut(QKeySequence::Undo);
    redo->setShortcut(QKeySequence::Redo);
    connect(&document, &Document::canUndoChanged, undo, &QAction::setEnabled);
    connect(&document, &Document::canRedoChanged, redo, &QAction::setEnabled);
    connect(&document, &Document::undoTextChanged, undo, nameUndo);
    connect(&document, &Document::redoTextChanged, redo, nameRedo);
    QAction* find = new QAction(QStringLiteral("検索"), this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        auto* p = static_cast<TablePage*>(m_tabs->currentWidget());
        p->searchBox().setFocus(Qt::ShortcutFocusReason);
        p->searchBox().selectAll();
    });
    addAction(find);

    connect(&document, &Document::modelReset, this, &TableWindow::reset);
    reset();
    resize(900, 600);
}

TablePage& TableWindow::page(RecordKind kind) const {
    for (TablePage* p : m_pages)
        if (p->kind() == kind)
            return *p;
    return *m_pages[0];
}

void TableWindow::reset() {
    for (TablePage* p : m_pages) {
        p->reset();
        m_tabs->setTabVisible(m_tabs->indexOf(p),
                              SchemaOf(p->kind()).presentIn(m_document.model().DataFileKind));
    }
}

void TableWindow::showKind(RecordKind kind) {
    m_tabs->setCurrentWidget(&page(kind));
    show();
    raise();
    activateWindow();
}

} // namespace vn2::tables
