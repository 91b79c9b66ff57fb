// Tests of the numeric up-down field: number texts, typing, stepping, auto-repeat and layout.
#include "codes/number.h"
#include "controls/uctudtext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

using vn2::uctUDText;
using Action = std::function<void(uctUDText&)>;
// Qt Test keeps table cells in QVariant, so a std::function column needs this registration. It has
// to stand at global scope and ahead of the first addColumn<Action>.
Q_DECLARE_METATYPE(Action)

namespace {

// Performs a script on the field. An entry in braces is one operation: a key ("{Home}",
// "{End}", "{Left}", "{Backspace}"), "{SelectAll}", "{ime:TEXT}" (an input-method commit),
// "{value:N}" (setValue), "{up}" or "{down}" (StepUp, StepDown), "{force:on}" (ForceNumeric). Any
// other entry is typed one character at a time; characters outside ASCII arrive as key events that
// carry only their text.
void perform(uctUDText& field, const QStringList& script) {
    // Keys go to the inner line edit, while value, step and mode operations call the field itself.
    QLineEdit* box = field.textBox();
    for (const QString& entry : script) {
        if (entry == u"{Home}") {
            QTest::keyClick(box, Qt::Key_Home);
        } else if (entry == u"{End}") {
            QTest::keyClick(box, Qt::Key_End);
        } else if (entry == u"{Left}") {
            QTest::keyClick(box, Qt::Key_Left);
        } else if (entry == u"{Backspace}") {
            QTest::keyClick(box, Qt::Key_Backspace);
        } else if (entry == u"{SelectAll}") {
            box->selectAll();
        } else if (entry.startsWith(u"{ime:")) {
            QInputMethodEvent commit;
            // mid(5) drops "{ime:" and chopped(1) the closing brace, so "{ime:12}" commits "12".
            // The whole commit reaches the box as one edit, unlike typed text, which makes one
            // edit per character.
            commit.setCommitString(entry.mid(5).chopped(1));
            QApplication::sendEvent(box, &commit);
        } else if (entry.startsWith(u"{value:")) {
            field.setValue(entry.mid(7).chopped(1).toDouble());
        } else if (entry == u"{force:on}") {
            field.setForceNumeric(true);
        } else if (entry == u"{up}") {
            field.StepUp();
        } else if (entry == u"{down}") {
            field.StepDown();
        } else {
            // An entry that matches none of the forms above also ends up here, so a misspelt
            // "{end}" would be typed brace and all.
            for (const QChar c : entry) {
                // keyClicks converts each character to Latin-1 to find its key code. A full-width
                // digit has no Latin-1 form and would lose its text on that path.
                if (c.unicode() < 0x80)
                    QTest::keyClicks(box, QString(c));
                else
                    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c),
                                        Qt::NoModifier);
            }
        }
    }
}

// Finds a timer by object name, which makes the names part of what the tests depend on. The field
// owns the timer. findChild returns null for an unknown name, and the callers use the result
// unchecked.
QTimer* timer(const uctUDText& field, const char* name) {
    return field.findChild<QTimer*>(QLatin1String(name));
}

// Tells whether a hold is in progress. Timer1 repeats the upper arrow, Timer2 the lower one, and
// Timer3 runs beside either of them until the repeat speeds up.
bool anyTimerActive(const uctUDText& field) {
    return timer(field, "Timer1")->isActive() || timer(field, "Timer2")->isActive() ||
           timer(field, "Timer3")->isActive();
}

// A point near the top edge, in the half that steps up. arrowPress finds the border between the
// halves: on a button 24 pixels high, row 11 steps up and row 12 steps down.
QPoint upperArrow(const uctUDText& field) {
    return {field.arrowButton()->width() / 2, 1};
}

// A field inside a shown window, so that geometry, mouse and key events behave as on screen.
struct Shown {
    // The host must be declared before the field, because members are initialised in this order
    // and the field takes the host as its parent. The host then deletes the field, so the raw
    // pointer below owns nothing.
    QWidget host;
    uctUDText* field = new uctUDText(&host);
    Shown() {
        host.resize(200, 60);
        // The height of 24 is also the height of the arrow button, on which the row numbers in
        // arrowPress_data rest.
        field->setGeometry(10, 10, 100, 24);
        host.show();
    }
};

} // namespace

// Qt Test runs each private slot as a test, once per row of the table that the slot of the same
// name with "_data" fills. QFETCH looks a cell up by column name, so the names in both functions
// must agree. Each test function builds its own field, so no field state passes from row to row.
class TestUctUDText : public QObject {
    Q_OBJECT
private slots:
    // Number texts
    void parseNumber_data();
    void parseNumber();
    void formatNumber_data();
    void formatNumber();
    void narrowForm_data();
    void narrowForm();

    // Properties
    void initialState();
    void setValueClamps_data();
    void setValueClamps();
    void settersLeaveValueAlone_data();
    void settersLeaveValueAlone();
    void intervals_data();
    void intervals();
    void propertyChangedKeys_data();
    void propertyChangedKeys();
    void propertyDescription_data();
    void propertyDescription();
    void colours_data();
    void colours();

    // Editing
    void typing_data();
    void typing();
    void changeCount_data();
    void changeCount();
    void stepping_data();
    void stepping();
    void lockedAndArrowsEnabled_data();
    void lockedAndArrowsEnabled();
    void click_data();
    void click();

    // Arrow button and auto-repeat
    void arrowPress_data();
    void arrowPress();
    void holdEnds_data();
    void holdEnds();
    void autoRepeatSpeedsUp();

    // Layout
    void layout_data();
    void layout();
    void fontAndSizeHint_data();
    void fontAndSizeHint();
};

// ---- Number texts ----------------------------------------------------------------------------

void TestUctUDText::parseNumber_data() {
    // Rows that are no number still need a value in the number column, since a row must fill every
    // column. parseNumber ignores it there.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("number");

    QTest::newRow("integer") << "12" << true << 12.0;
    QTest::newRow("negative") << "-5" << true << -5.0;
    QTest::newRow("plus sign") << "+5" << true << 5.0;
    // A point needs a digit on at least one side: "1." and ".5" are numbers, while "." and ".e3"
    // further down are not.
    QTest::newRow("trailing point") << "1." << true << 1.0;
    QTest::newRow("fraction") << "0.25" << true << 0.25;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("signed capital exponent") << "25E-2" << true << 0.25;
    QTest::newRow("exponent with plus") << "1e+3" << true << 1000.0;
    QTest::newRow("leading zeros") << "007" << true << 7.0;
    QTest::newRow("blanks around") << "  7 " << true << 7.0;
    // Underflow and overflow are treated differently. 1e-400 is accepted as 0, while 1e400 in the
    // last row is no number at all.
    QTest::newRow("tiny decimal is about zero") << "1e-400" << true << 0.0;
    QTest::newRow("trailing point and exponent") << "5.e2" << true << 500.0;
    QTest::newRow("signed leading point") << "-.5" << true << -0.5;
    QTest::newRow("leading point and exponent") << ".5E1" << true << 5.0;
    // Blanks around the number are dropped, the ideographic space U+3000 included. Blanks inside
    // it, as in "1 2", "- 5" or "1.5 e3", make the text no number.
    QTest::newRow("tab and ideographic space around")
        << QString::fromUtf8("\t3\u3000") << true << 3.0;
    // From here on, the rows hold texts that must give an empty optional.
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
    // This matters for typing: with ForceNumeric on, a minus typed over the whole text is refused,
    // so a negative number needs its digits first.
    QTest::newRow("lone minus") << "-" << false << 0.0;
    QTest::newRow("lone point") << "." << false << 0.0;
    QTest::newRow("sign and point") << "-." << false << 0.0;
    // The comma is refused in either role, so "1,000" can be read neither as 1000 nor as 1.
    QTest::newRow("thousands separator") << "1,000" << false << 0.0;
    QTest::newRow("decimal comma") << "1,5" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("exponent alone") << "e3" << false << 0.0;
    QTest::newRow("point and exponent") << ".e3" << false << 0.0;
    QTest::newRow("exponent sign without digits") << "1e+" << false << 0.0;
    QTest::newRow("two exponents") << "1e3e3" << false << 0.0;
    QTest::newRow("fraction in exponent") << "1e3.5" << false << 0.0;
    QTest::newRow("blank before exponent") << "1.5 e3" << false << 0.0;
    QTest::newRow("arabic-indic exponent digit") << QString::fromUtf8("1e٣") << false << 0.0;
    QTest::newRow("lone plus") << "+" << false << 0.0;
    QTest::newRow("sign after exponent digits") << "1e3-" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("inner blank") << "1 2" << false << 0.0;
    QTest::newRow("blank after sign") << "- 5" << false << 0.0;
    QTest::newRow("two signs") << "--1" << false << 0.0;
    QTest::newRow("trailing sign") << "5-" << false << 0.0;
    QTest::newRow("currency sign") << "$5" << false << 0.0;
    QTest::newRow("trailing letter") << "12a" << false << 0.0;
    // Only ASCII digits count here. NarrowForm is what turns full-width digits into ones that
    // parse; Arabic-Indic digits are refused as well.
    QTest::newRow("full-width digits") << QString::fromUtf8("１２") << false << 0.0;
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("٣") << false << 0.0;
    // Common conversions such as strtod accept "inf" and "nan". Neither could be limited to a
    // range in a meaningful way, and both must be refused here.
    QTest::newRow("infinity word") << "inf" << false << 0.0;
    QTest::newRow("nan word") << "nan" << false << 0.0;
    QTest::newRow("beyond double range") << "1e400" << false << 0.0;
}

void TestUctUDText::parseNumber() {
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, number);

    const std::optional<double> parsed = vn2::ParseNumber(text);
    // QCOMPARE leaves the function when it fails, so the optional is dereferenced below only when
    // it holds a number.
    QCOMPARE(parsed.has_value(), isNumber);
    // For doubles QCOMPARE allows a relative difference of about 1e-12. An expected 0 has no such
    // tolerance and must be met exactly.
    if (isNumber)
        QCOMPARE(*parsed, number);
}

void TestUctUDText::formatNumber_data() {
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole number") << 100.0 << "100";
    QTest::newRow("one half") << 0.5 << "0.5";
    // In C++ -0.0 is a negative zero, which printf-style output would show as "-0". The text must
    // not carry that sign.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("negative fraction") << -2.5 << "-2.5";
    // The sum is 0.30000000000000004 as a double. Rounding to 15 significant digits removes the
    // tail, which is what keeps repeated steps of 0.1 readable in the field.
    QTest::newRow("sum with binary noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("one third to 15 digits") << 1.0 / 3.0 << "0.333333333333333";
    QTest::newRow("15 digit whole number") << 123456789012345.0 << "123456789012345";
    QTest::newRow("32-bit maximum") << 4294967295.0 << "4294967295";
    QTest::newRow("16-bit minimum") << -32768.0 << "-32768";
    QTest::newRow("fraction of a large number") << 1234567.5 << "1234567.5";
    // 1e20 has 21 digits, more than the 15 that are kept, so the text changes to exponent form.
    // ParseNumber must therefore accept an exponent with a plus sign.
    QTest::newRow("large magnitude") << 1e20 << "1e+20";
}

void TestUctUDText::formatNumber() {
    QFETCH(double, number);
    QFETCH(QString, text);

    const QString formatted = vn2::FormatNumber(number);
    QCOMPARE(formatted, text);
    // The field puts formatted numbers into its own text, which must accept them again.
    const std::optional<double> back = vn2::ParseNumber(formatted);
    QVERIFY(back.has_value());
    // Fifteen significant digits can be off by up to 5e-15 of the number, so an exact round trip
    // cannot be asked for; 1/3 comes back about 3e-16 lower. For zero the bound itself is 0, which
    // is why the comparison is <= and not <.
    QVERIFY(std::abs(*back - number) <= 1e-14 * std::abs(number));
}

void TestUctUDText::narrowForm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("narrow");

    QTest::newRow("full-width digits") << QString::fromUtf8("１２") << "12";
    QTest::newRow("full-width signs and point") << QString::fromUtf8("－＋．") << "-+.";
    // Letters are narrowed too, with their case kept. This lets a full-width exponent letter work
    // in a number, and lets other letters be refused in their narrow form.
    QTest::newRow("full-width letters") << QString::fromUtf8("ｅＡ") << "eA";
    QTest::newRow("ideographic space") << QString::fromUtf8("1　2") << "1 2";
    QTest::newRow("katakana") << QString::fromUtf8("アイ") << QString::fromUtf8("ｱｲ");
    // The half-width forms write the voicing mark as a character of its own, so the result can be
    // longer than the input: two characters become four here. Positions in the text do not carry
    // over from one form to the other.
    QTest::newRow("voiced katakana becomes two")
        << QString::fromUtf8("ガパ") << QString::fromUtf8("ｶﾞﾊﾟ");
    QTest::newRow("ascii unchanged") << "-1.5e3"
                                     << "-1.5e3";
    QTest::newRow("kanji unchanged") << QString::fromUtf8("攻撃力") << QString::fromUtf8("攻撃力");
    QTest::newRow("empty") << ""
                           << "";
}

void TestUctUDText::narrowForm() {
    QFETCH(QString, text);
    QFETCH(QString, narrow);

    QCOMPARE(vn2::NarrowForm(text), narrow);
}

// ---- Properties ------------------------------------------------------------------------------

void TestUctUDText::initialState() {
    const uctUDText field;
    QCOMPARE(field.Max(), 100.0);
    QCOMPARE(field.Min(), 0.0);
    QCOMPARE(field.Increment(), 1.0);
    QCOMPARE(field.value(), 0.0);
    QCOMPARE(field.text(), QStringLiteral("0"));
    QCOMPARE(field.Interval1(), 200);
    QCOMPARE(field.Interval2(), 20);
    QVERIFY(field.ForceNumeric());
    QVERIFY(!field.Locked());
    QVERIFY(field.arrowsEnabled());
    // Both repeat timers and the speed-up timer stay idle until an arrow is pressed.
    QVERIFY(!anyTimerActive(field));
    // This is how long an arrow is held before the repeat period changes from Interval1 to
    // Interval2, as autoRepeatSpeedsUp shows.
    QCOMPARE(timer(field, "Timer3")->interval(), 2000);
    QCOMPARE(field.textBox()->objectName(), QStringLiteral("Text1"));
    QCOMPARE(field.arrowButton()->objectName(), QStringLiteral("UpDown1"));
    // Tests one flag instead of comparing the whole alignment, which may hold a vertical flag as
    // well.
    QVERIFY(field.textBox()->alignment() & Qt::AlignRight);
    // The arrows are a sixth of a logical inch wide, in integer division: 16 pixels at 96 dpi. The
    // layout test computes the same width.
    QCOMPARE(field.arrowButton()->width(), field.arrowButton()->logicalDpiX() / 6);
}

void TestUctUDText::setValueClamps_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("set");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("above Max") << 0.0 << 100.0 << 150.0 << 100.0 << "100";
    QTest::newRow("below Min") << 0.0 << 100.0 << -3.0 << 0.0 << "0";
    QTest::newRow("inside with fraction") << 0.0 << 100.0 << 42.5 << 42.5 << "42.5";
    QTest::newRow("at Max") << 0.0 << 100.0 << 100.0 << 100.0 << "100";
    QTest::newRow("negative range") << -50.0 << -10.0 << 0.0 << -10.0 << "-10";
    // The order of limiting shows only when Min exceeds Max. With Max first and Min last, 7 goes
    // to 5 and then to 10; the other way round it would end at 5.
    QTest::newRow("Min above Max ends at Min, from above") << 10.0 << 5.0 << 7.0 << 10.0 << "10";
    QTest::newRow("Min above Max ends at Min, from below") << 10.0 << 5.0 << 3.0 << 10.0 << "10";
}

void TestUctUDText::setValueClamps() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, set);
    QFETCH(double, value);
    QFETCH(QString, text);

    uctUDText field;
    // The limits may be set in either order, and may cross for a moment, because their setters do
    // not touch the value. Only setValue below applies them.
    field.setMin(min);
    field.setMax(max);
    field.setValue(set);
    QCOMPARE(field.value(), value);
    QCOMPARE(field.text(), text);
}

void TestUctUDText::settersLeaveValueAlone_data() {
    // The cells are wrapped in Action explicitly below, because the type streamed into a row must
    // be the declared column type and a bare lambda has a type of its own.
    QTest::addColumn<Action>("setter");

    // The value stays 50 with Max at 10. A field can thus hold a value outside its limits until
    // the next setValue, edit or step, and the stepping test starts from that state.
    QTest::newRow("Max below the value") << Action([](uctUDText& f) { f.setMax(10); });
    QTest::newRow("Min above the value") << Action([](uctUDText& f) { f.setMin(80); });
    QTest::newRow("Increment") << Action([](uctUDText& f) { f.setIncrement(7); });
    QTest::newRow("ForceNumeric off") << Action([](uctUDText& f) { f.setForceNumeric(false); });
    QTest::newRow("Locked") << Action([](uctUDText& f) { f.setLocked(true); });
}

void TestUctUDText::settersLeaveValueAlone() {
    QFETCH(Action, setter);

    uctUDText field;
    field.setValue(50);
    // The spy is created after setValue(50), whose new text raises a Change that must not be
    // counted.
    QSignalSpy changes(&field, &uctUDText::Change);
    setter(field);
    QCOMPARE(field.value(), 50.0);
    QCOMPARE(field.text(), QStringLiteral("50"));
    QCOMPARE(changes.count(), 0);
}

void TestUctUDText::intervals_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("period");
    QTest::addColumn<bool>("taken");

    // The accepted periods run from 1 to 4999 ms. The rows sit on both sides of each border, for
    // both intervals.
    for (const int which : {1, 2}) {
        const QByteArray name = "Interval" + QByteArray::number(which);
        QTest::addRow("%s 0 ignored", name.constData()) << which << 0 << false;
        QTest::addRow("%s negative ignored", name.constData()) << which << -1 << false;
        QTest::addRow("%s 5000 ignored", name.constData()) << which << 5000 << false;
        QTest::addRow("%s 1 taken", name.constData()) << which << 1 << true;
        QTest::addRow("%s 4999 taken", name.constData()) << which << 4999 << true;
    }
}

void TestUctUDText::intervals() {
    QFETCH(int, which);
    QFETCH(int, period);
    QFETCH(bool, taken);

    uctUDText field;
    // Read from the field because the two intervals have different defaults, 200 and 20.
    const int before = which == 1 ? field.Interval1() : field.Interval2();
    QSignalSpy reports(&field, &uctUDText::propertyChanged);
    if (which == 1)
        field.setInterval1(period);
    else
        field.setInterval2(period);
    const int after = which == 1 ? field.Interval1() : field.Interval2();
    // A refused period leaves the old one in place and is not moved to the nearest limit: 5000
    // keeps Interval1 at 200, not 4999.
    QCOMPARE(after, taken ? period : before);
    // Only a period that was taken is reported to the container.
    QCOMPARE(reports.count(), taken ? 1 : 0);
}

void TestUctUDText::propertyChangedKeys_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("keys");

    QTest::newRow("value") << Action([](uctUDText& f) { f.setValue(5); }) << QStringList{"Value"};
    // The value is reported even though the text stays "0". Change behaves differently: it is not
    // raised when setValue leaves the text as it was, as changeCount checks.
    QTest::newRow("value with the same text")
        << Action([](uctUDText& f) { f.setValue(0); }) << QStringList{"Value"};
    QTest::newRow("Max") << Action([](uctUDText& f) { f.setMax(9); }) << QStringList{"Max"};
    QTest::newRow("Min") << Action([](uctUDText& f) { f.setMin(1); }) << QStringList{"Min"};
    QTest::newRow("Increment") << Action([](uctUDText& f) { f.setIncrement(2); })
                               << QStringList{"Increment"};
    QTest::newRow("Interval1") << Action([](uctUDText& f) { f.setInterval1(300); })
                               << QStringList{"Interval1"};
    QTest::newRow("Interval2") << Action([](uctUDText& f) { f.setInterval2(30); })
                               << QStringList{"Interval2"};
    QTest::newRow("ForceNumeric") << Action([](uctUDText& f) { f.setForceNumeric(false); })
                                  << QStringList{"ForceNumeric"};
    QTest::newRow("Locked") << Action([](uctUDText& f) { f.setLocked(true); })
                            << QStringList{"Locked"};
    // The reported key is "Enabled", although the setter concerns the arrows alone and typing goes
    // on working.
    QTest::newRow("arrows enabled")
        << Action([](uctUDText& f) { f.setArrowsEnabled(false); }) << QStringList{"Enabled"};
    QTest::newRow("BackColor") << Action([](uctUDText& f) { f.setBackColor(Qt::yellow); })
                               << QStringList{"BackColor"};
    QTest::newRow("ForeColor") << Action([](uctUDText& f) { f.setForeColor(Qt::blue); })
                               << QStringList{"ForeColor"};
    QTest::newRow("Font") << Action([](uctUDText& f) {
        QFont font = f.font();
        // Changing just the pixel size of the field's own font gives a font that really differs
        // from the current one.
        font.setPixelSize(31);
        f.setFont(font);
    }) << QStringList{"Font"};
    // Steps and typing change the value without a property report. Someone following the value has
    // to listen to Change as well.
    QTest::newRow("StepUp reports nothing")
        << Action([](uctUDText& f) { f.StepUp(); }) << QStringList{};
    QTest::newRow("typing reports nothing") << Action([](uctUDText& f) {
        perform(f, {"{SelectAll}", "42"});
    }) << QStringList{};
}

void TestUctUDText::propertyChangedKeys() {
    QFETCH(Action, action);
    QFETCH(QStringList, keys);

    uctUDText field;
    QSignalSpy reports(&field, &uctUDText::propertyChanged);
    action(field);
    QStringList reported;
    for (const QList<QVariant>& args : reports)
        reported << args.at(0).toString();
    // Comparing whole lists also catches a second report, an additional key or a different order.
    QCOMPARE(reported, keys);
}

void TestUctUDText::propertyDescription_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("description");

    QTest::newRow("Max") << "Max" << QString::fromUtf8("入力できる最大値を指定します。");
    QTest::newRow("Min") << "Min" << QString::fromUtf8("入力できる最小値を指定します。");
    QTest::newRow("Increment") << "Increment"
                               << QString::fromUtf8("アップダウンボタンを押した時の増減幅を設定"
                                                    "します。少数の設定も可能です。");
    QTest::newRow("Interval1") << "Interval1"
                               << QString::fromUtf8("アップダウンボタンのオートリピート速度１を"
                                                    "ミリ秒で指定します。");
    QTest::newRow("Interval2") << "Interval2"
                               << QString::fromUtf8("アップダウンボタンのオートリピート速度２を"
                                                    "ミリ秒で指定します。");
    QTest::newRow("ForceNumeric")
        << "ForceNumeric"
        << QString::fromUtf8("数値型の入力を強制するかBool型で指定します。Trueに設定されている"
                             "場合、数値判定できない文字は入力できません。");
    // A key may name a real property and still have no description. The lookup then gives an empty
    // text, and so does a key in the wrong case.
    QTest::newRow("Value has none") << "Value"
                                    << "";
    QTest::newRow("BackColor has none") << "BackColor"
                                        << "";
    QTest::newRow("keys are case-sensitive") << "max"
                                             << "";
}

void TestUctUDText::propertyDescription() {
    QFETCH(QString, key);
    QFETCH(QString, description);

    // The lookup is a static function, so descriptions can be read without creating a field.
    QCOMPARE(uctUDText::propertyDescription(key), description);
}

void TestUctUDText::colours_data() {
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("fore");

    // Read from the running application, since these colours differ between systems and styles.
    const QPalette system = QApplication::palette();
    QTest::newRow("rgb values") << QColor(0x12, 0x34, 0x56) << QColor(0xfe, 0xdc, 0xba);
    QTest::newRow("window background")
        << system.color(QPalette::Base) << system.color(QPalette::Text);
    QTest::newRow("button face") << system.color(QPalette::Button) << QColor(Qt::red);
}

void TestUctUDText::colours() {
    QFETCH(QColor, back);
    QFETCH(QColor, fore);

    uctUDText field;
    field.setBackColor(back);
    field.setForeColor(fore);
    QCOMPARE(field.BackColor(), back);
    QCOMPARE(field.ForeColor(), fore);
    // The colours belong to the text box, whatever its state.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        // A line edit paints its background with Base and its characters with Text. Checking both
        // groups makes sure the colours do not change when the window loses focus.
        QCOMPARE(field.textBox()->palette().color(group, QPalette::Base), back);
        QCOMPARE(field.textBox()->palette().color(group, QPalette::Text), fore);
    }
}

// ---- Editing ---------------------------------------------------------------------------------

void TestUctUDText::typing_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("forceNumeric");
    QTest::addColumn<double>("start");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    // Turns the UTF-8 literals into QString, so that one full-width character is one QChar and is
    // typed as one key event.
    const auto fw = [](const char* s) { return QString::fromUtf8(s); };
    QTest::newRow("digits replace the selection")
        << 0.0 << 100.0 << true << 0.0 << QStringList{"{SelectAll}", "42"} << "42" << 42.0;
    // "42x" is no number, so the last accepted text is put back and the value does not move.
    QTest::newRow("letter after a number is refused")
        << 0.0 << 100.0 << true << 42.0 << QStringList{"{End}", "x"} << "42" << 42.0;
    // Only the "a" meets the selection. It is refused and "42" returns, so "b" and "c" are typed
    // into the restored text and refused in turn.
    QTest::newRow("letters over the whole text are refused")
        << 0.0 << 100.0 << true << 42.0 << QStringList{"{SelectAll}", "abc"} << "42" << 42.0;
    // An empty text is no number either, so the field cannot be emptied while ForceNumeric is on.
    QTest::newRow("clearing brings the last text back")
        << 0.0 << 100.0 << true << 42.0 << QStringList{"{SelectAll}", "{Backspace}"} << "42"
        << 42.0;
    QTest::newRow("lone minus is refused")
        << -100.0 << 100.0 << true << 42.0 << QStringList{"{SelectAll}", "-"} << "42" << 42.0;
    QTest::newRow("full-width digits")
        << 0.0 << 100.0 << true << 0.0 << QStringList{"{SelectAll}", fw("１２")} << "12" << 12.0;
    // The commit is added after the existing "0". The text "012" keeps its leading zero, while the
    // value is 12.
    QTest::newRow("full-width digits from the input method")
        << 0.0 << 100.0 << true << 0.0 << QStringList{"{End}", fw("{ime:１２}")} << "012" << 12.0;
    QTest::newRow("full-width minus is narrowed")
        << -100.0 << 100.0 << true << 5.0 << QStringList{"{Home}", fw("－")} << "-5" << -5.0;
    QTest::newRow("full-width plus is narrowed")
        << 0.0 << 100.0 << true << 5.0 << QStringList{"{Home}", fw("＋")} << "+5" << 5.0;
    QTest::newRow("full-width point is narrowed")
        << 0.0 << 100.0 << true << 1.0 << QStringList{"{End}", fw("．５")} << "1.5" << 1.5;
    // {End} and {Left} put the cursor between 1 and 3. The letter makes "1ｅ3", which narrows to
    // "1e3", or 1000, and stays below the Max of 9999.
    QTest::newRow("full-width exponent is narrowed")
        << 0.0 << 9999.0 << true << 13.0 << QStringList{"{End}", "{Left}", fw("ｅ")} << "1e3"
        << 1000.0;
    // The trailing blank survives because "1 " still parses as 1. Text that is a number within the
    // limits is left as typed.
    QTest::newRow("ideographic space is narrowed to a blank")
        << 0.0 << 100.0 << true << 1.0 << QStringList{"{End}", fw("　")} << "1 " << 1.0;
    QTest::newRow("full-width letter is narrowed, then refused")
        << 0.0 << 100.0 << true << 5.0 << QStringList{"{End}", fw("ａ")} << "5" << 5.0;
    QTest::newRow("katakana is refused")
        << 0.0 << 100.0 << true << 5.0 << QStringList{"{End}", fw("ア")} << "5" << 5.0;
    // The texts 1, 12, 123 and 1234 pass one by one; the fifth digit makes 12345, which exceeds
    // 9999 and is replaced by the limit.
    QTest::newRow("five digits above Max become Max")
        << 0.0 << 9999.0 << true << 0.0 << QStringList{"{SelectAll}", "12345"} << "9999" << 9999.0;
    // The minus makes "-5", which is a number and so is not refused. It lies below Min, however,
    // and the text becomes "0" instead of going back to "5".
    QTest::newRow("minus five below Min becomes Min")
        << 0.0 << 100.0 << true << 5.0 << QStringList{"{Home}", "-"} << "0" << 0.0;
    // A number typed within the limits is not reformatted, otherwise "1e3" would turn into "1000".
    QTest::newRow("exponent keeps its text")
        << 0.0 << 9999.0 << true << 13.0 << QStringList{"{End}", "{Left}", "e"} << "1e3" << 1000.0;
    QTest::newRow("leading zeros keep their text")
        << 0.0 << 100.0 << true << 0.0 << QStringList{"{End}", "07"} << "007" << 7.0;
    // 7 lies above Max 5 and below Min 10 at once. Min wins, as it does in setValue.
    QTest::newRow("Min above Max settles on Min")
        << 10.0 << 5.0 << true << 10.0 << QStringList{"{SelectAll}", "7"} << "10" << 10.0;
    QTest::newRow("Min above Max, typed above both")
        << 10.0 << 5.0 << true << 10.0 << QStringList{"{SelectAll}", "50"} << "10" << 10.0;
    // Text and value may part here: the box shows "42x" while the value remains the last number,
    // 42.
    QTest::newRow("without ForceNumeric letters stay, value kept")
        << 0.0 << 100.0 << false << 42.0 << QStringList{"{End}", "x"} << "42x" << 42.0;
    // Narrowing belongs to ForceNumeric. Without it the full-width digit stays as typed, is no
    // number and leaves the value at 0.
    QTest::newRow("without ForceNumeric full-width digits stay")
        << 0.0 << 100.0 << false << 0.0 << QStringList{"{SelectAll}", fw("１")} << fw("１") << 0.0;
    QTest::newRow("without ForceNumeric an empty text stays")
        << 0.0 << 100.0 << false << 42.0 << QStringList{"{SelectAll}", "{Backspace}"} << "" << 42.0;
    // The letter is kept while ForceNumeric is off. After switching on, the refused "b" must bring
    // back "42", the last text that was a number, and not the letter that stood there just before.
    QTest::newRow("a text kept without ForceNumeric is not put back once it is on")
        << 0.0 << 100.0 << false << 42.0
        << QStringList{"{SelectAll}", fw("ａ"), "{force:on}", "{End}", "b"} << "42" << 42.0;
    // ForceNumeric decides only what happens to texts that are no number. Min and Max apply in
    // both modes.
    QTest::newRow("without ForceNumeric numbers are still limited")
        << 0.0 << 9999.0 << false << 0.0 << QStringList{"{SelectAll}", "12345"} << "9999" << 9999.0;
}

void TestUctUDText::typing() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(bool, forceNumeric);
    QFETCH(double, start);
    QFETCH(QStringList, script);
    QFETCH(QString, text);
    QFETCH(double, value);

    Shown shown;
    uctUDText& field = *shown.field;
    field.setMin(min);
    field.setMax(max);
    field.setValue(start);
    field.setForceNumeric(forceNumeric);
    perform(field, script);
    QCOMPARE(field.text(), text);
    QCOMPARE(field.value(), value);
}

// One edit may raise Change several times: once for each rewrite of the text inside the
// handling (narrowed, put back, limited), then once more for the edit itself.
void TestUctUDText::changeCount_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("forceNumeric");
    QTest::addColumn<double>("start");
    QTest::addColumn<QStringList>("edit");
    QTest::addColumn<int>("changes");

    const auto fw = [](const char* s) { return QString::fromUtf8(s); };
    // {End}, {Home} and {SelectAll} move the cursor or the selection but leave the text alone, so
    // they add nothing to the counts.
    QTest::newRow("accepted digit")
        << 0.0 << 100.0 << true << 4.0 << QStringList{"{End}", "2"} << 1;
    // A refused edit raises no Change of its own. The single one comes from writing "42" back.
    QTest::newRow("refused letter: only the restored text")
        << 0.0 << 100.0 << true << 42.0 << QStringList{"{End}", "x"} << 1;
    // "12345" is replaced by "9999", which raises the first Change; the second belongs to the key
    // that started it.
    QTest::newRow("limited number: the limit and the edit")
        << 0.0 << 9999.0 << true << 1234.0 << QStringList{"{End}", "5"} << 2;
    QTest::newRow("narrowed sign: the narrow text and the edit")
        << -100.0 << 100.0 << true << 5.0 << QStringList{"{Home}", fw("－")} << 2;
    // The rewrites are nested. "－5" is narrowed to "-5", and that text is limited to "0" while it
    // is being handled. The innermost Change therefore comes first, and the edit's own comes last.
    QTest::newRow("narrowed then limited: limit, narrow text, edit")
        << 0.0 << 100.0 << true << 5.0 << QStringList{"{Home}", fw("－")} << 3;
    // "5ａ" narrows to "5a", which is refused. The narrowed text raises nothing itself, leaving the
    // restored "5" and the original edit.
    QTest::newRow("narrowed then refused: restored text and edit")
        << 0.0 << 100.0 << true << 5.0 << QStringList{"{End}", fw("ａ")} << 2;
    // The digit is already ASCII when it enters the text, so no rewrite follows. A full-width sign
    // is narrowed afterwards and raises two.
    QTest::newRow("full-width digit folded at the key")
        << 0.0 << 100.0 << true << 4.0 << QStringList{"{End}", fw("２")} << 1;
    QTest::newRow("without ForceNumeric a letter still raises")
        << 0.0 << 100.0 << false << 42.0 << QStringList{"{End}", "x"} << 1;
    QTest::newRow("Min above Max: the limit and the edit")
        << 10.0 << 5.0 << true << 10.0 << QStringList{"{SelectAll}", "7"} << 2;
    // 150 is limited to 100 before the text is written, so there is one Change, where typing
    // beyond the limit raises two.
    QTest::newRow("setValue with a new text")
        << 0.0 << 100.0 << true << 0.0 << QStringList{"{value:150}"} << 1;
    QTest::newRow("setValue with the same text")
        << 0.0 << 100.0 << true << 5.0 << QStringList{"{value:5}"} << 0;
    QTest::newRow("StepUp") << 0.0 << 100.0 << true << 5.0 << QStringList{"{up}"} << 1;
    // The value stays at 100 and the text does not change, so a step at the limit is silent.
    QTest::newRow("StepUp at Max") << 0.0 << 100.0 << true << 100.0 << QStringList{"{up}"} << 0;
}

void TestUctUDText::changeCount() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(bool, forceNumeric);
    QFETCH(double, start);
    QFETCH(QStringList, edit);
    QFETCH(int, changes);

    Shown shown;
    uctUDText& field = *shown.field;
    field.setMin(min);
    field.setMax(max);
    // The limits must be set before the start value: under the default Max of 100, the row
    // starting at 1234 would begin at 100.
    field.setValue(start);
    field.setForceNumeric(forceNumeric);

    // At every Change the value must already be the number of the text shown.
    int raised = 0;
    // Mismatches are collected and checked after the edit, because a failing QCOMPARE inside the
    // lambda would leave only the lambda and not the test.
    QStringList stale;
    // Connected after the set-up, so that the Changes raised by setValue above are not counted.
    connect(&field, &uctUDText::Change, this, [&] {
        ++raised;
        const std::optional<double> n = vn2::ParseNumber(field.text());
        // Two kinds of text are left out: those that are no number, where the value keeps the last
        // one, and numbers outside the limits. When Min exceeds Max, the upper bound becomes Min,
        // so with 10 and 5 only the number 10 is compared.
        if (n && *n >= field.Min() && *n <= std::max(field.Max(), field.Min()) &&
            field.value() != *n)
            stale << QStringLiteral("%1 with value %2").arg(field.text()).arg(field.value());
    });
    perform(field, edit);
    QCOMPARE(raised, changes);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(u", ")));
}

void TestUctUDText::stepping_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("increment");
    QTest::addColumn<QString>("steps"); // 'u' StepUp, 'd' StepDown
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<double>("value");

    // The start is set under the default limits; the row's limits come afterwards.
    QTest::newRow("Increment 0.5 from 0")
        << 0.0 << 0.0 << 100.0 << 0.5 << "uuu" << QStringList{"0.5", "1", "1.5"} << 1.5;
    // The value is 0 with Min at 1. The step gives 0 + 1 = 1, which is just inside the limits.
    QTest::newRow("untouched field below Min steps to Min")
        << 0.0 << 1.0 << 12.0 << 1.0 << "u" << QStringList{"1"} << 1.0;
    QTest::newRow("StepUp at Max stays")
        << 100.0 << 0.0 << 100.0 << 1.0 << "u" << QStringList{"100"} << 100.0;
    QTest::newRow("StepDown at Min stays")
        << 0.0 << 0.0 << 100.0 << 1.0 << "d" << QStringList{"0"} << 0.0;
    // 98 + 3 is 101, which is limited to 100, so the last step is shorter than Increment. The
    // second step has nowhere to go.
    QTest::newRow("StepUp stops at Max")
        << 98.0 << 0.0 << 100.0 << 3.0 << "uu" << QStringList{"100", "100"} << 100.0;
    QTest::newRow("StepDown stops at Min")
        << 2.0 << 0.0 << 100.0 << 3.0 << "dd" << QStringList{"0", "0"} << 0.0;
    // Adding 0.1 three times gives 0.30000000000000004. The texts must show the rounded tenths
    // both on the way up and on the way back.
    QTest::newRow("up and down with tenths")
        << 0.0 << 0.0 << 100.0 << 0.1 << "uuud" << QStringList{"0.1", "0.2", "0.3", "0.2"} << 0.2;
    // 50 - 1 = 49 is still above the new Max of 10, so a single step down lands on 10.
    QTest::newRow("StepDown above Max is limited by the text")
        << 50.0 << 0.0 << 10.0 << 1.0 << "d" << QStringList{"10"} << 10.0;
    // The mirrored case: 5 + 1 = 6 is still below Min, so the step lands on 10.
    QTest::newRow("StepUp below Min is limited by the text")
        << 5.0 << 10.0 << 100.0 << 1.0 << "u" << QStringList{"10"} << 10.0;
}

void TestUctUDText::stepping() {
    QFETCH(double, start);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, increment);
    QFETCH(QString, steps);
    QFETCH(QStringList, texts);
    QFETCH(double, value);

    uctUDText field;
    // The value has to come before the limits. Set afterwards, 50 would be limited to 10 at once,
    // and the step down would show 9 instead of 10.
    field.setValue(start);
    field.setMin(min);
    field.setMax(max);
    field.setIncrement(increment);
    QStringList shown;
    for (const QChar step : steps) {
        // Any letter other than 'u' counts as a step down.
        if (step == u'u')
            field.StepUp();
        else
            field.StepDown();
        shown << field.text();
    }
    QCOMPARE(shown, texts);
    QCOMPARE(field.value(), value);
}

void TestUctUDText::lockedAndArrowsEnabled_data() {
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("arrows");
    QTest::addColumn<double>("afterArrow");
    QTest::addColumn<QString>("afterTyping");

    // The two parts of the test build on each other: the arrow moves 4 to 5, and typing 7 at the
    // end then gives "57". With the arrows disabled the 4 remains and becomes "47".
    QTest::newRow("free") << false << true << 5.0 << "57";
    QTest::newRow("arrows disabled: typing still works") << false << false << 4.0 << "47";
    // Locked stops typing but not the arrows, so the value still reaches 5 and the typed 7 is
    // dropped.
    QTest::newRow("locked: arrows still step") << true << true << 5.0 << "5";
    QTest::newRow("locked with arrows disabled") << true << false << 4.0 << "4";
}

void TestUctUDText::lockedAndArrowsEnabled() {
    QFETCH(bool, locked);
    QFETCH(bool, arrows);
    QFETCH(double, afterArrow);
    QFETCH(QString, afterTyping);

    Shown shown;
    uctUDText& field = *shown.field;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    field.setValue(4);
    field.setLocked(locked);
    field.setArrowsEnabled(arrows);
    QCOMPARE(field.Locked(), locked);
    QCOMPARE(field.arrowsEnabled(), arrows);

    // Press and release are sent separately so that the timers can be looked at during the hold.
    // Disabled arrows must start none.
    QTest::mousePress(field.arrowButton(), Qt::LeftButton, {}, upperArrow(field));
    QCOMPARE(anyTimerActive(field), arrows);
    // The release follows well within the first repeat period of 200 ms under normal conditions,
    // so just the one step of the press is expected.
    QTest::mouseRelease(field.arrowButton(), Qt::LeftButton, {}, upperArrow(field));
    QCOMPARE(field.value(), afterArrow);

    perform(field, {"{End}", "7"});
    QCOMPARE(field.text(), afterTyping);
}

void TestUctUDText::click_data() {
    QTest::addColumn<bool>("onText");
    QTest::addColumn<int>("clicks");

    QTest::newRow("in the text box") << true << 1;
    QTest::newRow("on the arrows") << false << 0;
}

void TestUctUDText::click() {
    QFETCH(bool, onText);
    QFETCH(int, clicks);

    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    QSignalSpy spy(shown.field, &uctUDText::Click);
    // The cast gives both branches of the conditional a common pointer type.
    QWidget* target =
        onText ? static_cast<QWidget*>(shown.field->textBox()) : shown.field->arrowButton();
    // Without a position the click lands in the centre of the widget.
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(spy.count(), clicks);
}

// ---- Arrow button and auto-repeat ------------------------------------------------------------

void TestUctUDText::arrowPress_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("y"); // the arrow button is 24 pixels high
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("repeat");

    // The column type is int, so the button travels as a number and is cast back in arrowPress.
    const int left = Qt::LeftButton;
    QTest::newRow("left on the top row steps up") << left << 0 << 51.0 << "Timer1";
    // The border lies at 24 / 2 = 12: rows 0 to 11 step up, and rows 12 to 23 step down.
    QTest::newRow("left just above the middle steps up") << left << 11 << 51.0 << "Timer1";
    QTest::newRow("left on the middle row steps down") << left << 12 << 49.0 << "Timer2";
    QTest::newRow("left on the bottom row steps down") << left << 23 << 49.0 << "Timer2";
    // An empty timer name means that no timer may run.
    QTest::newRow("right button does nothing") << int(Qt::RightButton) << 0 << 50.0 << "";
    QTest::newRow("middle button does nothing") << int(Qt::MiddleButton) << 20 << 50.0 << "";
}

void TestUctUDText::arrowPress() {
    QFETCH(int, button);
    QFETCH(int, y);
    QFETCH(double, value);
    QFETCH(QString, repeat);

    Shown shown;
    uctUDText& field = *shown.field;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    // The y values in the table make sense only at this height, so it is checked before anything
    // is pressed.
    QCOMPARE(field.arrowButton()->height(), 24);
    field.setValue(50);
    // A period other than the default 200 shows that the hold uses the current Interval1.
    field.setInterval1(300);
    const auto mouse = static_cast<Qt::MouseButton>(button);
    const QPoint at(field.arrowButton()->width() / 2, y);

    QTest::mousePress(field.arrowButton(), mouse, {}, at);
    QCOMPARE(field.value(), value); // the step comes with the press
    // Both timers are checked in each row, so that the opposite direction is known to be idle too.
    for (const char* name : {"Timer1", "Timer2"}) {
        const bool expected = repeat == QLatin1String(name);
        QCOMPARE(timer(field, name)->isActive(), expected);
        if (expected)
            QCOMPARE(timer(field, name)->interval(), 300);
    }
    // The speed-up timer has to start with the repeat, whichever arrow is held.
    QCOMPARE(timer(field, "Timer3")->isActive(), !repeat.isEmpty());

    QTest::mouseRelease(field.arrowButton(), mouse, {}, at);
    QCOMPARE(field.value(), value); // and the release does not step again
    QVERIFY(!anyTimerActive(field));
}

void TestUctUDText::holdEnds_data() {
    QTest::addColumn<Action>("end");

    QTest::newRow("left button released") << Action([](uctUDText& f) {
        QTest::mouseRelease(f.arrowButton(), Qt::LeftButton, {}, upperArrow(f));
    });
    // The left button is still down here. Releasing a different button ends the hold as well, and
    // the right press itself starts nothing new.
    QTest::newRow("another button released") << Action([](uctUDText& f) {
        QTest::mousePress(f.arrowButton(), Qt::RightButton, {}, upperArrow(f));
        QTest::mouseRelease(f.arrowButton(), Qt::RightButton, {}, upperArrow(f));
    });
    // Disabling the arrows or hiding the field must end the hold by itself, since no release has
    // arrived yet at that moment.
    QTest::newRow("arrows disabled") << Action([](uctUDText& f) { f.setArrowsEnabled(false); });
    QTest::newRow("field hidden") << Action([](uctUDText& f) { f.hide(); });
}

void TestUctUDText::holdEnds() {
    QFETCH(Action, end);

    Shown shown;
    uctUDText& field = *shown.field;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    // Keeps the value far from Max, so that a value standing still means the hold has ended and
    // not that the limit was reached.
    field.setMax(1000);
    // At 40 ms about three repeats fit into the 150 ms wait below, so a hold that went on would
    // show in the value.
    field.setInterval1(40);
    QTest::mousePress(field.arrowButton(), Qt::LeftButton, {}, upperArrow(field));
    QVERIFY(anyTimerActive(field));
    end(field);
    QVERIFY(!anyTimerActive(field));
    const double stopped = field.value();
    QTest::qWait(150);
    QCOMPARE(field.value(), stopped);
    // Gives the left press its release, so that no button counts as held when the next row starts.
    // In the first row this is a second release.
    QTest::mouseRelease(field.arrowButton(), Qt::LeftButton, {}, upperArrow(field));
}

// Holds the upper arrow with the usual periods, 200 ms and then 20 ms from 2 s on. The counts
// are bounded by the time that really passed, since timers may fire late on a busy machine.
void TestUctUDText::autoRepeatSpeedsUp() {
    Shown shown;
    uctUDText& field = *shown.field;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    // Moves the limit out of the way; at 20 ms per step the default of 100 could cut the counts
    // short.
    field.setMax(100000);
    QTimer* repeat = timer(field, "Timer1");

    QElapsedTimer clock;
    clock.start();
    QTest::mousePress(field.arrowButton(), Qt::LeftButton, {}, upperArrow(field));
    QCOMPARE(field.value(), 1.0);

    QTest::qWait(1000);
    // The press itself made the first step, so it is taken off to leave the repeats alone.
    const double slowSteps = field.value() - 1;
    const qint64 slowTime = clock.elapsed();
    // After exactly 1000 ms the upper bound is 1000 / 200 + 1 = 6 steps. The lower bound of 2
    // leaves room for timers that fire late.
    QVERIFY2(slowSteps >= 2 && slowSteps <= double(slowTime / 200 + 1),
             qPrintable(QStringLiteral("%1 steps in %2 ms").arg(slowSteps).arg(slowTime)));
    // If the wait took much longer than asked, the period may already have changed, and the check
    // of the slow period would prove nothing.
    if (slowTime < 1900)
        QCOMPARE(repeat->interval(), 200);

    // Runs the event loop and looks again until the period is 20, for at most 3 s.
    QTRY_COMPARE_WITH_TIMEOUT(repeat->interval(), 20, 3000);
    // The bound is 1900 and not 2000 because a coarse QTimer, the default kind, may fire up to 5
    // percent early: 2000 * 0.95 = 1900.
    QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(repeat->isActive());

    const double before = field.value();
    QElapsedTimer fast;
    fast.start();
    QTest::qWait(500);
    // With exactly 500 ms passed, the check below allows 8 to 500 / 20 + 2 = 27 steps.
    const double fastSteps = field.value() - before;
    const qint64 fastTime = fast.elapsed();
    // The slow period would give at most 3 steps here.
    QVERIFY2(fastSteps >= 8 && fastSteps <= double(fastTime / 20 + 2),
             qPrintable(QStringLiteral("%1 steps in %2 ms").arg(fastSteps).arg(fastTime)));

    QTest::mouseRelease(field.arrowButton(), Qt::LeftButton, {}, upperArrow(field));
    QVERIFY(!anyTimerActive(field));
    const double released = field.value();
    // Five fast steps would fit into this wait if the repeat were still running.
    QTest::qWait(100);
    QCOMPARE(field.value(), released);
}

// ---- Layout ----------------------------------------------------------------------------------

void TestUctUDText::layout_data() {
    QTest::addColumn<int>("extraWidth"); // field width minus the arrow button's width
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("laidOut");

    QTest::newRow("wide") << 100 << 30 << true;
    QTest::newRow("tall") << 40 << 50 << true;
    // The layout needs at least one pixel for the text box. From a field width equal to the
    // arrows' width downwards, it is not carried out.
    QTest::newRow("one pixel left for the text") << 1 << 30 << true;
    QTest::newRow("no room for the text") << 0 << 30 << false;
    QTest::newRow("narrower than the arrows") << -5 << 40 << false;
}

void TestUctUDText::layout() {
    QFETCH(int, extraWidth);
    QFETCH(int, height);
    QFETCH(bool, laidOut);

    Shown shown;
    uctUDText& field = *shown.field;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    const int arrowWidth = field.arrowButton()->logicalDpiX() / 6;
    // Taken before the resize, because a field with no room for the text must keep both parts
    // exactly where they were.
    const QRect boxBefore = field.textBox()->geometry();
    const QRect arrowsBefore = field.arrowButton()->geometry();

    // The field is visible, so resize sends the resize event at once and the geometry can be read
    // on the next line. At 96 dpi the "wide" row gives a field of 116 pixels, with the text box on
    // the first 100 and the arrows on the last 16.
    field.resize(arrowWidth + extraWidth, height);
    if (laidOut) {
        QCOMPARE(field.textBox()->geometry(), QRect(0, 0, extraWidth, height));
        QCOMPARE(field.arrowButton()->geometry(), QRect(extraWidth, 0, arrowWidth, height));
    } else {
        QCOMPARE(field.textBox()->geometry(), boxBefore);
        QCOMPARE(field.arrowButton()->geometry(), arrowsBefore);
    }
}

void TestUctUDText::fontAndSizeHint_data() {
    QTest::addColumn<int>("pixelSize");

    QTest::newRow("small font") << 9;
    QTest::newRow("usual font") << 12;
    QTest::newRow("large font") << 28;
}

void TestUctUDText::fontAndSizeHint() {
    QFETCH(int, pixelSize);

    Shown shown;
    uctUDText& field = *shown.field;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    QFont font = field.font();
    font.setPixelSize(pixelSize);
    field.setFont(font);
    // The font is set on the field but drawn by the text box, so it has to be passed on.
    QCOMPARE(field.textBox()->font().pixelSize(), pixelSize);

    // At its size hint the field shows a five-digit number in full, and is not much wider.
    field.resize(field.sizeHint());
    QLineEdit* box = field.textBox();
    // QRect::right() is the last column inside the box, so the arrows must begin one further on,
    // with neither gap nor overlap.
    QCOMPARE(box->geometry().right() + 1, field.arrowButton()->x());
    QCOMPARE(box->height(), field.height());
    // Measured with the text box's own font, the one the digits are drawn in.
    const QFontMetrics fm(box->font());
    // The room for digits is the contents area without the frame, less the text margins on both
    // sides.
    const int room =
        box->contentsRect().width() - box->textMargins().left() - box->textMargins().right();
    QVERIFY2(room >= fm.horizontalAdvance(QStringLiteral("99999")),
             qPrintable(QStringLiteral("room %1").arg(room)));
    // The upper bound is the width of ten digits, so a size hint with room for twice the required
    // number would fail.
    QVERIFY(room < fm.horizontalAdvance(QStringLiteral("9999999999")));
    QVERIFY(field.sizeHint().height() >= fm.height());
}

// Creates the QApplication that widgets need and runs all test slots. The class is declared in a
// .cpp file, so its generated meta-object code has to be included after it.
QTEST_MAIN(TestUctUDText)
#include "tst_uctudtext.moc"
