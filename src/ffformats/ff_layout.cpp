#include "ffformats/ff_layout.h"

#include "ffformats/byte_io.h"

#include <algorithm>
#include <array>

namespace quorvane::ff {
namespace {

constexpr FFLayout win(std::uint32_t size, int shift, FilePos sig, FilePos nameLen, FilePos catLen,
                       FilePos about, FilePos dialog) {
    // The mode word sits 144 bytes after the name's length byte in every layout that has a name.
    return FFLayout{size, shift, FFForm::Windows, sig, false, nameLen, catLen, nameLen + 144, about, dialog, 0};
}

constexpr FFLayout blank(std::uint32_t size) {
    // Title and category live only in the parameter block; there is no name field to anchor a
    // mode word, a dialog block or an about text.
    return FFLayout{size, -5096, FFForm::Windows, 21025, true, 0, 0, 0, 0, 0, 0};
}

constexpr FFLayout mac(std::uint32_t size) {
    // The MacBinary header keeps the file name at offset 1 (length) and 2 (text): positions 2 and 3.
    return FFLayout{size, 19308, FFForm::Macintosh, 59018, false, 49853, 50125, 0, 0, 0, 2};
}

constexpr std::array<FFLayout, 9> kLayouts = {
    win(57344, 0, 28209, 31011, 31063, 0, 43809),
    win(53760, -576, 27697, 30351, 30403, 0, 0),
    win(49664, -4668, 21025, 34927, 34979, 42335, 0),
    win(49152, -7168, 21025, 23843, 23895, 0, 36641),
    win(50176, -7168, 21025, 23843, 23895, 0, 36641),
    blank(49152),
    blank(50176),
    mac(99712),
    mac(99840),
};

constexpr std::uint32_t kRead8bf[] = {57344, 53760, 49664, 49152, 50176, 99712, 99840};
constexpr std::uint32_t kWriterTemplate[] = {49152, 49664, 57344, 99712, 99840};
constexpr std::uint32_t kToggle[] = {49152, 49664, 57344};
constexpr std::uint32_t kPreferences[] = {49152, 49664, 57344, 99712, 99840};
constexpr std::uint32_t kCategoryChange[] = {49152, 49664, 53760, 57344};
constexpr std::uint32_t kScanWindows[] = {57344, 49152, 53760, 49664, 99712, 99840};
constexpr std::uint32_t kScanPremiere[] = {50176, 50688, 51200, 53248};
constexpr std::uint32_t kPremiereReader[] = {50176, 50688, 53248};

} // namespace

std::span<const std::uint32_t> sizesFor(SizeUser user) {
    switch (user) {
    case SizeUser::Read8bf: return kRead8bf;
    case SizeUser::WriterTemplate: return kWriterTemplate;
    case SizeUser::ToggleFFUI: return kToggle;
    case SizeUser::PreferencesTemplate: return kPreferences;
    case SizeUser::CategoryChange: return kCategoryChange;
    case SizeUser::ScanWindowsFF: return kScanWindows;
    case SizeUser::ScanPremiereFF: return kScanPremiere;
    case SizeUser::PremiereReader: return kPremiereReader;
    }
    return {};
}

bool sizeRecognised(SizeUser user, std::uint64_t fileSize) {
    const auto sizes = sizesFor(user);
    return std::find(sizes.begin(), sizes.end(), fileSize) != sizes.end();
}

bool sizeRecognisedByAny(std::uint64_t fileSize) {
    for (SizeUser user : {SizeUser::Read8bf, SizeUser::WriterTemplate, SizeUser::ToggleFFUI, SizeUser::PreferencesTemplate,
                          SizeUser::CategoryChange, SizeUser::ScanWindowsFF, SizeUser::ScanPremiereFF,
                          SizeUser::PremiereReader})
        if (sizeRecognised(user, fileSize)) return true;
    return false;
}

std::span<const FFLayout> FFPluginSizes() { return kLayouts; }

const FFLayout* layoutForSize(std::uint64_t fileSize) {
    for (const FFLayout& l : kLayouts)
        if (l.fileSize == fileSize && !l.blankSignature) return &l;
    return nullptr;
}

std::string readSignature(std::string_view file, const FFLayout& layout) {
    std::string text = bytes2string2(ByteView(file), layout.signaturePos, kSignatureRoom);
    if (layout.mac()) text.insert(0, kMacSignaturePrefix);
    return text;
}

bool isFFSignature(std::string_view text) {
    return std::find(std::begin(kSignatures), std::end(kSignatures), text) != std::end(kSignatures);
}

const FFLayout* identifyFFPlugin(std::string_view file, SizeUser user) {
    if (!sizeRecognised(user, file.size())) return nullptr;
    const FFLayout* layout = layoutForSize(file.size());
    if (!layout) return nullptr;
    const std::string sig = readSignature(file, *layout);
    if (!isFFSignature(sig)) return nullptr;
    if (sig == kBlankSignature && layout->shift == -7168) {
        for (const FFLayout& l : kLayouts)
            if (l.fileSize == file.size() && l.blankSignature) return &l;
    }
    return layout;
}

} // namespace quorvane::ff
