#pragma once

#include "core/manifest/CustomPreRequisite.h"
#include "core/manifest/Payload.h"
#include "core/prerequisites/IPreRequisite.h"

#include <QList>

namespace BramoInstaller::PreRequisiteManager {

/// A prerequisite that a manifest defines itself: an expression over metavariables (true fails the first
/// id), a function of a library shipped in the payload, or an executable shipped in the payload; the last
/// two answer with the failing ids separated by ";". A binary runs only when it is one of the payloads and
/// matches its checksum. A check that cannot run fails every id it was to answer.
class PreRequisiteCustom : public IPreRequisite
{
public:
    PreRequisiteCustom(const QMap<QString, DataModel::PreRequisiteMessage>& messages,
                       const DataModel::CustomPreRequisite& record,
                       const QList<DataModel::Payload>& payloads);

    QSet<QString> GetPreRequisiteIds(const Core::InstallMode& mode,
                                     const DataModel::PreRequisiteSequence& sequence) const override;
    QHash<QString, PreRequisiteResult> Execute(MetaVariables::MetaVariablesManager& manager,
                                               const Core::InstallMode& mode,
                                               const DataModel::PreRequisiteSequence& sequence,
                                               const QSet<QString>& skipIds) override;
    QString GetName() const override { return QStringLiteral("Custom"); }

private:
    bool NeedToExecute(const Core::InstallMode& mode, const DataModel::PreRequisiteSequence& sequence) const;
    /// Runs the declared check; a non-zero code means it could not run.
    int RunCheck(MetaVariables::MetaVariablesManager& manager, QString& output);
    int DynamicLibraryCall(const QString& payloadFolder, const QString& libraryPath,
                           const QString& functionName, const QList<QString>& parameters, QString& output);
    int ExecutableCall(const QString& payloadFolder, const QString& executablePath,
                       const QList<QString>& parameters, QString& output);
    bool VerifyBinary(const QString& payloadFolder, const QString& binaryPath,
                      const QList<QString>& parameters) const;
    PreRequisiteResult FailedResult(MetaVariables::MetaVariablesManager& manager,
                                    const DataModel::PreRequisiteId& id, Core::InstallMode mode,
                                    bool consoleMode);
    static QString GetDescription(const DataModel::PreRequisiteMessage& message, Core::InstallMode mode,
                                  bool consoleMode);

    DataModel::CustomPreRequisite record;
    QList<DataModel::Payload> payloads;
};

} // namespace BramoInstaller::PreRequisiteManager
