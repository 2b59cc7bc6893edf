#include "tests/support/SelfTestChild.h"

#include "tests/support/FullVolume.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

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

QProcessEnvironment ChildEnvironment(const QHash<QString, QString>& extraEnvironment)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    for (auto it = extraEnvironment.cbegin(); it != extraEnvironment.cend(); ++it) {
        environment.insert(it.key(), it.value());
    }
    return environment;
}

} // namespace

ProcessResult RunTestInChild(const QString& testName, bool asNobody,
                             const QHash<QString, QString>& extraEnvironment)
{
    QProcessEnvironment environment = ChildEnvironment(extraEnvironment);
    QString program = QCoreApplication::applicationFilePath();
    QStringList arguments{QStringLiteral("--gtest_filter=") + testName};
    if (asNobody && ::geteuid() == 0) {
        arguments = QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                QStringLiteral("--clear-groups"), program} +
                    arguments;
        program = QStringLiteral("setpriv");
        environment.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return WaitForProcess(process);
}

ProcessResult RunTestInChildOnFullVolume(const QString& fullFolder, const QString& testName,
                                         const QHash<QString, QString>& extraEnvironment)
{
    QProcess process;
    process.setProcessEnvironment(ChildEnvironment(extraEnvironment));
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
