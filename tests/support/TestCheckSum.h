#pragma once

#include "core/manifest/CheckSum.h"

namespace BramoInstaller::TestSupport {

/// Builds a CheckSum as a manifest reader would, for tests that need one without a manifest.
inline DataModel::CheckSum MakeCheckSum(Core::ChecksumAlgorithm algorithm, const QString& value)
{
    struct Builder : DataModel::CheckSum
    {
        Builder(Core::ChecksumAlgorithm algorithm, const QString& value)
        {
            SetAlgorithm(algorithm);
            SetValue(value);
        }
    };
    return Builder(algorithm, value);
}

} // namespace BramoInstaller::TestSupport
