#pragma once

#include "tests/support/ProductGraphFixture.h"

#include <QStringList>

namespace BramoInstaller::TestSupport {

/// A small product for the filter tests: "product" requires "app" (which requires "lib") and has the
/// visible optional "docs"; selecting the product selects product, app and lib. The product installs into
/// "<Directory()>/studio" (directory id "studio.root"), where every other component goes with it.
class FilterTestGraph : public ProductGraphFixture
{
public:
    FilterTestGraph()
    {
        InstallClient::ComponentNode* root =
            AddProduct("product", ComponentFolders::Dependencies(
                                      {ComponentFolders::Dependency("app", "[1.0]", "required"),
                                       ComponentFolders::Dependency("docs", "[1.0]", "optional", "true")}) +
                                      QStringLiteral(R"(,"installDir":{"id":"studio.root","linux":)"
                                                     R"({"perMachine":"%1","perUser":"%1"}})")
                                          .arg(DefaultFolder()));
        Add("app", "1.0",
            ComponentFolders::Dependencies({ComponentFolders::Dependency("lib", "[1.0]", "required")}));
        Add("lib");
        Add("docs");
        Build(root);
    }

    QString DefaultFolder() const { return Directory() + QStringLiteral("/studio"); }

    /// The ids of the selected components, in pool order.
    QStringList SelectedIds()
    {
        QStringList ids;
        pool.ForEach([&ids](InstallClient::ComponentNode* node) {
            if (node->selectionState == InstallClient::ComponentData::Selected) {
                ids.append(node->GetManifest()->GetId());
            }
        });
        return ids;
    }
};

} // namespace BramoInstaller::TestSupport
