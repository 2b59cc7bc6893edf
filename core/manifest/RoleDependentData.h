#pragma once

#include <QString>

namespace BramoInstaller::Core::Json {
class JsonObject;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {

template <typename T> class RoleDependentData;
RoleDependentData<QString> DeserializeRoleDependentData(const Core::Json::JsonObject& object);

/// One value for an installation for all users (made with administrator rights) and one for an
/// installation for the current user. The record never chooses between them and never falls back from one
/// to the other: the code that uses it knows which role it runs in.
template <typename T> class RoleDependentData
{
public:
    RoleDependentData() = default;

    T GetPerMachine() const { return perMachine; }
    T GetPerUser() const { return perUser; }

protected:
    void SetPerMachine(const T& value) { perMachine = value; }
    void SetPerUser(const T& value) { perUser = value; }

private:
    friend RoleDependentData<QString> DeserializeRoleDependentData(const Core::Json::JsonObject& object);

    T perMachine{};
    T perUser{};
};

} // namespace BramoInstaller::DataModel
