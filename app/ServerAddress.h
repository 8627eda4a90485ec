#pragma once
#include <string>

namespace app {

// The download server's base URL, ending with "/": the environment's TARVELLO_SERVER_URL when set,
// else the one the program was built with.
std::string ServerBaseUrl();

} // namespace app
