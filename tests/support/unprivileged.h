// Running a test again as an ordinary user: checks that depend on permissions mean nothing for
// root, who may write anywhere, and the suite runs as root on CI.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace vn2::test {

// True when this process may ignore file permissions and can run itself as another user.
inline bool CanRerunAsOrdinaryUser() {
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

// Runs the current test function (the current data row only) in a new process of this test
// program as the user "nobody", through setpriv; true when it passed there. Its output is shown
// when it did not.
inline bool RerunAsOrdinaryUser() {
    QString selection = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* tag = QTest::currentDataTag(); tag && *tag)
        selection += u':' + QString::fromUtf8(tag);
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                 QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                 selection});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        qWarning("%s as nobody did not finish", qPrintable(selection));
        return false;
    }
    const QByteArray output = child.readAll();
    const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                        !output.contains("SKIP   :");
    if (!passed)
        qWarning("%s as nobody:\n%s", qPrintable(selection), output.constData());
    return passed;
}

} // namespace vn2::test
