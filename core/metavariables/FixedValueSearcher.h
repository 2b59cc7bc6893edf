#pragma once

#include "core/metavariables/ISearcher.h"

namespace BramoInstaller::MetaVariables {

/// Answers one fixed text for every variable it is asked, declared or not.
class FixedValueSearcher : public ISearcher
{
public:
    FixedValueSearcher(MetaVariablesManager* environment, const QStringList& ids, const QString& value);
    ~FixedValueSearcher() override;

    QHash<QString, QVariant> Execute(const QString& variableName) override;

private:
    QString value;
};

} // namespace BramoInstaller::MetaVariables
