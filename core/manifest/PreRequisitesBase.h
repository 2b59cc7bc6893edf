#pragma once

#include "core/manifest/PreRequisites.h"

namespace BramoInstaller::DataModel {

/// Gives a manifest record (unified package, bootstrapper) its prerequisites.
class PreRequisitesBase
{
public:
    PreRequisitesBase() = default;
    PreRequisitesBase(const PreRequisitesBase& other) = default;
    PreRequisitesBase(PreRequisitesBase&& other) = default;
    PreRequisitesBase& operator=(const PreRequisitesBase& other) = default;
    PreRequisitesBase& operator=(PreRequisitesBase&& other) = default;
    virtual ~PreRequisitesBase();

    virtual PreRequisites GetPreRequisites() const;

protected:
    virtual void SetPreRequisites(const PreRequisites& value);

private:
    PreRequisites preRequisites;
};

} // namespace BramoInstaller::DataModel
