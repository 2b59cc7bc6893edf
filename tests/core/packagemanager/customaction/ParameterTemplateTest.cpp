#include "core/packagemanager/customaction/ParameterTemplate.h"

#include <gtest/gtest.h>

using BramoInstaller::PackageManagerCommon::ParameterTemplate;

namespace {

struct FitCase
{
    const char* name;
    QString text;
    QString value;
    bool admitted;
};

TEST(ParameterTemplate, AValueFitsWhenOnlyItsMarkersChanged)
{
    const QString payload = QStringLiteral("/cache/pkg");
    const QList<FitCase> cases{
        {"fixed text as it stands", "--quiet", "--quiet", true},
        {"fixed text changed", "--quiet", "--loud", false},
        {"fixed text grown", "--quiet", "--quiet ; rm -rf /", false},
        {"a lone marker takes anything", "[NAME]", R"(a b "c" 'd'; e)", true},
        {"a lone marker may be empty", "[NAME]", "", true},
        {"text around a marker kept", "--name=[NAME].", "--name=x y.", true},
        {"text before a marker lost", "--name=[NAME]", "--other=x", false},
        {"text after a marker lost", "[NAME].cfg", "x.ini", false},
        {"head and tail cannot overlap", "ab[NAME]ba", "aba", false},
        {"middle text in order", "[A]-[B]+[C]", "x-y+z", true},
        {"middle text out of order", "[A]-[B]+[C]", "x+y-z", false},
        {"middle text found left of the tail only", "[A]:[B]:", "x:", false},
        {"the payload folder stands for its marker", "[Payload]/icon.svg", "/cache/pkg/icon.svg", true},
        {"another folder for the payload marker", "[Payload]/icon.svg", "/tmp/evil/icon.svg", false},
        {"the payload folder beside free markers", "[Payload]/[FILE]", "/cache/pkg/a.txt", true},
        {"brackets that are no marker are text", "[]x[", "[]x[", true},
        {"brackets that are no marker are not free", "[]x[", "yx[", false},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParameterTemplate(c.text, payload).Admits(c.value), c.admitted);
    }
    // Without a payload folder its marker is as free as any other.
    EXPECT_TRUE(ParameterTemplate("[Payload]/icon.svg", QString()).Admits("/tmp/evil/icon.svg"));
}

TEST(ParameterTemplate, AListFitsOnlyWithOneValuePerTemplate)
{
    const QStringList templates{"--log", "[Payload]/run.cfg", "[NAME]"};
    EXPECT_TRUE(ParameterTemplate::AdmitsAll(templates, {"--log", "/p/run.cfg", "a; b"}, "/p"));
    EXPECT_FALSE(ParameterTemplate::AdmitsAll(templates, {"--log", "/p/run.cfg"}, "/p"));
    EXPECT_FALSE(ParameterTemplate::AdmitsAll(templates, {"--log", "/p/run.cfg", "a", "b"}, "/p"));
    EXPECT_FALSE(ParameterTemplate::AdmitsAll(templates, {"/p/run.cfg", "--log", "a"}, "/p"));
    EXPECT_TRUE(ParameterTemplate::AdmitsAll({}, {}, "/p"));
}

} // namespace
