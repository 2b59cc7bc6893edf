#include "installer/frontend/InstallerEntry.h"

// The one symbol the launcher looks up; undecorated, so the launcher finds it by the name "main".
extern "C" __attribute__((visibility("default"))) int main(int argc, char** argv)
{
    return BramoInstaller::InstallClient::RunInstaller(argc, argv);
}
