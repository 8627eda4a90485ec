/*
 * Checks TNetCookieManagerLink, carried by a Holder component that passes its notifications on to
 * it. The link creates a store of its own the first time cookies may be stored, uses an assigned
 * store instead once one is set, and drops an assigned store when that store is destroyed.
 */
#include "http/NetCookieManagerLink.h"

#include <gtest/gtest.h>

namespace http {
namespace {

// Stands for the HTTP component: it holds the link and passes its notifications on.
class Holder : public base::TComponent {
public:
    Holder() : Link(*this) {}
    TNetCookieManagerLink Link;

protected:
    // The base notification runs first, and then the link sees every notification, which lets it
    // let go of a store being removed.
    void Notification(base::TComponent& component, base::TOperation operation) override {
        base::TComponent::Notification(component, operation);
        Link.Notification(component, operation);
    }
};

// Two cookies, the second marked Secure; the header names differ in case, and both must be read.
TNetHeaderList ReplyHeaders() {
    TNetHeaderList headers;
    headers.Add("Content-Length: 0");
    headers.Add("Set-Cookie: a=1");
    headers.Add("set-cookie: b=2; Secure");
    return headers;
}

// Returns the request headers the link adds, as text; the result is empty when it adds none.
std::string CookieLine(Holder& holder, bool allowCookies, const char* url) {
    TNetHeaderList headers;
    holder.Link.AddRequestCookies(allowCookies, TNetURI(url), headers);
    return headers.Text();
}

TEST(CookieManagerLink, CreatesAPrivateStoreOnlyWhenCookiesAreAllowed) {
    Holder holder;
    const TNetURI uri("https://example.org/f");
    // With cookies not allowed, storing creates no store, and request cookies add nothing.
    holder.Link.StoreReplyCookies(false, ReplyHeaders(), uri);
    EXPECT_EQ(holder.Link.CookieManager(), nullptr);
    EXPECT_EQ(CookieLine(holder, false, "https://example.org/"), "");

    holder.Link.StoreReplyCookies(true, ReplyHeaders(), uri);
    ASSERT_NE(holder.Link.CookieManager(), nullptr);
    EXPECT_TRUE(holder.Link.IsImplicit());
    EXPECT_EQ(CookieLine(holder, true, "https://example.org/"), "Cookie: a=1; b=2\r\n");
    // Over http, with the scheme judged without regard to case, the Secure cookie b is left out.
    EXPECT_EQ(CookieLine(holder, true, "HTTP://example.org/"), "Cookie: a=1\r\n");
    EXPECT_EQ(CookieLine(holder, false, "https://example.org/"), "");
}

TEST(CookieManagerLink, AssignedStoresAreSharedAndForgottenWhenDestroyed) {
    Holder first;
    Holder second;
    auto store = std::make_unique<TNetCookieManager>();
    first.Link.StoreReplyCookies(true, ReplyHeaders(), TNetURI("http://example.org/"));
    ASSERT_TRUE(first.Link.IsImplicit());

    // Assigning a shared store ends the private one, and its cookies are not carried over, so the
    // first request finds nothing.
    first.Link.SetCookieManager(store.get());
    second.Link.SetCookieManager(store.get());
    EXPECT_FALSE(first.Link.IsImplicit());
    EXPECT_EQ(CookieLine(first, true, "http://example.org/"), "");
    first.Link.StoreReplyCookies(true, ReplyHeaders(), TNetURI("http://example.org/"));
    // The count of 2 covers a and b, yet the plain http request from the other holder still gets
    // only a.
    EXPECT_EQ(store->CookieCollection().Count(), 2);
    EXPECT_EQ(CookieLine(second, true, "http://example.org/"), "Cookie: a=1\r\n");

    // Destroying the shared store clears it from both links, and they then add no Cookie line.
    store.reset();
    EXPECT_EQ(first.Link.CookieManager(), nullptr);
    EXPECT_EQ(second.Link.CookieManager(), nullptr);
    EXPECT_EQ(CookieLine(first, true, "http://example.org/"), "");
}

TEST(CookieManagerLink, OutlivesOrIsOutlivedByItsStore) {
    auto store = std::make_unique<TNetCookieManager>();
    {
        Holder holder;
        holder.Link.SetCookieManager(store.get());
        holder.Link.StoreReplyCookies(true, ReplyHeaders(), TNetURI("http://example.org/"));
    }
    EXPECT_EQ(store->CookieCollection().Count(), 2);

    // A holder going out of scope leaves the assigned store and its cookies intact, and a link
    // moved to another store is unaffected when the first store is destroyed.
    Holder holder;
    holder.Link.SetCookieManager(store.get());
    TNetCookieManager other;
    holder.Link.SetCookieManager(&other);
    store.reset();
    EXPECT_EQ(holder.Link.CookieManager(), &other);
    holder.Link.SetCookieManager(nullptr);
}

} // namespace
} // namespace http
