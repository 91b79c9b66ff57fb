// Wording of the reading and writing errors.
#include "datafile/result.h"

#include <QCoreApplication>
#include <QDir>

namespace vn2 {

namespace {
// Leaves the text alone when there is no detail, so no empty pair of brackets appears behind a
// sentence.
QString withDetail(QString text, const QString& detail) {
    if (!detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(detail);
    return text;
}
} // namespace

// The sentence for the error's code, with the detail in brackets behind it. The switch has no
// default: a code without a case would leave the sentence empty and show the detail alone, so a
// new code needs its own case here.
QString Describe(const IoError& e) {
    QString what;
    switch (e.code) {
    case IoError::Code::NotFound:
        what = QCoreApplication::translate("vn2::IoError", "ファイルが見つかりません。");
        break;
    case IoError::Code::OpenFailed:
        what = QCoreApplication::translate("vn2::IoError", "ファイルを開けません。");
        break;
    // Returns at once instead of breaking, because withDetail would otherwise repeat the detail in
    // brackets. The comparison is exact: any detail other than "a folder" gets the second sentence
    // and is not shown.
    case IoError::Code::NotRegularFile:
        // The detail is the reader's word for what it found: said here in the sentence.
        return e.detail == QLatin1String("a folder")
                   ? QCoreApplication::translate(
                         "vn2::IoError",
                         "通常のファイルではありません（フォルダです）。開きません。")
                   : QCoreApplication::translate(
                         "vn2::IoError", "通常のファイルではありません（デバイス、FIFO、ソケットな"
                                         "ど）。開きません。");
    case IoError::Code::ReadFailed:
        what = QCoreApplication::translate("vn2::IoError", "ファイルを読み込めません。");
        break;
    // ReadDataFile sets both numbers and returns this before it decodes, so the model is still as
    // it was, as the sentence says. A translation has to keep %1 for the size found and %2 for the
    // size needed.
    case IoError::Code::ShortFile:
        what = QCoreApplication::translate(
                   "vn2::IoError", "ファイルが短すぎます（%1 バイト、この種類のファイルには %2 "
                                   "バイト必要）。読み込みませんでした。")
                   .arg(e.size)
                   .arg(e.needed);
        break;
    case IoError::Code::ChangedSinceRead:
        what = QCoreApplication::translate(
            "vn2::IoError", "ファイルは読み込んだ後に変更されています。何も書き込んでいません。");
        break;
    case IoError::Code::BackupFailed:
        what = QCoreApplication::translate(
                   "vn2::IoError", "バックアップ %1 を作成できません。何も書き込んでいません。")
                   .arg(QDir::toNativeSeparators(e.backupPath));
        break;
    case IoError::Code::TooShort:
        what = QCoreApplication::translate("vn2::IoError",
                                           "ファイルが短すぎます（%1 バイト、書込には %2 "
                                           "バイト必要）。何も書き込んでいません。")
                   .arg(e.size)
                   .arg(e.needed);
        break;
    case IoError::Code::InUse:
        what = QCoreApplication::translate(
            "vn2::IoError",
            "ほかのプログラム（ゲームなど）がファイルを使用中です。閉じてからもう一度"
            "書き込んでください。");
        break;
    // The order of the tests matters: untouched wins over restored, and the warning about a partly
    // rewritten file is left for the case where neither flag is set.
    case IoError::Code::WriteFailed:
        if (e.untouched)
            what = QCoreApplication::translate("vn2::IoError",
                                               "書込に失敗しました。ファイルは元のままです。");
        else if (e.restored)
            what = QCoreApplication::translate(
                "vn2::IoError", "書込に失敗しました。書き込んだ部分は元に戻しました。");
        else
            what = QCoreApplication::translate(
                "vn2::IoError",
                "書込に失敗しました。ファイルの一部が書き換わっている可能性があります。");
        break;
    case IoError::Code::Locked:
        what = QCoreApplication::translate(
            "vn2::IoError", "ほかの vn2edit か vn2tool がこのファイルを書込中です。何も書き込んで"
                            "いません。");
        break;
    case IoError::Code::ReadOnly:
#ifdef Q_OS_WIN
        what = QCoreApplication::translate(
            "vn2::IoError", "ファイルは読み取り専用です。ファイルのプロパティで「読み取り専用」を"
                            "外すと書き込めます。何も書き込んでいません。");
#else
        what = QCoreApplication::translate(
            "vn2::IoError", "ファイルは読み取り専用です。chmod u+w で書込を許可すると書き込めま"
                            "す。何も書き込んでいません。");
#endif
        break;
    case IoError::Code::WrittenOver:
        what =
            QCoreApplication::translate(
                "vn2::IoError", "書込に失敗しました。書込中にほかのプログラムがファイルに書き込み"
                                "ました。書込前のファイルはバックアップ %1 にあります。")
                .arg(QDir::toNativeSeparators(e.backupPath));
        // The second backup is mentioned only when it has a path; the first sentence stands on its
        // own without it.
        if (!e.laterBackupPath.isEmpty())
            what += QCoreApplication::translate(
                        "vn2::IoError", "書込後のファイルの内容はバックアップ %1 にあります。")
                        .arg(QDir::toNativeSeparators(e.laterBackupPath));
        break;
    case IoError::Code::ReplacedAfterWrite:
        what = QCoreApplication::translate(
            "vn2::IoError", "書き込んだ直後に、ほかのプログラム（ゲームなど）がファイルを置き換え"
                            "たか書き換えました。ファイルには今回の変更が入っていません。");
        break;
    }
    return withDetail(what, e.detail);
}

// Makes control characters visible, so that a name holding a line break or an escape sequence
// stays on one line and cannot steer a terminal. A backslash in the text is not doubled, so the
// result is for showing and cannot be turned back into the original.
QString Escaped(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Kept as they are: everything except the controls below 0x20, the delete character 0x7F
        // and the second control range 0x80 to 0x9F. Japanese text lies far above these and passes
        // unchanged.
        if (u >= 0x20 && u != 0x7F && !(u >= 0x80 && u <= 0x9F)) {
            shown += c;
            continue;
        }
        switch (u) {
        case u'\n':
            shown += QLatin1String("\\n");
            break;
        case u'\r':
            shown += QLatin1String("\\r");
            break;
        case u'\t':
            shown += QLatin1String("\\t");
            break;
        case 0x1B:
            shown += QLatin1String("\\e");
            break;
        default:
            // What arrives here is below 0xA0, so two hexadecimal digits are enough: 0x07 becomes
            // "\x07" and 0x85 becomes "\x85".
            shown += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        }
    }
    return shown;
}

// Both texts go into a single arg call, which replaces the two markers at once: a path that itself
// contains "%2" is not filled in by mistake. The path has to be set by then; the ReadDataFile that
// takes a device leaves it empty, and the one that takes a path adds it.
QString DescribeWithPath(const IoError& e) {
    return QStringLiteral("%1: %2").arg(Escaped(QDir::toNativeSeparators(e.path)), Describe(e));
}

} // namespace vn2
