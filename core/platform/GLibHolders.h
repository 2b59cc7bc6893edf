#pragma once

#include "core/platform/MsiApi.h"

#include <QString>

namespace BramoInstaller::Platform {

/// The Windows Installer stack's table, for code that holds one of its objects: the stack that made the
/// object is loaded.
inline const MsiApi& Msi()
{
    return *MsiApi::Get(nullptr);
}

/// Releases a GObject (libmsi and libgcab objects) when the holder goes out of scope. Not to be copied.
template <typename T> struct GObjectHolder
{
    T* object = nullptr;
    ~GObjectHolder()
    {
        if (object) {
            MsiApi::Get(nullptr)->objectUnref(object);
        }
    }
};

/// The GError out-parameter of a GLib-style call, cleared when the holder goes out of scope.
struct ErrorHolder
{
    GError* error = nullptr;
    ~ErrorHolder() { g_clear_error(&error); }
    /// The library's message, or fallback when the call set none.
    QString Message(const QString& fallback = QString()) const
    {
        return error ? QString::fromUtf8(error->message) : fallback;
    }
};

} // namespace BramoInstaller::Platform
