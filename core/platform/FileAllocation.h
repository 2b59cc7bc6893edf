#pragma once

#include <QFile>

namespace BramoInstaller::Platform {

/// Gives an open file its final size with the space really reserved on disk, so a full disk is found
/// before any data is written rather than in the middle of a transfer. False when the space cannot
/// be had or the file is not open for writing.
bool AllocateFileSpace(QFile& file, qint64 size);

} // namespace BramoInstaller::Platform
