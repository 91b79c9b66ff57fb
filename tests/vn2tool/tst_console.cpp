// The wide-character text that vn2tool hands a console window: whatever way the UTF-8 reaches the
// device, the console gets the same characters, none lost or garbled at a write's edge.
#include <QTest>
#include <QTextStream>

#include "console.h"

using vn2::tool::WideTextDevice;

namespace {
// A device whose console is a string.
struct Captured {
    QString text;
    int calls = 0;
    WideTextDevice device{[this](const char16_t* p, qsizetype n) {
        text.append(QStringView(p, n));
        ++calls;
        return true;
    }};
};
} // namespace

class TestConsole : public QObject {
    Q_OBJECT
private slots:
    void splitAnywhere_data();
    void splitAnywhere();
    void throughTextStream();
    void failingConsoleFailsTheWrite();
};

void TestConsole::splitAnywhere_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << QStringLiteral("{\"Money\": 50000}\n");
    // Each kana and kanji is three bytes of UTF-8.
    QTest::newRow("city name in kana and kanji") << QStringLiteral("ケガ砦 ユキオの町\n");
    // A character outside the basic plane: four bytes of UTF-8, two UTF-16 units.
    QTest::newRow("kanji outside the basic plane") << QStringLiteral("\U00020BB7野家\n");
    QTest::newRow("full-width digits and a half-width kana") << QStringLiteral("１２３ ｱｲｳ");
}

// Two writes, split at every byte: a character cut in two arrives whole.
void TestConsole::splitAnywhere() {
    QFETCH(QString, text);
    const QByteArray utf8 = text.toUtf8();
    for (qsizetype cut = 0; cut <= utf8.size(); ++cut) {
        Captured c;
        QCOMPARE(c.device.write(utf8.left(cut)), cut);
        QCOMPARE(c.device.write(utf8.mid(cut)), utf8.size() - cut);
        QVERIFY2(c.text == text,
                 qPrintable(QStringLiteral("cut at byte %1: got \"%2\"").arg(cut).arg(c.text)));
    }
}

// The way vn2tool writes: through a QTextStream, flushed at the end.
void TestConsole::throughTextStream() {
    Captured c;
    {
        QTextStream out(&c.device);
        out << "CityName: " << QStringLiteral("ケガ砦") << '\n';
        out.flush();
        QCOMPARE(out.status(), QTextStream::Ok);
    }
    QCOMPARE(c.text, QStringLiteral("CityName: ケガ砦\n"));
}

// A console that takes nothing: the stream learns of it instead of reporting success.
void TestConsole::failingConsoleFailsTheWrite() {
    WideTextDevice device([](const char16_t*, qsizetype) { return false; });
    QCOMPARE(device.write("ケガ砦"), qint64(-1));
    QTextStream out(&device);
    out << "x";
    out.flush();
    QCOMPARE(out.status(), QTextStream::WriteFailed);
}

QTEST_GUILESS_MAIN(TestConsole)
#include "tst_console.moc"
