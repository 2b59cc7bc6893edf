// Which OpenGL renderer names the installer's probe takes for a rasterizer that draws on the processor, with
// the strings real drivers give.

#include "installer/frontend/OpenGLRenderer.h"

#include <gtest/gtest.h>

namespace BramoInstaller::InstallClient {
namespace {

TEST(OpenGLRendererTest, SoftwareRasterizersAreToldFromGraphicsHardware)
{
    const struct
    {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"SwiftShader Device (Subzero)", true},
        {"Microsoft Basic Render Driver", true},
        {"LLVMPIPE (LLVM 15.0.6, 128 bits)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSoftwareRenderer(QString::fromLatin1(c.renderer)), c.software) << c.renderer;
    }
}

} // namespace
} // namespace BramoInstaller::InstallClient
