#pragma once

#include "core/manifest/Payload.h"

namespace BramoInstaller::TestSupport {

/// Builds a Payload as a manifest reader would, for tests that need one without a manifest.
inline DataModel::Payload MakePayload(const QString& fileName, const QList<DataModel::CheckSum>& checkSums)
{
    struct Builder : DataModel::Payload
    {
        Builder(const QString& fileName, const QList<DataModel::CheckSum>& checkSums)
        {
            SetFileName(fileName);
            for (const DataModel::CheckSum& checkSum : checkSums) {
                PushBackCheckSum(checkSum);
            }
        }
    };
    return Builder(fileName, checkSums);
}

} // namespace BramoInstaller::TestSupport
