/*
 * Checks TNetSSLOptions on its own, with no connection: its defaults, how SetMethod and
 * SetSSLVersions keep the single method and the version set consistent, and what Assign copies.
 * The setter cases are a table in which each case builds fresh options, applies one lambda and
 * compares both Method and SSLVersions. The Assign test starts the target from a different method
 * to show that Assign copies the version set after the method.
 */
#include "http/NetSSLOptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using http::TNetSSLOptions;
using V = http::TNetSSLVersion;
using http::TNetSSLVersions;

TEST(NetSSLOptions, DefaultsOfferTls12AndNewerAndVerifyThePeer) {
    TNetSSLOptions options;
    // sslvSSLv23 is the flexible method that stands for more than one version; the version set
    // beside it holds TLS 1.2 and 1.3.
    EXPECT_EQ(options.Method(), V::sslvSSLv23);
    EXPECT_EQ(options.SSLVersions(), (TNetSSLVersions{V::sslvTLSv1_2, V::sslvTLSv1_3}));
    EXPECT_EQ(options.VerifyMode(), http::TNetSSLVerifyModeSet{http::TNetSSLVerifyMode::sslvrfPeer});
    // Only a lower bound is checked, not an exact depth.
    EXPECT_GT(options.VerifyDepth(), 1);
    EXPECT_EQ(options.Mode(), http::TNetSSLMode::sslmUnassigned);
    EXPECT_TRUE(options.CipherList().empty());
}

// Name labels the trace, Set applies the change under test, and Method and Versions are the
// expected results.
struct TSetterCase {
    const char* Name;
    std::function<void(TNetSSLOptions&)> Set;
    V Method;
    TNetSSLVersions Versions;
};

TEST(NetSSLOptions, MethodAndVersionsKeepEachOtherConsistent) {
    // A set with one real version makes that version the method; an empty set, SSLv23 alone, or
    // two or more versions make the method SSLv23. SSLv23 beside real versions is dropped: {TLSv1,
    // SSLv23} becomes {TLSv1}, yet the method stays SSLv23 even though only one version remains.
    const TSetterCase cases[] = {
        {"versions [SSLv23] expand to every version", [](auto& o) { o.SetSSLVersions({V::sslvSSLv23}); },
         V::sslvSSLv23, http::AllSSLVersions},
        {"an empty version set means every version", [](auto& o) { o.SetSSLVersions({}); }, V::sslvSSLv23,
         http::AllSSLVersions},
        {"a single version sets the method", [](auto& o) { o.SetSSLVersions({V::sslvTLSv1_2}); }, V::sslvTLSv1_2,
         {V::sslvTLSv1_2}},
        {"a single TLS 1.3 sets the method", [](auto& o) { o.SetSSLVersions({V::sslvTLSv1_3}); }, V::sslvTLSv1_3,
         {V::sslvTLSv1_3}},
        {"two versions make the method flexible",
         [](auto& o) { o.SetSSLVersions({V::sslvTLSv1, V::sslvTLSv1_1}); }, V::sslvSSLv23,
         {V::sslvTLSv1, V::sslvTLSv1_1}},
        {"SSLv23 beside a version is dropped from the set",
         [](auto& o) { o.SetSSLVersions({V::sslvTLSv1, V::sslvSSLv23}); }, V::sslvSSLv23, {V::sslvTLSv1}},
        {"method SSLv23 sets every version", [](auto& o) {
             // The later call wins: SetMethod(SSLv23) after a one-version set widens it back to
             // every version.
             o.SetSSLVersions({V::sslvTLSv1});
             o.SetMethod(V::sslvSSLv23);
         },
         V::sslvSSLv23, http::AllSSLVersions},
        {"a single method sets that version", [](auto& o) { o.SetMethod(V::sslvTLSv1_1); }, V::sslvTLSv1_1,
         {V::sslvTLSv1_1}},
    };
    for (const TSetterCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNetSSLOptions options;
        c.Set(options);
        EXPECT_EQ(options.Method(), c.Method);
        EXPECT_EQ(options.SSLVersions(), c.Versions);
    }
}

TEST(NetSSLOptions, AssignCopiesEverySettingAndKeepsARestrictedVersionSet) {
    TNetSSLOptions source;
    source.SetRootCertFile("root.pem");
    source.SetCertFile("cert.pem");
    source.SetKeyFile("key.pem");
    source.SetDHParamsFile("dh.pem");
    source.SetSSLVersions({V::sslvTLSv1_1, V::sslvTLSv1_2});
    source.SetMode(http::TNetSSLMode::sslmClient);
    source.SetVerifyMode({http::TNetSSLVerifyMode::sslvrfPeer, http::TNetSSLVerifyMode::sslvrfClientOnce});
    source.SetVerifyDepth(3);
    source.SetVerifyDirs("/certs");
    source.SetCipherList("HIGH");

    TNetSSLOptions target;
    // Set to a different method first, so the checks below show that Assign overwrote it.
    target.SetMethod(V::sslvTLSv1);
    target.Assign(source);
    EXPECT_EQ(target.RootCertFile(), "root.pem");
    EXPECT_EQ(target.CertFile(), "cert.pem");
    EXPECT_EQ(target.KeyFile(), "key.pem");
    EXPECT_EQ(target.DHParamsFile(), "dh.pem");
    // The method alone would widen the set to every version; the set is copied after it.
    EXPECT_EQ(target.Method(), V::sslvSSLv23);
    EXPECT_EQ(target.SSLVersions(), (TNetSSLVersions{V::sslvTLSv1_1, V::sslvTLSv1_2}));
    EXPECT_EQ(target.Mode(), http::TNetSSLMode::sslmClient);
    EXPECT_EQ(target.VerifyMode(), source.VerifyMode());
    EXPECT_EQ(target.VerifyDepth(), 3);
    EXPECT_EQ(target.VerifyDirs(), "/certs");
    EXPECT_EQ(target.CipherList(), "HIGH");
}

} // namespace
