// The C boundary as a program sees it: libqarv.so loaded by file name, everything through the table.
#include <qarv/qarv.h>

#include "tests/support/QarvSandbox.h"
#include "tests/support/QarvServices.h"
#include "tests/support/noqt/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>

using BramoInstaller::TestSupport::QarvSandbox;
using BramoInstaller::TestSupport::QarvServices;
using BramoInstaller::TestSupport::NoQt::ScopedEnvironment;

// Defined in CCaller.c. The C linkage lets the linker match the unmangled name, and the result is
// 0 or the number of the step that failed.
extern "C" int qarv_c_caller_registers_and_releases(const QarvApi* api, int* callback_calls);

namespace {

// Loads the library afresh for each test and fetches its function table, so the tests depend on
// the exported lookup function and not on linking against the library.
class LoadedLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // RTLD_NOW makes an unresolved function fail here rather than at its first call.
        // RTLD_LOCAL keeps the library's symbols out of the lookup for libraries loaded later.
        handle = dlopen(BRAMO_PROGRAM_DIR "/" QARV_LIBRARY_FILE_NAME, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        auto getApi = reinterpret_cast<QarvGetApiFunction>(dlsym(handle, QARV_GET_API_SYMBOL));
        ASSERT_NE(getApi, nullptr);
        api = getApi();
        ASSERT_NE(api, nullptr);
        // A second request must give the same table, so a program may keep the pointer while the
        // library stays loaded.
        ASSERT_EQ(getApi(), api);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the handle can still be
        // null.
        if (handle)
            dlclose(handle);
    }

    void* symbol(const char* name) const { return dlsym(handle, name); }

    void* handle = nullptr;
    const QarvApi* api = nullptr;
};

TEST_F(LoadedLibrary, TableEntriesAreTheExportedFunctionsInOrder)
{
    // The order is the binary contract: a program built against the header finds a function by its
    // position in the table. Moving an entry breaks such programs even if the names stay the same.
    const char* names[] = {
        "qarv_collect",
        "qarv_flush",
        "qarv_set_consent_state",
        "qarv_get_consent_state",
        "qarv_product_name",
        "qarv_reset_cached_ids",
        "qarv_get_collection_level",
        "qarv_get_policy_preview",
        "qarv_forget_policy",
        "qarv_register_product",
        "qarv_release",
        "qarv_set_network_config",
    };
    // The table holds function pointers and this array holds text pointers, which have equal size
    // here, so equal totals mean equal counts. Adding an entry to the table stops the build until
    // its name is listed.
    static_assert(sizeof(QarvApi) == sizeof(names), "twelve entries");
    void* entries[12];
    // Copying the bytes allows the function pointers to be compared with the void pointers from
    // dlsym, position by position.
    std::memcpy(entries, api, sizeof entries);
    for (size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_NE(symbol(names[i]), nullptr);
        EXPECT_EQ(entries[i], symbol(names[i]));
    }
}

TEST_F(LoadedLibrary, NullArgumentsGiveFailureResultsAndLeaveOutputsAlone)
{
    // A made-up address that is only compared, never followed. If a failing registration wrote to
    // its output, even a null, the comparison after the calls would show it.
    QarvCollector* sentinel = reinterpret_cast<QarvCollector*>(0x1);
    QarvCollector* out = sentinel;
    const auto callback = [](QarvCollector*, void*) {
        return kCollectionLevelOptIn;
    };

    EXPECT_FALSE(api->qarv_register_product(nullptr, "p", "id", nullptr, 0, callback, nullptr, ""));
    EXPECT_FALSE(api->qarv_register_product(&out, nullptr, "id", nullptr, 0, callback, nullptr, ""));
    EXPECT_FALSE(api->qarv_register_product(&out, "p", nullptr, nullptr, 0, callback, nullptr, ""));
    EXPECT_FALSE(api->qarv_register_product(&out, "p", "id", nullptr, 0, callback, nullptr, nullptr));
    // A null array is fine with a count of 0, as in the calls above, but not with a count of 2.
    EXPECT_FALSE(api->qarv_register_product(&out, "p", "id", nullptr, 2, callback, nullptr, ""));
    EXPECT_EQ(out, sentinel);

    QarvConsentState state{kCollectionLevelOptIn, kCollectionStateAccepted};
    QarvPolicyPreview preview{};
    const QarvAttrib attrib{"k", kQarvAttribInt32, {}};
    EXPECT_FALSE(api->qarv_collect(nullptr, "m", &attrib, 1));
    EXPECT_FALSE(api->qarv_flush(nullptr, 0));
    EXPECT_FALSE(api->qarv_set_consent_state(nullptr, &state));
    EXPECT_FALSE(api->qarv_get_consent_state(nullptr, &state));
    // The failed read must not have overwritten the level set above.
    EXPECT_EQ(state.level, kCollectionLevelOptIn);
    EXPECT_EQ(api->qarv_product_name(nullptr), nullptr);
    EXPECT_FALSE(api->qarv_reset_cached_ids(nullptr));
    // This function has no failure result of its own, so the unknown level stands for it.
    EXPECT_EQ(api->qarv_get_collection_level(nullptr), kCollectionLevelOptUnknown);
    EXPECT_FALSE(api->qarv_get_policy_preview(nullptr, &preview));
    EXPECT_FALSE(api->qarv_forget_policy(nullptr));
    EXPECT_FALSE(api->qarv_release(nullptr));
    // Two null cases differ here: no pointer to a collector, and a valid pointer to a variable
    // that holds null.
    QarvCollector* none = nullptr;
    EXPECT_FALSE(api->qarv_release(&none));
    EXPECT_FALSE(api->qarv_set_network_config(nullptr, "", "", 0));
}

TEST_F(LoadedLibrary, NullCollectorSwitchGivesACollectorThatDoesNothing)
{
    ScopedEnvironment environment;
    // Must be set before registration, which is the call that reacts to it. The destructor of
    // environment restores the variable, so the switch does not reach later tests.
    environment.Set("QARV_NULL_COLLECTOR", "1");
    QarvCollector* collector = nullptr;
    ASSERT_TRUE(api->qarv_register_product(&collector, "Product", "id", nullptr, 0, nullptr, nullptr, ""));
    ASSERT_NE(collector, nullptr);

    EXPECT_STREQ(api->qarv_product_name(collector), "");
    EXPECT_EQ(api->qarv_get_collection_level(collector), kCollectionLevelOptUnknown);
    // Collecting and flushing report false as nothing is taken, while reading the consent state
    // and setting the network still succeed. A program can thus run its normal sequence on such a
    // collector.
    EXPECT_FALSE(api->qarv_collect(collector, "metric", nullptr, 0));
    EXPECT_FALSE(api->qarv_flush(collector, 0));
    QarvConsentState state{};
    ASSERT_TRUE(api->qarv_get_consent_state(collector, &state));
    EXPECT_EQ(state.level, kCollectionLevelOptUnknown);
    EXPECT_EQ(state.state, kCollectionStateDisabled);
    EXPECT_TRUE(api->qarv_set_network_config(collector, nullptr, nullptr, 1));

    // Release takes the address of the program's pointer and clears it, so the program is not left
    // with a stale one.
    EXPECT_TRUE(api->qarv_release(&collector));
    EXPECT_EQ(collector, nullptr);
}

TEST_F(LoadedLibrary, AProgramRegistersCollectsAndReleasesThroughTheTable)
{
    QarvSandbox sandbox{0};
    QarvServices services;
    QarvCollector* collector = nullptr;
    const auto optedIn = [](QarvCollector*, void*) {
        return kCollectionLevelOptIn;
    };
    QarvAttrib version{"version", kQarvAttribString, {}};
    version.value.string_value = "2026.1";
    ASSERT_TRUE(api->qarv_register_product(&collector, "Studio", "STUDIO-1", &version, 1, optedIn, nullptr,
                                           services.PolicyUrl().c_str()));
    // Copied into a string, so the check does not depend on how long the library keeps its text.
    const std::string name = api->qarv_product_name(collector);
    EXPECT_EQ(name, "Studio");
    EXPECT_EQ(api->qarv_get_collection_level(collector), kCollectionLevelOptIn);
    QarvAttrib size{"size", kQarvAttribInt64, {}};
    size.value.int64_value = -5;
    EXPECT_TRUE(api->qarv_collect(collector, "install", &size, 1));
    QarvPolicyPreview preview{};
    ASSERT_TRUE(api->qarv_get_policy_preview(collector, &preview));
    EXPECT_STREQ(preview.product, "Studio");
    // The count comes from the policy that the test services hand out, which shows that it was
    // fetched and became active.
    EXPECT_EQ(preview.consent_count, 2u);
    ASSERT_TRUE(api->qarv_release(&collector));
    EXPECT_EQ(collector, nullptr);

    // Delivery goes on in the background after the release, so the test waits for each metric
    // instead of looking once.
    const auto install = services.WaitForMetric("install");
    ASSERT_EQ(install.size(), 1u);
    EXPECT_EQ(std::get<int64_t>(install[0].attribs.at("size")), -5);
    // "version" was given at registration only, yet it has to arrive with a metric collected
    // later.
    EXPECT_EQ(std::get<std::string>(install[0].attribs.at("version")), "2026.1");
    EXPECT_EQ(services.WaitForMetric("start").size(), 1u);
    EXPECT_EQ(services.WaitForMetric("end").size(), 1u);
    EXPECT_TRUE(api->qarv_forget_policy("Studio"));
    // The first call removed the stored policy, so the second finds nothing and reports false.
    EXPECT_FALSE(api->qarv_forget_policy("Studio"));
}

TEST_F(LoadedLibrary, AProgramWithoutAnyServiceRegistersAndSendsNothing)
{
    QarvSandbox sandbox{0};
    int calls = 0;
    EXPECT_EQ(qarv_c_caller_registers_and_releases(api, &calls), 0);
    // The user is asked for "start", the metric and "end"; with no service and no endpoint the policy stays
    // invalid and the null provider takes them, so nothing leaves the process.
    EXPECT_EQ(calls, 3);
}

} // namespace
