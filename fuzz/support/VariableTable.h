#pragma once

#include "core/metavariables/MetaVariablesManager.h"

#include <QStringList>

#include <memory>

namespace BramoInstaller::Fuzz {

/// An environment and its parent filled from "name=value" lines: a line starting with '^' sets the value in
/// the parent; a value of digits alone is a number, "true" and "false" booleans, anything else text.
struct VariableTable
{
    std::shared_ptr<MetaVariables::MetaVariablesManager> parent =
        std::make_shared<MetaVariables::MetaVariablesManager>();
    std::shared_ptr<MetaVariables::MetaVariablesManager> environment =
        std::make_shared<MetaVariables::MetaVariablesManager>(parent);

    explicit VariableTable(const QString& lines)
    {
        for (QString line : lines.split(QLatin1Char('\n'))) {
            MetaVariables::MetaVariablesManager* target = environment.get();
            if (line.startsWith(QLatin1Char('^'))) {
                target = parent.get();
                line.remove(0, 1);
            }
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals < 0) {
                continue;
            }
            const QString value = line.mid(equals + 1);
            bool isNumber = false;
            const int number = value.toInt(&isNumber);
            if (isNumber) {
                target->SetValue(line.left(equals), number);
            } else if (value == QLatin1String("true") || value == QLatin1String("false")) {
                target->SetValue(line.left(equals), value == QLatin1String("true"));
            } else {
                target->SetValue(line.left(equals), value);
            }
        }
    }
};

} // namespace BramoInstaller::Fuzz
