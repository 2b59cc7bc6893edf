#pragma once

#include <QString>

#include <sys/types.h>

namespace BramoInstaller::TestSupport {

/// A private X server for tests that show windows: Xvfb on the first free display number (it picks one
/// itself, so parallel tests do not collide), listening on no TCP port, stopped when the object goes
/// away. Check IsRunning().
class XvfbDisplay
{
public:
    /// One screen of width by height pixels.
    explicit XvfbDisplay(int width = 1024, int height = 768);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool IsRunning() const { return !name.isEmpty(); }
    QString GetError() const { return error; }
    /// The DISPLAY value, e.g. ":3".
    QString Name() const { return name; }

private:
    pid_t pid = -1;
    QString name;
    QString error;
};

} // namespace BramoInstaller::TestSupport
