#pragma once
// The three-talent luck the desktop program's scores use: that of the main window's reference
// database, held here from the moment the window opens it (RealServices) until it closes it.
// The pages read it on the GUI thread and hand it to the core's scores; the core itself holds
// no luck of its own. Without an open database it knows no luck (no three-talent penalty).
#include "analysis/ThreeTalentLuck.h"

namespace qiming {

const ThreeTalentLuck& windowThreeTalentLuck();
void setWindowThreeTalentLuck(const ThreeTalentLuck& luck);

}  // namespace qiming
