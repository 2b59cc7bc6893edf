#include "installer/operations/VerifiedProgramStart.h"

#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"

#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace BramoInstaller::InstallClient::Operations {

namespace {

constexpr int StartTimeoutMs = 60000;

bool VerifyOpenProgram(const QString& path, QFile& file, const QList<DataModel::CheckSum>& checksums)
{
    if (checksums.isEmpty()) {
        Core::LogError(QStringLiteral("<VerifyFileChecksum>: Cannot verify checksum for '%1': no integrity "
                                      "checkers present in manifest.")
                           .arg(path));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Core::LogError(QStringLiteral("<VerifyFileChecksum>: file '%1' does not exist.").arg(path));
        return false;
    }
    return Core::Utils::VerifyOpenFileChecksum(path, file, checksums);
}

/// The exec call of the child, made ready before the fork: between fork and exec the child may only read
/// memory, not allocate it.
class DescriptorExec
{
public:
    DescriptorExec(int descriptor, const QString& path, const QProcess& process)
        : descriptor(descriptor), program(QStringLiteral("/proc/self/fd/%1").arg(descriptor).toLocal8Bit())
    {
        // The real path as argv[0], so that process listings and the program's own log name the program.
        arguments.push_back(QFile::encodeName(path));
        for (const QString& argument : process.arguments()) {
            arguments.push_back(argument.toLocal8Bit());
        }
        const QProcessEnvironment environment = process.processEnvironment();
        inherited = environment.inheritsFromParent();
        for (const QString& variable : environment.toStringList()) {
            variables.push_back(variable.toLocal8Bit());
        }
        argv = Pointers(arguments);
        envp = Pointers(variables);
    }

    const QByteArray& Program() const { return program; }

    /// In the child: returns only when the exec failed, and Qt's own exec of Program() then reports it.
    void Run() const
    {
        ::fcntl(descriptor, F_SETFD, 0);
        ::execve(program.constData(), argv.data(), inherited ? environ : envp.data());
    }

private:
    static std::vector<char*> Pointers(std::vector<QByteArray>& texts)
    {
        std::vector<char*> pointers;
        for (QByteArray& text : texts) {
            pointers.push_back(text.data());
        }
        pointers.push_back(nullptr);
        return pointers;
    }

    int descriptor;
    QByteArray program;
    std::vector<QByteArray> arguments;
    std::vector<QByteArray> variables;
    bool inherited = true;
    std::vector<char*> argv;
    std::vector<char*> envp;
};

} // namespace

bool VerifiedProgramStart::Start(QProcess& process, const QString& path,
                                 const QList<DataModel::CheckSum>& checksums)
{
    QFile file(path);
    if (!VerifyOpenProgram(path, file, checksums)) {
        return false;
    }
    // The child executes its inherited copy of the checked descriptor. Qt opens files close-on-exec; the
    // child clears that on its own copy only, so an interpreter started for a script can still read it.
    const auto exec = std::make_shared<const DescriptorExec>(file.handle(), path, process);
    process.setProgram(QString::fromLocal8Bit(exec->Program()));
    process.setChildProcessModifier([exec] { exec->Run(); });
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(StartTimeoutMs)) {
        Core::LogError(QStringLiteral("Cannot start '%1': %2").arg(path, process.errorString()));
        return false;
    }
    return true;
}

} // namespace BramoInstaller::InstallClient::Operations
