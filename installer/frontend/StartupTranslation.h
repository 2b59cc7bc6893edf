#pragma once

#include "core/strings/TranslationFile.h"

#include <QCoreApplication>

#include <memory>

namespace BramoInstaller::InstallClient {

/// The installer's translations for the messages of the start-up, which come before the executor has
/// made its application object: without one no translation can be installed, and the user would read
/// the keys of the messages. When no application object exists, one of its own lives as long as this
/// object; the executor's comes after it.
class StartupTranslation
{
public:
    StartupTranslation();
    ~StartupTranslation();
    StartupTranslation(const StartupTranslation&) = delete;
    StartupTranslation& operator=(const StartupTranslation&) = delete;

private:
    int argumentCount = 1;
    char programName[10] = "installer";
    char* argumentVector[2] = {programName, nullptr};
    std::unique_ptr<QCoreApplication> application;
    // Declared after the application: its translator is taken out of the application before it goes.
    Core::TranslationFile translation;
};

} // namespace BramoInstaller::InstallClient
