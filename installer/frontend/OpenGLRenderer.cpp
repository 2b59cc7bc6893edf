#include "installer/frontend/OpenGLRenderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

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
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) {
        return false;
    }
    QOpenGLFunctions* functions = context.functions();
    result.renderer = ReadString(*functions, GL_RENDERER);
    result.vendor = ReadString(*functions, GL_VENDOR);
    context.doneCurrent();
    return true;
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
