#include "core/metavariables/CustomSearcher.h"

#include "core/log/Log.h"
#include "core/metavariables/CustomOutputParser.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/SearcherLog.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/InstallCertificate.h"

#include <QFileInfo>
#include <QLibrary>
#include <QProcess>

#include <algorithm>
#include <climits>
#include <vector>

namespace BramoInstaller::MetaVariables {

using Core::LogError;
using Core::LogInfo;
using Core::LogWarning;

namespace {

using SearchFunction = int (*)(char* buffer, int* size, const char* parameters);

// 1024 bytes per declared variable, capped at the largest int.
int InitialCapacity(qsizetype declaredCount)
{
    constexpr qsizetype perVariable = 1024;
    return declaredCount >= INT_MAX / perVariable ? INT_MAX : static_cast<int>(declaredCount * perVariable);
}

} // namespace

CustomSearcher::CustomSearcher(MetaVariablesManager* environment, const QStringList& ids,
                               const QString& customFileName, const QString& customFunction,
                               const QStringList& customParameters, const QString& customOutputFormat,
                               const QStringList& certificateFileNames,
                               const QList<DataModel::Payload>& payloads)
    : ISearcher(environment, QStringLiteral("CustomSearcher")), customFileName(customFileName),
      customFunction(customFunction), customParameters(customParameters),
      customOutputFormat(customOutputFormat), certificateFileNames(certificateFileNames), payloads(payloads)
{
    AddVariableIds(ids, false);
}

QHash<QString, QVariant> CustomSearcher::Execute(const QString& variableName)
{
    LogSearcherCall(*this, variableName);
    if (!GetEnvironment()) {
        Core::LogWarningFormatted(
            QStringLiteral("<MetaVariablesManager> Environment is not set for '{}' searcher"), GetName());
        return {};
    }
    if (!IsDeclared(*this, variableName)) {
        LogWarning(QStringLiteral("<MetaVariablesManager> Var '%1' is not supported by this '%2' searcher")
                       .arg(variableName, GetName()));
        return {};
    }
    bool ok = false;
    const QString resolved = GetEnvironment()->ResolveAllNames(customFileName, ok);
    if (!ok) {
        LogWarning(
            QStringLiteral("<MetaVariablesManager> customFileName '%1' is not resolved.").arg(resolved));
        return {};
    }
    customFileName = resolved;
    const QFileInfo binary(customFileName);
    customFileName = binary.absoluteFilePath();
    if (!binary.isFile()) {
        LogWarning(QStringLiteral("<MetaVariablesManager> file '%1' does not exist").arg(customFileName));
        return {};
    }

    std::optional<QString> output;
    // Linux programs carry no ".exe": an executable file without a function name is run as a program.
    if (customFunction.isEmpty() && binary.isExecutable()) {
        LogInfo(QStringLiteral("<MetaVariablesManager> Searching via call to executable '%1'")
                    .arg(customFileName));
        const auto parameters = ResolveParameters();
        if (!parameters) {
            return {};
        }
        output = RunExecutable(*parameters);
    } else if (!customFunction.isEmpty() && QLibrary::isLibrary(customFileName)) {
        LogInfo(QStringLiteral("<MetaVariablesManager> Searching via call to '%1' in dynamic library '%2'")
                    .arg(customFunction, customFileName));
        const auto parameters = ResolveParameters();
        if (!parameters) {
            return {};
        }
        output = RunLibraryFunction(*parameters);
    } else {
        LogWarning(QStringLiteral("<MetaVariablesManager> Cannot use this '%1' searcher for file '%2'")
                       .arg(GetName(), customFileName));
        return {};
    }
    return output ? ParseOutput(*output) : QHash<QString, QVariant>();
}

std::optional<QStringList> CustomSearcher::ResolveParameters()
{
    bool ok = false;
    const QStringList parameters = GetEnvironment()->ResolveAllNamesInList(customParameters, ok);
    if (!ok) {
        LogWarning(QStringLiteral("<MetaVariablesManager> Not all metavariables are resolved in '%1'")
                       .arg(customParameters.join(QLatin1Char(' '))));
        return std::nullopt;
    }
    return parameters;
}

bool CustomSearcher::VerifyBinary(const QStringList& parameters)
{
    const QString payloadFolder = GetEnvironment()->GetValue(QStringLiteral("Payload"), false).toString();
    // A binary no payload vouches for would run unchecked: it must be listed and match, as must any listed
    // file among the parameters.
    if (payloadFolder.isEmpty() || !Core::Utils::VerifyPayloadFile(payloadFolder, payloads, customFileName) ||
        !Core::Utils::VerifyFilesIntegrity(payloadFolder, payloads, parameters)) {
        LogError(
            QStringLiteral("Failed to validate integrity of binary file required for execution of custom "
                           "searcher, checksum is incorrect or file is missing."));
        return false;
    }
    return true;
}

std::optional<QString> CustomSearcher::RunLibraryFunction(const QStringList& parameters)
{
    if (!VerifyBinary(parameters)) {
        return std::nullopt;
    }
    // Never unloaded: the function's code may still be referenced by what it left behind in the process.
    QLibrary library(customFileName);
    if (!library.load()) {
        LogError(QStringLiteral("<MetaVariablesManager> Cannot load dynamic library '%1': %2")
                     .arg(customFileName, library.errorString()));
        return std::nullopt;
    }
    const auto function =
        reinterpret_cast<SearchFunction>(library.resolve(customFunction.toLocal8Bit().constData()));
    if (!function) {
        LogError(
            QStringLiteral("<MetaVariablesManager> Cannot get address of function '%1'").arg(customFunction));
        return std::nullopt;
    }
    const QByteArray parameterText = parameters.join(QLatin1Char(' ')).toUtf8();
    const int capacity = InitialCapacity(GetVariableIds().size());
    int size = capacity;
    std::vector<char> buffer(static_cast<size_t>(capacity));
    int result = function(buffer.data(), &size, parameterText.constData());
    if (size > capacity) {
        buffer.assign(static_cast<size_t>(size), '\0');
        int secondSize = size;
        result = function(buffer.data(), &secondSize, parameterText.constData());
    }
    if (result != 0) {
        LogError(QStringLiteral("<MetaVariablesManager> Function '%1' returned code %2")
                     .arg(customFunction)
                     .arg(result));
        return std::nullopt;
    }
    const auto end = std::find(buffer.begin(), buffer.end(), '\0');
    return QString::fromUtf8(buffer.data(), static_cast<qsizetype>(end - buffer.begin()));
}

std::optional<QString> CustomSearcher::RunExecutable(const QStringList& parameters)
{
    if (!certificateFileNames.isEmpty()) {
        // A failed import is logged there; the program may still answer without the certificate.
        Core::Utils::InstallCertificate(certificateFileNames, payloads, GetEnvironment(), QString());
    }
    QString output;
    QProcess process;
    QObject::connect(&process, &QProcess::readyReadStandardOutput,
                     [&]() { output += QString::fromUtf8(process.readAllStandardOutput()); });
    QObject::connect(&process, &QProcess::readyReadStandardError, [&]() {
        LogWarning(QStringLiteral("<MetaVariablesManager> Error reading output: '%1'")
                       .arg(QString::fromUtf8(process.readAllStandardError())));
    });
    LogInfo(QStringLiteral("<MetaVariablesManager> Running command '%1'").arg(customFileName));
    if (!VerifyBinary(parameters)) {
        return std::nullopt;
    }
    const QString commandLine =
        QStringLiteral("%1 %2").arg(customFileName, parameters.join(QLatin1Char(' ')));
    process.start(customFileName, parameters, QIODevice::ReadWrite);
    if (!process.waitForFinished(executableTimeLimitMs)) {
        LogWarning(
            QStringLiteral("<MetaVariablesManager> Process with command '%1' has not finished in 30 seconds")
                .arg(commandLine));
        process.kill();
        process.waitForFinished(-1);
        return std::nullopt;
    }
    output += QString::fromUtf8(process.readAllStandardOutput());
    // A crash is no answer either, whatever exit code the process object reports for it.
    const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    if (exitCode != 0) {
        LogWarning(QStringLiteral("<MetaVariablesManager> Process with command '%1' returned exit code %2")
                       .arg(commandLine)
                       .arg(exitCode));
        return std::nullopt;
    }
    LogInfo(QStringLiteral("<MetaVariablesManager> Output of the process: '%1'").arg(output));
    LogInfo(QStringLiteral("<MetaVariablesManager> Parsing executable output, format is set to '%1'")
                .arg(customOutputFormat));
    return output;
}

QHash<QString, QVariant> CustomSearcher::ParseOutput(const QString& text) const
{
    QSet<QString> declared;
    for (const VariableId& id : GetVariableIds()) {
        declared.insert(id.name);
    }
    return CustomOutputParser(declared).Parse(customOutputFormat, text).value_or(QHash<QString, QVariant>());
}

} // namespace BramoInstaller::MetaVariables
