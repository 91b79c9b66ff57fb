// The knight page: where its fields stand; captions, limits, pick lists and "Max" come from the
// schema.
#include "pages/knightpage.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/pagefields.h"
#include "pages/picklists.h"

namespace vn2::pages {

namespace {

// In screen order: the middle column top down, then the right column. The stats go to 255 by
// "Max" in both edit modes, although Normal labels them "(0-100)".
const std::array<NumberRow, 15> KnightNumbers{{
    {"Lv", 0},
    {"Exp", 0},
    {"Offence", 0, true},
    {"Defence", 0, true},
    {"Magic", 0, true},
    {"MDefence", 0, true},
    {"Int", 0, true},
    {"Agi", 0, true},
    {"Move", 0},
    {"Unn", 0},
    {"Hp", 1},
    {"MaxHp", 1},
    {"Mp", 1},
    {"MaxMp", 1},
    {"Sennou", 1},
}};
// The grid columns each "Max" button spans, by group.
const std::array<int, 3> KnightMaxSpans{2, 2, 2};

// The lists stand in this order in the right column and in the tab order. A name the schema lacks
// stops the program in FieldIndex() when the page is built.
const std::array<const char*, 5> KnightPicks{"Chii", "Status", "Class", "Syozai", "Syozoku"};
// The place of "Syozai" in KnightPicks, by which build() finds the list to keep in m_cities. It
// must follow when the array is reordered, or setCityNames() would refill another list.
constexpr std::size_t PickSyozai = 3;

QString sexText(int sex) {
    return sex == 0 ? QCoreApplication::translate("vn2::pages::KnightPage", "男")
                    : QCoreApplication::translate("vn2::pages::KnightPage", "女");
}

QString numberText(int v) {
    return QString::number(v);
}

} // namespace

KnightPage::KnightPage(Document& document, QWidget* parent)
    : RecordPage(document, RecordKind::Knight, QStringLiteral("lstMan"),
                 SchemaOf(RecordKind::Knight).name->caption(), parent) {
    // Long names scroll sideways and show whole in a tooltip.
    list().setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_countryFilter = addFilter(QStringLiteral("ManFilter"), tr("所属国で絞り込む"));
    FillCountryFilterList(*m_countryFilter);
    // The knights living in one city: its 所属都市, as the pick list holds it.
    m_cityFilter = addFilter(QStringLiteral("ManCityFilter"), tr("所属都市で絞り込む"));
    fillCityFilter();
}

platform::PickList* KnightPage::addFilter(const QString& name, const QString& caption) {
    auto* filter = new platform::PickList(&listPanel());
    filter->setObjectName(QStringLiteral("cmb") + name);
    filter->setAccessibleName(caption);
    // No caption on screen: an unshown one, its buddy, gives screen readers the list's label (on
    // Linux a combo box's name is its choice).
    auto* label = new QLabel(caption, &listPanel());
    label->setObjectName(QStringLiteral("lbl") + name);
    label->setBuddy(filter);
    label->hide();
    addFilterControl(filter);
    connect(filter, &QComboBox::currentIndexChanged, this, &RecordPage::refilter);
    return filter;
}

void KnightPage::fillCityFilter() {
    const std::optional<qint32> kept = m_cityFilter->selectedDataWord();
    const QSignalBlocker quiet(m_cityFilter);
    m_cityFilter->clear();
    m_cityFilter->addItemWithData(tr("すべての都市"), -1);
    const RecordSchema& schema = SchemaOf(RecordKind::Knight);
    const int syozai = FieldIndex(schema, "Syozai");
    for (const auto& [code, text] :
         PickItems(schema.fields[static_cast<std::size_t>(syozai)].pick, model()))
        m_cityFilter->addItemWithData(text, code);
    const int at = kept ? m_cityFilter->findDataWord(*kept) : 0;
    m_cityFilter->setListIndex(at < 0 ? 0 : at);
}

void KnightPage::setCountryFilter(int code) {
    const int at = m_countryFilter->findDataWord(code);
    m_countryFilter->setListIndex(at < 0 ? 0 : at);
}

// Pads the knight's own number to three digits: 7 gives "007", while 1234 stays "1234". The number
// is read from the model at r without a range check, so the model must hold the knights before
// setEntries() is called with their names. setEntries() also puts this text into the search key.
QString KnightPage::entryNumber(int r) const {
    const int kisiNo = model().knights[static_cast<std::size_t>(r)].KisiNo;
    return QStringLiteral("%1").arg(kisiNo, 3, 10, QLatin1Char('0'));
}

void KnightPage::clearFilters() {
    m_countryFilter->setListIndex(0); // すべての国
    m_cityFilter->setListIndex(0);    // すべての都市
    RecordPage::clearFilters();
}

bool KnightPage::passesFilter(int r) const {
    const Knight& k = model().knights[static_cast<std::size_t>(r)];
    const std::optional<qint32> country = m_countryFilter->selectedDataWord();
    const std::optional<qint32> city = m_cityFilter->selectedDataWord();
    return (!country || *country < 0 || k.Syozoku == *country) &&
           (!city || *city < 0 || k.Syozai == *city);
}

void KnightPage::build() {
    const RecordSchema& schema = SchemaOf(RecordKind::Knight);
    auto* frame = new QGroupBox(tr("騎士情報"), this);
    frame->setObjectName(QStringLiteral("Frame3"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(frame);

    // Left: the list. Middle: level and stats. Right: HP and MP, brainwashing, codes, the display
    // boxes.
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(MakeLabel(frame, schema.name->caption()));
    listColumn->addWidget(&listPanel(), 1);

    // Tab goes as the screen reads: the list, the middle column, then the right column; each
    // "Max" right after the fields it fills.
    std::vector<QWidget*> order{&searchBox(), m_countryFilter, m_cityFilter, &list()};
    std::array<int, 2> rows{0, 0};
    const std::array<int, 2> columns{1, 4};
    for (std::size_t n = 0; n < KnightNumbers.size(); ++n) {
        const NumberRow& row = KnightNumbers[n];
        const int index = FieldIndex(schema, row.field);
        const FieldSchema& f = schema.fields[static_cast<std::size_t>(index)];
        uctUDText* field = MakeNumberField(frame, NumberObjectName(row.field), f);
        const int col = columns[static_cast<std::size_t>(row.column)];
        int& r = rows[static_cast<std::size_t>(row.column)];
        grid->addWidget(MakeLabel(frame, f.caption()), r, col);
        grid->addWidget(field, r, col + 1);
        QLabel* range = MakeLabel(frame, row.modeRange ? m_modeText : RangeText(f));
        if (row.modeRange) {
            range->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(row.field));
            m_modeLabels.push_back(range);
        }
        grid->addWidget(range, r, col + 2);
        ++r;
        order.push_back(field);
        bindNumber(field, RecordKind::Knight, index);
        if (f.maxGroup != NoMaxGroup && IsLastOfGroup(schema, KnightNumbers, n)) {
            const auto g = static_cast<std::size_t>(f.maxGroup);
            auto* button = MakeMaxButton(
                frame,
                QString::fromLatin1(schema.maxGroups[g].objectName.data(),
                                    static_cast<qsizetype>(schema.maxGroups[g].objectName.size())));
            grid->addWidget(button, r++, col + 1, 1, KnightMaxSpans[g]);
            order.push_back(button);
            bindMax(button, RecordKind::Knight, f.maxGroup);
        }
    }
    int& right = rows[1];
    grid->addWidget(MakeLabel(frame, tr("6-7、12-15は洗脳。")), right++, 5, 1, 2);
    grid->addWidget(MakeLabel(frame, tr("それ以外は普通。")), right++, 5, 1, 2);
    for (std::size_t n = 0; n < KnightPicks.size(); ++n) {
        const int index = FieldIndex(schema, KnightPicks[n]);
        const FieldSchema& f = schema.fields[static_cast<std::size_t>(index)];
        platform::PickList* pick = MakePickList(frame, PickObjectName(KnightPicks[n]), f);
        FillPickList(*pick, f.pick, model());
        grid->addWidget(MakeCaption(frame, f.caption(), pick), right, 4);
        grid->addWidget(pick, right++, 5, 1, 2);
        order.push_back(pick);
        bindPick(pick, RecordKind::Knight, index);
        if (n == PickSyozai) {
            // The place and the cities' lists of knights together, as one step.
            auto* move = new QPushButton(tr("騎士を移動…"), frame);
            move->setObjectName(QStringLiteral("cmdMoveKnight"));
            grid->addWidget(move, right++, 5, 1, 2);
            order.push_back(move);
            connect(move, &QPushButton::clicked, this, &KnightPage::moveAsked);
        }
    }
    const struct {
        const char* field;
        const char* objectName;
        QString (*text)(int);
    } displays[] = {{"Sex", "txtSex", &sexText}, {"KisiNo", "txtKisiNo", &numberText}};
    for (const auto& d : displays) {
        const int index = FieldIndex(schema, d.field);
        const QString caption = schema.fields[static_cast<std::size_t>(index)].caption();
        QLineEdit* box = MakeDisplayBox(frame, QString::fromLatin1(d.objectName), caption);
        grid->addWidget(MakeLabel(frame, caption), right, 4);
        grid->addWidget(box, right++, 5);
        bindDisplay(box, RecordKind::Knight, index, d.text);
    }
    // The list spans every row, the stretching one below the fields too, so that a taller window
    // gives its height to the list.
    const int lastRow = std::max(rows[0], right);
    grid->addLayout(listColumn, 0, 0, lastRow + 1, 1);
    grid->setRowStretch(lastRow, 1);
    grid->setColumnStretch(0, 1);
    SetTabOrder(order);
}

void KnightPage::setModeLabels(const QString& text) {
    m_modeText = text;
    for (QLabel* l : m_modeLabels)
        l->setText(text);
}

void KnightPage::namesChanged(RecordKind kind) {
    if (kind == RecordKind::City) {
        fillCityFilter();
        return;
    }
    if (kind != RecordKind::Country)
        return;
    // The filter keeps the country it shows.
    const std::optional<qint32> shown = m_countryFilter->selectedDataWord();
    const QSignalBlocker quiet(m_countryFilter);
    FillCountryFilterList(*m_countryFilter, model());
    if (shown)
        m_countryFilter->setListIndex(m_countryFilter->findDataWord(*shown));
}

} // namespace vn2::pages
