#pragma once
// The control file "inicio" that the download server hands out: five text lines that say whether
// installation may go on, with the marker value and the notice shown when it may not.
#include "base/Text.h"

#include <string>

namespace app {

struct TControlValues {
    base::AnsiString Line1;
    base::AnsiString MarkerValue; // line 2, trimmed
    base::AnsiString Line3;
    base::AnsiString GoOnSwitch; // line 4, trimmed: exactly "-" lets installation go on
    base::AnsiString Notice;     // line 5 as read; empty when it trims to "-"

    bool MayGoOn() const { return GoOnSwitch == "-"; }
};

// Reads the first five lines of the file into values; lines end with LF or CR LF, a CR that no LF
// follows is dropped, and a missing line reads as empty text. When the file cannot be opened only
// Line1 is emptied and false comes back. A read error raises.
bool ReadControlFile(const std::string& path, TControlValues& values);

} // namespace app
