#include "core/prerequisites/PreRequisiteCustom.h"

#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/expression/Expression.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/prerequisites/LibraryFunction.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/InstallCertificate.h"
#include "core/utils/Process.h"

#include <QFileInfo>
#include <QLibrary>

namespace BramoInstaller::PreRequisiteManager {

namespace {

using Core::LogError;
using Core::LogInfo;

// An executable's answer is a short list of ids; more than this is not kept.
constexpr qint64 maximumExecutableOutput = LibraryFunction::maximumBufferSize;

const QString integrityFailure = QStringLiteral(
    "Failed to validate integrity of binary file required for execution of custom pre-requisite, checksum is "
    "incorrect or file is missing.");

} // namespace

PreRequisiteCustom::PreRequisiteCustom(const QMap<QString, DataModel::PreRequisiteMessage>& messages,
                                       const DataModel::CustomPreRequisite& record,
                                       const QList<DataModel::Payload>& payloads)
    : IPreRequisite(messages), record(record), payloads(payloads)
{
    SetExecuteAtModes(record.GetExecuteAtModes());
    SetExecuteAtSequences(record.GetExecuteAtSequences());
}

bool PreRequisiteCustom::NeedToExecute(const Core::InstallMode& mode,
                                       const DataModel::PreRequisiteSequence& sequence) const
{
    return IPreRequisite::NeedToExecute(mode, sequence) && !record.GetPreRequisiteIds().isEmpty();
}

QSet<QString> PreRequisiteCustom::GetPreRequisiteIds(const Core::InstallMode& mode,
                                                     const DataModel::PreRequisiteSequence& sequence) const
{
    QSet<QString> ids;
    if (NeedToExecute(mode, sequence)) {
        for (const DataModel::PreRequisiteId& id : record.GetPreRequisiteIds()) {
            ids.insert(id.GetId());
        }
    }
    return ids;
}

QHash<QString, PreRequisiteResult>
PreRequisiteCustom::Execute(MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                            const DataModel::PreRequisiteSequence& sequence, const QSet<QString>& skipIds)
{
    QHash<QString, PreRequisiteResult> result;
    if (!NeedToExecute(mode, sequence) || (GetPreRequisiteIds(mode, sequence) - skipIds).isEmpty()) {
        return result;
    }
    LogInfo(QStringLiteral("Custom preRequisite begin [PreRequisiteCustom]"));
    QString output;
    const int code = RunCheck(manager, output);
    const QVariant console = manager.GetValue(Core::Constants::ConsoleMode, false);
    const bool consoleMode = !console.isNull() && console.toBool();
    if (code != 0) {
        Core::LogUserWarning(
            QStringLiteral("Custom preRequisite finished with unsuccessful exit code '%1'.").arg(code));
        // A check that could not run proves nothing: every id it was to answer fails.
        for (const DataModel::PreRequisiteId& id : record.GetPreRequisiteIds()) {
            if (!skipIds.contains(id.GetId())) {
                result.insert(id.GetId(), FailedResult(manager, id, mode, consoleMode));
            }
        }
        LogInfo(QStringLiteral("Custom preRequisite end [PreRequisiteCustom]"));
        return result;
    }
    const QStringList list =
        output.simplified().split(QLatin1Char(';'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    LogInfo(QStringLiteral("===== Output list begin ====="));
    for (const QString& element : list) {
        LogInfo(element);
    }
    LogInfo(QStringLiteral("===== Output list end ====="));
    for (const DataModel::PreRequisiteId& id : record.GetPreRequisiteIds()) {
        const bool listed = list.contains(id.GetId(), Qt::CaseInsensitive);
        if (skipIds.contains(id.GetId()) || !listed) {
            LogInfo(QStringLiteral("Check for id = [%1] skipped").arg(id.GetId()));
            continue;
        }
        result.insert(id.GetId(), FailedResult(manager, id, mode, consoleMode));
    }
    LogInfo(QStringLiteral("Custom preRequisite end [PreRequisiteCustom]"));
    return result;
}

int PreRequisiteCustom::RunCheck(MetaVariables::MetaVariablesManager& manager, QString& output)
{
    bool ok = false;
    const QString fileName = manager.ResolveAllNames(record.GetFileName(), ok);
    const QString functionName = manager.ResolveAllNames(record.GetFunction(), ok);
    const QStringList parameters = manager.ResolveAllNamesInList(record.GetParameters(), ok);
    const QString payloadFolder = manager.GetValue(Core::Constants::Payload, false).toString();
    output.clear();
    if (!record.GetExpression().isEmpty()) {
        Expression::Expression expression(manager);
        if (!expression.Calculate(record.GetExpression())) {
            return 1;
        }
        if (expression.Result()) {
            output = record.GetPreRequisiteIds().first().GetId();
        }
        return 0;
    }
    if (fileName.isEmpty()) {
        return 0;
    }
    if (QLibrary::isLibrary(fileName) && !functionName.isEmpty()) {
        return DynamicLibraryCall(payloadFolder, fileName, functionName, parameters, output);
    }
    if (QFileInfo(fileName).isExecutable() && functionName.isEmpty()) {
        if (!record.GetCertificateFileNames().isEmpty()) {
            Core::Utils::InstallCertificate(record.GetCertificateFileNames(), payloads, &manager, QString());
        }
        return ExecutableCall(payloadFolder, fileName, parameters, output);
    }
    // A file that can be neither loaded nor started cannot answer for its ids.
    LogError(
        QStringLiteral("Custom prerequisite '%1' is neither a library with a function nor an executable.")
            .arg(fileName));
    return 1;
}

bool PreRequisiteCustom::VerifyBinary(const QString& payloadFolder, const QString& binaryPath,
                                      const QList<QString>& parameters) const
{
    if (Core::Utils::VerifyPayloadFile(payloadFolder, payloads, binaryPath) &&
        Core::Utils::VerifyFilesIntegrity(payloadFolder, payloads, parameters)) {
        return true;
    }
    LogError(integrityFailure);
    return false;
}

int PreRequisiteCustom::DynamicLibraryCall(const QString& payloadFolder, const QString& libraryPath,
                                           const QString& functionName, const QList<QString>& parameters,
                                           QString& output)
{
    output.clear();
    const QByteArray arguments = QStringList(parameters).join(QLatin1Char(' ')).toUtf8();
    try {
        if (!VerifyBinary(payloadFolder, libraryPath, parameters)) {
            return 1;
        }
        const LibraryFunction function(libraryPath, functionName);
        int bufferSize = LibraryFunction::initialBufferSize;
        int code = function.Call(bufferSize, arguments, output);
        if (bufferSize > LibraryFunction::maximumBufferSize) {
            LogError(QStringLiteral("Custom prerequisite function '%1' asked for %2 bytes of output buffer.")
                         .arg(functionName)
                         .arg(bufferSize));
            return 1;
        }
        if (bufferSize > LibraryFunction::initialBufferSize) {
            if (!VerifyBinary(payloadFolder, libraryPath, parameters)) {
                return 1;
            }
            code = function.Call(bufferSize, arguments, output);
        }
        return code;
    } catch (const Core::CoreException& e) {
        Core::LogErrorFormatted(QStringLiteral("Failed to execute custom prerequisite {}"),
                                e.GetMessage().toStdString());
        return 1;
    }
}

int PreRequisiteCustom::ExecutableCall(const QString& payloadFolder, const QString& executablePath,
                                       const QList<QString>& parameters, QString& output)
{
    LogInfo(QStringLiteral("Call %1, with parameters: %2")
                .arg(executablePath, QStringList(parameters).join(QLatin1Char(' '))));
    if (!VerifyBinary(payloadFolder, executablePath, parameters)) {
        return 1;
    }
    int exitCode = 0;
    const int ran = Core::Utils::RunProcess(executablePath, parameters, QString(), output, exitCode, -1,
                                            maximumExecutableOutput);
    const QString report =
        QStringLiteral("Process exited with exit code %1, and output:\n%2").arg(exitCode).arg(output);
    if (ran != 0 || exitCode != 0) {
        LogError(report);
        // A program that did not end normally has not answered, whatever its exit code reads.
        return exitCode != 0 ? exitCode : 1;
    }
    LogInfo(report);
    return 0;
}

PreRequisiteResult PreRequisiteCustom::FailedResult(MetaVariables::MetaVariablesManager& manager,
                                                    const DataModel::PreRequisiteId& id,
                                                    Core::InstallMode mode, bool consoleMode)
{
    QString title = QStringLiteral("[%1 Title]").arg(id.GetId());
    QString description = QStringLiteral("[%1 Description]").arg(id.GetId());
    const auto message = GetMessages().constFind(id.GetId());
    if (message != GetMessages().constEnd()) {
        title = manager.ResolveAllNamesUnchecked(message->GetCurrentLocalizedResource().GetTitle());
        description = manager.ResolveAllNamesUnchecked(GetDescription(*message, mode, consoleMode));
    }
    Core::LogUserInfo(QStringLiteral("Check for id = [%1] failed").arg(id.GetId()));
    Core::LogUserInfo(QStringLiteral("Title [%1]").arg(title));
    Core::LogUserInfo(QStringLiteral("Description [%1]").arg(description));
    return PreRequisiteResult(DataModel::PreRequisiteId(id.GetId(), id.GetType()), title, description);
}

QString PreRequisiteCustom::GetDescription(const DataModel::PreRequisiteMessage& message,
                                           Core::InstallMode mode, bool consoleMode)
{
    const DataModel::LocalizedResource resource = message.GetCurrentLocalizedResource();
    switch (mode) {
    case Core::InstallMode::Install:
        return consoleMode ? resource.GetInstallConsoleDescription() : resource.GetInstallDescription();
    case Core::InstallMode::Modify:
        return consoleMode ? resource.GetModifyConsoleDescription() : resource.GetModifyDescription();
    case Core::InstallMode::Repair:
        return consoleMode ? resource.GetRepairConsoleDescription() : resource.GetRepairDescription();
    case Core::InstallMode::Remove:
        return consoleMode ? resource.GetRemoveConsoleDescription() : resource.GetRemoveDescription();
    default:
        return consoleMode ? resource.GetConsoleDescription() : resource.GetDescription();
    }
}

} // namespace BramoInstaller::PreRequisiteManager
