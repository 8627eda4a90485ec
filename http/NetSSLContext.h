#pragma once
#include "http/NetSSLCallbacks.h"
#include "http/NetSSLOptions.h"
#include "http/OpenSSLBinding.h"

namespace http {

// One library context, made from a copy of a transport's options.
class TNetSSLContext {
public:
    // Loads the libraries first (raising ENetOSSLCouldNotLoadSSLLibrary when they cannot be).
    // verifyEvent: the owner handles each certificate; statusEvent: the owner reports state changes.
    TNetSSLContext(TNetSSLCallbacks& parent, const TNetSSLOptions& options, bool verifyEvent, bool statusEvent);
    ~TNetSSLContext();
    TNetSSLContext(const TNetSSLContext&) = delete;
    TNetSSLContext& operator=(const TNetSSLContext&) = delete;

    // Makes the library context; an unassigned mode becomes server or client by isServer.
    void InitContext(bool isServer);

    ossl::SSL_CTX* Handle() const { return FContext; }
    TNetSSLCallbacks& Parent() const { return FParent; }
    TNetSSLMode Mode() const { return FOptions.Mode(); }
    const TNetSSLOptions& Options() const { return FOptions; }
    bool VerifyEvent() const { return FVerifyEvent; }
    bool StatusEvent() const { return FStatusEvent; }

private:
    const ossl::SSL_METHOD* ChooseMethod() const;
    void SetVersionOptions();
    void LoadFiles();
    void LoadCertificate();
    void LoadKey();
    void LoadDHParams();
    void SetVerification();
    void SetServerSession();

    TNetSSLCallbacks& FParent;
    TNetSSLOptions FOptions;
    bool FVerifyEvent;
    bool FStatusEvent;
    ossl::SSL_CTX* FContext = nullptr;
};

} // namespace http
