#pragma once

#include "core/prerequisites/PreRequisiteResult.h"

#include <QHash>
#include <QMetaType>
#include <QString>

namespace BramoInstaller::PreRequisiteManager {

/// The results of a prerequisite run keyed by id text; a null result under an id means it is met.
using ExecutedPrerequisites = QHash<QString, PreRequisiteResult>;

} // namespace BramoInstaller::PreRequisiteManager

Q_DECLARE_METATYPE(BramoInstaller::PreRequisiteManager::ExecutedPrerequisites)
