// Wording of the reading and writing errors.
#include "datafile/result.h"

#include <QDir>

namespace vn2 {

namespace {
QString withDetail(QString text, const QString& detail) {
    if (!detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(detail);
    return text;
}
} // namespace

QString DescribeEnglish(const IoError& e) {
    QString what;
    switch (e.code) {
    case IoError::Code::NotFound:
        what = QStringLiteral("no such file");
        break;
    case IoError::Code::OpenFailed:
        what = QStringLiteral("cannot open the file");
        break;
    case IoError::Code::NotRegularFile:
        what = QStringLiteral("cannot open: not a regular file");
        break;
    case IoError::Code::ReadFailed:
        what = QStringLiteral("cannot read the file");
        break;
    case IoError::Code::ShortFile:
        what = QStringLiteral("the file is %1 bytes long but a file of its kind needs %2 bytes; "
                              "it was not read")
                   .arg(e.size)
                   .arg(e.needed);
        break;
    case IoError::Code::TooShort:
        what = QStringLiteral(
                   "the file is %1 bytes long but writing needs %2 bytes; nothing was written")
                   .arg(e.size)
                   .arg(e.needed);
        break;
    case IoError::Code::ChangedSinceRead:
        what = QStringLiteral("the file has changed since it was read; nothing was written");
        break;
    case IoError::Code::BackupFailed:
        what = QStringLiteral("cannot make the backup %1; nothing was written")
                   .arg(QDir::toNativeSeparators(e.backupPath));
        break;
    case IoError::Code::InUse:
        what = QStringLiteral("another program (the game?) has the file open; close it and write "
                              "again; nothing was written");
        break;
    case IoError::Code::WriteFailed:
        if (e.untouched)
            what = QStringLiteral("writing failed; the file is as it was");
        else if (e.restored)
            what = QStringLiteral("writing failed; the bytes already written were put back");
        else
            what = QStringLiteral("writing failed midway; the file may be partly written");
        break;
    case IoError::Code::Locked:
        what =
            QStringLiteral("another vn2edit or vn2tool is writing the file; nothing was written");
        break;
    case IoError::Code::ReadOnly:
#ifdef Q_OS_WIN
        what = QStringLiteral("the file is read-only; clear \"Read-only\" in its properties to "
                              "allow writing; nothing was written");
#else
        what = QStringLiteral("the file is read-only; allow writing with chmod u+w; nothing was "
                              "written");
#endif
        break;
    case IoError::Code::WrittenOver:
        what = QStringLiteral("writing failed: another program wrote to the file during the "
                              "write; the backup %1 holds the file as it was before")
                   .arg(QDir::toNativeSeparators(e.backupPath));
        break;
    }
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(e.path),
                                        withDetail(what, e.detail));
}

QString DescribeJapanese(const IoError& e) {
    QString what;
    switch (e.code) {
    case IoError::Code::NotFound:
        what = QStringLiteral("ファイルが見つかりません。");
        break;
    case IoError::Code::OpenFailed:
        what = QStringLiteral("ファイルを開けません。");
        break;
    case IoError::Code::NotRegularFile:
        // The detail is the reader's English word for what it found: said here in Japanese.
        return e.detail == QLatin1String("a folder")
                   ? QStringLiteral("通常のファイルではありません（フォルダです）。開きません。")
                   : QStringLiteral("通常のファイルではありません（デバイス、FIFO、ソケットな"
                                    "ど）。開きません。");
    case IoError::Code::ReadFailed:
        what = QStringLiteral("ファイルを読み込めません。");
        break;
    case IoError::Code::ShortFile:
        what = QStringLiteral("ファイルが短すぎます（%1 バイト、この種類のファイルには %2 "
                              "バイト必要）。読み込みませんでした。")
                   .arg(e.size)
                   .arg(e.needed);
        break;
    case IoError::Code::ChangedSinceRead:
        what = QStringLiteral("ファイルは読み込んだ後に変更されています。何も書き込んでいません。");
        break;
    case IoError::Code::BackupFailed:
        what = QStringLiteral("バックアップ %1 を作成できません。何も書き込んでいません。")
                   .arg(QDir::toNativeSeparators(e.backupPath));
        break;
    case IoError::Code::TooShort:
        what = QStringLiteral("ファイルが短すぎます（%1 バイト、書込には %2 "
                              "バイト必要）。何も書き込んでいません。")
                   .arg(e.size)
                   .arg(e.needed);
        break;
    case IoError::Code::InUse:
        what = QStringLiteral(
            "ほかのプログラム（ゲームなど）がファイルを使用中です。閉じてからもう一度"
            "書き込んでください。");
        break;
    case IoError::Code::WriteFailed:
        if (e.untouched)
            what = QStringLiteral("書込に失敗しました。ファイルは元のままです。");
        else if (e.restored)
            what = QStringLiteral("書込に失敗しました。書き込んだ部分は元に戻しました。");
        else
            what = QStringLiteral(
                "書込に失敗しました。ファイルの一部が書き換わっている可能性があります。");
        break;
    case IoError::Code::Locked:
        what = QStringLiteral("ほかの vn2edit か vn2tool がこのファイルを書込中です。何も書き込んで"
                              "いません。");
        break;
    case IoError::Code::ReadOnly:
#ifdef Q_OS_WIN
        what = QStringLiteral("ファイルは読み取り専用です。ファイルのプロパティで「読み取り専用」を"
                              "外すと書き込めます。何も書き込んでいません。");
#else
        what = QStringLiteral("ファイルは読み取り専用です。chmod u+w で書込を許可すると書き込めま"
                              "す。何も書き込んでいません。");
#endif
        break;
    case IoError::Code::WrittenOver:
        what = QStringLiteral("書込に失敗しました。書込中にほかのプログラムがファイルに書き込み"
                              "ました。書込前のファイルはバックアップ %1 にあります。")
                   .arg(QDir::toNativeSeparators(e.backupPath));
        break;
    }
    return withDetail(what, e.detail);
}

} // namespace vn2
