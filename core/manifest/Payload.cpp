#include "core/manifest/Payload.h"

namespace BramoInstaller::DataModel {

void Payload::SetFileName(const QString& newFileName)
{
    fileName = newFileName;
}

void Payload::PushBackCheckSum(const CheckSum& checkSum)
{
    checkSums.append(checkSum);
}

void Payload::SetSize(const qint64& newSize)
{
    size = newSize;
}

void Payload::SetUrl(const QString& newUrl)
{
    url = newUrl;
}

void Payload::SetCache(const bool& newCache)
{
    cache = newCache;
}

void Payload::SetPreDownload(const bool& newPreDownload)
{
    preDownload = newPreDownload;
}

} // namespace BramoInstaller::DataModel
