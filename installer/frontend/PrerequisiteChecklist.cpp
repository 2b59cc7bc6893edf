/*
 * Walks a cursor over the sequences while adding up their results; callers test IsAtEnd first, as
 * Current and Advance both index the list at the cursor.
 */
#include "installer/frontend/PrerequisiteChecklist.h"

namespace BramoInstaller::InstallClient::UI {

void PrerequisiteChecklist::Set(const QList<Sequence>& newSequences)
{
    sequences = newSequences;
    Restart();
}

void PrerequisiteChecklist::Restart()
{
    cursor = 0;
    critical.clear();
    warnings.clear();
    afterLoadingResults = false;
}

void PrerequisiteChecklist::Advance(const QList<Result>& newCritical, const QList<Result>& newWarnings)
{
    // Has to come before the increment, or Current would name the next sequence.
    if (Current() == Sequence::AfterLoading && (!newCritical.isEmpty() || !newWarnings.isEmpty())) {
        afterLoadingResults = true;
    }
    critical << newCritical;
    warnings << newWarnings;
    ++cursor;
}

} // namespace BramoInstaller::InstallClient::UI
