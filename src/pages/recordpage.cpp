// The pages as views of the document: showing a record, turning the user's changes into changes
// of the document, marking what differs from the file, and the pages' first display.
#include "pages/recordpage.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "codes/search.h"
#include "pages/pagefields.h"
#include "platform/tabrows.h"

namespace vn2::pages {

namespace {

void setBold(QWidget& w, bool bold) {
    if (w.font().bold() == bold)
        return;
    QFont f = w.font();
    f.setBold(bold);
    w.setFont(f);
}

// The name a pick list shows for a code, or the code itself when it carries none.
QString pickText(const platform::PickList& list, int code) {
    const int i = list.findDataWord(code);
    return i < 0 ? QString::number(code) : list.itemText(i);
}

// What a "Max" step is called: the captions of the fields it fills.
QString maxStepText(const std::vector<QString>& captions) {
    if (captions.empty())
        return QStringLiteral("Max");
    if (captions.size() <= 4) {
        QStringList all(captions.begin(), captions.end());
        return QStringLiteral("Max: ") +
               all.join(QCoreApplication::translate("vn2::pages::RecordPage", "・"));
    }
    const int more = static_cast<int>(captions.size()) - 1;
    return QCoreApplication::translate("vn2::pages::RecordPage", "Max: %1ほか%n項目", "", more)
        .arg(captions.front());
}

} // namespace

RecordPage::RecordPage(Document& document, RecordKind kind, const QString& listName,
                       const QString& listCaption, QWidget* parent)
    : QWidget(parent), m_document(document), m_kind(kind), m_panel(new QWidget(this)),
      m_search(new QLineEdit(m_panel)), m_list(new platform::ListBox(m_panel)),
      m_nameRow(new QWidget(m_panel)), m_name(new QLineEdit(m_nameRow)),
      m_nameRefusal(new QLabel(m_panel)) {
    // The list exists before the rest of the page: loading a file fills it whatever is shown.
    m_list->setObjectName(listName);
    m_list->setAccessibleName(listCaption);
    connect(m_list, &platform::ListBox::selected, this, &RecordPage::onSelect);
    connect(&m_document, &Document::fieldChanged, this, &RecordPage::onFieldChanged);
    connect(&m_document, &Document::stepApplied, this, &RecordPage::onStepApplied);
    // After a load or a write every control shows what the file now holds.
    connect(&m_document, &Document::modelReset, this, &RecordPage::refresh);

    // "lstMan" searches in "txtManSearch".
    m_search->setObjectName(QStringLiteral("txt") + listName.mid(3) + QStringLiteral("Search"));
    m_search->setPlaceholderText(tr("検索"));
    m_search->setAccessibleName(tr("%1の検索").arg(listCaption));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, this, &RecordPage::refilter);

    // "lstMan" renames in "txtManName".
    m_name->setObjectName(QStringLiteral("txt") + listName.mid(3) + QStringLiteral("Name"));
    m_name->setAccessibleName(tr("%1の名前").arg(listCaption));
    m_name->setToolTip(tr("名前を変えるには、書き換えてEnterを押します"));
    m_name->installEventFilter(this);
    connect(m_name, &QLineEdit::editingFinished, this, &RecordPage::commitName);
    m_nameRefusal->setObjectName(QStringLiteral("lbl") + listName.mid(3) +
                                 QStringLiteral("NameRefusal"));
    m_nameRefusal->setWordWrap(true);
    m_nameRefusal->setStyleSheet(QStringLiteral("color: #c00000"));
    m_nameRefusal->hide();
    auto* nameLabel = new QLabel(tr("名前"), m_nameRow);
    nameLabel->setBuddy(m_name);
    m_name->setParent(m_nameRow);
    auto* nameRow = new QHBoxLayout(m_nameRow);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_name, 1);

    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_search);
    column->addWidget(m_list, 1);
    column->addWidget(m_nameRow);
    column->addWidget(m_nameRefusal);
}

void RecordPage::showName() {
    m_nameRefusal->hide();
    m_name->setText(m_index >= 0 ? m_document.name(m_kind, m_index) : QString());
    m_name->setEnabled(m_usable && m_index >= 0);
}

void RecordPage::commitName() {
    if (m_index < 0 || m_name->text() == m_document.name(m_kind, m_index)) {
        m_nameRefusal->hide();
        return;
    }
    Verdict v;
    if (m_document.rename(m_kind, m_index, m_name->text(), &v)) {
        m_nameRefusal->hide();
        return;
    }
    // The typed name stays in the box to be put right; nothing changed.
    m_nameRefusal->setText(DescribeNameRefusal(v));
    m_nameRefusal->show();
}

void RecordPage::addFilterControl(QWidget* control) {
    auto* column = static_cast<QVBoxLayout*>(m_panel->layout());
    column->insertWidget(column->indexOf(m_list), control);
}

QWidget& RecordPage::takeNameRow() {
    m_panel->layout()->removeWidget(m_nameRow);
    return *m_nameRow;
}

QLineEdit& RecordPage::takeSearchBox() {
    m_panel->layout()->removeWidget(m_search);
    return *m_search;
}

QString RecordPage::entryNumber(int r) const {
    return QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0'));
}

void RecordPage::focusSearch() {
    m_search->setFocus(Qt::ShortcutFocusReason);
    m_search->selectAll();
}

void RecordPage::refilter() {
    const QString query = SearchKey(m_search->text());
    for (int row = 0; row < m_list->count(); ++row) {
        const int r = m_list->entryRecord(row);
        const bool shown = SearchKeyMatches(m_entryKeys.value(row), query) && passesFilter(r);
        m_list->setRowShown(row, shown);
    }
    const int first = m_list->firstShownRow();
    // With no match the page keeps the record it shows, and the list says why it is empty.
    if (first < 0 && m_list->count() > 0) {
        if (!m_noMatch) {
            m_noMatch = new QLabel(tr("一致する項目がありません"), m_list->viewport());
            m_noMatch->setObjectName(QStringLiteral("lblNoMatch"));
            m_noMatch->setWordWrap(true);
            m_noMatch->setAlignment(Qt::AlignCenter);
            m_noMatch->setEnabled(false); // greyed, as a hint is
        }
        m_noMatch->setGeometry(m_list->viewport()->rect());
        m_noMatch->show();
        m_list->setAccessibleDescription(m_noMatch->text());
        return;
    }
    if (m_noMatch) {
        m_noMatch->hide();
        m_list->setAccessibleDescription(QString());
    }
    // The page shows a record the list holds: the first match when the shown one is hidden.
    const int selected = m_list->listIndex();
    if (selected >= 0 && m_list->isRowHidden(selected))
        m_list->setListIndex(first);
}

void RecordPage::clearFilters() {
    m_search->clear();
}

void RecordPage::showRecord(int r) {
    const QListWidgetItem* entry = m_list->entryOf(r);
    if (entry && entry->isHidden())
        clearFilters();
    if (selectedRecord() != r)
        selectRecord(r);
}

void RecordPage::enterList() {
    const int selected = m_list->listIndex();
    if (selected < 0 || m_list->isRowHidden(selected)) {
        const int first = m_list->firstShownRow();
        if (first < 0)
            return;
        m_list->setListIndex(first);
    }
    m_list->setFocus(Qt::OtherFocusReason);
}

bool RecordPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_name && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        showName();
        return true;
    }
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
            m_search->clear();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            enterList();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int RecordPage::recordCount() const {
    return SchemaOf(m_kind).recordCount(model());
}

void RecordPage::setEntries(const QStringList& names) {
    m_list->clearEntries();
    m_entryKeys.clear();
    for (qsizetype n = 0; n < names.size(); ++n) {
        const int r = static_cast<int>(n);
        const QString number = entryNumber(r);
        m_list->addEntry(names[n], r, number);
        // The number is searched with the name: typing 235 finds knight 235.
        m_entryKeys.append(SearchKey(number + u':' + names[n]));
    }
    refilter();
}

void RecordPage::onSelect() {
    // Each entry carries its record's number, so equal or empty names each reach their own.
    const int i = m_list->record();
    if (i < 0 || i >= recordCount())
        return;
    // A name typed and not yet taken goes with the record it was typed for.
    if (m_index >= 0 && m_index != i && m_name->isModified())
        commitName();
    m_index = i;
    showName();
    // Typing in this record again is a step of its own.
    m_document.endTyping();
    if (!m_built)
        return;
    for (const Binding& b : m_bindings)
        if (b.kind == m_kind)
            showBinding(b);
}

void RecordPage::refresh() {
    if (m_index >= 0 && m_index < recordCount())
        showName();
    if (m_built)
        for (const Binding& b : m_bindings)
            showBinding(b, true);
    // Row by row: finding each record's entry again would make this quadratic in the entries.
    for (int row = 0; row < m_list->count(); ++row)
        markItem(m_list->item(row), m_list->entryRecord(row));
}

void RecordPage::onFieldChanged(RecordKind kind, int record, int field) {
    // A record's entry is marked once for the step, however many of its fields changed.
    if (kind == m_kind && record >= 0) {
        const auto at = static_cast<std::size_t>(record);
        if (at >= m_unmarked.size())
            m_unmarked.resize(at + 1, false);
        if (!m_unmarked[at]) {
            m_unmarked[at] = true;
            m_toMark.push_back(record);
        }
    }
    if (field == NameField) {
        if (kind == m_kind) {
            const QString name = m_document.name(kind, record);
            m_list->renameEntry(record, name, entryNumber(record));
            for (int row = 0; row < m_list->count(); ++row)
                if (m_list->entryRecord(row) == record)
                    m_entryKeys[row] = SearchKey(entryNumber(record) + u':' + name);
            m_refilter = true;
            if (record == m_index)
                showName();
        }
        nameChanged(kind, record);
        return;
    }
    const auto& of = m_bindingOf[static_cast<std::size_t>(kind)];
    if (field < 0 || field >= static_cast<int>(of.size()))
        return;
    const int b = of[static_cast<std::size_t>(field)];
    if (b >= 0 && recordOf(m_bindings[static_cast<std::size_t>(b)]) == record)
        showBinding(m_bindings[static_cast<std::size_t>(b)]);
}

void RecordPage::onStepApplied() {
    for (const int record : m_toMark) {
        m_unmarked[static_cast<std::size_t>(record)] = false;
        if (QListWidgetItem* entry = m_list->entryOf(record))
            markItem(entry, record);
    }
    m_toMark.clear();
    // The search runs once over the new names.
    if (m_refilter) {
        m_refilter = false;
        refilter();
    }
}

void RecordPage::markItem(QListWidgetItem* entry, int record) {
    const bool edited = m_document.isEdited(m_kind, record);
    if (entry->font().bold() == edited)
        return;
    QFont f = entry->font();
    f.setBold(edited);
    entry->setFont(f);
    entry->setData(Qt::AccessibleDescriptionRole, edited ? tr("未書込の変更あり") : QString());
}

int RecordPage::recordOf(const Binding& b) const {
    if (b.kind != m_kind)
        return SchemaOf(b.kind).recordCount(model()) > 0 ? 0 : -1;
    return m_index;
}

int RecordPage::add(Binding b) {
    auto& of = m_bindingOf[static_cast<std::size_t>(b.kind)];
    of.resize(SchemaOf(b.kind).fields.size(), -1);
    const int i = static_cast<int>(m_bindings.size());
    of[static_cast<std::size_t>(b.field)] = i;
    m_bindings.push_back(std::move(b));
    // A control made after the record was chosen shows it at once.
    showBinding(m_bindings.back());
    return i;
}

void RecordPage::bindNumber(uctUDText* field, RecordKind kind, int fieldIndex,
                            std::function<QString(int)> tip) {
    Binding b;
    b.kind = kind;
    b.field = fieldIndex;
    b.control = field;
    b.number = field;
    b.tip = std::move(tip);
    const int i = add(std::move(b));
    connect(field, &uctUDText::Change, this,
            [this, i, field] { userChanged(i, StoreNumber(field->value())); });
}

void RecordPage::bindPick(platform::PickList* list, RecordKind kind, int fieldIndex) {
    Binding b;
    b.kind = kind;
    b.field = fieldIndex;
    b.control = list;
    b.pick = list;
    const int i = add(std::move(b));
    connect(list, &QComboBox::currentIndexChanged, this, [this, i, list] {
        if (const auto word = list->selectedDataWord())
            userChanged(i, static_cast<int>(*word & 0xFF));
    });
}

void RecordPage::bindCheck(QCheckBox* box, RecordKind kind, int fieldIndex) {
    Binding b;
    b.kind = kind;
    b.field = fieldIndex;
    b.control = box;
    b.check = box;
    const int i = add(std::move(b));
    connect(box, &QCheckBox::toggled, this, [this, i](bool on) { userChanged(i, on ? 1 : 0); });
}

void RecordPage::bindDisplay(QLineEdit* box, RecordKind kind, int fieldIndex,
                             QString (*text)(int)) {
    Binding b;
    b.kind = kind;
    b.field = fieldIndex;
    b.control = box;
    b.display = box;
    b.text = text;
    add(std::move(b));
}

void RecordPage::bindMax(QPushButton* button, RecordKind kind, int group) {
    connect(button, &QPushButton::clicked, this, [this, kind, group] {
        const int record = kind == m_kind ? m_index : 0;
        if (record < 0)
            return;
        const RecordSchema& s = SchemaOf(kind);
        std::vector<FieldRef> refs;
        std::vector<QString> captions;
        for (int f : MaxGroupFields(kind, group, model().DataFileKind)) {
            refs.push_back({kind, record, f});
            captions.push_back(s.fields[static_cast<std::size_t>(f)].caption());
        }
        m_document.setMax(refs, maxStepText(captions));
    });
}

void RecordPage::userChanged(int binding, int value) {
    if (m_showing)
        return;
    const Binding& b = m_bindings[static_cast<std::size_t>(binding)];
    const int record = recordOf(b);
    if (record < 0)
        return;
    // A refused value goes back to what the document holds.
    if (!m_document.setField(b.kind, record, b.field, value) &&
        m_document.value(b.kind, record, b.field) != value)
        showBinding(b);
}

void RecordPage::showBinding(const Binding& b, bool asStored) {
    const int record = recordOf(b);
    if (record < 0)
        return;
    const int v = m_document.value(b.kind, record, b.field);
    m_showing = true;
    if (b.number) {
        // While the user types, text that stores as the value stays as typed ("12.5" for 12);
        // asStored (after a load or a write) shows the value itself, as the file holds it.
        if (asStored || StoreNumber(b.number->value()) != v || b.number->text().isEmpty())
            b.number->showStoredValue(v);
    } else if (b.pick) {
        // A code the list does not carry shows no selection, and stays stored as it is.
        ShowCodeByData(*b.pick, v);
    } else if (b.check) {
        b.check->setChecked(v == 1);
    } else if (b.display) {
        b.display->setText(b.text(v));
    }
    m_showing = false;
    mark(b, record);
}

// A field that differs from the file is bold and names the file's value; a value outside the
// editor's limits (only ever the file's own) is marked and names the limits.
void RecordPage::mark(const Binding& b, int record) {
    const FieldSchema& f = SchemaOf(b.kind).fields[static_cast<std::size_t>(b.field)];
    const int v = m_document.value(b.kind, record, b.field);
    const bool edited = m_document.isFieldEdited(b.kind, record, b.field);
    const bool outside = ShownOutsideLimits(f, v);
    QStringList tip;
    if (b.tip)
        tip << b.tip(v);
    const int loaded = m_document.loadedValue(b.kind, record, b.field);
    if (edited)
        tip << tr("ファイルの値: %1")
                   .arg(b.pick ? pickText(*b.pick, loaded) : QString::number(loaded));
    if (outside)
        tip << tr("編集できる範囲 (%1-%2) の外の値です").arg(f.min).arg(f.max);
    QWidget* shown = b.number ? static_cast<QWidget*>(b.number->textBox()) : b.control;
    setBold(*shown, edited);
    if (b.number) {
        // The enabled colour, also while the page is still disabled (a file opened from the
        // start panel is shown before the pages are enabled): the current group's would be grey.
        const QColor text =
            outside ? QColor(Qt::red) : b.number->palette().color(QPalette::Active, QPalette::Text);
        if (b.number->ForeColor() != text)
            b.number->setForeColor(text);
    }
    const QString joined = tip.join(QLatin1Char('\n'));
    if (b.control->toolTip() != joined)
        b.control->setToolTip(joined);
}

QWidget* RecordPage::controlOf(RecordKind kind, int field) const {
    const auto& of = m_bindingOf[static_cast<std::size_t>(kind)];
    if (field < 0 || field >= static_cast<int>(of.size()) ||
        of[static_cast<std::size_t>(field)] < 0)
        return nullptr;
    return m_bindings[static_cast<std::size_t>(of[static_cast<std::size_t>(field)])].control;
}

void RecordPage::focusField(RecordKind kind, int field) {
    QWidget* control = controlOf(kind, field);
    if (!control) {
        ensureBuilt();
        control = controlOf(kind, field);
    }
    if (!control)
        return;
    // The tabs that hold it, from the inside out.
    for (QWidget* w = control; w && w != this; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack)
            continue;
        // The tab control that holds the stack, maybe within a frame of its own.
        for (QWidget* up = stack->parentWidget(); up && up != this; up = up->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
                tabs->setCurrentWidget(w);
                break;
            }
            if (auto* rows = qobject_cast<platform::TabRows*>(up)) {
                rows->setCurrentIndex(stack->indexOf(w));
                break;
            }
        }
    }
    control->setFocus(Qt::OtherFocusReason);
}

void RecordPage::useChange(DataFileKind kind, bool usable) {
    m_fileKind = kind;
    m_usable = usable;
    m_name->setEnabled(usable && m_index >= 0);
    applyUse();
}

void RecordPage::buildShown() {
    if (m_built)
        return;
    m_built = true;
    build();
    // The name right after the list it names.
    setTabOrder(m_list, m_name);
    // The layout took the list and its search from the page, which hides them until the event
    // loop shows them again; shown now, the layout counts them from the start.
    m_panel->show();
    applyUse();
    // Widgets made while the page is on screen stay hidden until shown, and unplaced until the
    // layout runs: both are done now, before anything reads them.
    if (isVisible()) {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow())
                child->show();
        if (layout())
            layout()->activate();
    }
}

void RecordPage::ensureBuilt() {
    buildShown();
    buildHidden();
}

void RecordPage::showEvent(QShowEvent* event) {
    buildShown();
    QWidget::showEvent(event);
}

} // namespace vn2::pages
