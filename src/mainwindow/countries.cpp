// The countries' comparison: a table whose cells carry their share of the column's largest value,
// painted as a bar behind the number.
#include "mainwindow/countries.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

namespace vn2 {

namespace {

// Each refill turns the result of CompareCountries into table rows and stores every measure's
// share of its column's largest value in the cell, so the delegate can paint a bar from that cell
// alone. Changes to the document pass through scheduleRefill, which gathers them into one later
// refill. m_countries and the table rows share one order, and the click handler relies on that to
// turn a row into a country code.
constexpr int ShareRole = Qt::UserRole + 1; // the value over the column's largest, 0 to 1

class BarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The bar goes down before the base class paints, so that the number lies over it. Name cells
    // carry no share, so their variant is invalid and they get no bar.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QVariant share = index.data(ShareRole);
        if (share.isValid()) {
            QRect bar = option.rect.adjusted(2, 3, -2, -3);
            // In a cell 104 pixels wide the margins leave 100, and a share of 0.25 gives a bar of
            // 25. The clamp keeps the bar inside the cell, and a negative share draws none.
            bar.setWidth(static_cast<int>(bar.width() * std::clamp(share.toDouble(), 0.0, 1.0)));
            QColor colour = option.palette.color(QPalette::Highlight);
            colour.setAlpha(90);
            painter->fillRect(bar, colour);
        }
        QStyledItemDelegate::paint(painter, option, index);
    }
};

} // namespace

CountriesWindow::CountriesWindow(Document& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setObjectName(QStringLiteral("frmCountries"));
    setWindowTitle(tr("国の比較"));
    auto* column = new QVBoxLayout(this);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tblCountries"));
    m_table->setAccessibleName(tr("国の比較"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->setItemDelegate(new BarDelegate(m_table));
    QStringList headers{tr("国")};
    // Measure m lands in column m + 1, after the name; refill() places its items with the same
    // offset.
    for (int m = 0; m < CountryMeasureCount; ++m)
        headers << CountryMeasureCaption(static_cast<CountryMeasure>(m));
    m_table->setColumnCount(static_cast<int>(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    column->addWidget(m_table, 1);
    m_note = new QLabel(tr("都市の兵数・金銭・食料・蓄積魔法力と、騎士のLV・能力の合計です。"
                           "国をクリックすると、騎士の一覧と一覧表をその国に絞り込みます。"),
                        this);
    m_note->setObjectName(QStringLiteral("lblCountriesNote"));
    m_note->setWordWrap(true);
    column->addWidget(m_note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("閉じる"));
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_table, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row >= 0 && row < static_cast<int>(m_countries.size()))
            emit countryChosen(m_countries[static_cast<std::size_t>(row)].code);
    });
    connect(&m_doc, &Document::fieldChanged, this, &CountriesWindow::scheduleRefill);
    connect(&m_doc, &Document::modelReset, this, &CountriesWindow::scheduleRefill);
    // The columns must exist before this call, and the width below needs the filled cells, because
    // refill() sizes the columns to their contents.
    refill();
    // As wide as the columns, so that every measure shows side by side.
    int width = m_table->frameWidth() * 2 + m_table->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_table->columnCount(); ++c)
        width += m_table->columnWidth(c);
    resize(width + layout()->contentsMargins().left() + layout()->contentsMargins().right(), 360);
}

// However many changes arrive before the event loop runs again, m_pending lets only the first one
// start a timer.
void CountriesWindow::scheduleRefill() {
    if (m_pending)
        return;
    m_pending = true;
    // With this window as the timer's context, a refill still waiting when the window is destroyed
    // is dropped.
    QTimer::singleShot(0, this, &CountriesWindow::refill);
}

void CountriesWindow::refill() {
    // Cleared before the work, so that a change reported from here on can schedule another refill.
    m_pending = false;
    m_countries = CompareCountries(m_doc.model());
    m_table->setRowCount(static_cast<int>(m_countries.size()));
    // Starts at zero, so a column without any positive value keeps 0 as its largest.
    std::array<qint64, CountryMeasureCount> largest{};
    for (const CountryStrength& c : m_countries)
        for (std::size_t m = 0; m < largest.size(); ++m)
            largest[m] = std::max(largest[m], c.value[m]);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const CountryStrength& c = m_countries[static_cast<std::size_t>(row)];
        // The code is padded to two digits, so 3 gives "03:" before the name. The name is put in
        // last, so a percent sign in it is not taken for a placeholder.
        auto* name = new QTableWidgetItem(
            QStringLiteral("%1:%2").arg(c.code, 2, 10, QLatin1Char('0')).arg(c.name));
        // The table takes ownership of the item and deletes the one it replaces, so repeated
        // refills do not pile up items.
        m_table->setItem(row, 0, name);
        for (std::size_t m = 0; m < largest.size(); ++m) {
            auto* item = new QTableWidgetItem(QLocale().toString(c.value[m]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A value of 250 under a largest of 1000 stores 0.25. The test avoids dividing by zero
            // when the column has no positive value.
            item->setData(ShareRole,
                          largest[m] > 0 ? double(c.value[m]) / double(largest[m]) : 0.0);
            m_table->setItem(row, static_cast<int>(m) + 1, item);
        }
    }
    m_table->resizeColumnsToContents();
    // Starts at 1: measure columns get at least 64 pixels, while the name column keeps the width
    // of its contents.
    for (int c = 1; c < m_table->columnCount(); ++c)
        m_table->setColumnWidth(c, std::max(m_table->columnWidth(c), 64));
}

} // namespace vn2
