// The city page: its fields as rows, commit and show, the scale from the defence, "Max" buttons.
#include "pages/citypage.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

#include "datafile/layout.h"
#include "pages/picklists.h"
#include "platform/metrics.h"

namespace vn2::pages {

namespace {

// Takes the place of a widget in a layout, with the sizes the widget had.
class StandIn : public QLayoutItem {
public:
    explicit StandIn(const QLayoutItem& like)
        : m_hint(like.sizeHint()), m_min(like.minimumSize()), m_max(like.maximumSize()),
          m_expanding(like.expandingDirections()) {}
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSize() const override { return m_min; }
    QSize maximumSize() const override { return m_max; }
    Qt::Orientations expandingDirections() const override { return m_expanding; }
    void setGeometry(const QRect& r) override { m_rect = r; }
    QRect geometry() const override { return m_rect; }
    bool isEmpty() const override { return false; }

private:
    QSize m_hint, m_min, m_max;
    Qt::Orientations m_expanding;
    QRect m_rect;
};

constexpr int MonsterMax = 2;
// The grid columns each "Max" button spans, by group.
const std::array<int, 3> CityMaxSpans{1, 1, 1};

// Column 0 is the defence below the country and the scale, column 1 the stores beside them; the
// troop types stand in the tab below, humans in column 2 and monsters in column 3.
const std::array<NumberRow, 15> CityNumbers{{
    {"Bougyodo", 0},
    {"ChikusekiMP", 1},
    {"Money", 1},
    {"Food", 1},
    {"Sensi", 2},
    {"Madousi", 2},
    {"Souryo", 2},
    {"Touzoku", 2},
    {"Suraimu", 3},
    {"Goburinn", 3},
    {"Hapii", 3},
    {"Rizard", 3},
    {"Sukeruton", 3},
    {"Zonbi", 3},
    {"Waito", 3},
}};

QString numberText(int v) {
    return QString::number(v);
}

// An area that asks for the whole height of what it holds: the window's default size follows it,
// so that at any font the page shows every field without scrolling; it scrolls only where a
// window kept smaller by the screen leaves it less.
class PageScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize minimumSizeHint() const override {
        QSize s = QScrollArea::minimumSizeHint();
        if (const QWidget* w = widget())
            s.setHeight(std::max(s.height(), w->minimumSizeHint().height() + 2 * frameWidth()));
        return s;
    }
};

// A frameless area around a part of the page; Tab goes from field to field inside it, never to
// the area itself.
QScrollArea* MakePageScroll(QWidget* parent, const QString& name) {
    auto* scroll = new PageScroll(parent);
    scroll->setObjectName(name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    return scroll;
}

} // namespace

CityPage::CityPage(Document& document, QWidget* parent)
    : RecordPage(document, RecordKind::City, QStringLiteral("lstCity"),
                 SchemaOf(RecordKind::City).name->caption(), parent) {
    // Wide enough for the longest name the file can hold, full-width or half-width, with its
    // number: no name is cut at any size of the window.
    const QFontMetrics metrics(list().font());
    const int widest = std::max(
        metrics.horizontalAdvance(QStringLiteral("00:") + QString(CityNameBytes / 2, u'国')),
        metrics.horizontalAdvance(QStringLiteral("00:") + QString(CityNameBytes, u'ｶ')));
    const int scrollBar = list().style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list());
    m_listWidth = std::max(110, widest + scrollBar + 2 * list().frameWidth() + 8);
    list().setMinimumWidth(m_listWidth);
    // Seven whole entries at the least, as a scenario showed before the search box: where the
    // system's font makes the fields taller, the troops scroll rather than take the list's rows.
    QStyleOptionViewItem entry;
    entry.initFrom(&list());
    entry.font = list().font();
    entry.fontMetrics = metrics;
    entry.features = QStyleOptionViewItem::HasDisplay;
    entry.text = QStringLiteral("00:") + QString(CityNameBytes / 2, u'国');
    const QSize entrySize =
        list().style()->sizeFromContents(QStyle::CT_ItemViewItem, &entry, QSize(), &list());
    list().setMinimumHeight(7 * entrySize.height() + 2 * list().frameWidth());
    // Long names scroll sideways, as on the knight page.
    list().setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CityPage::build() {
    const RecordSchema& schema = SchemaOf(RecordKind::City);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    auto* frame1 = new QGroupBox(tr("都市情報"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    // A taller page gives its room to the city list.
    outer->addWidget(frame1, 1);
    const int countryField = FieldIndex(schema, "CitySyozoku");
    const FieldSchema& country = schema.fields[static_cast<std::size_t>(countryField)];
    m_country = MakePickList(frame1, PickObjectName("CitySyozoku"), country);
    FillPickList(*m_country, country.pick, model());
    const int scaleField = FieldIndex(schema, "Kibo");
    const QString scaleCaption = schema.fields[static_cast<std::size_t>(scaleField)].caption();
    m_scale = MakeDisplayBox(frame1, QStringLiteral("txtKibo"), scaleCaption);
    m_scale->setAlignment(Qt::AlignRight);
    m_scale->setMaximumWidth(60);

    auto* g1 = new QGridLayout(frame1);
    g1->setHorizontalSpacing(6);
    g1->setVerticalSpacing(3);
    auto* caption = new QHBoxLayout;
    caption->addWidget(MakeLabel(frame1, schema.name->caption()));
    caption->addWidget(&takeSearchBox(), 1);
    g1->addLayout(caption, 0, 0);
    // The name beside the caption's row, over the country: the list's column is too narrow for
    // both the search and a whole name.
    g1->addWidget(&takeNameRow(), 0, 1, 1, 3);
    g1->addWidget(&listPanel(), 1, 0, 5, 1);
    g1->addWidget(MakeCaption(frame1, country.caption(), m_country), 1, 1);
    g1->addWidget(m_country, 1, 2, 1, 2);
    g1->addWidget(MakeLabel(frame1, scaleCaption), 2, 1);
    g1->addWidget(m_scale, 2, 2);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab2"));
    outer->addWidget(m_tabs);
    auto* troopTab = new QWidget(m_tabs);
    auto* troopTabLayout = new QVBoxLayout(troopTab);
    troopTabLayout->setContentsMargins(4, 4, 4, 4);
    // The troops' area asks for their whole height (see PageScroll).
    auto* troopScroll = MakePageScroll(troopTab, QStringLiteral("troopScroll"));
    auto* frame2 = new QGroupBox(tr("兵科"), troopScroll);
    frame2->setObjectName(QStringLiteral("Frame2"));
    troopScroll->setWidget(frame2);
    // Drawn on the tab's own background, as without the area.
    troopScroll->viewport()->setAutoFillBackground(false);
    frame2->setAutoFillBackground(false);
    troopTabLayout->addWidget(troopScroll);
    auto* g2 = new QGridLayout(frame2);
    g2->setVerticalSpacing(3);

    struct Column {
        QGroupBox* frame;
        QGridLayout* grid;
        int col;
        int row;
    };
    std::array<Column, 4> columns{
        {{frame1, g1, 1, 3}, {frame1, g1, 4, 1}, {frame2, g2, 0, 0}, {frame2, g2, 3, 0}}};

    // As the screen reads, column by column; each "Max" right after the fields it fills.
    std::vector<QWidget*> order{&searchBox(), &list(), m_country};
    for (std::size_t n = 0; n < CityNumbers.size(); ++n) {
        const NumberRow& row = CityNumbers[n];
        const int index = FieldIndex(schema, row.field);
        const FieldSchema& f = schema.fields[static_cast<std::size_t>(index)];
        Column& c = columns[static_cast<std::size_t>(row.column)];
        uctUDText* field = MakeNumberField(c.frame, NumberObjectName(row.field), f);
        m_numbers[n] = field;
        c.grid->addWidget(MakeLabel(c.frame, f.caption()), c.row, c.col);
        c.grid->addWidget(field, c.row, c.col + 1);
        c.grid->addWidget(MakeLabel(c.frame, RangeText(f)), c.row, c.col + 2);
        ++c.row;
        if (n == 4) // the stores are done: the tab bar comes before the troops
            order.push_back(m_tabs->tabBar());
        order.push_back(field);
        bindNumber(field, RecordKind::City, index);
        if (f.maxGroup != NoMaxGroup && IsLastOfGroup(schema, CityNumbers, n)) {
            const auto g = static_cast<std::size_t>(f.maxGroup);
            const std::string_view name = schema.maxGroups[g].objectName;
            auto* button = MakeMaxButton(
                c.frame, QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
            c.grid->addWidget(button, c.row, c.col + 1, 1, CityMaxSpans[g]);
            order.push_back(button);
            bindMax(button, RecordKind::City, f.maxGroup);
            if (f.maxGroup == MonsterMax)
                m_troopsMax = button;
        }
    }
    bindPick(m_country, RecordKind::City, countryField);
    bindDisplay(m_scale, RecordKind::City, scaleField, &numberText);
    g1->setRowStretch(5, 1);
    m_cityFrame = frame1;
    frame1->installEventFilter(this);
    g1->setColumnStretch(0, 1);
    g2->setRowStretch(columns[3].row + 1, 1);
    m_tabs->addTab(troopTab, tr("兵科"));

    m_slotTab = new LazyTab([this](QWidget* tab) { buildKnightSlots(tab); }, m_tabs);
    buildSlotFrame(m_slotTab);
    m_tabs->addTab(m_slotTab, tr("所属騎士"));
    SetTabOrder(order);
}

bool CityPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_cityFrame && event->type() == QEvent::Resize)
        fitListWidth();
    return RecordPage::eventFilter(watched, event);
}

// Where the fonts leave less room (another system's font at the designed size) the list takes
// what there is and scrolls sideways, rather than overlap its neighbours.
void CityPage::fitListWidth() {
    QLayout* grid = m_cityFrame->layout();
    if (list().minimumWidth() != m_listWidth)
        list().setMinimumWidth(m_listWidth);
    const int over = grid->minimumSize().width() - m_cityFrame->width();
    if (over > 0)
        list().setMinimumWidth(std::max(110, m_listWidth - over));
}

void CityPage::buildHidden() {
    m_slotTab->ensureBuilt();
}

// The frame of the slots and their grid, filled with stand-ins that have a slot field's sizes,
// so that the page lays out as it does once the slots are made.
void CityPage::buildSlotFrame(QWidget* tab) {
    auto* kisiTabLayout = new QVBoxLayout(tab);
    // The 80 slots' area asks for their whole height, as the troops' does.
    auto* scroll = MakePageScroll(tab, QStringLiteral("slotScroll"));
    auto* frame7 = new QGroupBox(tr("所属騎士No"), scroll);
    frame7->setObjectName(QStringLiteral("Frame7"));
    scroll->setWidget(frame7);
    kisiTabLayout->addWidget(scroll);
    kisiTabLayout->setContentsMargins(4, 4, 4, 4);
    m_slotGrid = new QGridLayout(frame7);
    m_slotGrid->setSpacing(3);
    // A field made in the frame, for its font and style, and measured as if it were shown.
    uctUDText probe(frame7);
    probe.hide();
    QSizePolicy policy = probe.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    probe.setSizePolicy(policy);
    // Measured once: each measure of a hidden field lays its text out again.
    const QWidgetItem field(&probe);
    const StandIn measured(field);
    for (int k = 0; k < KisiSlotCount; ++k)
        m_slotGrid->addItem(new StandIn(measured), k / 8, k % 8);
}

void CityPage::buildKnightSlots(QWidget* tab) {
    auto* frame7 = tab->findChild<QGroupBox*>(QStringLiteral("Frame7"));
    const RecordSchema& schema = SchemaOf(RecordKind::City);
    for (int k = 0; k < KisiSlotCount; ++k) {
        const int index = FieldIndex(schema, "SyozokuKisiNo", k);
        auto* f = MakeNumberField(frame7, QStringLiteral("uctSyozokuKisiNo_%1").arg(k),
                                  schema.fields[static_cast<std::size_t>(index)]);
        m_slots[static_cast<std::size_t>(k)] = f;
        QLayoutItem* standIn = m_slotGrid->itemAtPosition(k / 8, k % 8);
        m_slotGrid->removeItem(standIn);
        delete standIn;
        m_slotGrid->addWidget(f, k / 8, k % 8);
        if (frame7->isVisible())
            f->show();
        // A bare number says nothing of the knight: the tooltip names it.
        bindNumber(f, RecordKind::City, index,
                   [this](int kisiNo) { return knightCaption(kisiNo); });
    }
    // After the troops' "Max", as the screen reads.
    std::vector<QWidget*> order{m_troopsMax};
    for (uctUDText* slot : m_slots)
        order.push_back(slot);
    SetTabOrder(order);
}

void CityPage::applyUse() {
    const QColor colour = usable() ? platform::WindowBackground() : platform::ButtonFace();
    SetBaseColour(list(), colour);
    if (!isBuilt())
        return;
    for (uctUDText* f : m_numbers)
        f->setBackColor(colour);
    const bool save = fileKind() == DataFileKind::Save;
    const RecordSchema& schema = SchemaOf(RecordKind::City);
    m_country->setEnabled(
        !LockedIn(RecordKind::City, schema.fieldIndex("CitySyozoku"), fileKind()));
    setKnightSlotsOffered(save);
}

void CityPage::setKnightSlotsOffered(bool on) {
    const bool offered = m_tabs->indexOf(m_slotTab) >= 0;
    if (on && !offered)
        m_tabs->addTab(m_slotTab, tr("所属騎士"));
    else if (!on && offered)
        m_tabs->removeTab(m_tabs->indexOf(m_slotTab)); // the page stays, hidden, for the next save
}

QString CityPage::knightCaption(int kisiNo) const {
    for (const Knight& k : model().knights)
        if (k.KisiNo == kisiNo)
            return tr("騎士No %1: %2").arg(kisiNo).arg(k.Name);
    return tr("騎士No %1: この番号の騎士はいません").arg(kisiNo);
}

} // namespace vn2::pages
