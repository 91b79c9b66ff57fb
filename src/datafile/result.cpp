// Wording of the reading and writing errors.
#include "datafile/result.h"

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
    case IoError::Code::ReadFailed:
        what = QStringLiteral("cannot read the file");
        break;
    case IoError::Code::TooShort:
        what = QStringLiteral(
                   "the file is %1 bytes long but writing needs %2 bytes; nothing was written")
                   .arg(e.size)
                   .arg(e.needed);
        break;
    case IoError::Code::WriteFailed:
        what = e.restored
                   ? QStringLiteral("writing failed; the bytes already written were put back")
                   : QStringLiteral("writing failed midway; the file may be partly written");
        break;
    }
    return QStringLiteral("%1: %2").arg(e.path, withDetail(what, e.detail));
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
    case IoError::Code::ReadFailed:
        what = QStringLiteral("ファイルを読み込めません。");
        break;
    case IoError::Code::TooShort:
        what = QStringLiteral("ファイルが短すぎます（%1 バイト、書込には %2 "
                              "バイト必要）。何も書き込んでいません。")
                   .arg(e.size)
                   .arg(e.needed);
        break;
    case IoError::Code::WriteFailed:
        what = e.restored
                   ? QStringLiteral("書込に失敗しました。書き込んだ部分は元に戻しました。")
                   : QStringLiteral(
                         "書込に失敗しました。ファイルの一部が書き換わっている可能性があります。");
        break;
    }
    return withDetail(what, e.detail);
}

} // namespace vn2
