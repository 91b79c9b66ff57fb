// Restoring from a backup through the window: the backups of the open file wherever they are,
// the differences of the one chosen, 復元 as one undoable step, and 書込 after it.
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "datafile/datafile.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/restore.h"
#include "mainwindow/statusline.h"
#include "support/modelfile.h"
#include "support/window.h"

using namespace vn2;
using namespace vn2::test;

namespace {

// Offsets of the save file, spelled out here so that the test does not borrow the editor's table.
constexpr qint64 SvKnight = 763, KnightStride = 85, OffenceAt = 31;

enum class Folder { Beside, Fallback, None };

bool writeAt(const QString& path, const QByteArray& bytes, const QDateTime& made) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() &&
           f.setFileTime(made, QFileDevice::FileModificationTime);
}

} // namespace

Q_DECLARE_METATYPE(Folder)

class TestRestore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void restore_data();
    void restore();
    void backupWithFewerCountries();
};

void TestRestore::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
}

void TestRestore::restore_data() {
    QTest::addColumn<Folder>("folder");
    QTest::newRow("backups beside the file") << Folder::Beside;
    QTest::newRow("backups in the fallback folder") << Folder::Fallback;
    QTest::newRow("no backups") << Folder::None;
}

void TestRestore::restore() {
    QFETCH(Folder, folder);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Dinar01.vn2"));
    EditModel now = test::MakePlausibleModel(DataFileKind::Save);
    now.knights[3].Offence = 40;
    now.knights[10].Offence = 41;
    const QByteArray nowBytes = test::MakeFileBytes(now);
    QVERIFY(test::WriteBytes(path, nowBytes));

    // An older state of the file, and an even older copy equal to it as it is now.
    EditModel before = now;
    before.knights[3].Offence = 77;
    before.knights[10].Offence = 78;
    const QByteArray beforeBytes = test::MakeFileBytes(before);
    const QString backups = folder == Folder::Beside     ? BackupFolderBeside(path)
                            : folder == Folder::Fallback ? FallbackBackupFolder(path)
                                                         : QString();
    const auto removeFallback = qScopeGuard([&] {
        if (folder == Folder::Fallback)
            QDir(backups).removeRecursively();
    });
    const QDateTime t = QDateTime::currentDateTime().addSecs(-3600);
    if (!backups.isEmpty()) {
        QVERIFY(QDir().mkpath(backups));
        QVERIFY(writeAt(backups + "/Dinar01-20260101-100000.vn2", nowBytes, t.addSecs(-60)));
        QVERIFY(writeAt(backups + "/Dinar01-20260101-100100.vn2", beforeBytes, t));
    }

    platform::ScriptedDialogs dialogs;
    frmMain w(dialogs, dir.filePath(QStringLiteral("vn2edit.ini")));
    w.Load(path);
    w.show();
    QVERIFY(action(w, "restore")->isEnabled());
    action(w, "restore")->trigger();
    auto* dialog = w.findChild<RestoreDialog*>();
    if (folder == Folder::None) {
        QVERIFY(!dialog);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages[0].contains(QStringLiteral("バックアップはありません")),
                 qPrintable(dialogs.messages[0]));
        return;
    }
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());

    // Newest first, with how many fields differ from the open file.
    QTreeWidget* list = dialog->backupList();
    QCOMPARE(list->topLevelItemCount(), 2);
    QVERIFY(list->topLevelItem(0)->text(2).endsWith(QStringLiteral("Dinar01-20260101-100100.vn2")));
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("2"));
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("0"));

    list->setCurrentItem(list->topLevelItem(1));
    QVERIFY(!dialog->restoreButton()->isEnabled()); // nothing to restore
    list->setCurrentItem(list->topLevelItem(0));
    QTreeWidget* diff = dialog->differenceList();
    QCOMPARE(diff->topLevelItemCount(), 2);
    QVERIFY(diff->topLevelItem(0)->text(0).contains(now.knights[3].Name));
    // A knight by its 騎士No (4 for knight 3 of the made-up file), as its list names it.
    QCOMPARE(now.knights[3].KisiNo, 4);
    QCOMPARE(diff->topLevelItem(0)->text(0),
             QStringLiteral("騎士No 004 %1").arg(now.knights[3].Name));
    QCOMPARE(diff->topLevelItem(0)->text(1), QStringLiteral("攻撃力"));
    QCOMPARE(diff->topLevelItem(0)->text(2), QStringLiteral("40"));
    QCOMPARE(diff->topLevelItem(0)->text(3), QStringLiteral("77"));
    QVERIFY(diff->topLevelItem(1)->text(0).contains(now.knights[10].Name));

    // 復元: the values as one step, nothing on disk yet.
    QVERIFY(dialog->restoreButton()->isEnabled());
    dialog->restoreButton()->click();
    QVERIFY(!dialog->isVisible());
    Document& doc = w.document();
    QCOMPARE(doc.model().knights[3].Offence, 77);
    QCOMPARE(doc.model().knights[10].Offence, 78);
    QVERIFY(!doc.isClean());
    QCOMPARE(test::ReadBytes(path), nowBytes);
    QCOMPARE(doc.stepCount(), 1);
    doc.undo();
    QCOMPARE(doc.model().knights[3].Offence, 40);
    QCOMPARE(doc.model().knights[10].Offence, 41);
    doc.redo();
    QCOMPARE(doc.model().knights[3].Offence, 77);

    // 書込 after it: the file takes the backup's values, and the file as it was is backed up
    // first; the status line says where.
    const std::size_t backupsBefore = ListBackups(path).size();
    QVERIFY(w.Write());
    const QByteArray written = test::ReadBytes(path);
    QCOMPARE(static_cast<unsigned char>(written[SvKnight + 3 * KnightStride + OffenceAt]), 77);
    QCOMPARE(static_cast<unsigned char>(written[SvKnight + 10 * KnightStride + OffenceAt]), 78);
    const std::vector<BackupInfo> after = ListBackups(path);
    QCOMPARE(after.size(), backupsBefore + 1);
    QCOMPARE(test::ReadBytes(after.front().path), nowBytes);
    const QString status = Part<StatusLine>(w, QStringLiteral("statusLine"))->text();
    QVERIFY2(status.contains(QFileInfo(after.front().path).fileName()), qPrintable(status));
    QVERIFY2(
        status.contains(QDir::toNativeSeparators(QFileInfo(after.front().path).absolutePath())),
        qPrintable(status));
}

void TestRestore::backupWithFewerCountries() {
    QTemporaryDir dir;
    EditModel open = test::MakePlausibleModel(DataFileKind::Save, 6);
    open.FilePath = dir.filePath(QStringLiteral("Dinar01.vn2"));
    QVERIFY(test::WriteBytes(open.FilePath, test::MakeFileBytes(open)));
    Document doc;
    doc.setFilePath(open.FilePath);
    QVERIFY(doc.load(DataFileKind::Save).ok());
    QCOMPARE(doc.model().countryCount, 6);
    // The backup's country 5 has no name, so its countries end before it; country 2 differs.
    EditModel older = open;
    older.countries[5].CountryName.clear();
    older.countries[2].Item[0] = (open.countries[2].Item[0] + 1) % 256;
    const QString backupPath = dir.filePath(QStringLiteral("Dinar01-20260101-100000.vn2"));
    QVERIFY(test::WriteBytes(backupPath, test::MakeFileBytes(older)));
    const Result<EditModel> backup = ReadBackup(doc, backupPath);
    QVERIFY(backup.ok());
    QCOMPARE(backup.value().countryCount, 5);

    const std::vector<Difference> found = DifferencesFrom(doc, backup.value());
    int missing = 0, valuesOfCountry5 = 0;
    for (const Difference& d : found) {
        if (d.ref.kind != RecordKind::Country || d.ref.record != 5)
            continue;
        if (d.wholeRecord()) {
            ++missing;
            QVERIFY(!d.takes());
        } else {
            ++valuesOfCountry5;
        }
    }
    QCOMPARE(missing, 1);
    QCOMPARE(valuesOfCountry5, 0); // never the zeros of a record that was not read
    QCOMPARE(found.size(), std::size_t(2));
    QCOMPARE(found[0].ref.record, 2);
    QVERIFY(found[0].takes());

    // The dialog shows the record as missing, without a value, and restores country 2 alone.
    RestoreDialog dialog(doc, {BackupInfo{backupPath, QDateTime::currentDateTime(), 0}});
    dialog.backupList()->setCurrentItem(dialog.backupList()->topLevelItem(0));
    QTreeWidget* diff = dialog.differenceList();
    QCOMPARE(diff->topLevelItemCount(), 2);
    QTreeWidgetItem* row = diff->topLevelItem(1);
    QCOMPARE(row->text(0), QStringLiteral("国 05:") + open.countries[5].CountryName);
    QCOMPARE(row->text(1), QStringLiteral("（すべての項目）"));
    QCOMPARE(row->text(2), QString());
    QCOMPARE(row->text(3), QStringLiteral("バックアップにない記録です（戻せません）"));
    const EditModel before = doc.model();
    QCOMPARE(RestoreValues(doc, found), 1);
    QCOMPARE(doc.model().countries[2].Item[0], older.countries[2].Item[0]);
    QVERIFY(doc.model().countries[5] == before.countries[5]);
}

QTEST_MAIN(TestRestore)
#include "tst_restore.moc"
