// The country page: commit and show, the items' "Max" button, the play date and country.
#include "pages/countrypage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/items.h"
#include "platform/metrics.h"

namespace vn2::pages {

namespace {

// The play date's fields and the unit written after each.
struct DateField {
    const char* field;
    const char* unit;
};
// The order counts: build() takes entry 0 as m_year and entry 1 as m_month. QT_TRANSLATE_NOOP only
// marks the units for the translation tools; tr() looks them up when the labels are made, so the
// context must stay the full name of this class.
const std::array<DateField, 2> PlayDateNumbers{{
    {"YYYY", QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "年")},
    {"MM", QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "月")},
}};

} // namespace

CountryPage::CountryPage(Document& document, QWidget* parent)
    : RecordPage(document, RecordKind::Country, QStringLiteral("lstCountry"),
                 SchemaOf(RecordKind::Country).name->caption(), parent) {
    list().setMaximumWidth(150);
}

// Makes and lays out the widgets, then sets the Tab order, then binds the widgets to their fields.
// The items, the check box and "Max" belong to the country record, the play country and date to
// the Global record, hence the two schemas.
void CountryPage::build() {
    const RecordSchema& schema = SchemaOf(RecordKind::Country);
    const RecordSchema& globals = SchemaOf(RecordKind::Global);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    auto* frame6 = new QGroupBox(tr("国情報"), this);
    frame6->setObjectName(QStringLiteral("Frame6"));
    outer->addWidget(frame6, 1);
    m_itemTabs = new platform::TabRows(8, frame6);
    m_itemTabs->setObjectName(QStringLiteral("SSTab1"));
    const int flagField = FieldIndex(schema, "NaiseiF");
    m_facilities =
        new QCheckBox(schema.fields[static_cast<std::size_t>(flagField)].caption(), frame6);
    m_facilities->setObjectName(QStringLiteral("chkNaiseiF"));
    // Group 0 names the button here and is the group passed to bindMax() at the end; the two must
    // agree.
    const std::string_view maxName = schema.maxGroups[0].objectName;
    m_itemMax = MakeMaxButton(
        frame6, QString::fromLatin1(maxName.data(), static_cast<qsizetype>(maxName.size())));

    // The first tab is made with the page, the others when first shown.
    for (std::size_t t = 0; t < ItemTabs.size(); ++t) {
        // t is captured by value because the builder can run after this loop has ended.
        auto* page = new LazyTab([this, t](QWidget* tab) { buildItemTab(t, tab); }, m_itemTabs);
        m_itemPages[t] = page;
        m_itemTabs->addTab(page, tr(ItemTabs[t].caption));
    }

    auto* g6 = new QGridLayout(frame6);
    g6->addWidget(MakeLabel(frame6, schema.name->caption()), 0, 0);
    // The list spans rows 1 to 3 and the tabs rows 0 and 1, so the stretch on row 1 gives spare
    // height to both.
    g6->addWidget(&listPanel(), 1, 0, 3, 1);
    g6->addWidget(m_itemTabs, 0, 1, 2, 2);
    g6->addWidget(m_facilities, 2, 1);
    g6->addWidget(m_itemMax, 2, 2, Qt::AlignRight);
    g6->addWidget(MakeLabel(frame6, tr("※　太字アイテムは編集不可")), 3, 1, 1, 2);
    g6->setColumnStretch(1, 1);
    g6->setRowStretch(1, 1);

    auto* bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    const int playCountryField = FieldIndex(globals, "PlayCountry");
    const FieldSchema& playCountry = globals.fields[static_cast<std::size_t>(playCountryField)];
    auto* frame4 = new QGroupBox(playCountry.caption(), this);
    frame4->setObjectName(QStringLiteral("Frame4"));
    m_playCountry = MakePickList(frame4, PickObjectName("PlayCountry"), playCountry);
    FillPickList(*m_playCountry, playCountry.pick, model());
    auto* g4 = new QVBoxLayout(frame4);
    g4->addWidget(m_playCountry);
    g4->addWidget(MakeLabel(frame4, tr("※　滅んでる国は選択しないで下さい")));
    bottom->addWidget(frame4, 1);

    auto* frame5 = new QGroupBox(tr("プレイ年月"), this);
    frame5->setObjectName(QStringLiteral("Frame5"));
    auto* g5 = new QHBoxLayout(frame5);
    std::array<uctUDText*, PlayDateNumbers.size()> dateFields{};
    // Kept beyond the loop because the fields are bound only after the Tab order is set.
    std::array<int, PlayDateNumbers.size()> dateIndex{};
    for (std::size_t n = 0; n < PlayDateNumbers.size(); ++n) {
        dateIndex[n] = FieldIndex(globals, PlayDateNumbers[n].field);
        dateFields[n] = MakeNumberField(frame5, NumberObjectName(PlayDateNumbers[n].field),
                                        globals.fields[static_cast<std::size_t>(dateIndex[n])]);
        g5->addWidget(dateFields[n]);
        g5->addWidget(MakeLabel(frame5, tr(PlayDateNumbers[n].unit)));
    }
    m_year = dateFields[0];
    m_month = dateFields[1];
    bottom->addWidget(frame5);

    // The list, the item tabs and their fields, then the check box and "Max" below them, then the
    // play country and date.
    std::vector<QWidget*> order{&searchBox(), &list()};
    // The tabs must have been added by now. The item fields are not listed here: buildItemTab()
    // puts each tab's fields in the Tab order itself.
    for (int t = 0; t < m_itemTabs->count(); ++t)
        order.push_back(m_itemTabs->tabButton(t));
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_facilities, m_itemMax, m_playCountry, m_year, m_month})
        order.push_back(w);
    SetTabOrder(order);

    bindCheck(m_facilities, RecordKind::Country, flagField);
    bindMax(m_itemMax, RecordKind::Country, 0);
    bindPick(m_playCountry, RecordKind::Global, playCountryField);
    for (std::size_t n = 0; n < PlayDateNumbers.size(); ++n)
        bindNumber(dateFields[n], RecordKind::Global, dateIndex[n]);
}

// A tab not yet opened has null entries in m_items and no bound fields; this makes those that
// remain.
void CountryPage::buildHidden() {
    for (LazyTab* page : m_itemPages)
        page->ensureBuilt();
}

void CountryPage::buildItemTab(std::size_t t, QWidget* page) {
    const RecordSchema& schema = SchemaOf(RecordKind::Country);
    const ItemTab& tab = ItemTabs[t];
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(4);
    QFont bold = font();
    bold.setBold(true);
    for (int n = 0; n < tab.count; ++n) {
        // n is the place within the tab and sets the grid cell; j is the item's number across all
        // tabs and picks the schema field, the object name and the m_items entry. With tab.first
        // 8, n = 5 is item 13.
        const int j = tab.first + n;
        const FieldSchema& f =
            schema.fields[static_cast<std::size_t>(FieldIndex(schema, "Item", j))];
        auto* label = MakeLabel(page, f.caption(), QStringLiteral("lblItem_%1").arg(j));
        auto* field = MakeNumberField(page, QStringLiteral("uctItem_%1").arg(j), f);
        // The items "Max" leaves alone are the ones the editor keeps fixed.
        if (f.maxGroup == NoMaxGroup) {
            // Bold is the mark that the note below the tabs explains to the user.
            label->setFont(bold);
            field->setArrowsEnabled(false);
            field->setBackColor(platform::ButtonFace());
        }
        m_items[static_cast<std::size_t>(j)] = field;
        // Item s + 2 * row + column: two columns of label and field, four rows.
        const int row = n / 2, col = (n % 2) * 2;
        // For n = 5, row is 2 and col is 2: the label goes in column 2 and the field in column 3.
        grid->addWidget(label, row, col);
        grid->addWidget(field, row, col + 1);
    }
    // Row 4 holds nothing and takes the spare height, which keeps the items together at the top.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Tab reaches the items in their order, after the tabs: after the last item of an earlier
    // tab already made, or after the last tab.
    QWidget* previous = m_itemTabs->tabButton(m_itemTabs->count() - 1);
    // Tabs can be made in any order, so this walks back over null entries to the nearest field
    // that exists. If this tab starts at item 16 and only items 0 to 7 are made, it passes 15 to 8
    // and stops at 7. For a tab starting at item 0 the loop does not run and the last tab button
    // stays.
    for (int j = tab.first - 1; j >= 0; --j)
        if (uctUDText* made = m_items[static_cast<std::size_t>(j)]) {
            previous = made;
            break;
        }
    std::vector<QWidget*> order{previous};
    for (int n = 0; n < tab.count; ++n)
        order.push_back(m_items[static_cast<std::size_t>(tab.first + n)]);
    SetTabOrder(order);

    for (int n = 0; n < tab.count; ++n) {
        const int j = tab.first + n;
        bindNumber(m_items[static_cast<std::size_t>(j)], RecordKind::Country,
                   FieldIndex(schema, "Item", j));
    }
}

// One flag decides for the whole page: it can be edited only when the file is a save.
void CountryPage::applyUse() {
    const bool save = fileKind() == DataFileKind::Save;
    const QColor kindColour = save ? platform::WindowBackground() : platform::ButtonFace();
    SetBaseColour(list(), kindColour);
    list().setEnabled(save);
    searchBox().setEnabled(save);
    // The list and search box exist from construction, so they are set above; the widgets below
    // exist only after build().
    if (!isBuilt())
        return;
    m_year->setBackColor(kindColour);
    m_month->setBackColor(kindColour);
    SetBaseColour(*m_playCountry, kindColour);
    m_year->setArrowsEnabled(save);
    m_month->setArrowsEnabled(save);
    m_playCountry->setEnabled(save);
    m_facilities->setEnabled(save);
    m_itemMax->setEnabled(save);
    // Disabling the tab widget also disables the item fields inside it, so they need no loop of
    // their own.
    m_itemTabs->setEnabled(save);
}

} // namespace vn2::pages
