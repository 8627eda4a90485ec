#include "http/NetIOHandlerRegistry.h"
#include "http/NetIOHandlerStack.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace http;

namespace {

// Stand-ins for transports that plug in later: one derived from the stack transport, one unrelated.
class TSecureTransport : public TNetIOHandlerStack {};
class TLaterSecureTransport : public TSecureTransport {};

TEST(IOHandlerRegistry, DefaultIsThePlainTransportAndTheLastRegisteredDerivedClassWins) {
    EXPECT_EQ(typeid(*TNetIOHandlerRegistry::MakeDefault()), typeid(TNetIOHandlerStack));
    EXPECT_EQ(TNetIOHandlerRegistry::MakeOf<TSecureTransport>(), nullptr);

    TNetIOHandlerRegistry::Register<TSecureTransport>();
    TNetIOHandlerRegistry::Register<TSecureTransport>(); // once only
    auto secure = TNetIOHandlerRegistry::MakeOf<TSecureTransport>();
    ASSERT_NE(secure, nullptr);
    EXPECT_EQ(typeid(*secure), typeid(TSecureTransport));

    TNetIOHandlerRegistry::Register<TLaterSecureTransport>();
    auto later = TNetIOHandlerRegistry::MakeOf<TSecureTransport>();
    EXPECT_EQ(typeid(*later), typeid(TLaterSecureTransport));
    EXPECT_EQ(typeid(*TNetIOHandlerRegistry::MakeDefault()), typeid(TNetIOHandlerStack));
}

} // namespace
