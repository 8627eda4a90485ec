/*
 * Keeps the method and the version set consistent. A single version selects the matching method,
 * any other set selects the flexible method, and choosing the flexible method allows every
 * version. Assign copies through these setters so that the pair stays consistent.
 */
#include "http/NetSSLOptions.h"

namespace http {
namespace {

// True only when the set holds exactly one concrete version, which is returned in version.
bool IsSingleVersion(TNetSSLVersions versions, TNetSSLVersion& version) {
    for (TNetSSLVersion v : {TNetSSLVersion::sslvSSLv2, TNetSSLVersion::sslvSSLv3, TNetSSLVersion::sslvTLSv1,
                             TNetSSLVersion::sslvTLSv1_1, TNetSSLVersion::sslvTLSv1_2, TNetSSLVersion::sslvTLSv1_3})
        if (versions == TNetSSLVersions{v}) {
            version = v;
            return true;
        }
    return false;
}

} // namespace

TNetSSLOptions::TNetSSLOptions() {
    // Two versions do not make a single version, so the default method becomes sslvSSLv23, with
    // peer verification.
    SetSSLVersions({TNetSSLVersion::sslvTLSv1_2, TNetSSLVersion::sslvTLSv1_3});
    FVerifyMode = {TNetSSLVerifyMode::sslvrfPeer};
    // The library's own limit: no real chain is refused for its length.
    FVerifyDepth = 100;
}

void TNetSSLOptions::Assign(const TNetSSLOptions& source) {
    FRootCertFile = source.FRootCertFile;
    FCertFile = source.FCertFile;
    FKeyFile = source.FKeyFile;
    FDHParamsFile = source.FDHParamsFile;
    // SetSSLVersions runs after SetMethod, so the copied set replaces the set that SetMethod
    // derived.
    SetMethod(source.FMethod);
    SetSSLVersions(source.FSSLVersions);
    FMode = source.FMode;
    FVerifyMode = source.FVerifyMode;
    FVerifyDepth = source.FVerifyDepth;
    FVerifyDirs = source.FVerifyDirs;
    FCipherList = source.FCipherList;
}

void TNetSSLOptions::SetMethod(TNetSSLVersion value) {
    FMethod = value;
    FSSLVersions = value == TNetSSLVersion::sslvSSLv23 ? AllSSLVersions : TNetSSLVersions{value};
}

void TNetSSLOptions::SetSSLVersions(TNetSSLVersions value) {
    TNetSSLVersion single;
    if (IsSingleVersion(value, single)) {
        FMethod = single;
        FSSLVersions = value;
        return;
    }
    FMethod = TNetSSLVersion::sslvSSLv23;
    // For example, {TLSv1_2} alone gives method TLSv1_2, while {SSLv23} alone is empty once the
    // marker is removed and becomes AllSSLVersions.
    value.Exclude(TNetSSLVersion::sslvSSLv23);
    FSSLVersions = value.Empty() ? AllSSLVersions : value;
}

} // namespace http
