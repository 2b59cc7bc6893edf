/*
 * Makes a throwaway context to read the driver's strings, asks the X server about its extensions
 * without making a context, and matches a renderer name against known software rasterizers. The
 * three calls share no state; the renderer text from the first is what the last takes.
 */
#include "installer/frontend/OpenGLRenderer.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace BramoInstaller::InstallClient {

namespace {

QString ReadString(QOpenGLFunctions& functions, GLenum name)
{
    return QString::fromLatin1(reinterpret_cast<const char*>(functions.glGetString(name)));
}

} // namespace

bool ReadOpenGLRenderer(OpenGLRenderer& result)
{
    QOpenGLContext context;
    if (!context.create()) {
        return false;
    }
    QOffscreenSurface surface;
    // The surface takes the format the context really got, since makeCurrent needs the two to be
    // compatible.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) {
        return false;
    }
    QOpenGLFunctions* functions = context.functions();
    // glGetString answers only while the context is current, so both strings are copied before
    // doneCurrent. On the failure returns above, result is left untouched.
    result.renderer = ReadString(*functions, GL_RENDERER);
    result.vendor = ReadString(*functions, GL_VENDOR);
    context.doneCurrent();
    return true;
}

std::optional<bool> X11OffersDirectRendering()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return std::nullopt;
    }
    for (const char* name : {"DRI3", "DRI2"}) {
        const xcb_query_extension_cookie_t cookie =
            xcb_query_extension(connection, static_cast<uint16_t>(std::strlen(name)), name);
        // The reply is allocated by xcb with malloc and belongs to the caller, hence free as the
        // deleter.
        const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
            xcb_query_extension_reply(connection, cookie, nullptr), &std::free);
        // A null reply, meaning the query failed, counts as an absent extension.
        if (reply != nullptr && reply->present != 0) {
            return true;
        }
    }
    return false;
}

bool IsSoftwareRenderer(const QString& renderer)
{
    // Mesa names its rasterizers in the renderer string; "Software Rasterizer" is the old swrast's name.
    for (const char* name :
         {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader", "microsoft basic render"}) {
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

} // namespace BramoInstaller::InstallClient
