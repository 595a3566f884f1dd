#pragma once
// The plug-in writer's options as the Preferences set them, for every command that writes a
// Filter Factory plug-in (the conversion, the editor's save).
#include "ffformats/write8bf.h"

namespace quorvane {

class Preferences;

ff::WriterOptions writerOptions(const Preferences& prefs);

} // namespace quorvane
