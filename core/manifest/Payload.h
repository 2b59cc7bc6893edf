#pragma once

#include "core/manifest/CheckSum.h"

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {

class Payload;
Payload DeserializePayload(const Core::Json::JsonObject& object);

/// One file that a package or one of the tools needs: the name under which it is stored in the package's
/// payload folder (which identifies it within its owner), where it is downloaded from, its size, its
/// digests, and whether it belongs to the package cache or is downloaded ahead. Filled by the manifest
/// readers.
class Payload
{
public:
    Payload() = default;

    QString GetFileName() const { return fileName; }
    QList<CheckSum> GetCheckSums() const { return checkSums; }
    qint64 GetSize() const { return size; }
    QString GetUrl() const { return url; }
    bool GetCache() const { return cache; }
    bool GetPreDownload() const { return preDownload; }

protected:
    void SetFileName(const QString& newFileName);
    /// Appends a copy; repeats are kept in order.
    void PushBackCheckSum(const CheckSum& checkSum);
    void SetSize(const qint64& newSize);
    void SetUrl(const QString& newUrl);
    void SetCache(const bool& newCache);
    void SetPreDownload(const bool& newPreDownload);

private:
    friend Payload DeserializePayload(const Core::Json::JsonObject& object);

    QString fileName;
    QList<CheckSum> checkSums;
    qint64 size = 0;
    QString url;
    bool cache = false;
    bool preDownload = false;
};

} // namespace BramoInstaller::DataModel
