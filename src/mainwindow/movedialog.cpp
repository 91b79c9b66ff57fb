// The city chosen for a move of knights; the move itself is the document's, planned by the data
// files' rules.
#include "mainwindow/movedialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "datafile/wording.h"
#include "mainwindow/changes.h"
#include "platform/dialogs.h"
#include "platform/picklist.h"

namespace vn2 {

// Asks for the city that a group of knights moves to and hands the move to the document. The
// constructor lists the knights, offers the cities and preselects the first knight's own. Pressing
// the move button runs move(), and the dialog closes as accepted only when the document took the
// move; after a refusal it stays open with its choices for another try. The list of knights must
// not be empty, since its first entry is read without a check.
MoveKnightsDialog::MoveKnightsDialog(Document& doc, platform::Dialogs& dialogs,
                                     std::vector<int> knights, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_dialogs(dialogs), m_knights(std::move(knights)) {
    setObjectName(QStringLiteral("frmMoveKnights"));
    setWindowTitle(tr("騎士を移動"));
    const EditModel& model = m_doc.model();
    auto* column = new QVBoxLayout(this);
    QStringList names;
    for (int n : m_knights)
        names << RecordCaption(model, RecordKind::Knight, n);
    // The joined names are filled in last, so a percent sign inside a name is not taken for a
    // place marker.
    auto* who =
        new QLabel(m_knights.size() == 1
                       ? names.front()
                       : tr("%1人の騎士: %2").arg(m_knights.size()).arg(names.join(tr("、"))),
                   this);
    who->setObjectName(QStringLiteral("lblMoveKnights"));
    who->setWordWrap(true);
    column->addWidget(who);
    auto* form = new QFormLayout;
    m_cities = new platform::PickList(this);
    m_cities->setObjectName(QStringLiteral("cmbMoveCity"));
    // Codes from CityCount up are not cities a knight can be sent to here, so they are left out of
    // the list.
    for (const auto& [code, text] : PickItems(PickSource::City, model))
        if (code < CityCount)
            m_cities->addItemWithData(text, code);
    const int now = model.knights[static_cast<std::size_t>(m_knights.front())].Syozai;
    // The city code serves as the list index, which is right only while the list gives the cities
    // in code order from 0. A knight in city 5 selects row 5; a code of CityCount or more selects
    // row 0.
    m_cities->setListIndex(now < CityCount ? now : 0);
    form->addRow(tr("移動先の都市"), m_cities);
    column->addLayout(form);
    m_country = new QCheckBox(tr("所属国も移動先の都市の所属国にする"), this);
    m_country->setObjectName(QStringLiteral("chkMoveCountry"));
    m_country->setChecked(true);
    column->addWidget(m_country);
    if (model.DataFileKind == DataFileKind::Save) {
        auto* note = new QLabel(tr("騎士Noは元の都市の所属騎士から外れ、移動先の都市の空いている"
                                   "最初の枠に入ります。"),
                                this);
        note->setWordWrap(true);
        column->addWidget(note);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("移動"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdMove"));
    ok->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    column->addWidget(buttons);
    // AcceptRole alone does not close the dialog: accept() runs only after move() has returned
    // true.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (move())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Returns true only when neither the plan nor the step refused anything. Both refusals tell the
// user why before returning false.
bool MoveKnightsDialog::move() {
    const std::optional<qint32> city = m_cities->selectedDataWord();
    if (!city)
        return false;
    const Document::MoveReport r = m_doc.moveKnights(m_knights, *city, m_country->isChecked());
    // The plan is looked at before the step: fullCity names the city without a free slot and is
    // used only when the plan was refused.
    if (r.plan.refused()) {
        m_dialogs.message(
            this,
            tr("都市「%1」には空いている所属騎士の枠がありません。移動しませんでした。")
                .arg(m_doc.model().cities[static_cast<std::size_t>(r.plan.fullCity)].CityName),
            platform::Severity::Warning);
        return false;
    }
    // The plan found a slot, but some fields would not take their new value. Each is named by
    // record and field, so the user sees what stood in the way.
    if (!r.step.refused.empty()) {
        QStringList why;
        for (const auto& [ref, verdict] : r.step.refused)
            why << tr("%1の「%2」")
                       .arg(RecordCaption(m_doc.model(), ref.kind, ref.record), FieldCaption(ref));
        m_dialogs.message(
            this,
            tr("移動しませんでした。次の項目はこの値にできません: %1").arg(why.join(tr("、"))),
            platform::Severity::Warning);
        return false;
    }
    return true;
}

} // namespace vn2
