#pragma once
#include "base/Set.h"

#include <string>

namespace http {

enum class TNetSSLVersion { sslvSSLv2, sslvSSLv23, sslvSSLv3, sslvTLSv1, sslvTLSv1_1, sslvTLSv1_2, sslvTLSv1_3 };
using TNetSSLVersions = base::Set<TNetSSLVersion>;

enum class TNetSSLMode { sslmUnassigned, sslmClient, sslmServer, sslmBoth };

enum class TNetSSLVerifyMode { sslvrfPeer, sslvrfFailIfNoPeerCert, sslvrfClientOnce };
using TNetSSLVerifyModeSet = base::Set<TNetSSLVerifyMode>;

// Every real protocol version, the set that sslvSSLv23 stands for.
constexpr TNetSSLVersions AllSSLVersions{TNetSSLVersion::sslvSSLv2,   TNetSSLVersion::sslvSSLv3,
                                         TNetSSLVersion::sslvTLSv1,   TNetSSLVersion::sslvTLSv1_1,
                                         TNetSSLVersion::sslvTLSv1_2, TNetSSLVersion::sslvTLSv1_3};

// The settings of a TLS transport. Method and SSLVersions keep each other consistent: a single
// version is also the method; several versions (or sslvSSLv23) make the method sslvSSLv23, the
// flexible one, restricted to those versions.
class TNetSSLOptions {
public:
    // The defaults authenticate the server: its chain is verified against the system's trust store
    // (which honours SSL_CERT_FILE and SSL_CERT_DIR) together with its host name, and only TLS 1.2
    // and newer are offered. An unauthenticated or obsolete connection would let anyone on the way
    // replace what the installer downloads and runs.
    TNetSSLOptions();
    TNetSSLOptions(const TNetSSLOptions&) = delete;
    TNetSSLOptions& operator=(const TNetSSLOptions&) = delete;

    // Copies every setting, Method and SSLVersions through their setters.
    void Assign(const TNetSSLOptions& source);

    const std::string& RootCertFile() const { return FRootCertFile; }
    void SetRootCertFile(std::string value) { FRootCertFile = std::move(value); }
    const std::string& CertFile() const { return FCertFile; }
    void SetCertFile(std::string value) { FCertFile = std::move(value); }
    const std::string& KeyFile() const { return FKeyFile; }
    void SetKeyFile(std::string value) { FKeyFile = std::move(value); }
    const std::string& DHParamsFile() const { return FDHParamsFile; }
    void SetDHParamsFile(std::string value) { FDHParamsFile = std::move(value); }

    TNetSSLVersion Method() const { return FMethod; }
    void SetMethod(TNetSSLVersion value);
    TNetSSLVersions SSLVersions() const { return FSSLVersions; }
    void SetSSLVersions(TNetSSLVersions value);

    TNetSSLMode Mode() const { return FMode; }
    void SetMode(TNetSSLMode value) { FMode = value; }
    TNetSSLVerifyModeSet VerifyMode() const { return FVerifyMode; }
    void SetVerifyMode(TNetSSLVerifyModeSet value) { FVerifyMode = value; }
    int VerifyDepth() const { return FVerifyDepth; }
    void SetVerifyDepth(int value) { FVerifyDepth = value; }
    const std::string& VerifyDirs() const { return FVerifyDirs; }
    void SetVerifyDirs(std::string value) { FVerifyDirs = std::move(value); }
    const std::string& CipherList() const { return FCipherList; }
    void SetCipherList(std::string value) { FCipherList = std::move(value); }

private:
    std::string FRootCertFile;
    std::string FCertFile;
    std::string FKeyFile;
    std::string FDHParamsFile;
    TNetSSLVersion FMethod = TNetSSLVersion::sslvSSLv23;
    TNetSSLVersions FSSLVersions;
    TNetSSLMode FMode = TNetSSLMode::sslmUnassigned;
    TNetSSLVerifyModeSet FVerifyMode;
    int FVerifyDepth = 0;
    std::string FVerifyDirs;
    std::string FCipherList;
};

} // namespace http
