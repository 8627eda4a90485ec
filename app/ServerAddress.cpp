/*
 * Takes the environment's server URL when it is set and non-empty, else the built-in one, and
 * appends "/" when missing; empty text becomes "/".
 */
#include "app/ServerAddress.h"

#include <cstdlib>

namespace app {

std::string ServerBaseUrl() {
    const char* fromEnvironment = std::getenv("TARVELLO_SERVER_URL");
    std::string url = fromEnvironment && *fromEnvironment ? fromEnvironment : TARVELLO_SERVER_URL;
    if (url.empty() || url.back() != '/')
        url += '/';
    return url;
}

} // namespace app
