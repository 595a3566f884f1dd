/*
 * Turns the bytes of a skin into a SkinDescription in one forward pass, without backing up.
 * readDes draws fields from a single DesFields cursor, so the order of the calls is the file
 * format: reading one field too many or too few shifts everything after it. A missing field comes
 * back as nullopt and ends the reading; before record 2 is complete that leaves the whole window
 * as the outline, later what was read is kept. OutlineResolver carries shape and mode from record
 * to record, then the cursor passes to readOptionalSections.
 */
#include "ffeditor/model/desfile.h"

#include "core/paths.h"
#include "core/vb.h"

#include <array>
#include <cmath>

namespace quorvane::ffeditor {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// A skin with more records than this is not a drawing but an attack on the region code.
constexpr int kMaxRecords = 512;

} // namespace

// Keeps a view and no copy: the bytes must outlive the reader.
DesFields::DesFields(std::string_view bytes) : text_(bytes), contentEnd_(bytes.size()) {
    // Found once: asking at every field would read the blanks after it again each time.
    while (contentEnd_ > 0 && (isBlank(text_[contentEnd_ - 1]) || isLineEnd(text_[contentEnd_ - 1]))) --contentEnd_;
}

// A comma counts as content, so "a,," gives "a" and one empty field, while the nothing after the
// last comma is no field.
bool DesFields::atEnd() const { return pos_ >= contentEnd_; }

std::optional<std::string> DesFields::text() {
    if (atEnd()) return std::nullopt;
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    std::string field;
    if (pos_ < text_.size() && text_[pos_] == '"') {
        const std::size_t close = text_.find('"', pos_ + 1);
        // Without a closing quote the field takes all the rest, commas and line ends included, and
        // the cursor lands at the end.
        const std::size_t end = close == std::string_view::npos ? text_.size() : close;
        field.assign(text_.substr(pos_ + 1, end - pos_ - 1));
        pos_ = end == text_.size() ? end : end + 1;
        // Whatever follows the closing quote belongs to no field.
        while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_])) ++pos_;
    } else {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_])) ++pos_;
        field.assign(text_.substr(start, pos_ - start));
        while (!field.empty() && isBlank(field.back())) field.pop_back();
    }
    // One delimiter is used up, with CR LF counted as one; an empty line between two fields
    // therefore reads as an empty field.
    if (pos_ < text_.size()) {
        if (text_[pos_] == ',') {
            ++pos_;
        } else if (text_[pos_] == '\r') {
            ++pos_;
            if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        } else if (text_[pos_] == '\n') {
            ++pos_;
        }
    }
    return field;
}

std::optional<std::int16_t> DesFields::number() {
    const std::optional<std::string> field = text();
    if (!field) return std::nullopt;
    const double v = vb::roundHalfEven(vb::val(*field));
    // Tested after rounding and before the cast, which is undefined for a double out of range.
    // 32767.4 passes as 32767, 32767.5 rounds to 32768 and is refused; the field is used up either
    // way.
    if (!std::isfinite(v) || v < -32768.0 || v > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(v);
}

ShapeKind shapeKindOf(std::string_view field) {
    if (field == "Rect") return ShapeKind::Rect;
    if (field == "Ellipse") return ShapeKind::Ellipse;
    if (field == "RoundRect") return ShapeKind::RoundRect;
    return ShapeKind::Invalid;
}

CombineMode combineModeOf(std::string_view field) {
    static constexpr std::array<std::string_view, 5> names{"RGN_AND", "RGN_OR", "RGN_XOR", "RGN_DIFF", "RGN_COPY"};
    // The names stand in the order of the CombineMode values, shifted by one for Invalid:
    // "RGN_XOR" at index 2 gives 3, Xor.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (field == names[i]) return static_cast<CombineMode>(i + 1);
    return CombineMode::Invalid;
}

bool isMailAddress(std::string_view address) {
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 >= address.size()) return false;
    if (address.find('@', at + 1) != std::string_view::npos) return false;
    static constexpr std::string_view kLocalRefused = " \"(),:;<>[\\]";
    for (std::size_t i = 0; i < at; ++i) {
        // Unsigned, so that bytes above 127 compare as large and not as negative numbers.
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (c <= 32 || c >= 127 || kLocalRefused.find(static_cast<char>(c)) != std::string_view::npos) return false;
    }
    const std::string_view domain = address.substr(at + 1);
    if (domain.front() == '.' || domain.back() == '.' || domain.find("..") != std::string_view::npos) return false;
    for (char c : domain) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

namespace {

// Reads a record's kind and six numbers; the combine mode is left to the caller, as record 1 has
// none. An unknown kind still uses up its numbers, which keeps the cursor in step for the next
// record.
std::optional<Shape> readShape(DesFields& f) {
    Shape s;
    const std::optional<std::string> kind = f.text();
    if (!kind) return std::nullopt;
    s.kind = shapeKindOf(*kind);
    for (int* v : {&s.x1, &s.y1, &s.x2, &s.y2, &s.ew, &s.eh}) {
        const std::optional<std::int16_t> n = f.number();
        if (!n) return std::nullopt;
        *v = *n;
    }
    return s;
}

// Rebuilds the classic behaviour of a record without a valid kind (the shape made last is
// combined once more) and of an unknown mode (the mode read before it stays), and says where a
// step could not be made at all.
class OutlineResolver {
public:
    explicit OutlineResolver(const Shape& first) {
        if (first.kind != ShapeKind::Invalid) last_ = first;
        firstValid_ = first.kind != ShapeKind::Invalid;
    }
    OutlineStep second(const Shape& shape, std::string_view mode) {
        takeMode(mode);
        OutlineStep step{shape, mode_, false};
        // An unusable record 1 also spoils this step, because there is then no region to combine
        // with.
        step.wholeWindow = !firstValid_ || shape.kind == ShapeKind::Invalid || mode_ == CombineMode::Invalid;
        return step;
    }
    OutlineStep later(const Shape& shape, std::string_view mode) {
        takeMode(mode);
        OutlineStep step{shape, mode_, false};
        if (shape.kind != ShapeKind::Invalid) last_ = shape;
        else if (last_) step.shape = *last_;
        // The shape is still Invalid here just when there was no valid one to borrow. An unknown
        // mode after a record with RGN_OR leaves the step at Or.
        step.wholeWindow = step.shape.kind == ShapeKind::Invalid || mode_ == CombineMode::Invalid;
        return step;
    }

private:
    void takeMode(std::string_view mode) {
        const CombineMode m = combineModeOf(mode);
        if (m != CombineMode::Invalid) mode_ = m;
    }
    std::optional<Shape> last_;
    bool firstValid_ = false;
    CombineMode mode_ = CombineMode::Invalid;
};

void readOptionalSections(DesFields& f, SkinDescription& skin) {
    // Each section is looked for by reading one field: one that does not match is used up.
    if (const std::optional<std::string> style = f.text()) {
        // At least one character must follow the eleven-letter prefix: "GraphSlider2" gives set 2,
        // while "GraphSlider7" leaves the default -1.
        if (style->size() >= 12 && style->compare(0, 11, "GraphSlider") == 0) {
            const char d = style->back();
            if (d >= '0' && d <= '2') skin.sliderSet = d - '0';
        }
    } else {
        skin.mailAtEnd = skin.codeBoxesAtEnd = true;
        return;
    }
    // A file without a mail section needs some other field in this place, or its "CodeWindows" is
    // used up here.
    if (const std::optional<std::string> mail = f.text()) {
        if (*mail == "Mailto") {
            MailSpot spot;
            bool complete = true;
            for (int* v : {&spot.x1, &spot.y1, &spot.x2, &spot.y2}) {
                const std::optional<std::int16_t> n = f.number();
                if (!n) { complete = false; break; }
                *v = *n;
            }
            // Each read hangs on the one before, so a missing tip stands for a break anywhere in
            // the section. The spot is local until complete, and skin.mail is never half filled.
            const std::optional<std::string> address = complete ? f.text() : std::nullopt;
            const std::optional<std::string> tip = address ? f.text() : std::nullopt;
            if (!tip) {
                skin.mailAtEnd = skin.codeBoxesAtEnd = true;
                return;
            }
            spot.address = isMailAddress(*address) ? *address : std::string();
            spot.toolTip = *tip;
            skin.mail = spot;
        }
    } else {
        skin.mailAtEnd = skin.codeBoxesAtEnd = true;
        return;
    }
    if (const std::optional<std::string> code = f.text()) {
        if (*code == "CodeWindows") {
            CodeBoxRect r;
            for (int* v : {&r.x1, &r.y1, &r.x2, &r.y2}) {
                const std::optional<std::int16_t> n = f.number();
                if (!n) {
                    skin.codeBoxesAtEnd = true;
                    return;
                }
                *v = *n;
            }
            skin.codeBoxes = r;
        }
    } else {
        skin.codeBoxesAtEnd = true;
    }
}

int side(std::int16_t v) { return v < 1 ? 0 : (v > kMaxSkinSide ? kMaxSkinSide : v); }

} // namespace

SkinDescription readDes(std::string_view bytes) {
    SkinDescription skin;
    DesFields f(bytes.substr(0, kMaxDesBytes));
    // Gives up on the outline but keeps fields already stored, such as the title; one whole-window
    // step replaces any others.
    auto stop = [&skin] {
        skin.truncated = true;
        skin.mailAtEnd = skin.codeBoxesAtEnd = true;
        skin.steps.assign(1, OutlineStep{{}, CombineMode::Invalid, true});
        return skin;
    };

    const std::optional<std::string> title = f.text();
    const std::optional<std::string> picture = title ? f.text() : std::nullopt;
    if (!picture) return stop();
    skin.title = *title;
    if (!picture->empty()) {
        // Refusal leaves the picture empty; the flag tells that from a file that named none.
        if (paths::isPlainName(*picture) && picture->find('\\') == std::string::npos) skin.picture = *picture;
        else skin.pictureRefused = true;
    }
    const std::optional<std::int16_t> count = f.number();
    const std::optional<std::int16_t> w = count ? f.number() : std::nullopt;
    const std::optional<std::int16_t> h = w ? f.number() : std::nullopt;
    if (!h) return stop();
    skin.width = side(*w);
    skin.height = side(*h);

    const std::optional<Shape> first = readShape(f);
    const std::optional<Shape> second = first ? readShape(f) : std::nullopt;
    const std::optional<std::string> mode = second ? f.text() : std::nullopt;
    if (!mode) return stop();
    skin.first = *first;
    OutlineResolver resolver(*first);
    skin.steps.push_back(resolver.second(*second, *mode));

    // Records 1 and 2 are read whatever the count says, so a count of 0 or below just skips this
    // loop; 32767 is cut to 512.
    const int records = *count > kMaxRecords ? kMaxRecords : *count;
    for (int k = 3; k <= records; ++k) {
        const std::optional<Shape> shape = readShape(f);
        const std::optional<std::string> m = shape ? f.text() : std::nullopt;
        if (!m) {
            // A record cut off by the end of the file adds nothing; the outline so far stands.
            skin.mailAtEnd = skin.codeBoxesAtEnd = true;
            return skin;
        }
        skin.steps.push_back(resolver.later(*shape, *m));
    }
    readOptionalSections(f, skin);
    return skin;
}

} // namespace quorvane::ffeditor
