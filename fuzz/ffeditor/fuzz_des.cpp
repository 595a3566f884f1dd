// The interface file reader on arbitrary bytes: it must end, stay in bounds, keep its outline
// steps bounded and accept only plain picture names and well-formed mail addresses.
#include "ffeditor/model/desfile.h"
#include "ffeditor/model/snippets.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const quorvane::ffeditor::SkinDescription s = quorvane::ffeditor::readDes(bytes);
    if (s.steps.empty() || s.steps.size() > 512) std::abort();
    if (s.width < 0 || s.width > quorvane::ffeditor::kMaxSkinSide) std::abort();
    if (s.picture.find('/') != std::string::npos || s.picture.find('\\') != std::string::npos) std::abort();
    if (s.mail && !s.mail->address.empty() && !quorvane::ffeditor::isMailAddress(s.mail->address)) std::abort();
    // The snippet file is the editor's other outside text file.
    const quorvane::ffeditor::SnippetFile f = quorvane::ffeditor::readSnippets(bytes);
    if (f.snippets.size() > quorvane::ffeditor::kMaxSnippets) std::abort();
    return 0;
}
