#pragma once

#include "core/manifest/ManifestEnums.h"
#include "core/prerequisites/PreRequisiteResult.h"

#include <QList>

namespace BramoInstaller::InstallClient::UI {

/// The prerequisite sequences the wizard still has to run, in order, with the results collected so far.
class PrerequisiteChecklist
{
public:
    using Sequence = DataModel::PreRequisiteSequence;
    using Result = PreRequisiteManager::PreRequisiteResult;

    /// A new list: results emptied, cursor at the start.
    void Set(const QList<Sequence>& sequences);
    /// Results emptied and the cursor back at the start of the same list.
    void Restart();

    bool IsAtEnd() const { return cursor >= sequences.size(); }
    Sequence Current() const { return sequences.at(cursor); }
    /// Takes one finished sequence's results and moves on.
    void Advance(const QList<Result>& critical, const QList<Result>& warnings);

    const QList<Sequence>& GetSequences() const { return sequences; }
    const QList<Result>& GetCritical() const { return critical; }
    const QList<Result>& GetWarnings() const { return warnings; }
    bool HasAfterLoadingResults() const { return afterLoadingResults; }

private:
    QList<Sequence> sequences;
    int cursor = 0;
    QList<Result> critical;
    QList<Result> warnings;
    bool afterLoadingResults = false;
};

} // namespace BramoInstaller::InstallClient::UI
