#pragma once
// The few program-wide values, in one object the application owns and hands to whoever needs
// them, so a test can build a fresh one.
#include "ffformats/filter_record.h"

#include <array>

namespace quorvane {

struct AppState {
    // The active pane (0 left, 1 right); the passive pane is 1 - Switchy.
    int Switchy = 0;
    // Per pane: 1 File View, 2 Plugin View, 3 FFL View.
    std::array<int, 2> ViewMode{1, 1};
    // The one filter in work: whoever reads a filter overwrites it; the writers and the editor
    // use what it holds. Its pFlag says whether its expressions are in Photoshop syntax.
    ff::FilterRecord FilterRecord;
    // (The FF editor's interface file is the Preferences' interfaceFile().)

    int passivePane() const { return 1 - Switchy; }
};

} // namespace quorvane
