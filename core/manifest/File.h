#pragma once

#include "core/manifest/CheckSum.h"

#include <QList>
#include <QString>
#include <memory>

namespace BramoInstaller::DataModel {

class FileListManifest;
std::unique_ptr<FileListManifest> DeserializeFileListManifest(const Core::Json::JsonObject& root);

/// One entry of a package's file list: the file's name, its digests, and whether several packages may
/// install it into the same place (the package-manager engine counts installations of shared files).
class File
{
public:
    File() = default;

    QString GetFileName() const { return fileName; }
    QList<CheckSum> GetCheckSums() const { return checkSums; }
    bool GetShared() const { return shared; }

protected:
    void SetFileName(const QString& newFileName) { fileName = newFileName; }
    /// Appends a copy; repeats are kept in order.
    void PushBackCheckSum(const CheckSum& checkSum) { checkSums.append(checkSum); }
    void SetShared(const bool& newShared) { shared = newShared; }

private:
    friend std::unique_ptr<FileListManifest> DeserializeFileListManifest(const Core::Json::JsonObject& root);

    QString fileName;
    QList<CheckSum> checkSums;
    bool shared = false;
};

} // namespace BramoInstaller::DataModel
