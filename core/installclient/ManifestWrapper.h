#pragma once

#include "core/exception/CoreException.h"
#include "core/installclient/FileSizes.h"
#include "core/installclient/ManifestReference.h"
#include "core/manifest/reader/ManifestLoader.h"

#include <QString>

#include <memory>

namespace BramoInstaller::InstallClient {

class IFileReceiver;

/// How a wrapper makes sure of a manifest before it reads it.
enum class ManifestCheck
{
    /// The checksums the listing manifest gave, or the detached signature when it gave none.
    ChecksumOrSignature,
    /// Nothing: the engine's own state files, which no other party signs.
    None,
};

namespace Detail {

/// Fetches the signature (when the reference names one with checksums) and the manifest through the
/// receiver; throws CoreException when the receiver cannot provide them.
void ReceiveManifestFiles(const ManifestReference& location, const QString& path, IFileReceiver& receiver);
/// Logs the failed load and throws a plain CoreException with the same message.
[[noreturn]] void ThrowLoadFailure(const QString& path, const Core::CoreException& failure);
QString AbsoluteFilePath(const QString& path);
QString AbsoluteFolder(const QString& path);

} // namespace Detail

/// One manifest file that is read on first use and checked before it is read. A failed load stores
/// nothing, so the next Get tries again; a loaded manifest is kept and never checked again.
template <typename T> class ManifestWrapper
{
public:
    ManifestWrapper(const ManifestReference& location, const FileSizes& sizes,
                    ManifestCheck check = ManifestCheck::ChecksumOrSignature)
        : path(Detail::AbsoluteFilePath(location.path)), folder(Detail::AbsoluteFolder(location.path)),
          sizes(sizes), location(location), check(check)
    {
    }
    ManifestWrapper(const ManifestWrapper&) = delete;
    ManifestWrapper& operator=(const ManifestWrapper&) = delete;

    /// The manifest, fetched through the receiver when one is attached and checked as the wrapper was
    /// told; throws CoreException with the reason.
    T* Get()
    {
        if (manifest) {
            return manifest.get();
        }
        return Load([this]() {
            if (check == ManifestCheck::None) {
                return DataModel::LoadManifest<T>(path);
            }
            if (receiver != nullptr) {
                Detail::ReceiveManifestFiles(location, path, *receiver);
            }
            return DataModel::LoadVerifiedManifest<T>(path, location.checksums);
        });
    }
    /// The manifest, read after a check of its detached signature only (no receiver, no checksums).
    T* GetSigned()
    {
        if (manifest) {
            return manifest.get();
        }
        return Load([this]() { return DataModel::LoadSignedManifest<T>(path); });
    }
    /// The manifest when it is loaded, else null; never touches a file.
    T* Loaded() const { return manifest.get(); }

    QString GetPath() const { return path; }
    QString GetFolder() const { return folder; }
    FileSizes GetSizes() const { return sizes; }
    const ManifestReference& GetLocation() const { return location; }
    /// Not owned; null detaches it.
    void SetReceiver(IFileReceiver* fileReceiver) { receiver = fileReceiver; }

private:
    template <typename Loader> T* Load(const Loader& loader)
    {
        try {
            std::unique_ptr<T> loaded = loader();
            manifest = std::move(loaded);
        } catch (const Core::CoreException& failure) {
            Detail::ThrowLoadFailure(path, failure);
        }
        return manifest.get();
    }

    QString path;
    QString folder;
    FileSizes sizes;
    std::unique_ptr<T> manifest;
    ManifestReference location;
    IFileReceiver* receiver = nullptr;
    ManifestCheck check;
};

} // namespace BramoInstaller::InstallClient
