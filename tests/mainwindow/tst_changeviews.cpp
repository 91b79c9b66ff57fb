// Every kind of change (a number, a name, a derived value, a locked field) through every view that
// lists differences: 変更点の一覧, 比較…, バックアップから復元…, the title's `*`, the list marks
// and vn2tool diff with its patch. Each view lists the same names and fields.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <set>
#include <tuple>

#include "datafile/datafile.h"
#include "datafile/differences.h"
#include "mainwindow/changes.h"
#include "mainwindow/compare.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/restore.h"
#include "support/modelfile.h"
#include "support/window.h"
#include "tool.h"

using namespace vn2;
using namespace vn2::test;

namespace {

// (kind, record, field, from, to) with the values as text: what a view lists.
using Item = std::tuple<int, int, int, QString, QString>;

QString shown(const FieldValue& v) {
    if (const QString* name = std::get_if<QString>(&v))
        return *name;
    return QString::number(std::get<int>(v));
}

std::set<Item> itemsOf(const std::vector<Difference>& list, bool takenOnly = false) {
    std::set<Item> out;
    for (const Difference& d : list)
        if (!takenOnly || d.takes())
            out.insert({int(d.ref.kind), d.ref.record, d.ref.field, shown(d.from), shown(d.to)});
    return out;
}

int fieldOf(RecordKind kind, const char* name) {
    return SchemaOf(kind).fieldIndex(name);
}

} // namespace

class TestChangeViews : public QObject {
    Q_OBJECT
private slots:
    void everyViewListsTheSame_data();
    void everyViewListsTheSame();
};

void TestChangeViews::everyViewListsTheSame_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("taken"); // whether a door may set it in a save
    QTest::newRow("a number") << "number" << true;
    QTest::newRow("a name") << "name" << true;
    QTest::newRow("a derived value with its source") << "derived" << true;
    QTest::newRow("a locked field") << "locked" << false;
}

void TestChangeViews::everyViewListsTheSame() {
    QFETCH(QString, change);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    const EditModel a = MakePlausibleModel(DataFileKind::Save);
    EditModel b = a;
    // The differences expected, typed from the change made.
    std::set<Item> expected;
    const int knight = int(RecordKind::Knight), city = int(RecordKind::City);
    if (change == QLatin1String("number")) {
        b.knights[3].Offence = a.knights[3].Offence == 300 ? 301 : 300;
        expected.insert({knight, 3, fieldOf(RecordKind::Knight, "Offence"),
                         QString::number(a.knights[3].Offence),
                         QString::number(b.knights[3].Offence)});
    } else if (change == QLatin1String("name")) {
        b.knights[3].Name = QStringLiteral("改名騎士");
        expected.insert({knight, 3, NameField, a.knights[3].Name, b.knights[3].Name});
    } else if (change == QLatin1String("derived")) {
        // 防御度 420 gives 規模 4.
        b.cities[1].Bougyodo = 420;
        b.cities[1].Kibo = 4;
        QVERIFY(a.cities[1].Bougyodo != 420 && a.cities[1].Kibo != 4);
        expected.insert({city, 1, fieldOf(RecordKind::City, "Kibo"),
                         QString::number(a.cities[1].Kibo), QStringLiteral("4")});
        expected.insert({city, 1, fieldOf(RecordKind::City, "Bougyodo"),
                         QString::number(a.cities[1].Bougyodo), QStringLiteral("420")});
    } else {
        b.cities[2].CitySyozoku = a.cities[2].CitySyozoku == 1 ? 2 : 1;
        expected.insert({city, 2, fieldOf(RecordKind::City, "CitySyozoku"),
                         QString::number(a.cities[2].CitySyozoku),
                         QString::number(b.cities[2].CitySyozoku)});
    }
    const std::set<Item> none;

    const QString pathA = WriteFileAndSettings(dir.path(), a, QStringLiteral("Dinar01.vn2"));
    const QString pathB = dir.filePath(QStringLiteral("Dinar09.vn2"));
    QVERIFY(WriteBytes(pathB, MakeFileBytes(b)));
    EditModel readA, readB;
    QVERIFY(ReadDataFile(readA, pathA, DataFileKind::Save).ok());
    QVERIFY(ReadDataFile(readB, pathB, DataFileKind::Save).ok());

    // vn2tool diff lists them all; its patch holds what apply takes and names the rest.
    const tool::DiffOutcome diff = tool::Diff(readA, true, readB, true);
    std::set<Item> listed;
    for (const tool::FieldChange& c : diff.changes)
        for (const Item& e : expected)
            if (c.record == QStringLiteral("%1[%2]")
                                .arg(std::get<0>(e) == knight ? "knights" : "cities")
                                .arg(std::get<1>(e)))
                listed.insert(e);
    QCOMPARE(int(diff.changes.size()), int(expected.size()));
    QCOMPARE(listed, expected);
    QCOMPARE(diff.leftOut.size(), taken ? 0 : 1);
    EditModel patched = readA;
    const tool::PatchOutcome applied = tool::ApplyPatch(patched, true, diff.patch);
    QCOMPARE(applied.refusals, QStringList());
    QCOMPARE(itemsOf(Differences(patched, readB)), taken ? none : expected);

    platform::ScriptedDialogs dialogs;
    frmMain w(dialogs, dir.filePath(QStringLiteral("vn2edit.ini")));
    w.Load();
    QCOMPARE(w.document().filePath(), pathA);
    Document& doc = w.document();

    // 比較…: the same list; what a door may set can be ticked.
    {
        CompareDialog compare(doc, pathB, readB);
        QCOMPARE(itemsOf(compare.differences()), expected);
        QCOMPARE(compare.differenceList()->topLevelItemCount(), int(expected.size()));
        for (int row = 0; row < compare.differenceList()->topLevelItemCount(); ++row)
            QCOMPARE(bool(compare.differenceList()->topLevelItem(row)->flags() &
                          Qt::ItemIsUserCheckable),
                     taken && compare.differences()[std::size_t(row)].ref.field !=
                                  fieldOf(RecordKind::City, "Kibo"));
    }

    // バックアップから復元…: the same list, restorable as one step.
    RestoreDialog restore(doc, {BackupInfo{pathB, QDateTime::currentDateTime(), 0}});
    restore.backupList()->setCurrentItem(restore.backupList()->topLevelItem(0));
    QCOMPARE(restore.backupList()->topLevelItem(0)->text(1), QString::number(expected.size()));
    QCOMPARE(restore.differenceList()->topLevelItemCount(), int(expected.size()));
    QCOMPARE(restore.restoreButton()->isEnabled(), taken);
    QCOMPARE(doc.stepCount(), 0);
    if (taken)
        restore.restoreButton()->click();
    QCOMPARE(doc.stepCount(), taken ? 1 : 0);

    // 変更点の一覧, the title's `*` and the list marks follow what the restore set.
    const std::set<Item> unwritten = taken ? expected : none;
    QCOMPARE(itemsOf(UnwrittenChanges(doc)), unwritten);
    ChangesDialog changes(doc);
    QCOMPARE(changes.changeList()->topLevelItemCount(), int(unwritten.size()));
    QCOMPARE(w.isWindowModified(), taken);
    const Item& first = *expected.begin();
    QCOMPARE(doc.isEdited(RecordKind(std::get<0>(first)), std::get<1>(first)), taken);
    // Taken back, every view is empty again.
    doc.undo();
    QCOMPARE(itemsOf(UnwrittenChanges(doc)), none);
    QVERIFY(!w.isWindowModified());
}

QTEST_MAIN(TestChangeViews)
#include "tst_changeviews.moc"
