/*
 * Checks how an EZAException builds its message from a native error number, a component name and
 * an optional argument, and which error code it maps that number to. A non-empty component name
 * adds a "Name: " prefix. The argument fills the quoted file name, and without one the "%s" stays
 * in the text as is. An unknown number such as 999 gives "Unknown error" and code 0.
 */
#include "zip/ZAException.h"

#include <gtest/gtest.h>

namespace {

struct MessageCase {
    int NativeError;
    const char* ComponentName;
    const char* Argument; // nullptr: raised without arguments
    const char* Expected;
    int ErrorCode;
};

TEST(ZAException, ComposesCodeTextNameAndNativeNumber) {
    const MessageCase cases[] = {
        {19, "Archiver", "/tmp/a b.txt",
         "Archiver: Cannot create file \"/tmp/a b.txt\" - Native error: 00019", 9},
        {12, "", "x.zip", "File \"x.zip\" not found - Native error: 00012", 6},
        {12, "Archiver", nullptr, "Archiver: File \"%s\" not found - Native error: 00012", 6},
        {999, "", nullptr, "Unknown error - Native error: 00999", 0},
        {8, "Archiver", nullptr,
         "Archiver: Invalid size or check sum of file or unsupported compression format - Native error: "
         "00008",
         4},
        {61, "", "n", "File name is too long: \r\n\"n\" - Native error: 00061", 36},
        {57, "", nullptr, "Archive is damaged. Open failed - Native error: 00057", 27},
    };
    for (const MessageCase& c : cases) {
        const zip::EZAException error = c.Argument
                                            ? zip::EZAException(c.NativeError, c.ComponentName, {c.Argument})
                                            : zip::EZAException(c.NativeError, c.ComponentName);
        EXPECT_EQ(error.Message(), c.Expected) << c.NativeError;
        EXPECT_EQ(error.ErrorCode(), c.ErrorCode) << c.NativeError;
        EXPECT_EQ(error.NativeError(), c.NativeError);
    }
}

} // namespace
