#include "tests/support/SelfTestChild.h"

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

ProcessResult RunTestInChild(const QString& testName, bool asNobody,
                             const QHash<QString, QString>& extraEnvironment)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    for (auto it = extraEnvironment.cbegin(); it != extraEnvironment.cend(); ++it) {
        environment.insert(it.key(), it.value());
    }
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

bool ChildTestPassed(const ProcessResult& result)
{
    return result.exitCode == 0 && result.standardOutput.contains("[  PASSED  ] 1 test");
}

} // namespace BramoInstaller::TestSupport
