/*
 * Describes the HTTP, anti-freeze and zip engine classes to the toolkit's class registry through
 * TClassBuilder chains. Each property is named and reached either through a field pointer or
 * through a getter and setter pair; nested objects are exposed by reference, and events by their
 * member. RegisterEngineClasses runs the toolkit, HTTP, archiver and skin registrations once, in
 * that order.
 */
#include "app/EngineClasses.h"

#include "http/NetAntiFreeze.h"
#include "http/NetHTTP.h"
#include "skin/SkinData.h"
#include "toolkit/ClassRegistration.h"
#include "toolkit/Registration.h"
#include "zip/ZipArchiver.h"

namespace app {

namespace {

using toolkit::TClassBuilder;

void RegisterHTTP() {
    using namespace http;
    // Only the Units field of the ranges is described; TNetHTTPRequest exposes the ranges below as
    // a nested object.
    TClassBuilder<TNetEntityRanges>("TNetEntityRanges").Field("Units", &TNetEntityRanges::Units, "bytes");
    // ProxyPort passes through int64_t and the setter narrows it with uint16_t, so a value of
    // 70000 becomes 4464 by the modulo rule of unsigned conversion.
    TClassBuilder<TNetProxyConnectionInfo>("TNetProxyConnectionInfo")
        .String("ProxyServer", [](TNetProxyConnectionInfo& p) { return p.ProxyServer(); },
                [](TNetProxyConnectionInfo& p, const std::string& v) { p.SetProxyServer(v); }, "")
        .Integer("ProxyPort", [](TNetProxyConnectionInfo& p) { return int64_t(p.ProxyPort()); },
                 [](TNetProxyConnectionInfo& p, int64_t v) { p.SetProxyPort(uint16_t(v)); }, 0)
        .Field("BasicAuthentication", &TNetProxyConnectionInfo::BasicAuthentication, false);

    using R = TNetHTTPRequest;
    // Turns a pointer to a TNetEntityHeaderInfo member into the getter and setter pair Integer
    // takes for TNetHTTPRequest. r.*f compiles only because the request holds those members
    // through TNetEntityHeaderInfo.
    auto int64Field = [](int64_t TNetEntityHeaderInfo::*f) {
        return std::pair{std::function<int64_t(R&)>([f](R& r) { return r.*f; }),
                         std::function<void(R&, int64_t)>([f](R& r, int64_t v) { r.*f = v; })};
    };
    // Each field gets its own pair, so the four Integer entries below read and write four
    // different members.
    auto [lengthGet, lengthSet] = int64Field(&TNetEntityHeaderInfo::ContentLength);
    auto [startGet, startSet] = int64Field(&TNetEntityHeaderInfo::ContentRangeStart);
    auto [endGet, endSet] = int64Field(&TNetEntityHeaderInfo::ContentRangeEnd);
    auto [instanceGet, instanceSet] = int64Field(&TNetEntityHeaderInfo::ContentRangeInstanceLength);
    // The four header lengths and range bounds are int64 properties with -1 passed after their
    // accessors. Ranges is a nested object whose settings land in the request's own Ranges member
    // through the returned reference.
    TClassBuilder<R>("TNetHTTPRequest")
        .Field("Accept", &R::Accept, TNetRequestHeaderInfo::DefaultAccept)
        .Field("UserAgent", &R::UserAgent, TNetRequestHeaderInfo::DefaultUserAgent)
        .Field("BasicAuthentication", &R::BasicAuthentication, false)
        .Integer("ContentLength", lengthGet, lengthSet, -1)
        .Integer("ContentRangeStart", startGet, startSet, -1)
        .Integer("ContentRangeEnd", endGet, endSet, -1)
        .Integer("ContentRangeInstanceLength", instanceGet, instanceSet, -1)
        .Object<TNetEntityRanges>("Ranges", [](R& r) -> TNetEntityRanges& { return r.Ranges; });

    // HTTPOptions is a set over the twelve listed names and ProtocolVersion an enum over two, each
    // read and written through lambdas. The three On... entries expose the client's event members
    // so a layout can set them.
    TClassBuilder<TNetHTTP, base::TComponent>("TNetHTTP")
        .Field("AllowCookies", &TNetHTTP::AllowCookies, true)
        .Field("HandleRedirects", &TNetHTTP::HandleRedirects, false)
        .SetOf<TNetHTTPOption>(
            "HTTPOptions",
            {"hoInProcessAuth", "hoKeepOrigProtocol", "hoForceEncodeParams", "hoNonSSLProxyUseConnectVerb",
             "hoNoParseMetaHTTPEquiv", "hoWaitForUnexpectedData", "hoTreat302Like303", "hoNoProtocolErrorException",
             "hoNoReadMultipartMIME", "hoNoParseXmlCharset", "hoWantProtocolErrorContent", "hoNoReadChunked"},
            [](TNetHTTP& h) { return h.HTTPOptions; }, [](TNetHTTP& h, TNetHTTPOptions v) { h.HTTPOptions = v; },
            TNetHTTPOptions{TNetHTTPOption::hoForceEncodeParams})
        .Enum<TNetHTTPProtocolVersion>("ProtocolVersion", {"pv1_0", "pv1_1"},
                                       [](TNetHTTP& h) { return h.ProtocolVersion; },
                                       [](TNetHTTP& h, TNetHTTPProtocolVersion v) { h.ProtocolVersion = v; },
                                       TNetHTTPProtocolVersion::pv1_1)
        .Object<TNetProxyConnectionInfo>("ProxyParams", [](TNetHTTP& h) -> TNetProxyConnectionInfo& { return h.ProxyParams; })
        .Object<R>("Request", [](TNetHTTP& h) -> R& { return h.Request(); })
        .Method<TWorkBeginEvent>("OnWorkBegin", &TNetHTTP::OnWorkBegin)
        .Method<TWorkEvent>("OnWork", &TNetHTTP::OnWork)
        .Method<TWorkEndEvent>("OnWorkEnd", &TNetHTTP::OnWorkEnd);

    // IdleTimeOut goes through int64_t and is narrowed back to int by its setter.
    TClassBuilder<TNetAntiFreeze, base::TComponent>("TNetAntiFreeze")
        .Field("Active", &TNetAntiFreeze::Active, true)
        .Field("ApplicationHasPriority", &TNetAntiFreeze::ApplicationHasPriority, true)
        .Integer("IdleTimeOut", [](TNetAntiFreeze& a) { return int64_t(a.IdleTimeOut); },
                 [](TNetAntiFreeze& a, int64_t v) { a.IdleTimeOut = int(v); }, 250)
        .Field("OnlyWhenIdle", &TNetAntiFreeze::OnlyWhenIdle, true);
}

void RegisterArchiver() {
    using namespace zip;
    // ShareMode is an enum over five names. The options object is reached from the archiver
    // through Options() below, so its settings are written into the archiver's own options.
    TClassBuilder<TZAOptions>("TZAOptions")
        .Enum<TZAFileShareMode>("ShareMode",
                                {"smShareCompat", "smShareExclusive", "smShareDenyWrite", "smShareDenyRead", "smShareDenyNone"},
                                [](TZAOptions& o) { return o.ShareMode; },
                                [](TZAOptions& o, TZAFileShareMode v) { o.ShareMode = v; }, TZAFileShareMode::smShareDenyNone)
        .Field("FlushBuffers", &TZAOptions::FlushBuffers, true)
        .Field("OEMFileNames", &TZAOptions::OEMFileNames, true);

    // The archiver exposes accessor methods instead of fields, so every property but Options and
    // OnOverallProgress goes through getter and setter lambdas.
    TClassBuilder<TZipArchiver, base::TComponent>("TZipArchiver")
        .Boolean("ExtractCorruptedFiles", [](TZipArchiver& a) { return a.ExtractCorruptedFiles(); },
                 [](TZipArchiver& a, bool v) { a.SetExtractCorruptedFiles(v); }, false)
        .Boolean("InMemory", [](TZipArchiver& a) { return a.InMemory(); }, [](TZipArchiver& a, bool v) { a.SetInMemory(v); },
                 false)
        .Enum<TZASpanningMode>("SpanningMode", {"smNone", "smSpanning", "smSplitting"},
                               [](TZipArchiver& a) { return a.SpanningMode(); },
                               [](TZipArchiver& a, TZASpanningMode v) { a.SetSpanningMode(v); }, TZASpanningMode::smNone)
        .Enum<TZip64Mode>("Zip64Mode", {"zmDisabled", "zmAuto", "zmAlways"}, [](TZipArchiver& a) { return a.Zip64Mode(); },
                          [](TZipArchiver& a, TZip64Mode v) { a.SetZip64Mode(v); }, TZip64Mode::zmDisabled)
        .Object<TZAOptions>("Options", [](TZipArchiver& a) -> TZAOptions& { return a.Options(); })
        .Method<TZAProgressEvent>("OnOverallProgress", &TZipArchiver::OnOverallProgress);
}

} // namespace

void RegisterEngineClasses() {
    // The flag is set before the registrations run, so a repeated or nested call returns at once
    // and no class is registered twice.
    static bool done = false;
    if (done)
        return;
    done = true;
    toolkit::RegisterToolkitClasses();
    RegisterHTTP();
    RegisterArchiver();
    skin::RegisterSkinClasses();
}

} // namespace app
