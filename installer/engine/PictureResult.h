#pragma once

#include <QString>

namespace BramoInstaller::InstallClient {

/// A picture for the front end: a local-file URL or a data URI, with its scale factor in percent. The empty
/// result keeps the scale factor 100.
struct PictureResult
{
    QString picture;
    int scaleFactor = 100;

    bool IsEmpty() const { return picture.isEmpty(); }
};

} // namespace BramoInstaller::InstallClient
