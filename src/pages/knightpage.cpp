// The knight page: select protocol, commit and show, and the three "Max" buttons.
#include "pages/knightpage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "codes/codes.h"
#include "pages/pagefields.h"

namespace vn2::pages {

KnightPage::KnightPage(EditModel& model, QWidget* parent) : QWidget(parent), m_model(model) {
    auto* frame = new QGroupBox(QStringLiteral("騎士情報"), this);
    frame->setObjectName(QStringLiteral("Frame3"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(frame);

    lstMan = new platform::ListBox(frame);
    lstMan->setObjectName(QStringLiteral("lstMan"));
    lstMan->setAccessibleName(QStringLiteral("名前"));
    // Long names scroll sideways and show whole in a tooltip.
    lstMan->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    const auto num = [&](const char* name, const QString& caption, int Knight::*member) {
        return MakeNumberField(frame, QString::fromLatin1(name), caption, KnightFields, member);
    };
    uctLv = num("uctLv", QStringLiteral("LV"), &Knight::Lv);
    uctExp = num("uctExp", QStringLiteral("経験値"), &Knight::Exp);
    uctOffence = num("uctOffence", QStringLiteral("攻撃力"), &Knight::Offence);
    uctDefence = num("uctDefence", QStringLiteral("防御力"), &Knight::Defence);
    uctMagic = num("uctMagic", QStringLiteral("魔力"), &Knight::Magic);
    uctMDefence = num("uctMDefence", QStringLiteral("魔法防御"), &Knight::MDefence);
    uctInt = num("uctInt", QStringLiteral("知力"), &Knight::Int);
    uctAgi = num("uctAgi", QStringLiteral("素早さ"), &Knight::Agi);
    uctMove = num("uctMove", QStringLiteral("行動力"), &Knight::Move);
    uctUnn = num("uctUnn", QStringLiteral("運"), &Knight::Unn);
    uctHp = num("uctHp", QStringLiteral("現在HP"), &Knight::Hp);
    uctMaxHp = num("uctMaxHp", QStringLiteral("最大HP"), &Knight::MaxHp);
    uctMp = num("uctMp", QStringLiteral("現在MP"), &Knight::Mp);
    uctMaxMp = num("uctMaxMp", QStringLiteral("最大MP"), &Knight::MaxMp);
    uctSennou = num("uctSennou", QStringLiteral("洗脳？"), &Knight::Sennou);

    cmbChii = MakePickList(frame, QStringLiteral("cmbChii"), QStringLiteral("地位"));
    cmbStatus = MakePickList(frame, QStringLiteral("cmbStatus"), QStringLiteral("状態"));
    cmbClass = MakePickList(frame, QStringLiteral("cmbClass"), QStringLiteral("職業"));
    cmbSyozai = MakePickList(frame, QStringLiteral("cmbSyozai"), QStringLiteral("所属都市"));
    cmbSyozoku = MakePickList(frame, QStringLiteral("cmbSyozoku"), QStringLiteral("所属国"));
    txtSex = MakeDisplayBox(frame, QStringLiteral("txtSex"), QStringLiteral("性別"));
    txtKisiNo = MakeDisplayBox(frame, QStringLiteral("txtKisiNo"), QStringLiteral("騎士No"));
    cmdExp = MakeMaxButton(frame, QStringLiteral("cmdExp"));
    cmdHpMp = MakeMaxButton(frame, QStringLiteral("cmdHpMp"));
    cmdStatus = MakeMaxButton(frame, QStringLiteral("cmdStatus"));

    const QString modeText = QStringLiteral("(0-255)");
    lblInt = MakeLabel(frame, modeText, QStringLiteral("lblInt"));
    lblOffence = MakeLabel(frame, modeText, QStringLiteral("lblOffence"));
    lblMagic = MakeLabel(frame, modeText, QStringLiteral("lblMagic"));
    lblDefence = MakeLabel(frame, modeText, QStringLiteral("lblDefence"));
    lblMDefence = MakeLabel(frame, modeText, QStringLiteral("lblMDefence"));
    lblAgi = MakeLabel(frame, modeText, QStringLiteral("lblAgi"));

    // Left: the list. Middle: level and stats. Right: HP and MP, brainwashing, codes, the display
    // boxes.
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(MakeLabel(frame, QStringLiteral("名前")));
    listColumn->addWidget(lstMan, 1);
    grid->addLayout(listColumn, 0, 0, 16, 1);

    int row = 0;
    const auto addStat = [&](int col, int& r, const QString& caption, QWidget* field,
                             QWidget* range) {
        grid->addWidget(MakeLabel(frame, caption), r, col);
        grid->addWidget(field, r, col + 1);
        if (range)
            grid->addWidget(range, r, col + 2);
        ++r;
    };
    const auto range = [&](const char* text) { return MakeLabel(frame, QString::fromUtf8(text)); };
    addStat(1, row, QStringLiteral("LV"), uctLv, range("(1-30)"));
    addStat(1, row, QStringLiteral("経験値"), uctExp, range("(0-99)"));
    grid->addWidget(cmdExp, row++, 2, 1, 2);
    addStat(1, row, QStringLiteral("攻撃力"), uctOffence, lblOffence);
    addStat(1, row, QStringLiteral("防御力"), uctDefence, lblDefence);
    addStat(1, row, QStringLiteral("魔力"), uctMagic, lblMagic);
    addStat(1, row, QStringLiteral("魔法防御"), uctMDefence, lblMDefence);
    addStat(1, row, QStringLiteral("知力"), uctInt, lblInt);
    addStat(1, row, QStringLiteral("素早さ"), uctAgi, lblAgi);
    addStat(1, row, QStringLiteral("行動力"), uctMove, range("(0-255)"));
    addStat(1, row, QStringLiteral("運"), uctUnn, range("(0-255)"));
    grid->addWidget(cmdStatus, row++, 2, 1, 2);

    int right = 0;
    addStat(4, right, QStringLiteral("現在HP"), uctHp, range("(0-9999)"));
    addStat(4, right, QStringLiteral("最大HP"), uctMaxHp, range("(0-9999)"));
    addStat(4, right, QStringLiteral("現在MP"), uctMp, range("(0-9999)"));
    addStat(4, right, QStringLiteral("最大MP"), uctMaxMp, range("(0-9999)"));
    grid->addWidget(cmdHpMp, right++, 5, 1, 2);
    addStat(4, right, QStringLiteral("洗脳？"), uctSennou, range("(0-15)"));
    grid->addWidget(MakeLabel(frame, QStringLiteral("6-7、12-15は洗脳。")), right++, 5, 1, 2);
    grid->addWidget(MakeLabel(frame, QStringLiteral("それ以外は普通。")), right++, 5, 1, 2);
    const auto addWide = [&](const QString& caption, QWidget* w) {
        grid->addWidget(MakeLabel(frame, caption), right, 4);
        grid->addWidget(w, right++, 5, 1, 2);
    };
    addWide(QStringLiteral("地位"), cmbChii);
    addWide(QStringLiteral("状態"), cmbStatus);
    addWide(QStringLiteral("職業"), cmbClass);
    addWide(QStringLiteral("所属都市"), cmbSyozai);
    addWide(QStringLiteral("所属国"), cmbSyozoku);
    grid->addWidget(MakeLabel(frame, QStringLiteral("性別")), right, 4);
    grid->addWidget(txtSex, right++, 5);
    grid->addWidget(MakeLabel(frame, QStringLiteral("騎士No")), right, 4);
    grid->addWidget(txtKisiNo, right++, 5);
    grid->setRowStretch(std::max(row, right), 1);
    grid->setColumnStretch(0, 1);

    // As the screen reads: the list, the middle column top down, then the right column; each
    // "Max" right after the fields it fills.
    SetTabOrder({lstMan,    uctLv,       uctExp,    cmdExp,   uctOffence, uctDefence,
                 uctMagic,  uctMDefence, uctInt,    uctAgi,   uctMove,    uctUnn,
                 cmdStatus, uctHp,       uctMaxHp,  uctMp,    uctMaxMp,   cmdHpMp,
                 uctSennou, cmbChii,     cmbStatus, cmbClass, cmbSyozai,  cmbSyozoku});

    connect(lstMan, &platform::ListBox::selected, this, &KnightPage::onSelect);
    connect(cmdExp, &QPushButton::clicked, this, [this] {
        uctLv->setValue(30);
        uctExp->setValue(99);
    });
    connect(cmdHpMp, &QPushButton::clicked, this, [this] {
        for (auto* f : {uctHp, uctMaxHp, uctMp, uctMaxMp})
            f->setValue(9999);
    });
    // 255 in both edit modes, although Normal labels the stats "(0-100)".
    connect(cmdStatus, &QPushButton::clicked, this, [this] {
        for (auto* f :
             {uctUnn, uctInt, uctOffence, uctMagic, uctDefence, uctMDefence, uctAgi, uctMove})
            f->setValue(255);
    });
}

void KnightPage::setModeLabels(const QString& text) {
    for (auto* l : {lblInt, lblOffence, lblMagic, lblDefence, lblMDefence, lblAgi})
        l->setText(text);
}

void KnightPage::onSelect() {
    if (m_index >= 0)
        CommitKnight(m_index);
    // Each entry carries its knight's number, so equal or empty names each reach their own knight.
    const int i = lstMan->record();
    if (i < 0 || i >= KnightCount)
        return;
    m_index = i;
    ShowKnight(i);
}

void KnightPage::CommitKnight(int p) {
    commitInto(m_model.knights[static_cast<std::size_t>(p)]);
}

Knight KnightPage::committed() const {
    if (m_index < 0)
        return {};
    Knight k = m_model.knights[static_cast<std::size_t>(m_index)];
    commitInto(k);
    return k;
}

void KnightPage::commitInto(Knight& k) const {
    k.Unn = StoredValue(*uctUnn);
    k.Lv = StoredValue(*uctLv);
    k.Exp = StoredValue(*uctExp);
    k.Int = StoredValue(*uctInt);
    k.Offence = StoredValue(*uctOffence);
    k.Magic = StoredValue(*uctMagic);
    k.Defence = StoredValue(*uctDefence);
    k.MDefence = StoredValue(*uctMDefence);
    k.Agi = StoredValue(*uctAgi);
    k.Move = StoredValue(*uctMove);
    k.Hp = StoredValue(*uctHp);
    k.MaxHp = StoredValue(*uctMaxHp);
    k.Mp = StoredValue(*uctMp);
    k.MaxMp = StoredValue(*uctMaxMp);
    CommitCode(*cmbChii, k.Chii);
    CommitCode(*cmbStatus, k.Status);
    CommitCode(*cmbClass, k.Class);
    CommitCode(*cmbSyozai, k.Syozai);
    CommitCode(*cmbSyozoku, k.Syozoku);
    k.Sennou = StoredValue(*uctSennou);
}

void KnightPage::ShowKnight(int i) {
    const Knight& k = m_model.knights[static_cast<std::size_t>(i)];
    uctUnn->setValue(k.Unn);
    uctLv->setValue(k.Lv);
    uctExp->setValue(k.Exp);
    uctInt->setValue(k.Int);
    uctOffence->setValue(k.Offence);
    uctMagic->setValue(k.Magic);
    uctDefence->setValue(k.Defence);
    uctMDefence->setValue(k.MDefence);
    uctAgi->setValue(k.Agi);
    uctMove->setValue(k.Move);
    uctHp->setValue(k.Hp);
    uctMaxHp->setValue(k.MaxHp);
    uctMp->setValue(k.Mp);
    uctMaxMp->setValue(k.MaxMp);
    txtSex->setText(k.Sex == 0 ? QStringLiteral("男") : QStringLiteral("女"));
    ShowCodeByName(*cmbChii, GetChiiName(k.Chii));
    ShowCodeByName(*cmbStatus, GetStatusName(k.Status));
    ShowCodeByName(*cmbClass, GetClassName(k.Class));
    ShowCodeByData(*cmbSyozai, k.Syozai);
    ShowCodeByData(*cmbSyozoku, k.Syozoku);
    txtKisiNo->setText(QString::number(k.KisiNo));
    uctSennou->setValue(k.Sennou);
    // What the controls hold now is the knight as shown; a correction made here is no edit.
    Knight shown = k;
    commitInto(shown);
    m_edits.shown(i, shown);
}

} // namespace vn2::pages
