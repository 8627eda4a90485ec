#pragma once
#include "base/Text.h"

#include <exception>

namespace base {

// Root of every error the system raises: it carries the message text in Windows-1252.
class Exception : public std::exception {
public:
    explicit Exception(AnsiString message);

    const AnsiString& Message() const { return FMessage; }
    void SetMessage(AnsiString message);

    // The message in UTF-8, for standard error and the standard library.
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    AnsiString FMessage;
    std::string FUtf8;
};

} // namespace base
