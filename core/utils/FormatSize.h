#pragma once

#include <QString>

namespace BramoInstaller::Core::Utils {

/// A byte count as a short translated text: "%1 Bytes" below 1024, else KB, MB or GB with at most one
/// decimal (1536 gives "1.5 KB"); negative counts keep their sign.
QString FormatSize(qint64 bytes);

} // namespace BramoInstaller::Core::Utils
