#pragma once

#include <memory>

class QCoreApplication;

namespace BramoInstaller::Bootstrapper {

/// The one owner of the process's Qt application object. The run flow replaces the application (for the
/// display probe, for the window); Reset deletes the previous one before the new one is made, so no two
/// exist at once and nothing made under the old one may outlive it.
class ApplicationHolder
{
public:
    /// argc and argv must outlive the holder, as Qt requires of its application's arguments.
    ApplicationHolder(int& argc, char** argv);
    ~ApplicationHolder();
    ApplicationHolder(const ApplicationHolder&) = delete;
    ApplicationHolder& operator=(const ApplicationHolder&) = delete;

    /// A console application (QCoreApplication).
    QCoreApplication* ResetConsole();
    /// A window application (QApplication); a console application when no display can be reached, since
    /// Qt ends the process when a window application finds no display.
    QCoreApplication* ResetWindow();
    void Reset();
    QCoreApplication* Get() const { return application.get(); }

    /// Whether a window application can connect to a display: a display variable or a chosen Qt
    /// platform plug-in is present.
    static bool DisplayReachable();

private:
    int& argc;
    char** argv;
    std::unique_ptr<QCoreApplication> application;
};

} // namespace BramoInstaller::Bootstrapper
