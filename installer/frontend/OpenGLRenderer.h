#pragma once

#include <QString>

#include <optional>

namespace BramoInstaller::InstallClient {

/// What the platform's OpenGL says of itself: the GL_RENDERER and GL_VENDOR strings of a context.
struct OpenGLRenderer
{
    QString renderer;
    QString vendor;
};

/// Makes an OpenGL context current on an offscreen surface and reads its renderer and vendor; false when no
/// context can be made or made current. Needs a QGuiApplication.
bool ReadOpenGLRenderer(OpenGLRenderer& result);

/// On an X11 display: whether the X server offers direct rendering (the DRI3 or DRI2 extension). Without
/// it no OpenGL context on that display can use graphics hardware (Xvfb, for one, offers neither). Empty on
/// other platforms. Needs a QGuiApplication.
std::optional<bool> X11OffersDirectRendering();

/// True when the renderer string names a rasterizer that draws on the processor (Mesa's llvmpipe, softpipe
/// and swrast, SwiftShader, Windows' basic render driver), compared without regard to case.
bool IsSoftwareRenderer(const QString& renderer);

} // namespace BramoInstaller::InstallClient
