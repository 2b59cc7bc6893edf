#pragma once

#include <glib-object.h>

#include <QString>

namespace BramoInstaller::Platform {

/// Releases a GObject (libmsi and libgcab objects) when the holder goes out of scope. Not to be copied.
template <typename T> struct GObjectHolder
{
    T* object = nullptr;
    ~GObjectHolder()
    {
        if (object) {
            g_object_unref(object);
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
