#pragma once

#include "core/metavariables/ISearcher.h"
#include "core/utils/VisualStudioDetector.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace BramoInstaller::MetaVariables {

/// Answers the VS<year> variables: for each supported release, whether an IDE or Build Tools instance
/// is installed and complete, where it lives, whether it carries the C++ tools, where its IDE executable
/// is, and whether an instance of the release runs and under which account. Every call reads the
/// instances again.
class VisualStudioSearcher : public ISearcher
{
public:
    explicit VisualStudioSearcher(MetaVariablesManager* environment);

    QHash<QString, QVariant> Execute(const QString& name) override;

private:
    struct RunningState
    {
        bool running = false;
        bool otherUsers = false;
        bool currentUser = false;
    };

    void Refresh();
    RunningState IsRunning(const QString& majorVersion) const;

    QHash<QString, QVariant> values;
    Core::Utils::VisualStudioDetector detector;
};

} // namespace BramoInstaller::MetaVariables
