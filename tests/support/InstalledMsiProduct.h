#pragma once

#include "tests/support/MsiBuilder.h"

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// Puts the product on the machine as an installation of its real package leaves it: the package is built
/// into the folder, its files are written into the folders its Directory table names and its record is
/// registered per machine. Answers the installed files; empty (and the calling test failed) when the
/// package cannot be built, opened or registered.
QStringList PutInstalledMsiProduct(const QString& folder, const MsiTestProduct& product);

} // namespace BramoInstaller::TestSupport
