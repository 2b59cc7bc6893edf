#include "tests/support/SelfTestChild.h"

#include "tests/support/FullVolume.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

namespace BramoInstaller::TestSupport {

namespace {
const char* const childVariable = "BRAMO_TEST_CHILD";
} // namespace

bool IsTestChild()
{
    return qEnvironmentVariableIsSet(childVariable);
}

namespace {

// The child's temporary folder is one of its own, which goes when the child has ended: a child that ends
// the way a crash does, or by exit, leaves behind what its test and its main made there.
QProcessEnvironment ChildEnvironment(const QTemporaryDir& temporary,
                                     const QHash<QString, QString>& extraEnvironment)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    for (auto it = extraEnvironment.cbegin(); it != extraEnvironment.cend(); ++it) {
        environment.insert(it.key(), it.value());
    }
    return environment;
}

} // namespace

ProcessResult RunTestInChild(const QString& testName, bool asNobody,
                             const QHash<QString, QString>& extraEnvironment)
{
    QTemporaryDir temporary;
    QProcessEnvironment environment = ChildEnvironment(temporary, extraEnvironment);
    QString program = QCoreApplication::applicationFilePath();
    QStringList arguments{QStringLiteral("--gtest_filter=") + testName};
    if (asNobody && ::geteuid() == 0) {
        arguments = QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                QStringLiteral("--clear-groups"), program} +
                    arguments;
        program = QStringLiteral("setpriv");
        // The other user's home is its temporary folder too, so that what it writes there goes as well.
        const passwd* nobody = ::getpwnam("nobody");
        const bool handedOver = nobody && ::chown(QFile::encodeName(temporary.path()).constData(),
                                                  nobody->pw_uid, nobody->pw_gid) == 0;
        environment.insert(QStringLiteral("HOME"), handedOver ? temporary.path() : QStringLiteral("/tmp"));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return WaitForProcess(process);
}

ProcessResult RunTestInChildOnFullVolume(const QString& fullFolder, const QString& testName,
                                         const QHash<QString, QString>& extraEnvironment)
{
    QTemporaryDir temporary;
    QProcess process;
    process.setProcessEnvironment(ChildEnvironment(temporary, extraEnvironment));
    process.start(FullVolume::Program(),
                  FullVolume::Arguments(fullFolder, QCoreApplication::applicationFilePath(),
                                        {QStringLiteral("--gtest_filter=") + testName}));
    return WaitForProcess(process);
}

bool ChildTestPassed(const ProcessResult& result)
{
    return result.exitCode == 0 && result.standardOutput.contains("[  PASSED  ] 1 test");
}

} // namespace BramoInstaller::TestSupport
