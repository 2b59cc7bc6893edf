#pragma once

#include "core/json/JsonObject.h"

#include <QList>

namespace BramoInstaller::DataModel {

class ExitCodes;
ExitCodes DeserializeExitCodes(const Core::Json::JsonObject& object);

/// Which exit codes of an install unit mean success and which mean that a restart is required.
class ExitCodes
{
public:
    ExitCodes() = default;

    QList<int> GetSuccessExitCodes() const { return success; }
    QList<int> GetRebootRequiredExitCodes() const { return rebootRequired; }
    /// With no listed success codes exactly 0 is success; otherwise exactly the listed codes.
    bool IsItSuccessExitCode(int code) const;
    bool IsItRebootRequiredExitCode(int code) const;

protected:
    /// A code listed already is dropped with a warning.
    void PushBackSuccessExitCode(const int& code);
    void PushBackRebootRequiredExitCode(const int& code);

private:
    friend ExitCodes DeserializeExitCodes(const Core::Json::JsonObject& object);

    QList<int> success;
    QList<int> rebootRequired;
};

} // namespace BramoInstaller::DataModel
