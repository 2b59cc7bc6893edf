#pragma once

#include "core/manifest/Payload.h"
#include "core/metavariables/ISearcher.h"

#include <optional>

namespace BramoInstaller::MetaVariables {

/// Runs detection code a package brings: a function exported by a shared library of its payload, or an
/// executable of its payload, which prints variable values as ini, json or xml. The binary must be one of
/// the listed payloads and match its checksum before it runs; only declared names are answered.
///
/// The library function is `int function(char* buffer, int* size, const char* parameters)`: it writes
/// NUL-terminated UTF-8 into buffer, may ask once for a larger buffer through size, and answers 0 on success.
class CustomSearcher : public ISearcher
{
public:
    /// How long an executable may run before it counts as failed.
    static constexpr int executableTimeLimitMs = 30000;

    CustomSearcher(MetaVariablesManager* environment, const QStringList& ids, const QString& customFileName,
                   const QString& customFunction, const QStringList& customParameters,
                   const QString& customOutputFormat, const QStringList& certificateFileNames,
                   const QList<DataModel::Payload>& payloads);

    QHash<QString, QVariant> Execute(const QString& variableName) override;

private:
    std::optional<QString> RunLibraryFunction(const QStringList& parameters);
    std::optional<QString> RunExecutable(const QStringList& parameters);
    std::optional<QStringList> ResolveParameters();
    /// The binary is one of the payloads and it and every listed parameter file match their checksums.
    bool VerifyBinary(const QStringList& parameters);
    QHash<QString, QVariant> ParseOutput(const QString& text) const;

    QString customFileName;
    QString customFunction;
    QStringList customParameters;
    QString customOutputFormat;
    QStringList certificateFileNames;
    QList<DataModel::Payload> payloads;
};

} // namespace BramoInstaller::MetaVariables
