// Tests of the settings file: its path, reading values, writing values in place.
#include "settings/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "support/unprivileged.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Code page 932 bytes written out by hand, so the tests do not depend on the converter under test.
const QByteArray kNichi = QByteArrayLiteral("\x93\xFA");                   // 日
const QByteArray kNihongo = QByteArrayLiteral("\x93\xFA\x96\x7B\x8C\xEA"); // 日本語
// The second byte equals an ASCII backslash, so code that looks at single bytes would misread the
// character.
const QByteArray kHyou = QByteArrayLiteral("\x95\x5C"); // 表, second byte is "\"
const QByteArray kSo = QByteArrayLiteral("\x83\x5C");   // ソ, second byte is "\"
const QByteArray kZo = QByteArrayLiteral("\x83\x5D");   // ゾ, second byte is "]"

// Holds a value in each section and an empty one at the very end; several expected results below
// are this text with lines appended.
const QByteArray kTwoSections = QByteArrayLiteral("[WindowPosition]\r\nLeft=1200\r\nTop=900\r\n"
                                                  "[AppSetting]\r\nmode=7\r\nSaveFile=\r\n");

// The checks leave only this function when they fail: the failure is recorded, but the calling
// test runs on. An existing file is replaced as a whole.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A missing file and an empty one both give an empty array. Where that difference matters, compare
// a Snapshot() instead.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// Every entry below a folder with the contents of its files, to see that nothing changed.
QMap<QString, QByteArray> Snapshot(const QString& root) {
    QMap<QString, QByteArray> entries;
    // Hidden and system entries are included so that a temporary file left behind by a failed
    // write shows up.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Anything but a regular file gets a marker and is not opened, so a folder replaced by a
        // file, or the reverse, changes the result.
        entries.insert(path, QFileInfo(path).isFile() ? ReadBytes(path) : QByteArray("<dir>"));
    }
    return entries;
}

enum class Failure {
    MissingFolder,
    ParentIsFile,
    PathIsFolder,
    ReadOnlyFolder,
    ReadOnlyWithReadOnlyFile
};

} // namespace

// Needed for the column of this type in writeFails_data(); it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Failure)

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void iniFilePath_data();
    void iniFilePath();
    void iniFilePathOfApplication();
    void chooseIniFilePath_data();
    void chooseIniFilePath();
    void read_data();
    void read();
    void valueLength_data();
    void valueLength();
    void roundTrip_data();
    void roundTrip();
    void write_data();
    void write();
    void shutdownWrites_data();
    void shutdownWrites();
    void writeFails_data();
    void writeFails();
    void writeInReadOnlyFolder();
    void notARegularFile_data();
    void notARegularFile();
    void savedOnlyWhenChanged();
    void outcomes_data();
    void outcomes();
    void installedExecutable_data();
    void installedExecutable();
    void installedNeverBeside();
    void pathKeptWhole_data();
    void pathKeptWhole();
    void laterPathOfAnotherProgramWins();
};

void TestSettings::iniFilePath_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");

    // A separator that has to be added is the platform's own, while one already at the end of the
    // folder is kept as it is. Hence the expected values use `sep` only in the rows without a
    // trailing one.
    const QString sep = QDir::separator();
    QTest::newRow("folder without trailing separator") << "/opt/vn2"
                                                       << "vn2edit"
                                                       << "/opt/vn2" + sep + "vn2edit.ini";
    // The forward slash counts as a trailing separator on every platform, also where the native
    // one is a backslash.
    QTest::newRow("folder with trailing slash") << "/opt/vn2/"
                                                << "vn2edit"
                                                << "/opt/vn2/vn2edit.ini";
    // The root is nothing but its separator, so adding another would give "//vn2edit.ini".
    QTest::newRow("root") << "/"
                          << "vn2edit"
                          << "/vn2edit.ini";
    QTest::newRow("folder with Japanese name")
        << u"/home/ユーザー"_qs << "vn2edit" << u"/home/ユーザー"_qs + sep + "vn2edit.ini";
    // Where the native separator is the slash, a backslash is an ordinary character of a file
    // name, so these rows would have another meaning there.
    if (QDir::separator() != u'/') {
        QTest::newRow("folder with trailing native separator")
            << "C:" + sep + "Games" + sep << "vn2edit"
            << "C:" + sep + "Games" + sep + "vn2edit.ini";
        QTest::newRow("drive root") << "C:" + sep << "vn2edit"
                                    << "C:" + sep + "vn2edit.ini";
    }
}

void TestSettings::iniFilePath() {
    QFETCH(QString, dir);
    QFETCH(QString, base);
    QFETCH(QString, expected);
    QCOMPARE(vn2::GetIniFilePath(dir, base), expected);
}

void TestSettings::iniFilePathOfApplication() {
    const QFileInfo ini(vn2::GetIniFilePath());
    // Without arguments the name comes from the running program, so this expects the test
    // executable to be called test_settings.
    QCOMPARE(ini.fileName(), QStringLiteral("test_settings.ini"));
    // Compared as folders and not as strings, so the style of the separators plays no part.
    QCOMPARE(ini.absoluteDir(), QFileInfo(QCoreApplication::applicationFilePath()).absoluteDir());
}

enum class Beside {
    FileInWritableFolder,
    WritableFolder,
    FileInReadOnlyFolder,
    ReadOnlyFolder,
    MissingFolder
};

void TestSettings::chooseIniFilePath_data() {
    // The enum is not declared as a meta type, so the column holds plain numbers and the test
    // casts them back.
    QTest::addColumn<int>("beside");
    QTest::addColumn<bool>("staysBeside");

    QTest::newRow("a settings file beside stays") << int(Beside::FileInWritableFolder) << true;
    QTest::newRow("a writable folder gets a new file") << int(Beside::WritableFolder) << true;
    // The file beside the program is chosen although its folder is locked: an existing file counts
    // for more than being able to create one.
    QTest::newRow("a settings file in a read-only folder stays")
        << int(Beside::FileInReadOnlyFolder) << true;
    QTest::newRow("a read-only folder without one: the user's folder")
        << int(Beside::ReadOnlyFolder) << false;
    QTest::newRow("a folder that is gone: the user's folder")
        << int(Beside::MissingFolder) << false;
}

void TestSettings::chooseIniFilePath() {
    QFETCH(int, beside);
    QFETCH(bool, staysBeside);
    const auto kind = static_cast<Beside>(beside);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString exeDir = dir.filePath("program");
    const QString config = dir.filePath("config/vn2edit");
    const QString besidePath = QDir::toNativeSeparators(exeDir + "/vn2edit.ini");
    const QString inConfig = QDir::toNativeSeparators(config + "/vn2edit.ini");
    if (kind != Beside::MissingFolder) {
        QVERIFY(QDir().mkpath(exeDir));
    }
    // The file has to be written before the folder is locked below; afterwards none could be
    // created in it.
    if (kind == Beside::FileInWritableFolder || kind == Beside::FileInReadOnlyFolder) {
        WriteBytes(besidePath, kTwoSections);
    }
    const bool readOnly = kind == Beside::FileInReadOnlyFolder || kind == Beside::ReadOnlyFolder;
    if (readOnly) {
        // Read and execute without write: what is in the folder can still be found, but nothing
        // can be added.
        QVERIFY(QFile::setPermissions(exeDir, QFile::ReadOwner | QFile::ExeOwner));
    }
    // Runs on every way out, the skip included. It is declared after the temporary folder and so
    // runs before that one's destructor, which needs the write permission to delete the contents.
    const auto unlock = qScopeGuard([&] {
        QFile::setPermissions(exeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // Some users, such as the superuser, may write in spite of the permissions, and then the row
    // would prove nothing. It is run again as an ordinary user where possible, and skipped
    // otherwise.
    if (readOnly && QFileInfo(exeDir).isWritable()) {
        if (vn2::test::CanRerunAsOrdinaryUser()) {
            QVERIFY(vn2::test::RerunAsOrdinaryUser());
            return;
        }
        QSKIP("folder permissions are not enforced for this user");
    }

    QCOMPARE(vn2::ChooseIniFilePath(besidePath, config), staysBeside ? besidePath : inConfig);
}

void TestSettings::read_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("expected");

    // Contents are empty here because the test compares them with the file afterwards, and a
    // missing file reads as empty.
    QTest::newRow("missing file gives the default") << false << QByteArray() << "AppSetting"
                                                    << "mode"
                                                    << "0"
                                                    << "0";
    QTest::newRow("empty file gives the default") << true << QByteArray() << "AppSetting"
                                                  << "mode"
                                                  << "0"
                                                  << "0";
    QTest::newRow("missing section gives the default") << true << kTwoSections << "Other"
                                                       << "mode"
                                                       << "5"
                                                       << "5";
    QTest::newRow("missing key gives the default") << true << kTwoSections << "AppSetting"
                                                   << "Speed"
                                                   << "3"
                                                   << "3";
    QTest::newRow("key of another section gives the default")
        << true << kTwoSections << "WindowPosition"
        << "mode"
        << "x"
        << "x";
    QTest::newRow("value of the second section") << true << kTwoSections << "AppSetting"
                                                 << "mode"
                                                 << "0"
                                                 << "7";
    QTest::newRow("value of the first section") << true << kTwoSections << "WindowPosition"
                                                << "Top"
                                                << "0"
                                                << "900";
    // The default "none" shows the difference between a key without a value and a key that is not
    // there.
    QTest::newRow("empty value is empty, not the default") << true << kTwoSections << "AppSetting"
                                                           << "SaveFile"
                                                           << "none"
                                                           << "";
    QTest::newRow("section matched in another case") << true << kTwoSections << "APPSETTING"
                                                     << "mode"
                                                     << "0"
                                                     << "7";
    QTest::newRow("key matched in another case") << true << kTwoSections << "AppSetting"
                                                 << "MoDe"
                                                 << "0"
                                                 << "7";
    // Blanks go on both sides of each part, even inside the brackets. The value stays text: "007"
    // is not turned into 7.
    QTest::newRow("blanks around section, key and value are trimmed")
        << true << QByteArray(" [ AppSetting ] \r\n  mode \t=  007 \t\r\n") << "AppSetting"
        << "mode"
        << "0"
        << "007";
    QTest::newRow("blanks inside a value are kept")
        << true << QByteArray("[A]\r\nk= a  b \r\n") << "A"
        << "k"
        << ""
        << "a  b";
    // Quotes are the way to keep outer blanks: one pair is removed and what it encloses is not
    // trimmed.
    QTest::newRow("quoted value comes back without quotes")
        << true << QByteArray("[A]\r\nk=\"  x y  \"\r\n") << "A"
        << "k"
        << ""
        << "  x y  ";
    // A quote is removed only as part of a pair, so a single one belongs to the value.
    QTest::newRow("unmatched quote is kept") << true << QByteArray("[A]\r\nk=\"abc\r\n") << "A"
                                             << "k"
                                             << ""
                                             << "\"abc";
    QTest::newRow("comment line is no key") << true << QByteArray("[A]\r\n;k=1\r\n") << "A"
                                            << "k"
                                            << "d"
                                            << "d";
    QTest::newRow("indented comment line is no key")
        << true << QByteArray("[A]\r\n  ;k=1\r\n") << "A"
        << "k"
        << "d"
        << "d";
    QTest::newRow("line without equals sign is no key") << true << QByteArray("[A]\r\nk\r\n") << "A"
                                                        << "k"
                                                        << "d"
                                                        << "d";
    QTest::newRow("key before any section belongs to none")
        << true << QByteArray("k=1\r\n[A]\r\n") << "A"
        << "k"
        << "d"
        << "d";
    QTest::newRow("first matching key wins") << true << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << "A"
                                             << "k"
                                             << ""
                                             << "1";
    QTest::newRow("first matching section wins")
        << true << QByteArray("[A]\r\nk=1\r\n[a]\r\nk=2\r\n") << "a"
        << "k"
        << ""
        << "1";
    // The search for the key ends with the first section of that name. The second one holds k, but
    // the default comes back.
    QTest::newRow("later section of the same name is not read")
        << true << QByteArray("[A]\r\nx=1\r\n[a]\r\nk=2\r\n") << "A"
        << "k"
        << "d"
        << "d";
    QTest::newRow("value keeps later equals signs") << true << QByteArray("[A]\r\nk=a=b\r\n") << "A"
                                                    << "k"
                                                    << ""
                                                    << "a=b";
    QTest::newRow("LF line ends") << true << QByteArray("[A]\nj=0\nk=1\n") << "A"
                                  << "k"
                                  << ""
                                  << "1";
    QTest::newRow("last line without line end") << true << QByteArray("[A]\r\nk=1") << "A"
                                                << "k"
                                                << ""
                                                << "1";
    // The section name ends in the byte of "]" and the key in the byte of a backslash, so this
    // works only if double-byte characters are stepped over as a whole.
    QTest::newRow("Japanese section, key and value")
        << true << "[" + kZo + "]\r\n" + kHyou + "=" + kNihongo + kSo + "\r\n"
        << u"ゾ"_qs << u"表"_qs << "" << u"日本語ソ"_qs;
    QTest::newRow("text after the closing bracket is ignored")
        << true << QByteArray("[A] ; main\r\nk=1\r\n") << "A"
        << "k"
        << ""
        << "1";
    // The "]" in the second line is half of a character, so that line opens no section. A search
    // by bytes would end section A there, and k would not be found in it.
    QTest::newRow("bracket as second byte does not close a section")
        << true << "[A]\r\n[" + kZo + "\r\nk=2\r\n"
        << "A"
        << "k"
        << ""
        << "2";
    // Defaults are treated differently from stored values: blanks at the end are cut, those in
    // front stay, as the next row shows.
    QTest::newRow("default loses trailing blanks") << true << kTwoSections << "AppSetting"
                                                   << "Speed"
                                                   << "12 \t "
                                                   << "12";
    QTest::newRow("default keeps leading blanks") << true << kTwoSections << "AppSetting"
                                                  << "Speed"
                                                  << "  12"
                                                  << "  12";

    // A lone lead byte of a double-byte character at the end of a value or a key is dropped.
    const QByteArray lead("\x81");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } keys[] = {{"WindowPosition", "Left", "1200"},
                {"WindowPosition", "Top", "900"},
                {"AppSetting", "mode", "1"},
                {"AppSetting", "SaveFile", "C:\\game\\Dinar01.vn2"}};
    // Four rows for each key. The lead byte is followed in turn by a line end, by a line end with
    // no value before it, by the equals sign and by the end of the data; in none of them may it
    // take the next byte as its partner.
    for (const auto& k : keys) {
        const QByteArray head = '[' + QByteArray(k.section) + "]\r\n";
        QTest::addRow("%s= value ending in a lone lead byte", k.key)
            << true << head + k.key + '=' + k.value + lead + "\r\n"
            << k.section << k.key << "d" << k.value;
        // The key is there with a value that comes down to nothing, so the result is empty and not
        // the default "d".
        QTest::addRow("%s= nothing but a lone lead byte", k.key)
            << true << head + k.key + '=' + lead + "\r\n"
            << k.section << k.key << "d"
            << "";
        // The equals sign is no valid second byte, so it still separates key and value, and the
        // key matches without the stray byte.
        QTest::addRow("%s key ending in a lone lead byte", k.key)
            << true << head + k.key + lead + '=' + k.value + "\r\n"
            << k.section << k.key << "d" << k.value;
        // There is no byte left after the lead byte, so looking for its partner must stop at the
        // end of the data.
        QTest::addRow("%s= lone lead byte at the end of the file", k.key)
            << true << head + k.key + '=' + k.value + lead << k.section << k.key << "d" << k.value;
    }
}

void TestSettings::read() {
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, contents);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, defaultValue);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("vn2edit.ini");
    if (fileExists) {
        WriteBytes(path, contents);
    }
    QCOMPARE(vn2::GetIniData(path, section, key, defaultValue), expected);
    QCOMPARE(ReadBytes(path), contents); // reading never changes the file
}

// The limit is 255 bytes in code page 932, not 255 characters, and it applies to defaults as well
// as to stored values.
void TestSettings::valueLength_data() {
    QTest::addColumn<bool>("inFile");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    const auto a = [](int n) { return QString(n, u'a'); };
    const auto aBytes = [](int n) { return QByteArray(n, 'a'); };
    const QString nichi = u"日"_qs;

    QTest::newRow("255 bytes come back whole") << true << aBytes(255) << a(255) << a(255);
    QTest::newRow("256 bytes are cut to 255") << true << aBytes(256) << a(256) << a(255);
    QTest::newRow("400 bytes are cut to 255") << true << aBytes(400) << a(400) << a(255);
    // 253 single bytes and one character of two bytes make exactly 255, so the character just
    // fits.
    QTest::newRow("double-byte character ending at byte 255 is kept")
        << true << aBytes(253) + kNichi << a(253) + nichi << a(253) + nichi;
    // 254 + 2 = 256 is one too many. Cutting at byte 255 would leave half a character, so the
    // whole character goes and 254 bytes remain.
    QTest::newRow("double-byte character across byte 255 is dropped")
        << true << aBytes(254) + kNichi << a(254) + nichi << a(254);
    // 127 characters take 254 bytes and a 128th would need 256, so the result is one byte short of
    // the limit.
    QTest::newRow("double-byte text cut on a character boundary")
        << true << kNichi.repeated(200) << nichi.repeated(200) << nichi.repeated(127);
    // The stored value has 257 bytes with its quotes. They are removed before the length is
    // counted, so all 255 inner bytes come back.
    QTest::newRow("quotes do not count") << true << '"' + aBytes(255) + '"' << a(255) << a(255);
    QTest::newRow("default of 255 bytes comes back whole")
        << false << QByteArray() << a(255) << a(255);
    QTest::newRow("default of 256 bytes is cut") << false << QByteArray() << a(256) << a(255);
    QTest::newRow("default with double-byte character across byte 255")
        << false << QByteArray() << a(254) + nichi << a(254);
}

void TestSettings::valueLength() {
    QFETCH(bool, inFile);
    QFETCH(QByteArray, stored);
    QFETCH(QString, value);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("vn2edit.ini");
    // The rows that test the default need a section A without k; j only gives that section some
    // content.
    WriteBytes(path, inFile ? "[A]\r\nk=" + stored + "\r\n" : QByteArray("[A]\r\nj=1\r\n"));
    // When the key is in the file the default must not matter.
    QCOMPARE(vn2::GetIniData(path, "A", "k", inFile ? QStringLiteral("d") : value), expected);
}

// The expected bytes are spelled out so that the file itself is checked: an error made alike in
// writing and reading would cancel out in the value that comes back.
void TestSettings::roundTrip_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("encoded");

    QTest::newRow("Japanese folder in a path")
        << u"C:\\ゲーム\\日本語\\Dinar01.vn2"_qs
        << "C:\\" + QByteArrayLiteral("\x83\x51\x81\x5B\x83\x80") + "\\" + kNihongo +
               "\\Dinar01.vn2";
    QTest::newRow("second bytes that look like backslash and bracket")
        << u"表ソゾ"_qs << kHyou + kSo + kZo;
    QTest::newRow("plain ASCII") << "1200" << QByteArray("1200");
}

void TestSettings::roundTrip() {
    QFETCH(QString, value);
    QFETCH(QByteArray, encoded);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("vn2edit.ini");
    QVERIFY(vn2::SetIniData(path, "AppSetting", "SaveFile", value));
    QCOMPARE(ReadBytes(path), "[AppSetting]\r\nSaveFile=" + encoded + "\r\n");
    // The default differs from each value in the table, so a key that was not found cannot pass
    // for a correct result.
    QCOMPARE(vn2::GetIniData(path, "AppSetting", "SaveFile", "missing"), value);
}

void TestSettings::write_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("first write creates the file")
        << false << QByteArray() << "AppSetting"
        << "mode"
        << "0" << QByteArray("[AppSetting]\r\nmode=0\r\n");
    QTest::newRow("write into an empty file") << true << QByteArray() << "AppSetting"
                                              << "mode"
                                              << "0" << QByteArray("[AppSetting]\r\nmode=0\r\n");
    QTest::newRow("empty value") << false << QByteArray() << "AppSetting"
                                 << "SaveFile"
                                 << "" << QByteArray("[AppSetting]\r\nSaveFile=\r\n");
    // Only the bytes of this one line differ between the two texts; Top and the second section
    // have to stay where they are.
    QTest::newRow("replace keeps the line's position")
        << true << kTwoSections << "WindowPosition"
        << "Left"
        << "15"
        << QByteArray("[WindowPosition]\r\nLeft=15\r\nTop=900\r\n"
                      "[AppSetting]\r\nmode=7\r\nSaveFile=\r\n");
    QTest::newRow("replace an empty value")
        << true << kTwoSections << "AppSetting"
        << "SaveFile"
        << "D:\\Dinar1.vn2"
        << QByteArray("[WindowPosition]\r\nLeft=1200\r\nTop=900\r\n"
                      "[AppSetting]\r\nmode=7\r\nSaveFile=D:\\Dinar1.vn2\r\n");
    // Names already in the file keep their spelling: the header stays in lower case and the key in
    // upper case, and just the value is new.
    QTest::newRow("replace matches section and key in another case")
        << true << QByteArray("[appsetting]\r\nMODE=1\r\n") << "AppSetting"
        << "mode"
        << "2" << QByteArray("[appsetting]\r\nMODE=2\r\n");
    // The old line is replaced as a whole, not patched: indentation, the blanks around the equals
    // sign and the quotes all go.
    QTest::newRow("replace drops blanks and quotes of the old line")
        << true << QByteArray("[A]\r\n  k = \"old\"  \r\nj=1\r\n") << "A"
        << "k"
        << "new" << QByteArray("[A]\r\nk=new\r\nj=1\r\n");
    // The new line follows x=1 and not the end of the section, so the blank line and the note stay
    // together in front of section B.
    QTest::newRow("missing key goes after the section's last key")
        << true << QByteArray("[A]\r\nx=1\r\n\r\n; note\r\n[B]\r\ny=2\r\n") << "A"
        << "k"
        << "v" << QByteArray("[A]\r\nx=1\r\nk=v\r\n\r\n; note\r\n[B]\r\ny=2\r\n");
    QTest::newRow("missing key in an empty section goes after its header")
        << true << QByteArray("[A]\r\n\r\n[B]\r\ny=2\r\n") << "A"
        << "k"
        << "v" << QByteArray("[A]\r\nk=v\r\n\r\n[B]\r\ny=2\r\n");
    QTest::newRow("missing key of the last section") << true << kTwoSections << "AppSetting"
                                                     << "Theme"
                                                     << "dark" << kTwoSections + "Theme=dark\r\n";
    // The unended line has to get its line end first, or the result would be "x=1k=v".
    QTest::newRow("missing key after a last line without line end")
        << true << QByteArray("[A]\r\nx=1") << "A"
        << "k"
        << "v" << QByteArray("[A]\r\nx=1\r\nk=v\r\n");
    // The insertion is further up, so the last line is not touched and stays without a line end.
    QTest::newRow("missing key leaves an unended last line of another section")
        << true << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2") << "A"
        << "k"
        << "v" << QByteArray("[A]\r\nx=1\r\nk=v\r\n[B]\r\ny=2");
    QTest::newRow("missing section goes at the end") << true << kTwoSections << "Extra"
                                                     << "k"
                                                     << "v" << kTwoSections + "[Extra]\r\nk=v\r\n";
    QTest::newRow("missing section after a last line without line end")
        << true << QByteArray("[A]\r\nx=1") << "B"
        << "k"
        << "v" << QByteArray("[A]\r\nx=1\r\n[B]\r\nk=v\r\n");
    // The comment is no key, so the section counts as having none and the new line goes directly
    // below the header.
    QTest::newRow("a commented-out key is not replaced")
        << true << QByteArray("[A]\r\n;k=1\r\n") << "A"
        << "k"
        << "2" << QByteArray("[A]\r\nk=2\r\n;k=1\r\n");
    // Writing follows the same rule as reading: the second section does hold k, but a value stored
    // there would not be found again.
    QTest::newRow("only the first matching section is written")
        << true << QByteArray("[A]\r\nx=1\r\n[a]\r\nk=1\r\n") << "A"
        << "k"
        << "2" << QByteArray("[A]\r\nx=1\r\nk=2\r\n[a]\r\nk=1\r\n");
    // The untouched lines keep LF, their blanks and a byte pair that is no character of code page
    // 932, so they have to be copied as bytes and not decoded and encoded again. The written line
    // ends in CR LF, even among lines that end in LF.
    QTest::newRow("other lines are kept byte for byte")
        << true
        << "; by hand\n[Other]\n  foo = \x81\xFF bar \n[AppSetting]\nSaveFile=old\n  extra=" +
               kNihongo + "\t\n\n"
        << "AppSetting"
        << "SaveFile"
        << "new"
        << "; by hand\n[Other]\n  foo = \x81\xFF bar \n[AppSetting]\nSaveFile=new\r\n  extra=" +
               kNihongo + "\t\n\n";
    QTest::newRow("Japanese section and key") << true << "[" + kZo + "]\r\n" + kHyou + "=1\r\n"
                                              << u"ゾ"_qs << u"表"_qs << "2"
                                              << "[" + kZo + "]\r\n" + kHyou + "=2\r\n";
}

void TestSettings::write() {
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("vn2edit.ini");
    if (fileExists) {
        WriteBytes(path, before);
    }
    // The result is checked before the bytes, so a refused write is reported as such and not as
    // wrong contents.
    QVERIFY(vn2::SetIniData(path, section, key, value));
    QCOMPARE(ReadBytes(path), after);
}

void TestSettings::shutdownWrites_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("saveFile");
    QTest::addColumn<QByteArray>("after");

    const QByteArray first("[WindowPosition]\r\nLeft=1200\r\nTop=900\r\n"
                           "[AppSetting]\r\nmode=0\r\nSaveFile=\r\n");
    // The order in the new file comes from the order of the calls in the test: each section is
    // appended when its first key is written.
    QTest::newRow("first shutdown creates both sections in order")
        << false << QByteArray() << "1200"
        << "900"
        << "0"
        << "" << first;
    QTest::newRow("next shutdown replaces every value in place")
        << true << first << "-300"
        << "45"
        << "7"
        << "C:\\Dinar2.vn2"
        << QByteArray("[WindowPosition]\r\nLeft=-300\r\nTop=45\r\n"
                      "[AppSetting]\r\nmode=7\r\nSaveFile=C:\\Dinar2.vn2\r\n");
    // SaveFile and Top are replaced where they stand. The other two are new and go behind the last
    // key of their sections: mode below Theme, Left below Top, although Left is written first.
    QTest::newRow("file made by hand keeps its order and its other keys")
        << true
        << QByteArray("[AppSetting]\r\nSaveFile=x\r\nTheme=dark\r\n[WindowPosition]\r\nTop=1\r\n")
        << "3"
        << "2"
        << "7"
        << "new"
        << QByteArray("[AppSetting]\r\nSaveFile=new\r\nTheme=dark\r\nmode=7\r\n"
                      "[WindowPosition]\r\nTop=2\r\nLeft=3\r\n");
}

void TestSettings::shutdownWrites() {
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, before);
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QString, mode);
    QFETCH(QString, saveFile);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("vn2edit.ini");
    if (fileExists) {
        WriteBytes(path, before);
    }
    // Each call is a complete write of its own, so each has to build on the file the previous one
    // left behind. Swapping the calls would change the expected bytes of the first row.
    QVERIFY(vn2::SetIniData(path, "WindowPosition", "Left", left));
    QVERIFY(vn2::SetIniData(path, "WindowPosition", "Top", top));
    QVERIFY(vn2::SetIniData(path, "AppSetting", "mode", mode));
    QVERIFY(vn2::SetIniData(path, "AppSetting", "SaveFile", saveFile));
    QCOMPARE(ReadBytes(path), after);
}

void TestSettings::writeFails_data() {
    QTest::addColumn<Failure>("failure");

    QTest::newRow("folder does not exist") << Failure::MissingFolder;
    QTest::newRow("folder is a file") << Failure::ParentIsFile;
    QTest::newRow("settings path is a folder") << Failure::PathIsFolder;
    QTest::newRow("read-only folder") << Failure::ReadOnlyFolder;
    QTest::newRow("read-only folder with a read-only settings file")
        << Failure::ReadOnlyWithReadOnlyFile;
}

// Sets up a place where the write cannot succeed, then expects a false result and a folder that
// looks exactly as before.
void TestSettings::writeFails() {
    QFETCH(Failure, failure);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path;
    QString readOnly;
    switch (failure) {
    case Failure::MissingFolder:
        // The folder is left out on purpose: the write must not create it, and the comparison at
        // the end would show it if it did.
        path = dir.filePath("absent/vn2edit.ini");
        break;
    case Failure::ParentIsFile:
        WriteBytes(dir.filePath("plain"), "not a folder");
        path = dir.filePath("plain/vn2edit.ini");
        break;
    case Failure::PathIsFolder:
        QVERIFY(QDir(dir.path()).mkdir("vn2edit.ini"));
        path = dir.filePath("vn2edit.ini");
        break;
    case Failure::ReadOnlyFolder:
    case Failure::ReadOnlyWithReadOnlyFile:
        // Being non-empty is also the mark of the two locked cases; the guard and the probe below
        // depend on it.
        readOnly = dir.filePath("locked");
        QVERIFY(QDir(dir.path()).mkdir("locked"));
        path = readOnly + "/vn2edit.ini";
        if (failure == Failure::ReadOnlyWithReadOnlyFile) {
            // File first, then its permission, then the folder's: once the folder is locked the
            // file could no longer be created. With both locked, neither a new file beside it nor
            // a write into it is possible.
            WriteBytes(path, kTwoSections);
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        }
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
        break;
    }
    // Give the folder back its write permission so that the temporary folder can be removed.
    const auto unlock = qScopeGuard([&readOnly] {
        if (!readOnly.isEmpty()) {
            QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    });

    if (!readOnly.isEmpty()) {
        // Tries to create a file instead of asking for permissions, because the attempt shows
        // whether they really bind this user.
        QFile probe(readOnly + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            if (vn2::test::CanRerunAsOrdinaryUser()) {
                QVERIFY(vn2::test::RerunAsOrdinaryUser());
                return;
            }
            QSKIP("folder permissions are not enforced for this user");
        }
    }

    // Taken after the probe has been removed, so the two pictures differ only by what the write
    // itself does.
    const QMap<QString, QByteArray> before = Snapshot(dir.path());
    QVERIFY(!vn2::SetIniData(path, "AppSetting", "mode", "1"));
    QCOMPARE(Snapshot(dir.path()), before);
}

// The counterpart of the last row of writeFails_data(): the folder is locked in the same way, but
// the file in it stays writable, and then the write has to succeed.
void TestSettings::writeInReadOnlyFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString locked = dir.filePath("locked");
    QVERIFY(QDir(dir.path()).mkdir("locked"));
    const QString path = locked + "/vn2edit.ini";
    WriteBytes(path, kTwoSections);
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    // The permission comes back before the temporary folder is deleted, because the guard is
    // destroyed first.
    const auto unlock = qScopeGuard([&locked] {
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    QFile probe(locked + "/probe");
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        if (vn2::test::CanRerunAsOrdinaryUser()) {
            QVERIFY(vn2::test::RerunAsOrdinaryUser());
            return;
        }
        QSKIP("folder permissions are not enforced for this user");
    }
    // No temporary file can be made beside it: the writable file itself is updated.
    QVERIFY(vn2::SetIniData(path, "AppSetting", "mode", "1"));
    // The file is not swapped for a new one here but changed itself, so all of it is compared:
    // neither a rest of the old text nor a gap may remain.
    QCOMPARE(ReadBytes(path), QByteArrayLiteral("[WindowPosition]\r\nLeft=1200\r\nTop=900\r\n"
                                                "[AppSetting]\r\nmode=1\r\nSaveFile=\r\n"));
    QCOMPARE(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{"vn2edit.ini"});
}

enum class Odd { Fifo, DevZero, Folder, TooLarge, LinkToDevZero };

void TestSettings::notARegularFile_data() {
    QTest::addColumn<int>("odd");
    QTest::newRow("a FIFO, which would block the start") << int(Odd::Fifo);
    QTest::newRow("/dev/zero, which never ends") << int(Odd::DevZero);
    QTest::newRow("a link to /dev/zero") << int(Odd::LinkToDevZero);
    QTest::newRow("a folder") << int(Odd::Folder);
    QTest::newRow("a regular file of 300 KiB") << int(Odd::TooLarge);
}

// Whatever sits at the path, the values are the defaults, a message says why, and nothing there
// is written over.
void TestSettings::notARegularFile() {
    QFETCH(int, odd);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath("vn2edit.ini");
    switch (static_cast<Odd>(odd)) {
    case Odd::Fifo:
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
#else
        // The skip leaves the test, so control does not run on into the next case.
        QSKIP("no FIFOs here");
#endif
    case Odd::DevZero:
        if (!QFileInfo::exists("/dev/zero"))
            QSKIP("no /dev/zero here");
        // Points away from the temporary folder, so there is nothing of this case in the folder to
        // compare later.
        path = "/dev/zero";
        break;
    case Odd::LinkToDevZero:
        if (!QFileInfo::exists("/dev/zero") || !QFile::link("/dev/zero", path))
            QSKIP("no link to /dev/zero here");
        break;
    case Odd::Folder:
        QVERIFY(QDir(dir.path()).mkdir("vn2edit.ini"));
        break;
    case Odd::TooLarge: {
        QByteArray big = kTwoSections;
        // The padding is one long comment line, so the text would be valid if it were read and
        // Left would be 1200. The default 77 below thus proves that the size alone made it
        // refused.
        big += QByteArray(300 * 1024, ';');
        WriteBytes(path, big);
        break;
    }
    }
    // Only the oversized file has contents to compare. The other cases get an empty map that is
    // not used and are checked below by the kind of thing still at the path.
    const QMap<QString, QByteArray> before =
        static_cast<Odd>(odd) == Odd::TooLarge ? Snapshot(dir.path()) : QMap<QString, QByteArray>();

    vn2::SettingsFile settings(path);
    QVERIFY(!settings.problem().isEmpty());
    // The message has to name the path in the platform's own style, which is how it is compared
    // here.
    QVERIFY2(settings.problem().contains(QDir::toNativeSeparators(path)),
             qPrintable(settings.problem()));
    QCOMPARE(settings.value("WindowPosition", "Left", "77"), QStringLiteral("77"));
    // The free functions have to take the same precautions as the class, so both ways of reading
    // and, below, of writing are tried.
    QCOMPARE(vn2::GetIniData(path, "WindowPosition", "Left", "77"), QStringLiteral("77"));

    // Setting a value gives no sign of trouble; the refusal comes with save().
    settings.setValue("AppSetting", "mode", "1");
    QVERIFY(!settings.save());
    QVERIFY(!vn2::SetIniData(path, "AppSetting", "mode", "1"));
    switch (static_cast<Odd>(odd)) {
    case Odd::Fifo:
        // A save that puts a new file in place of the old entry would leave a regular file here,
        // so the FIFO must still be there and still not be one.
        QVERIFY(!QFileInfo(path).isFile());
        QVERIFY(QFileInfo::exists(path));
        break;
    case Odd::LinkToDevZero:
        // The link itself must survive; replacing it by a file would leave the device alone and
        // still lose what the user set up.
        QVERIFY(QFileInfo(path).isSymLink());
        break;
    case Odd::Folder:
        QVERIFY(QFileInfo(path).isDir());
        break;
    case Odd::TooLarge:
        QCOMPARE(Snapshot(dir.path()), before);
        break;
    case Odd::DevZero:
        break;
    }
}

void TestSettings::savedOnlyWhenChanged() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("vn2edit.ini");
    WriteBytes(path, kTwoSections);
    // Three days back, so that even a file system with coarse times would show a write.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        // The time can only be set through an open file, and the block closes it before the
        // settings are read.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }

    // The values it already holds, set again: nothing to write.
    vn2::SettingsFile same(path);
    QVERIFY(same.problem().isEmpty());
    same.setValue("WindowPosition", "Left", "1200");
    same.setValue("WindowPosition", "Top", "900");
    same.setValue("AppSetting", "mode", "7");
    // An empty value that is already stored as empty is no change either.
    same.setValue("AppSetting", "SaveFile", "");
    QVERIFY(!same.isChanged());
    // Having nothing to write counts as success, so callers need not ask isChanged() first.
    QVERIFY(same.save());
    // The contents would be the same after a needless write; only the file time can give one away.
    QCOMPARE(QFileInfo(path).lastModified().toUTC(), old);

    // Four new values, one file with all of them and nothing else left in the folder.
    vn2::SettingsFile changed(path);
    changed.setValue("WindowPosition", "Left", "15");
    changed.setValue("WindowPosition", "Top", "30");
    changed.setValue("AppSetting", "mode", "2");
    changed.setValue("AppSetting", "SaveFile", "/g/Dinar03.vn2");
    QCOMPARE(ReadBytes(path), kTwoSections); // nothing on disk before save()
    QVERIFY(changed.save());
    QCOMPARE(ReadBytes(path), QByteArrayLiteral("[WindowPosition]\r\nLeft=15\r\nTop=30\r\n"
                                                "[AppSetting]\r\nmode=2\r\n"
                                                "SaveFile=/g/Dinar03.vn2\r\n"));
    // Hidden files are listed too, so a temporary file left over from the save would be seen.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vn2edit.ini"});
}

enum class Found { Settings, AtTheLimit, Nothing, Folder, TooLarge, Unreadable };

void TestSettings::outcomes_data() {
    QTest::addColumn<int>("found"); // what is at the settings path at the start
    QTest::addColumn<bool>("read"); // its values are taken, and the close writes over it
    QTest::newRow("a settings file") << int(Found::Settings) << true;
    // Counts as read although there is no file: nothing can be lost, so the save may create one.
    QTest::newRow("nothing yet") << int(Found::Nothing) << true;
    QTest::newRow("a folder") << int(Found::Folder) << false;
    QTest::newRow("a settings file of 256 KiB") << int(Found::AtTheLimit) << true;
    QTest::newRow("a file of 256 KiB and a byte") << int(Found::TooLarge) << false;
    QTest::newRow("a file that cannot be read") << int(Found::Unreadable) << false;
}

// Whatever the start found, the close writes only over what it read: the user's other sections
// are never lost to a file that was not read whole.
void TestSettings::outcomes() {
    QFETCH(int, found);
    QFETCH(bool, read);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("vn2edit.ini");
    // A section that the test never sets, so it shows both whether the file was read and whether
    // it survived.
    const QByteArray mine = QByteArrayLiteral("[Mine]\r\nKept=yes\r\n");
    switch (static_cast<Found>(found)) {
    case Found::Settings:
        WriteBytes(path, mine);
        break;
    case Found::AtTheLimit: // a comment line fills it up
        // The first two lines take 18 bytes and the last line end 2, so 262144 - 18 - 2 = 262124
        // semicolons make the file exactly 256 KiB long.
        WriteBytes(path, mine + QByteArray(256 * 1024 - mine.size() - 2, ';') + "\r\n");
        break;
    case Found::Nothing:
        break;
    case Found::Folder:
        QVERIFY(QDir(dir.path()).mkdir("vn2edit.ini"));
        break;
    case Found::TooLarge:
        // One byte more than the limit, which together with the row before pins down that the
        // limit itself is still allowed.
        WriteBytes(path, mine + QByteArray(vn2::MaxSettingsFileBytes + 1 - mine.size(), ';'));
        break;
    case Found::Unreadable:
#ifdef Q_OS_UNIX
        if (vn2::test::CanRerunAsOrdinaryUser()) { // the superuser reads any file
            QVERIFY(vn2::test::RerunAsOrdinaryUser());
            return;
        }
        WriteBytes(path, mine);
        // Writable but not readable: only its not being read can keep it.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0200), 0);
        break;
#else
        QSKIP("files are readable by their owner here");
#endif
    }
    // An unreadable file is taken as it was written above.
    QMap<QString, QByteArray> before = Snapshot(dir.path());
    // ReadBytes() cannot open this file and gives an empty array, which would be the wrong thing
    // to compare with once it is readable again.
    if (static_cast<Found>(found) == Found::Unreadable)
        before[path] = mine;
    {
        vn2::SettingsFile settings(path);
        // Narrower than `read`: with no file at the path the save is allowed, but there is no
        // value to find.
        const bool held = found == int(Found::Settings) || found == int(Found::AtTheLimit);
        QCOMPARE(settings.value("Mine", "Kept", "no"),
                 held ? QStringLiteral("yes") : QStringLiteral("no"));
        settings.setValue("AppSetting", "mode", "3");
        // One object reads and saves, so what it met when it was created decides whether it may
        // write.
        QCOMPARE(settings.save(), read);
    }
#ifdef Q_OS_UNIX
    // Reading has to be possible again before the snapshot below, or the comparison would see an
    // empty file.
    if (static_cast<Found>(found) == Found::Unreadable)
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
#endif
    if (!read) {
        QCOMPARE(Snapshot(dir.path()), before);
        QCOMPARE(QFileInfo(path).isDir(), found == int(Found::Folder));
        return;
    }
    // A new file consists of the new section alone; an existing one keeps each of its bytes in
    // front of it.
    const QByteArray start = found == int(Found::Nothing) ? QByteArray() : before.value(path);
    QCOMPARE(ReadBytes(path), start + QByteArrayLiteral("[AppSetting]\r\nmode=3\r\n"));
}

void TestSettings::installedExecutable_data() {
    // An empty folder name stands for one that the test makes in its temporary folder; the others
    // are only passed as names, and nothing is written there.
    QTest::addColumn<QString>("exeDir");
    QTest::addColumn<bool>("desktopEntry");
    QTest::addColumn<bool>("installed");
#ifdef Q_OS_WIN
    QTest::newRow("an unpacked folder") << "" << false << false;
    // On Windows the layout does not matter: even with the desktop entry in place the copy counts
    // as portable.
    QTest::newRow("even one laid out like an installation") << "" << true << false;
#else
    QTest::newRow("/usr/bin") << "/usr/bin" << false << true;
    QTest::newRow("/usr/local/bin") << "/usr/local/bin" << false << true;
    QTest::newRow("/usr/bin/ with a trailing slash") << "/usr/bin/" << false << true;
    // Outside the two fixed folders, the desktop entry under share/applications beside bin is what
    // marks an installation. The next row has the same folders without it and is portable.
    QTest::newRow("another prefix with the desktop entry") << "" << true << true;
    QTest::newRow("a folder of its own: portable") << "" << false << false;
    // Comparing only the beginning of the path would accept this one, so whole folder names have
    // to match.
    QTest::newRow("/usr/bin2 is no /usr/bin") << "/usr/bin2" << false << false;
#endif
}

void TestSettings::installedExecutable() {
    QFETCH(QString, exeDir);
    QFETCH(bool, desktopEntry);
    QFETCH(bool, installed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (exeDir.isEmpty()) {
        // The last part has to be bin with prefix above it, because the desktop entry is placed
        // relative to that parent.
        exeDir = dir.filePath("prefix/bin");
        QVERIFY(QDir().mkpath(exeDir));
        if (desktopEntry) {
            QVERIFY(QDir().mkpath(dir.filePath("prefix/share/applications")));
            WriteBytes(dir.filePath("prefix/share/applications/io.github.vn2edit.desktop"),
                       "[Desktop Entry]\n");
        }
    }
    QCOMPARE(vn2::IsInstalledExecutableDir(QDir::toNativeSeparators(exeDir)), installed);
}

// Even a settings file already beside an installed executable, and a folder it could write, are
// passed over for the user's own folder; a portable copy keeps both.
void TestSettings::installedNeverBeside() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString besidePath = QDir::toNativeSeparators(dir.filePath("bin/vn2edit.ini"));
    // This folder is never created: choosing a path must work without it, as on a first start.
    const QString config = dir.filePath("home/.config/vn2edit");
    QVERIFY(QDir().mkpath(dir.filePath("bin")));
    // The last argument says whether the program is installed. Both answers are tried twice, first
    // with just a writable folder and then with a file in it, so each reason to stay beside the
    // program is tested by itself.
    QCOMPARE(vn2::ChooseIniFilePath(besidePath, config, true),
             QDir::toNativeSeparators(config + "/vn2edit.ini"));
    QCOMPARE(vn2::ChooseIniFilePath(besidePath, config, false), besidePath);
    WriteBytes(besidePath, kTwoSections);
    QCOMPARE(vn2::ChooseIniFilePath(besidePath, config, true),
             QDir::toNativeSeparators(config + "/vn2edit.ini"));
    QCOMPARE(vn2::ChooseIniFilePath(besidePath, config, false), besidePath);
}

void TestSettings::pathKeptWhole_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("plainKey"); // what SaveFile holds on disk
    QTest::addColumn<bool>("wholeKey");       // whether SaveFileUtf8 is written

    QTest::newRow("ASCII") << "/g/Dinar01.vn2" << QByteArray("/g/Dinar01.vn2") << false;
    QTest::newRow("Japanese in code page 932")
        << u"/g/日本語/Dinar01.vn2"_qs << QByteArray("/g/" + kNihongo + "/Dinar01.vn2") << false;
    const QString korean = u"/g/게임/Dinar01.vn2"_qs;
    // These characters have no bytes in code page 932. The empty array means that the contents of
    // SaveFile are left open and just the whole form is required.
    QTest::newRow("Korean, outside code page 932") << korean << QByteArray() << true;
    const QString longPath = "/g/" + QString(290, u'd') + "/Dinar01.vn2";
    // The plain key is cut at 255 bytes: 3 for "/g/" and 252 of the 290 letters. The whole form is
    // needed because the rest would be lost.
    QTest::newRow("300 bytes") << longPath << ("/g/" + QByteArray(252, 'd')) << true;
    const QString longJapanese = "/g/" + QString(140, u'日') + "/Dinar01.vn2";
    // 3 + 126 * 2 = 255, so the cut falls exactly between two characters.
    QTest::newRow("Japanese past 255 bytes, cut between characters")
        << longJapanese << ("/g/" + kNichi.repeated(126)) << true;
}

void TestSettings::pathKeptWhole() {
    QFETCH(QString, path);
    QFETCH(QByteArray, plainKey);
    QFETCH(bool, wholeKey);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ini = dir.filePath("vn2edit.ini");
    {
        // The block ends the life of this object before the file is read, so the checks below see
        // just what reached the disk.
        vn2::SettingsFile file(ini);
        // A whole form left from an earlier path goes when no longer needed.
        file.setValue("AppSetting", "SaveFileUtf8", "stale");
        vn2::SetPathValue(file, "AppSetting", "SaveFile", path);
        QVERIFY(file.save());
    }
    const QByteArray bytes = ReadBytes(ini);
    // For the rows that do not need the whole form this also proves that the stale one was removed
    // and not merely ignored.
    QCOMPARE(bytes.contains("SaveFileUtf8="), wholeKey);
    if (!plainKey.isEmpty())
        QVERIFY2(bytes.contains("SaveFile=" + plainKey + "\r\n"), bytes.constData());
    // Read through a new object, so the path comes from the file. Whatever form was written, the
    // full path has to come back.
    QCOMPARE(vn2::PathValue(vn2::SettingsFile(ini), "AppSetting", "SaveFile"), path);
}

// An older copy of the editor that knows only SaveFile stores another file: that one is opened.
void TestSettings::laterPathOfAnotherProgramWins() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ini = dir.filePath("vn2edit.ini");
    {
        vn2::SettingsFile file(ini);
        // The Korean folder forces the whole form to be written beside SaveFile, which sets up the
        // conflict.
        vn2::SetPathValue(file, "AppSetting", "SaveFile", u"/g/게임/Dinar01.vn2"_qs);
        QVERIFY(file.save());
    }
    // Changes SaveFile alone, as a program would that does not know the other key. The whole form
    // stays behind with the old path, and PathValue() must not prefer it just because it is there.
    QVERIFY(vn2::SetIniData(ini, "AppSetting", "SaveFile", "/h/Dinar02.vn2"));
    QCOMPARE(vn2::PathValue(vn2::SettingsFile(ini), "AppSetting", "SaveFile"),
             QStringLiteral("/h/Dinar02.vn2"));
}

// No window is needed, but the tests ask for the program's path, which takes the QCoreApplication
// that this main function creates.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
